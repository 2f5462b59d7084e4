# CTest "kind_tables": a kind added to its enumeration alone must stop the build,
# and once it is listed where kinds are counted, every table of kinds must stop
# it too. Each case copies one header into a scratch tree with the new
# enumerator, compiles files of the real tree against it (syntax only, with
# their own compile commands) and expects the error named here from each.
#   cmake -DSOURCE_DIR=<tree> -DCOMPILE_COMMANDS=<compile_commands.json> -DWORK=<scratch>
#         -P check_kind_tables.cmake

cmake_minimum_required(VERSION 3.25)

file(READ "${COMPILE_COMMANDS}" commands)
set(failures "")

# The compile command of a source file of the tree, as a list of arguments.
function(command_of rel out)
  string(FIND "${commands}" "\"file\": \"${SOURCE_DIR}/${rel}\"" at)
  if(at LESS 0)
    message(FATAL_ERROR "no compile command for ${rel}")
  endif()
  string(SUBSTRING "${commands}" 0 ${at} before)
  string(FIND "${before}" "\"command\": \"" start REVERSE)
  math(EXPR start "${start} + 12")
  string(SUBSTRING "${before}" ${start} -1 line)
  string(FIND "${line}" "\",\n" end)
  string(SUBSTRING "${line}" 0 ${end} line)
  string(REPLACE "\\\"" "\"" line "${line}")
  string(REPLACE "\\\\" "\\" line "${line}")
  separate_arguments(args UNIX_COMMAND "${line}")
  set(${out} "${args}" PARENT_SCOPE)
endfunction()

