// The sections of the data-edit settings file, key by key.

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

#include "edittools/chain/edit_settings_file.h"
#include "edittools/chain/settings_lines.h"
#include "grid/grid_store.h"

namespace {

using Fields = std::vector<CString>;

// Field i of a list as a number.
int F(const Fields& fields, int i) { return SettingsInt(fields[static_cast<size_t>(i)]); }

// Both ends count: InRange(5, 0, 5) is true and InRange(-1, 0, 5) is false.
bool InRange(int value, int low, int high) { return value >= low && value <= high; }

// A count key appends that many zeroed items, unless that would pass the limit.
template <typename T>
void AppendItems(std::vector<T>& list, int count) {
  // The new items are added to those already in the list, so two count lines add up. For example,
  // with 1000 items already present, a count of 30 is refused because 30 > 1024 - 1000 = 24, and
  // the list stays at 1000; a count of 0 or less adds nothing.
  if (count <= 0 || count > kEditSettingsMaxItems - static_cast<int>(list.size())) return;
  list.resize(list.size() + static_cast<size_t>(count));
}

// An index into a list read from the file; -1 when outside it.
template <typename T>
int ListIndex(const std::vector<T>& list, int index) {
  // On an empty list the range becomes 0..-1, so every index gives -1. Entry lines are therefore
  // dropped unless a count line has sized the list before them.
  return InRange(index, 0, static_cast<int>(list.size()) - 1) ? index : -1;
}

// Pieces of written lines.
CString Num(const char16_t* format, int value) { return CString::Build(format, value); }
// One ",%d" piece; a record line is its opening piece followed by one of these per number.
CString Comma(int value) { return CString::Build(u",%d", value); }
// The text goes between double quotes as it stands, with its leading comma in the same piece.
CString Quoted(const CString& text) { return CString::Build(u",\"%s\"", text); }
// Writers send the line end as a piece of its own; InsertAddHeadingLines compares pieces against
// this value to find where each line ends.
const CString kLineEnd(u"\n");

// "Heading=i,"text"": heading i of the input a tool was set up on; a later
// line of the same index wins.
void ReadHeading(const CString& value, std::vector<CString>& headings) {
  Fields f;
  // The split needs the index and the quoted text; a line with fewer fields leaves the list as it
  // was.
  if (SplitSettingsList(f, value) < 2) return;
  const int i = F(f, 0);
  if (!InRange(i, 0, GRID_COLS - 1)) return;
  // The list grows to reach the index, and any gap is filled with empty texts. For example,
  // "Heading=3,"Name"" on an empty list gives 4 entries, of which 0 to 2 are empty.
  if (static_cast<int>(headings.size()) <= i) headings.resize(static_cast<size_t>(i) + 1);
  headings[static_cast<size_t>(i)] = f[1];
}

// The headings go to the file only: the snapshots that tell whether the user
// changed a tool compare its settings, not the file it last ran on.
// A heading too long for a line of the file is not written, nor are the
// others: the tool then counts as stored without them.
void WriteHeadings(CSettingsLineSink& out, const std::vector<CString>& headings) {
  if (!out.KeepsHeadings()) return;
  // A heading of kRoom characters or more would push the line to the length at which the reader
  // ends the section.
  constexpr int kRoom = CCsvTextFile::kToolSettingsLineChars - 24;   // "Heading=999,"" and the line end
  for (const CString& h : headings) {
    // The check runs over all headings before anything is written, so either every heading line is
    // written or none is.
    if (h.GetLength() >= kRoom) return;
  }
  for (size_t i = 0; i < headings.size(); ++i) {
    // Each heading line is three pieces: "Heading=i", ","text"" and the line end.
    out.WriteSettingsLine(Num(u"Heading=%d", static_cast<int>(i)));
    out.WriteSettingsLine(Quoted(headings[i]));
    out.WriteSettingsLine(kLineEnd);
  }
}

// "AddHeading=c,i,"text"": heading i of additional CSV c the join was set up
// on. Readers that do not know the key pass over it.
void ReadAddHeading(const CString& value, std::vector<CString> (&headings)[JOIN_MAX_ADDCSV]) {
  Fields f;
  // The split needs the CSV index, the heading index and the text.
  if (SplitSettingsList(f, value) < 3) return;
  const int c = F(f, 0);
  // The CSV index picks one of the JOIN_MAX_ADDCSV lists; any other value drops the line.
  if (!InRange(c, 0, JOIN_MAX_ADDCSV - 1)) return;
  const int i = F(f, 1);
  if (!InRange(i, 0, GRID_COLS - 1)) return;
  std::vector<CString>& list = headings[c];
  // This grows the list the same way ReadHeading does, with empty texts in any gaps.
  if (static_cast<int>(list.size()) <= i) list.resize(static_cast<size_t>(i) + 1);
  list[static_cast<size_t>(i)] = f[2];
}

void WriteAddHeadings(CSettingsLineSink& out, int csv, const std::vector<CString>& headings) {
  if (!out.KeepsHeadings()) return;
  // The reserve is larger than in WriteHeadings to leave room for the CSV index field.
  constexpr int kRoom = CCsvTextFile::kToolSettingsLineChars - 28;   // "AddHeading=1,999,"" and the line end
  for (const CString& h : headings) {
    if (h.GetLength() >= kRoom) return;
  }
  for (size_t i = 0; i < headings.size(); ++i) {
    // The CSV index is written first so that ReadAddHeading can pick the list.
    out.WriteSettingsLine(CString::Build(u"AddHeading=%d,%d", csv, static_cast<int>(i)));
    out.WriteSettingsLine(Quoted(headings[i]));
    out.WriteSettingsLine(kLineEnd);
  }
}

}  // namespace

