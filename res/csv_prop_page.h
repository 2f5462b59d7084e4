/*
 * Declares the CSV edit page of the job settings sheet: its control ids, the tool bar and grid
 * table, and two pop-up menus, each registered with the window layer by its id. Most tool-bar ids
 * alias csvcmd's button constants, so a button here and the command code that handles it share one
 * number. The other ids are fixed literals in this header.
 */
#pragma once
// IDD_CSV_PROP_PAGE: the CSV edit page of the job settings sheet; menus IDR_CSV_EDIT_MENU (grid
// editing) and IDR_CSV_BLANK_MENU (blank handling of counts and averages).
#include "jobsheet/sheet/csv_command_buttons.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/menu.h"
#include "platform/ui_hooks.h"

namespace res {
// Aliasing csvcmd::B_ values keeps one number per command, so renumbering a constant there moves
// the matching button here with it.
enum : int {
  IDD_CSV_PROP_PAGE = 470,
  IDC_CSV_GRID = 1413,
  IDC_CSV_ROWLIST = 1083,
  IDC_CSV_COMMAND = 1272,
  IDC_CSV_CELLEDIT = 1687,
  // These three ids name the display-only text fields under the tool bar: count, sort order and
  // filter condition.
  IDC_CSV_SORTTEXT = 1054,
  IDC_CSV_CONDTEXT = 1067,
  IDC_CSV_COUNTTEXT = 1076,
  IDC_CSV_TITLEROW = 1077,
  IDC_CSV_FRAME = 1143,
  IDC_CSV_DATAHEADER = csvcmd::B_DATAHEADER,
  IDC_CSV_EDITMODE = csvcmd::B_EDIT,
  IDC_CSV_FILTER = csvcmd::B_FILTER,
  IDC_CSV_SORT = csvcmd::B_SORT,
  IDC_CSV_COLUMNS = csvcmd::B_COLUMNS,
  // The paste and A/1 controls have fixed numbers of their own rather than csvcmd constants; the
  // table creates the paste button disabled.
  IDC_CSV_CLIPBOARD = 1080,
  IDC_CSV_SUM = csvcmd::B_SUM,
  IDC_CSV_COUNT = csvcmd::B_COUNT,
  IDC_CSV_SUBJECT = csvcmd::B_SUBJECT,
  IDC_CSV_ROWTOTAL = csvcmd::B_ROWTOTAL,
  IDC_CSV_COLOR = csvcmd::B_COLOR,
  IDC_CSV_GROUP = csvcmd::B_GROUP,
  IDC_CSV_PAGEBREAK = csvcmd::B_PAGEBREAK,
  IDC_CSV_CODE39 = csvcmd::B_CODE39,
  IDC_CSV_QR = csvcmd::B_QR,
  IDC_CSV_SEAL = csvcmd::B_SEAL,
  IDC_CSV_APPROVAL = csvcmd::B_APPROVAL,
  IDC_CSV_LETTERS = 1124,
  IDC_CSV_TIMESPAN = csvcmd::B_TIMESPAN,
  IDC_CSV_AVERAGE = csvcmd::B_AVERAGE,
  IDC_CSV_CLEAR = csvcmd::B_CLEAR,
  // Menu ids share this enum with the control ids; 289 and 270 are the numbers under which
  // TABRO_REGISTER_MENU files the two menus.
  IDR_CSV_EDIT_MENU = 289,
  IDR_CSV_BLANK_MENU = 270,
  // Menu command ids sit in the 32000s, apart from the control ids above.
  ID_CSV_COPY = 32956,
  ID_CSV_PASTE = 32957,
  ID_CSV_DELETE = 32958,
  ID_CSV_INSERT = 32959,
  ID_CSV_CUT = 32962,
  ID_CSV_DESELECT = 32778,
  ID_CSV_BLANK_INCL = 32781,
  ID_CSV_BLANK_EXCL = 32782,
  ID_CSV_BLANK_CLEAR = 32783,
};

// The tool bar: groups of command buttons, thin lines between the groups.
inline constexpr ControlTemplate kCsvPropPageControls[] = {
    // kind                    id                  text                x    y   cx   cy  flags
    {CtlKind::GroupBox, IDC_CSV_FRAME, nullptr, 2, 0, 660, 32},
    {CtlKind::PushButton, IDC_CSV_COLUMNS, u"列選択", 6, 4, 30, 26},
    {CtlKind::CheckBox, IDC_CSV_DATAHEADER, u"ﾍｯﾀﾞｰ", 38, 4, 30, 26, tpl::kPushLike},
    {CtlKind::PushButton, IDC_CSV_EDITMODE, u"編集", 70, 4, 30, 26},
    {CtlKind::PushButton, IDC_CSV_SORT, u"ソート", 102, 4, 30, 26},
    {CtlKind::PushButton, IDC_CSV_FILTER, u"ﾌｨﾙﾀ", 134, 4, 30, 26},
    {CtlKind::PushButton, IDC_CSV_CLIPBOARD, u"貼付", 166, 4, 30, 26, tpl::kDisabled},
    {CtlKind::PushButton, IDC_CSV_SUM, u"SUM", 210, 4, 30, 26},
    {CtlKind::PushButton, IDC_CSV_COUNT, u"COUNT", 242, 4, 34, 26},
    {CtlKind::PushButton, IDC_CSV_AVERAGE, u"平均", 278, 4, 30, 26},
    {CtlKind::PushButton, IDC_CSV_ROWTOTAL, u"横計", 318, 4, 30, 26},
    {CtlKind::PushButton, IDC_CSV_TIMESPAN, u"時間差", 350, 4, 30, 26},
    {CtlKind::PushButton, IDC_CSV_COLOR, u"色替", 382, 4, 30, 26},
    {CtlKind::PushButton, IDC_CSV_GROUP, u"ｸﾞﾙｰﾌﾟ", 422, 4, 30, 26},
    {CtlKind::CheckBox, IDC_CSV_PAGEBREAK, u"改ﾍﾟｰｼﾞ", 454, 4, 34, 26, tpl::kPushLike},
    {CtlKind::PushButton, IDC_CSV_CODE39, u"CODE39", 498, 4, 36, 26},
    {CtlKind::PushButton, IDC_CSV_QR, u"QR", 536, 4, 22, 26},
    {CtlKind::PushButton, IDC_CSV_SEAL, u"認印", 560, 4, 28, 26},
    {CtlKind::PushButton, IDC_CSV_APPROVAL, u"承認印", 590, 4, 30, 26},
    {CtlKind::PushButton, IDC_CSV_SUBJECT, u"科目計", 622, 4, 30, 26},
    {CtlKind::Static, IDC_CSV_COUNTTEXT, nullptr, 4, 36, 200, 12, tpl::kVCenter},
    {CtlKind::Edit, IDC_CSV_TITLEROW, nullptr, 208, 35, 70, 14, tpl::kReadOnly},
    {CtlKind::Static, IDC_CSV_SORTTEXT, nullptr, 284, 34, 110, 26, tpl::kMultiline | tpl::kNoPrefix},
    {CtlKind::Static, IDC_CSV_CONDTEXT, nullptr, 398, 34, 200, 26, tpl::kMultiline | tpl::kNoPrefix},
    {CtlKind::PushButton, IDC_CSV_CLEAR, u"設定クリア", 604, 35, 56, 14},
    {CtlKind::Edit, IDC_CSV_COMMAND, nullptr, 604, 51, 56, 10, tpl::kHidden | tpl::kDisabled},
    {CtlKind::Edit, IDC_CSV_CELLEDIT, nullptr, 36, 63, 624, 14},
    {CtlKind::CheckBox, IDC_CSV_LETTERS, u"A/1", 4, 80, 32, 11, tpl::kPushLike},
    {CtlKind::ListView, IDC_CSV_ROWLIST, nullptr, 4, 91, 32, 191, tpl::kNoColumnHeader | tpl::kNoTabStop},
    {CtlKind::ListView, IDC_CSV_GRID, nullptr, 36, 80, 624, 202, tpl::kShowSelAlways},
};
// Tool-bar buttons are 26 tall at y 4 inside the 32-tall frame; the grid starts at x 36, just
// right of the 32-wide row list, and both end at y 282, within the page height of 286.
inline constexpr DialogTemplate kCsvPropPage{IDD_CSV_PROP_PAGE, u"カスタマイズ1(CSV編集)", 664, 286,
                                             kCsvPropPageControls, tpl::kChild};
TABRO_REGISTER_DIALOG(kCsvPropPage);

// The key hints in the texts have no binding on this page.
inline constexpr MenuItemTemplate kCsvEditMenuItems[] = {
    {0, ID_CSV_CUT, u"切り取り"},
    {0, ID_CSV_COPY, u"コピー（&C）\tCtrl+C"},
    {0, ID_CSV_PASTE, u"貼り付け(&P)\tCtrl+V"},
    {0, ID_CSV_DELETE, u"削除（&D）\tDel"},
    {0, ID_CSV_INSERT, u"挿入"},
    {0, 0, nullptr},
    {0, ID_CSV_DESELECT, u"選択状態解除    \tESC"},
};
// The count 7 must equal the number of rows above, the empty row with id 0 and no text included.
inline constexpr MenuTemplate kCsvEditMenu{IDR_CSV_EDIT_MENU, kCsvEditMenuItems, 7};
TABRO_REGISTER_MENU(kCsvEditMenu);

inline constexpr MenuItemTemplate kCsvBlankMenuItems[] = {
    {0, ID_CSV_BLANK_INCL, u"空白を含む"},
    {0, ID_CSV_BLANK_EXCL, u"空白を除く"},
    {0, ID_CSV_BLANK_CLEAR, u"解除"},
};
// The count 3 covers the three blank-handling choices for counts and averages: include blanks,
// exclude blanks, and clear.
inline constexpr MenuTemplate kCsvBlankMenu{IDR_CSV_BLANK_MENU, kCsvBlankMenuItems, 3};
TABRO_REGISTER_MENU(kCsvBlankMenu);
}  // namespace res