# kind_case(NAME FILE EDITS <text> <replacement>... [FILE <other> <text> <replacement>...]...
#           EXPECT <file> <regex>...)
# A ";" in a text is written "<sc>": CMake would split the text there. Each
# text must occur once in its file.
# An expected file that was edited itself is compiled from the scratch tree.
function(kind_case name file)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "EDITS;EXPECT")
  set(tree "${WORK}/${name}")
  file(REMOVE_RECURSE "${tree}")
  file(READ "${SOURCE_DIR}/${file}" text)
  while(arg_EDITS)
    list(POP_FRONT arg_EDITS from)
    if(from STREQUAL "FILE")
      file(WRITE "${tree}/${file}" "${text}")
      list(POP_FRONT arg_EDITS file)
      file(READ "${SOURCE_DIR}/${file}" text)
      continue()
    endif()
    list(POP_FRONT arg_EDITS to)
    string(REPLACE "<sc>" ";" from "${from}")
    string(REPLACE "<sc>" ";" to "${to}")
    string(FIND "${text}" "${from}" at)
    if(at LESS 0)
      message(FATAL_ERROR "${name}: '${from}' is not in ${file}")
    endif()
    # A text found twice would plant the kind in a second place unseen.
    string(FIND "${text}" "${from}" last REVERSE)
    if(NOT last EQUAL at)
      message(FATAL_ERROR "${name}: '${from}' is in ${file} more than once")
    endif()
    string(REPLACE "${from}" "${to}" text "${text}")
  endwhile()
  file(WRITE "${tree}/${file}" "${text}")

  while(arg_EXPECT)
    list(POP_FRONT arg_EXPECT rel expected)
    command_of("${rel}" args)
    # The scratch tree comes first; the object file is not written.
    list(POP_FRONT args compiler)
    list(FIND args "-o" o)
    list(REMOVE_AT args ${o})
    list(REMOVE_AT args ${o})
    list(REMOVE_ITEM args "-c")
    if(EXISTS "${tree}/${rel}")
      list(TRANSFORM args REPLACE "^${SOURCE_DIR}/${rel}$" "${tree}/${rel}")
    endif()
    execute_process(COMMAND ${compiler} "-I${tree}" ${args} -fsyntax-only
                    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(status EQUAL 0)
      list(APPEND failures "${name}: ${rel} compiled")
    elseif(NOT output MATCHES "${expected}")
      list(APPEND failures "${name}: ${rel} failed without '${expected}':\n${output}")
    endif()
  endwhile()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

set(tool_kinds edittools/chain/tool_order_records.h)
set(sixth_kind "  kMacro = 5,    // macro columns\n" "  kMacro = 5,    // macro columns\n  kSixth = 6,\n")
set(sixth_counted "    case ToolKind::kMacro: return true" "    case ToolKind::kMacro:\n    case ToolKind::kSixth: return true")
set(asserted "[0-9]+:[0-9]+: error: static assertion failed")

kind_case(tool_kind_alone ${tool_kinds} EDITS ${sixth_kind}
  EXPECT edittools/chain/tool_kinds.cpp "tool_order_records.h:[0-9]+:[0-9]+: error: enumeration value [^ ]*kSixth[^ ]* not handled")
kind_case(tool_kind_counted ${tool_kinds} EDITS ${sixth_kind} ${sixth_counted}
  EXPECT edittools/chain/tool_kinds.cpp "tool_kinds.h:${asserted}"
         app/steps/tool_chain_run.cpp "tool_steps.h:${asserted}"
         edittools/chain/ui/tool_button_images.cpp "tool_button_images.cpp:${asserted}"
         edittools/chain/ui/data_edit.cpp "data_edit.cpp:${asserted}")
# Given all the compiler asks for, the kind still needs its button in the
# tool-order dialog's template, else the dialog has nothing to show it on.
kind_case(tool_kind_without_button ${tool_kinds} EDITS ${sixth_kind} ${sixth_counted}
  FILE edittools/chain/tool_kinds.h
    "u\"並び替え・演算\"},\n" "u\"並び替え・演算\"},\n    {ToolKind::kSixth, u\"@Sixth\", 6, u\"六\", u\"六\", u\"六\"},\n"
  FILE res/data_edit.h "  IDC_TOOL_MACRO = 1166,\n" "  IDC_TOOL_MACRO = 1166,\n  IDC_TOOL_SIXTH = 1167,\n"
  FILE edittools/chain/ui/data_edit.cpp "res::IDC_TOOL_MACRO}" "res::IDC_TOOL_MACRO, res::IDC_TOOL_SIXTH}"
    "    case ToolKind::kNone:\n      return<sc>" "    case ToolKind::kNone:\n    case ToolKind::kSixth:\n      return<sc>"
  EXPECT edittools/chain/ui/data_edit.cpp "data_edit.cpp:[0-9]+:[0-9]+: error: static assertion failed.*EachToolHasItsButton")

set(output_formats jobsheet/command/output_format.h)
set(fourth_format "  kCsv = 3,\n" "  kCsv = 3,\n  kFourth = 4,\n")
set(fourth_counted "    case OutputFormat::kCsv: return true"
                   "    case OutputFormat::kCsv:\n    case OutputFormat::kFourth: return true")
set(csv_row "     .stored = {{u\"CSV-UTF8\", u\"CSVUT8\"}, {u\"CSV-SJIS\", u\"CSVSJIS\"}, {u\"CSV\", u\"CSV\"}}},\n")
set(fourth_fields ".docTypeValue = u\"5\", .extension = u\"txt\", .signature = \"TXT\",\n     .textDocument = false, .savedNotice = nullptr, .takesReadPassword = true, .hasLayout = true,\n     .offersTestRun = true, .takesListType = false, .takesCharCode = false,\n")
set(fourth_stored "     .stored = {{}, {}, {u\"FOURTH\", u\"Fourth\"}}},\n")
set(fourth_row ${csv_row}
    "${csv_row}    {.format = OutputFormat::kFourth, ${fourth_fields}${fourth_stored}")
kind_case(output_format_alone ${output_formats} EDITS ${fourth_format}
  EXPECT jobsheet/reuse/reuse_command.cpp "output_format.h:[0-9]+:[0-9]+: error: enumeration value [^ ]*kFourth[^ ]* not handled")
# Counted as a format, it needs its row, its radio and its badge colours.
kind_case(output_format_counted ${output_formats} EDITS ${fourth_format} ${fourth_counted}
  EXPECT jobsheet/reuse/reuse_command.cpp "output_format.h:${asserted}.*EachFormatHasOneRow"
         jobsheet/sheet/ui/main_propty_page.cpp "main_propty_page.cpp:[0-9]+:[0-9]+: error: enumeration value [^ ]*kFourth[^ ]* not handled"
         jobsheet/reuse/ui/reuse_job_list.cpp "reuse_job_list.cpp:[0-9]+:[0-9]+: error: enumeration value [^ ]*kFourth[^ ]* not handled")
# A row must give everything up to its badge and stored kinds, its last fields:
# one cut short, or without a document type, is refused.
kind_case(output_format_without_badge ${output_formats} EDITS ${fourth_format} ${fourth_counted}
    ${csv_row} "${csv_row}    {.format = OutputFormat::kFourth, ${fourth_fields}},\n"
  EXPECT jobsheet/reuse/reuse_command.cpp "output_format.h:${asserted}.*EachFormatHasItsBadge")
kind_case(output_format_without_document_type ${output_formats} EDITS ${fourth_format} ${fourth_counted}
    ${csv_row} "${csv_row}    {.format = OutputFormat::kFourth, .docTypeValue = nullptr, .extension = u\"txt\",\n${fourth_stored}"
  EXPECT jobsheet/reuse/reuse_command.cpp "output_format.h:${asserted}.*EachFormatHasItsDocumentType")
# A row copied from the CSV format's with only its format changed would send and
# save as CSV.
set(csv_row_copied "    {.format = OutputFormat::kFourth, .docTypeValue = u\"4\", .extension = u\"csv\", .signature = nullptr,\n     .textDocument = true, .savedNotice = u\"CSVファイルを出力しました。\", .takesReadPassword = true,\n     .hasLayout = false, .offersTestRun = false, .takesListType = false, .takesCharCode = true,\n")
kind_case(output_format_copied ${output_formats} EDITS ${fourth_format} ${fourth_counted}
    ${csv_row} "${csv_row}${csv_row_copied}${csv_row}"
  EXPECT jobsheet/reuse/reuse_command.cpp "output_format.h:${asserted}.*EachDocumentTypeOnce")
# A row that leaves a field out does not build, though it has all the checks
# above ask for: the field would read as false (a fourth format without
# .hasLayout would send a list job without its layout). Refused in the table's
# own library and in every other that reads the table.
string(REPLACE ".hasLayout = true,\n     " "" fourth_fields_short "${fourth_fields}")
set(short_row_error "output_format.h:[0-9]+:[0-9]+: error: missing initializer for member [^ ]*hasLayout")
kind_case(output_format_short_row ${output_formats} EDITS ${fourth_format} ${fourth_counted}
    ${csv_row} "${csv_row}    {.format = OutputFormat::kFourth, ${fourth_fields_short}${fourth_stored}"
  EXPECT jobsheet/command/job_setting.cpp "${short_row_error}"
         jobsheet/reuse/reuse_command.cpp "${short_row_error}")

# Given its row, the format still needs on the basic page a radio in the
# group, at the place of its number and inside the group's box. Its click
# reaches the page with its own row: there is no handler of its own to forget.
set(fourth_id "  IDC_MAIN_CSV = 1089,\n" "  IDC_MAIN_CSV = 1089,\n  IDC_MAIN_FOURTH = 1094,\n")
set(csv_radio "    {CtlKind::Radio, IDC_MAIN_CSV, u\"CSV\", 142, 129, 58, 10},\n")
set(csv_case "    case OutputFormat::kCsv: return res::IDC_MAIN_CSV")
kind_case(output_format_radio_outside_box ${output_formats} EDITS ${fourth_format} ${fourth_counted} ${fourth_row}
  FILE res/main_propty_page.h ${fourth_id}
    ${csv_radio} "${csv_radio}    {CtlKind::Radio, IDC_MAIN_FOURTH, u\"Fourth\", 14, 190, 58, 10},\n"
  FILE jobsheet/sheet/ui/main_propty_page.cpp
    ${csv_case} "    case OutputFormat::kFourth: return res::IDC_MAIN_FOURTH<sc>\n${csv_case}"
  EXPECT jobsheet/sheet/ui/main_propty_page.cpp "main_propty_page.cpp:${asserted}.*EachFormatHasItsRadio")

# A field of the detailed page added to the record and to its tab but not to the
# table of detailed fields would never travel: the build counts the table. A row
# copied from another with only its record member changed names a tab field twice.
set(detail_fields jobsheet/sheet/detail_fields.h)
set(record_field jobsheet/command/job_setting.h "  uint8_t m_HideErr = 0<sc>\n" "  uint8_t m_HideErr = 0<sc>\n  uint8_t m_HideLogo = 0<sc>\n")
set(tab_field "  uint8_t m_HideErr = 0<sc>\n}<sc>\n" "  uint8_t m_HideErr = 0<sc>\n  uint8_t m_HideLogo = 0<sc>\n}<sc>\n")
set(err_row "    DETAILFIELD<&JOBSETTING::m_HideErr, &TAB2FIELDS::m_HideErr>,\n")
kind_case(detailed_field_without_row ${detail_fields} EDITS ${tab_field}
  FILE ${record_field}
  EXPECT jobsheet/sheet/detail_fields.cpp "detail_fields.h:${asserted}.*EachTabFieldInTheTable")
kind_case(detailed_field_row_copied ${detail_fields} EDITS ${tab_field}
    ${err_row} "${err_row}    DETAILFIELD<&JOBSETTING::m_HideLogo, &TAB2FIELDS::m_HideErr>,\n"
  FILE ${record_field}
  EXPECT jobsheet/sheet/detail_fields.cpp "detail_fields.h:${asserted}.*EachFieldOnce")

set(group_units edittools/pivot/pivot_groups.h)
set(new_unit "  kHour,\n" "  kHour,\n  kWeek,\n")
kind_case(group_unit_alone ${group_units} EDITS ${new_unit}
  EXPECT edittools/pivot/pivot_groups.cpp "pivot_groups.h:[0-9]+:[0-9]+: error: enumeration value [^ ]*kWeek[^ ]* not handled")
kind_case(group_unit_stored ${group_units} EDITS ${new_unit}
        "    case GroupUnit::kHour: return {GROUP_KIND_TIME, 2}"
        "    case GroupUnit::kWeek: return {GROUP_KIND_DATE, 6}<sc>\n    case GroupUnit::kHour: return {GROUP_KIND_TIME, 2}"
  EXPECT edittools/pivot/pivot_groups.cpp "pivot_groups.cpp:[0-9]+:[0-9]+: error: enumeration value [^ ]*kWeek[^ ]* not handled"
         edittools/pivot/pivot_relabel.cpp "pivot_relabel.cpp:[0-9]+:[0-9]+: error: enumeration value [^ ]*kWeek[^ ]* not handled"
         edittools/pivot/ui/pivot_dlg_feedback.cpp "pivot_dlg_feedback.cpp:[0-9]+:[0-9]+: error: enumeration value [^ ]*kWeek[^ ]* not handled"
         edittools/pivot/ui/pivot_dlg.cpp "pivot_dlg.cpp:${asserted}")

if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "a new kind was not refused:\n${text}")
endif()
message(STATUS "every new kind was refused")