bool InsertAddHeadingLines(std::vector<CString>& lines, int csv, const std::vector<CString>& headings) {
  // Returns false, leaving the lines untouched, for a CSV index out of range or an empty heading
  // list.
  if (csv < 0 || csv >= JOIN_MAX_ADDCSV || headings.empty()) return false;
  // The stored lines keep their line ends, so both the header test and the blank-line test compare
  // the line without trailing CR, LF, spaces or tabs.
  auto body = [](const CString& line) {
    std::u16string_view v = line.View();
    while (!v.empty() && (v.back() == u'\n' || v.back() == u'\r' || v.back() == u' ' || v.back() == u'\t')) {
      v.remove_suffix(1);
    }
    return v;
  };
  // Only the first line reading exactly "@AddCSV" counts as the section start.
  const auto header = std::find_if(lines.begin(), lines.end(), [&](const CString& l) { return body(l) == std::u16string_view(u"@AddCSV"); });
  if (header == lines.end()) return false;
  // The file's own line end.
  const CString end(header->View().ends_with(u"\r\n") ? u"\r\n" : u"\n");
  std::vector<CString> pieces;
  CSettingsTextList sink(pieces);
  // A CSettingsTextList keeps headings, so the pieces come out empty only when a heading is too
  // long; that case returns false below.
  WriteAddHeadings(sink, csv, headings);
  if (pieces.empty()) return false;
  // added starts with one open line. Each kLineEnd piece closes the current line with the file's
  // line end and opens the next one, so after the loop the last entry is always an empty open
  // line.
  std::vector<CString> added(1);
  for (const CString& piece : pieces) {
    if (piece == kLineEnd) {
      added.back() += end;
      added.emplace_back();
    } else {
      added.back() += piece;
    }
  }
  // Removes that last empty line. For example, two headings give six pieces and three entries, of
  // which the final empty one is dropped.
  added.pop_back();
  // The section ends at a blank line, a line too long for it, or the file's end.
  auto at = std::find_if(header + 1, lines.end(), [&](const CString& l) {
    return body(l).empty() || body(l).size() >= static_cast<size_t>(CCsvTextFile::kToolSettingsLineChars);
  });
  // With no ending line and a last line that has no line end, one is added so that the first
  // inserted line does not run on from it. lines is not empty here because the header was found.
  if (at == lines.end() && !lines.back().View().ends_with(u"\n")) lines.back() += end;
  lines.insert(at, added.begin(), added.end());
  return true;
}

// ---- "@Header" ---------------------------------------------------------------

void ReadHeaderSection(CCsvTextFile& in, TOOLORDER& order) {
  static constexpr const char16_t* kKeys[] = {u"Version=", u"EditInf="};
  enum : int { kVersion, kEditInf, kKeyCount };
  static_assert(std::size(kKeys) == kKeyCount);
  CString line, value;
  Fields f;
  while (NextSectionLine(in, line)) {
    // Only EditInf lines change the order; a slot without one keeps whatever value the record held
    // before reading.
    if (MatchSettingsKey(line, kKeys, value) != kEditInf) continue;  // the version is not used
    // An EditInf line needs three fields: the slot, the stored kind number and the flag for
    // opening the settings next time.
    if (SplitSettingsList(f, value) < 3) continue;
    const int slot = F(f, 0);
    if (!InRange(slot, 0, TOOL_SLOT_COUNT - 1)) continue;
    // The stored number goes through ToolKindFromStored, the counterpart of StoredToolKind in the
    // writer.
    order[static_cast<size_t>(slot)] = TOOLSLOT{ToolKindFromStored(F(f, 1)), F(f, 2)};
  }
}

void WriteHeaderSection(CSettingsLineSink& out, const TOOLORDER& order) {
  // Fixed lines are written as a single piece that already ends in "\n".
  out.WriteSettingsLine(u"@Header\n");
  out.WriteSettingsLine(u"Version=1.0\n");
  for (int slot = 0; slot < TOOL_SLOT_COUNT; ++slot) {
    const TOOLSLOT& s = order[static_cast<size_t>(slot)];
    // Empty slots write no line; the reader leaves such slots as they were.
    if (s.toolKind == ToolKind::kNone) continue;
    out.WriteSettingsLine(Num(u"EditInf=%d", slot));
    out.WriteSettingsLine(Comma(StoredToolKind(s.toolKind)));
    out.WriteSettingsLine(Comma(s.openSettingsNextTime));
    out.WriteSettingsLine(kLineEnd);
  }
  // The blank line ends the section for NextSectionLine.
  out.WriteSettingsLine(kLineEnd);
}

// ---- "@Pivot" ----------------------------------------------------------------

void ReadPivotSection(CCsvTextFile& in, PIVOTSETTING& p) {
  static constexpr const char16_t* kKeys[] = {
      u"Colms=",           u"SumType=",    u"SumStyl=",         u"TotalFg=",   u"NendMonth=",
      u"SumClmArryCount=", u"SumClmArry=", u"GrpClmArryCount=", u"GrpClmArry=", u"Heading="};
  // The keys before kSumClmArryCount are the scalars, in the same order.
  enum : int { kSumClmArryCount = 5, kSumClmArry, kGrpClmArryCount, kGrpClmArry, kHeading, kKeyCount };
  static_assert(std::size(kKeys) == kKeyCount);
  // These pointers follow the first five keys in order, so a key's index selects its field
  // directly.
  int32_t* const scalars[] = {&p.Colms, &p.SumType, &p.SumStyl, &p.TotalFg, &p.NendMonth};
  static_assert(sizeof(scalars) / sizeof(scalars[0]) == kSumClmArryCount);
  CString line, value;
  Fields f;
  while (NextSectionLine(in, line)) {
    const int key = MatchSettingsKey(line, kKeys, value);
    if (key < 0) continue;
    if (key < kSumClmArryCount) {
      *scalars[key] = SettingsInt(value);
    } else if (key == kSumClmArryCount) {
      // The count line has to come before the entry lines, because ListIndex rejects any index the
      // list does not yet hold.
      AppendItems(p.SumClmArry, SettingsInt(value));
    } else if (key == kGrpClmArryCount) {
      AppendItems(p.GrpClmArry, SettingsInt(value));
    } else if (key == kHeading) {
      ReadHeading(value, p.headings);
    } else if (key == kSumClmArry) {
      // The fields are the index, the column, the sum kind and the list index.
      if (SplitSettingsList(f, value) < 4) continue;
      const int i = ListIndex(p.SumClmArry, F(f, 0));
      if (i < 0) continue;
      SUMCLM& s = p.SumClmArry[static_cast<size_t>(i)];
      s.column = F(f, 1);
      s.sumKind = F(f, 2);
      s.listIndex = F(f, 3);
    } else if (key == kGrpClmArry) {
      // The fields are the index followed by the eight group numbers in the order of ints below.
      if (SplitSettingsList(f, value) < 9) continue;
      const int i = ListIndex(p.GrpClmArry, F(f, 0));
      if (i < 0) continue;
      GRPCLM& g = p.GrpClmArry[static_cast<size_t>(i)];
      int32_t* const ints[] = {&g.column,     &g.orientation, &g.listIndex, &g.level,
                               &g.columnType, &g.groupUnit,   &g.groupKind, &g.subtotal};
      for (int k = 0; k < 8; ++k) *ints[k] = F(f, k + 1);
    }
  }
}

void WritePivotSection(CSettingsLineSink& out, const PIVOTSETTING& p) {
  out.WriteSettingsLine(u"@Pivot\n");
  out.WriteSettingsLine(Num(u"Colms=%d\n", p.Colms));
  out.WriteSettingsLine(Num(u"SumType=%d\n", p.SumType));
  out.WriteSettingsLine(Num(u"SumStyl=%d\n", p.SumStyl));
  out.WriteSettingsLine(Num(u"TotalFg=%d\n", p.TotalFg));
  out.WriteSettingsLine(Num(u"NendMonth=%d\n", p.NendMonth));
  // The count is written before the entries so that a reader sizes the list before it fills it.
  out.WriteSettingsLine(Num(u"SumClmArryCount=%d\n", static_cast<int>(p.SumClmArry.size())));
  for (size_t i = 0; i < p.SumClmArry.size(); ++i) {
    const SUMCLM& s = p.SumClmArry[i];
    out.WriteSettingsLine(Num(u"SumClmArry=%d", static_cast<int>(i)));
    for (int v : {s.column, s.sumKind, s.listIndex}) out.WriteSettingsLine(Comma(v));
    out.WriteSettingsLine(kLineEnd);
  }
  out.WriteSettingsLine(Num(u"GrpClmArryCount=%d\n", static_cast<int>(p.GrpClmArry.size())));
  for (size_t i = 0; i < p.GrpClmArry.size(); ++i) {
    const GRPCLM& g = p.GrpClmArry[i];
    out.WriteSettingsLine(Num(u"GrpClmArry=%d", static_cast<int>(i)));
    for (int v : {g.column, g.orientation, g.listIndex, g.level, g.columnType, g.groupUnit,
                  g.groupKind, g.subtotal}) {
      out.WriteSettingsLine(Comma(v));
    }
    out.WriteSettingsLine(kLineEnd);
  }
  WriteHeadings(out, p.headings);
  out.WriteSettingsLine(kLineEnd);
}

// ---- "@AddCSV" ---------------------------------------------------------------

void ReadAddCsvSection(CCsvTextFile& in, JOINDEF& j) {
  static constexpr const char16_t* kKeys[] = {
      u"AddCSVFg=", u"SerealFg=",    u"AddCsvCnt=",    u"AddColms=",   u"AddCsvUpdateFg=",
      u"AddCsv=",   u"AdelSelect=", u"ListPosition=", u"ArrayCount=", u"AlignArry=", u"Heading=",
      u"AddHeading="};
  enum : int {
    kAddCSVFg, kSerealFg, kAddCsvCnt, kAddColms, kAddCsvUpdateFg,
    kAddCsv,   kAdelSelect, kListPosition, kArrayCount, kAlignArry, kHeading, kAddHeading, kKeyCount
  };
  static_assert(std::size(kKeys) == kKeyCount);
  CString line, value;
  Fields f;
  while (NextSectionLine(in, line)) {
    const int key = MatchSettingsKey(line, kKeys, value);
    switch (key) {
      case kAddCSVFg: j.AddCSVFg = SettingsInt(value); break;
      case kSerealFg: j.SerealFg = SettingsInt(value); break;
      case kAddCsvCnt: {
        const int count = SettingsInt(value);
        // A count outside 0..JOIN_MAX_ADDCSV leaves AddCsvCnt unchanged.
        if (InRange(count, 0, JOIN_MAX_ADDCSV)) j.AddCsvCnt = count;
        break;
      }
      case kAddColms: j.AddColms = SettingsInt(value); break;
      case kAddCsvUpdateFg: j.AddCsvUpdateFg = SettingsInt(value); break;
      case kAddCsv: {
        // The fields are the index, the column count, the row count, an extra number, the quoted
        // path and the quoted title.
        if (SplitSettingsList(f, value) < 6) break;
        const int i = F(f, 0);
        const int cols = F(f, 1);
        // A column count outside 0..GRID_COLS drops the whole line, which keeps AdelSelect's later
        // use of AddCsvCols within range.
        if (!InRange(i, 0, JOIN_MAX_ADDCSV - 1) || !InRange(cols, 0, GRID_COLS)) break;
        j.AddCsvCols[i] = cols;
        j.AddCsvRows[i] = F(f, 2);
        j.AddCsvExtra[i] = F(f, 3);
        j.AddCsvPath[i] = f[4];
        j.AddCsvTitle[i] = f[5];
        break;
      }
      case kAdelSelect: {
        const int n = SplitSettingsList(f, value);
        if (n < 1) break;
        const int i = F(f, 0);
        if (!InRange(i, 0, JOIN_MAX_ADDCSV - 1)) break;
        // The column count comes from the AddCsv line of the same index, which must therefore come
        // first.
        const int cols = j.AddCsvCols[i];
        // The line must hold exactly one flag per column. For example, with 3 columns,
        // "AdelSelect=0,1,0,1" has the 4 fields this check requires.
        if (!InRange(cols, 1, GRID_COLS) || n != cols + 1) break;
        for (int c = 0; c < cols; ++c) j.AdelSelect[i][c] = static_cast<uint8_t>(F(f, c + 1));
        break;
      }
      case kListPosition: {
        if (SplitSettingsList(f, value) < 5) break;
        const int l = F(f, 0);
        // The list position index is accepted only between 0 and 2.
        if (!InRange(l, 0, 2)) break;
        j.ListPosition[l] = JOINLISTRECT{F(f, 1), F(f, 2), F(f, 3), F(f, 4)};
        break;
      }
      case kArrayCount: {
        if (SplitSettingsList(f, value) < 2) break;
        const int a = F(f, 0);
        // "ArrayCount=a,n" appends n links to array a, under the same limit as any other count
        // key.
        if (InRange(a, 0, JOIN_LINK_ARRAYS - 1)) AppendItems(j.AlignArry[a], F(f, 1));
        break;
      }
      case kAlignArry: {
        if (SplitSettingsList(f, value) < 6) break;
        const int a = F(f, 0);
        if (!InRange(a, 0, JOIN_LINK_ARRAYS - 1)) break;
        // The link index has to fall inside array a as already sized by its ArrayCount line.
        const int k = ListIndex(j.AlignArry[a], F(f, 1));
        if (k < 0) break;
        j.AlignArry[a][static_cast<size_t>(k)] = ALIGN{F(f, 2), F(f, 3), F(f, 4), F(f, 5)};
        break;
      }
      case kHeading: ReadHeading(value, j.headings); break;
      case kAddHeading: ReadAddHeading(value, j.addHeadings); break;
      default: break;
    }
  }
}

void WriteAddCsvSection(CSettingsLineSink& out, const JOINDEF& j) {
  out.WriteSettingsLine(u"@AddCSV\n");
  out.WriteSettingsLine(Num(u"AddCSVFg=%d\n", j.AddCSVFg));
  out.WriteSettingsLine(Num(u"SerealFg=%d\n", j.SerealFg));
  out.WriteSettingsLine(Num(u"AddCsvCnt=%d\n", j.AddCsvCnt));
  out.WriteSettingsLine(Num(u"AddColms=%d\n", j.AddColms));
  out.WriteSettingsLine(Num(u"AddCsvUpdateFg=%d\n", j.AddCsvUpdateFg));
  // Only the additional CSVs that the clamped count covers are written.
  const int csvs = std::clamp(j.AddCsvCnt, 0, JOIN_MAX_ADDCSV);
  for (int i = 0; i < csvs; ++i) {
    out.WriteSettingsLine(Num(u"AddCsv=%d", i));
    for (int v : {j.AddCsvCols[i], j.AddCsvRows[i], j.AddCsvExtra[i]}) out.WriteSettingsLine(Comma(v));
    out.WriteSettingsLine(Quoted(j.AddCsvPath[i]));
    out.WriteSettingsLine(Quoted(j.AddCsvTitle[i]));
    out.WriteSettingsLine(kLineEnd);
    const int cols = std::min(j.AddCsvCols[i], GRID_COLS);
    // A CSV with no columns writes no AdelSelect line, which matches the reader's rule that a line
    // needs at least one column.
    if (cols <= 0) continue;
    // The first flag shares the key's piece and has no leading comma; each later flag is a
    // separate comma piece.
    out.WriteSettingsLine(CString::Build(u"AdelSelect=%d,%d", i, static_cast<int>(j.AdelSelect[i][0])));
    for (int c = 1; c < cols; ++c) out.WriteSettingsLine(Comma(j.AdelSelect[i][c]));
    out.WriteSettingsLine(kLineEnd);
  }
  // This loop writes csvs + 1 positions, numbered 0 through csvs.
  for (int l = 0; l <= csvs; ++l) {
    const JOINLISTRECT& r = j.ListPosition[l];
    out.WriteSettingsLine(Num(u"ListPosition=%d", l));
    for (int v : {r.left, r.top, r.right, r.bottom}) out.WriteSettingsLine(Comma(v));
    out.WriteSettingsLine(kLineEnd);
  }
  for (int a = 0; a < JOIN_LINK_ARRAYS; ++a) {
    const std::vector<ALIGN>& links = j.AlignArry[a];
    // The count line is written for every array, including an empty one, as a single piece that
    // ends in "\n".
    out.WriteSettingsLine(CString::Build(u"ArrayCount=%d,%d\n", a, static_cast<int>(links.size())));
    for (size_t k = 0; k < links.size(); ++k) {
      out.WriteSettingsLine(CString::Build(u"AlignArry=%d,%d", a, static_cast<int>(k)));
      for (int v : {links[k].listA, links[k].listB, links[k].itemA, links[k].itemB}) {
        out.WriteSettingsLine(Comma(v));
      }
      out.WriteSettingsLine(kLineEnd);
    }
  }
  WriteHeadings(out, j.headings);
  // Heading lists are written only for the CSVs that the clamped count covers.
  for (int i = 0; i < csvs; ++i) WriteAddHeadings(out, i, j.addHeadings[i]);
  out.WriteSettingsLine(kLineEnd);
}

// ---- "@Filter" ---------------------------------------------------------------

void ReadFilterSection(CCsvTextFile& in, FILTERSETTING& s) {
  static constexpr const char16_t* kKeys[] = {u"FilterCnt=", u"ItemCnt=", u"filter=", u"filterKey=",
                                              u"Heading="};
  enum : int { kFilterCnt, kItemCnt, kFilter, kFilterKey, kHeading, kKeyCount };
  static_assert(std::size(kKeys) == kKeyCount);
  CString line, value;
  Fields f;
  while (NextSectionLine(in, line)) {
    const int key = MatchSettingsKey(line, kKeys, value);
    if (key == kFilterCnt || key == kItemCnt) {
      const int count = SettingsInt(value);
      // A count outside 0..FILTER_MAX_CONDS is passed over; otherwise the key decides which of the
      // two fields receives it.
      if (InRange(count, 0, FILTER_MAX_CONDS)) (key == kFilterCnt ? s.FilterCnt : s.ItemCnt) = count;
    } else if (key == kFilter) {
      if (SplitSettingsList(f, value) < 5) continue;
      const int i = F(f, 0);
      // The fifth field is the number of values; it must be in 0..FILTER_MAX_VALUES or the whole
      // line is dropped.
      const int values = F(f, 4);
      if (!InRange(i, 0, FILTER_MAX_CONDS - 1) || !InRange(values, 0, FILTER_MAX_VALUES)) continue;
      FILTERDAT& d = s.conditions[i];
      d.column = F(f, 1);
      d.kind = F(f, 2);
      d.mode = F(f, 3);
      d.valueCount = values;
    } else if (key == kFilterKey) {
      if (SplitSettingsList(f, value) < 3) continue;
      const int i = F(f, 0);
      const int j = F(f, 1);
      if (!InRange(i, 0, FILTER_MAX_CONDS - 1) || !InRange(j, 0, FILTER_MAX_VALUES - 1)) continue;
      // Key texts are stored by their two indices, whether or not a filter line has been read for
      // that condition.
      s.conditions[i].filterKey[j] = f[2];
    } else if (key == kHeading) {
      ReadHeading(value, s.headings);
    }
  }
}

void WriteFilterSection(CSettingsLineSink& out, const FILTERSETTING& s) {
  out.WriteSettingsLine(u"@Filter\n");
  out.WriteSettingsLine(Num(u"FilterCnt=%d\n", s.FilterCnt));
  out.WriteSettingsLine(Num(u"ItemCnt=%d\n", s.ItemCnt));
  // Conditions past the clamped count are not written, but FilterCnt itself is written as it
  // stands.
  const int conds = std::clamp(s.FilterCnt, 0, FILTER_MAX_CONDS);
  for (int i = 0; i < conds; ++i) {
    const FILTERDAT& d = s.conditions[i];
    out.WriteSettingsLine(Num(u"filter=%d", i));
    for (int v : {d.column, d.kind, d.mode, d.valueCount}) out.WriteSettingsLine(Comma(v));
    out.WriteSettingsLine(kLineEnd);
    const int values = std::clamp(d.valueCount, 0, FILTER_MAX_VALUES);
    for (int j = 0; j < values; ++j) {
      // The key piece ends in a comma and the text piece starts with its quote, so the line
      // matches what Quoted would give.
      out.WriteSettingsLine(CString::Build(u"filterKey=%d,%d,", i, j));
      out.WriteSettingsLine(CString::Build(u"\"%s\"", d.filterKey[j]));
      out.WriteSettingsLine(kLineEnd);
    }
  }
  WriteHeadings(out, s.headings);
  out.WriteSettingsLine(kLineEnd);
}

// ---- "@Sort" -----------------------------------------------------------------

void ReadSortSection(CCsvTextFile& in, SORTKEYS& s) {
  static constexpr const char16_t* kKeys[] = {u"sortCnt=", u"sortdata=", u"Heading="};
  enum : int { kSortCnt, kSortData, kHeading, kKeyCount };
  static_assert(std::size(kKeys) == kKeyCount);
  CString line, value;
  Fields f;
  while (NextSectionLine(in, line)) {
    const int key = MatchSettingsKey(line, kKeys, value);
    if (key == kSortCnt) {
      const int count = SettingsInt(value);
      if (InRange(count, 0, SORT_MAX_KEYS)) s.sortCnt = count;
    } else if (key == kSortData) {
      // Exactly four fields are needed; a line with extra fields is dropped along with a short
      // one.
      if (SplitSettingsList(f, value) != 4) continue;
      // The index may equal the count read before it, up to the fourth entry.
      const int i = F(f, 0);
      if (!InRange(i, 0, std::min(s.sortCnt, SORT_MAX_KEYS))) continue;
      s.column[i] = F(f, 1);
      s.compareType[i] = F(f, 2);
      s.descending[i] = F(f, 3);
    } else if (key == kHeading) {
      ReadHeading(value, s.headings);
    }
  }
}

void WriteSortSection(CSettingsLineSink& out, const SORTKEYS& s) {
  out.WriteSettingsLine(u"@Sort\n");
  out.WriteSettingsLine(Num(u"sortCnt=%d\n", s.sortCnt));
  // At most SORT_MAX_KEYS sortdata lines are written, however large sortCnt is.
  const int keys = std::clamp(s.sortCnt, 0, SORT_MAX_KEYS);
  for (int i = 0; i < keys; ++i) {
    out.WriteSettingsLine(Num(u"sortdata=%d", i));
    for (int v : {s.column[i], s.compareType[i], s.descending[i]}) out.WriteSettingsLine(Comma(v));
    out.WriteSettingsLine(kLineEnd);
  }
  WriteHeadings(out, s.headings);
  out.WriteSettingsLine(kLineEnd);
}

// ---- "@Macro" ----------------------------------------------------------------

void ReadMacroSection(CCsvTextFile& in, MACROSETTING& m) {
  static constexpr const char16_t* kKeys[] = {u"colms=", u"SelectCol=", u"EditDatclms=",
                                              u"ClmArry_Count=", u"ClmArry=", u"Heading="};
  enum : int { kColms, kSelectCol, kEditDatclms, kClmArryCount, kClmArry, kHeading, kKeyCount };
  static_assert(std::size(kKeys) == kKeyCount);
  // The size of the map comes from the SelectCol array itself, so both the reader and the writer
  // follow that array's declaration.
  constexpr int kMapSize = static_cast<int>(std::size(MACROSETTING{}.SelectCol));
  CString line, value;
  Fields f;
  while (NextSectionLine(in, line)) {
    const int key = MatchSettingsKey(line, kKeys, value);
    if (key == kColms) {
      const int count = SettingsInt(value);
      if (InRange(count, 0, kMapSize)) m.colms = count;
    } else if (key == kSelectCol) {
      // SelectCol requires colms to have been read before it and the line to carry exactly colms
      // numbers; otherwise the map is left as it was.
      if (!InRange(m.colms, 1, kMapSize) || SplitSettingsList(f, value) != m.colms) continue;
      for (int k = 0; k < m.colms; ++k) m.SelectCol[k] = F(f, k);
    } else if (key == kEditDatclms) {
      m.EditDatclms = SettingsInt(value);
    } else if (key == kClmArryCount) {
      AppendItems(m.ClmArry, SettingsInt(value));
    } else if (key == kClmArry) {
      // The fields are the index, the source column, the macro number, the quoted macro text and
      // the quoted column name.
      if (SplitSettingsList(f, value) < 5) continue;
      const int i = ListIndex(m.ClmArry, F(f, 0));
      if (i < 0) continue;
      MACROCOL& c = m.ClmArry[static_cast<size_t>(i)];
      c.sourceColumn = F(f, 1);
      c.macroNumber = F(f, 2);
      c.macroText = f[3];
      c.columnName = f[4];
    } else if (key == kHeading) {
      ReadHeading(value, m.headings);
    }
  }
}

void WriteMacroSection(CSettingsLineSink& out, const MACROSETTING& m) {
  constexpr int kMapSize = static_cast<int>(std::size(MACROSETTING{}.SelectCol));
  out.WriteSettingsLine(u"@Macro\n");
  out.WriteSettingsLine(Num(u"colms=%d\n", m.colms));
  // colms is written as it stands, but no more than kMapSize map entries follow it.
  const int colms = std::min(m.colms, kMapSize);
  // With no columns the SelectCol line is left out, which matches the reader's rule that colms
  // must be at least 1.
  if (colms > 0) {
    out.WriteSettingsLine(Num(u"SelectCol=%d", m.SelectCol[0]));
    for (int k = 1; k < colms; ++k) out.WriteSettingsLine(Comma(m.SelectCol[k]));
    out.WriteSettingsLine(kLineEnd);
  }
  out.WriteSettingsLine(Num(u"EditDatclms=%d\n", m.EditDatclms));
  // The count comes before the entries, as in the other sections, so that ListIndex accepts them
  // when the file is read back.
  out.WriteSettingsLine(Num(u"ClmArry_Count=%d\n", static_cast<int>(m.ClmArry.size())));
  for (size_t i = 0; i < m.ClmArry.size(); ++i) {
    const MACROCOL& c = m.ClmArry[i];
    out.WriteSettingsLine(Num(u"ClmArry=%d", static_cast<int>(i)));
    out.WriteSettingsLine(Comma(c.sourceColumn));
    out.WriteSettingsLine(Comma(c.macroNumber));
    out.WriteSettingsLine(Quoted(c.macroText));
    out.WriteSettingsLine(Quoted(c.columnName));
    out.WriteSettingsLine(kLineEnd);
  }
  WriteHeadings(out, m.headings);
  out.WriteSettingsLine(kLineEnd);
}
