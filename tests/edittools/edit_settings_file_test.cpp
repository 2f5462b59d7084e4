// The data-edit settings file: exact text written and what the tolerant reader
// takes and passes over.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "edittools/chain/edit_settings_file.h"
#include "support/temp_dir.h"

namespace {

using enum ToolKind;

using testsupport::TempDir;

// A set of records the tests own.
struct Records {
  TOOLORDER order{};
  PIVOTSETTING pivot;
  JOINDEF join;
  FILTERSETTING filter;
  SORTKEYS sort;
  MACROSETTING macro;
  EditSettingsRecords refs() { return {order, pivot, join, filter, sort, macro}; }
};

// Each piece the sink collects is appended as UTF-8 in the order written. A plain
// CSettingsTextList keeps the heading lines, so this is the text the file gets.
std::string Written(Records& r) {
  std::vector<CString> pieces;
  CSettingsTextList sink(pieces);
  WriteEditSettings(sink, r.refs());
  std::string text;
  for (const CString& p : pieces) text += p.ToUtf8();
  return text;
}

// Writes the text to a fresh temporary file and reads it through the same entry point a job uses.
// The ASSERT leaves only this helper on failure, so the caller's checks still run against whatever
// was read.
void ReadText(Records& r, const std::string& text) {
  TempDir dir;
  const auto path = dir.Write("job.txt", text);
  ASSERT_TRUE(ReadEditSettingsFile(CString::FromUtf8(path.string()), r.refs()));
}

// Every tool in the order and each record holding values, including one-column
// flag and map lines and texts ending in blanks.
void FillAll(Records& r) {
  // All five slots are used: pivot, join, filter, sort and macro each hold one, and three of them
  // carry the open-next-time flag.
  r.order = {TOOLSLOT{kPivot, 1}, TOOLSLOT{kAddCsv, 0}, TOOLSLOT{kFilter, 1}, TOOLSLOT{kSort, 0}, TOOLSLOT{kMacro, 1}};
  r.pivot.Colms = 6;
  r.pivot.SumType = 1;
  r.pivot.SumStyl = 1;
  r.pivot.TotalFg = 3;
  r.pivot.NendMonth = 4;
  r.pivot.SumClmArry = {SUMCLM{2, 1, 0}, SUMCLM{3, 2, 1}};
  r.pivot.GrpClmArry = {GRPCLM{0, 1, 0, 1, 2, 3, 0, 1}};
  r.join.AddCSVFg = 1;
  r.join.AddCsvCnt = 1;
  r.join.AddColms = 4;
  r.join.AddCsvCols[0] = 1;
  r.join.AddCsvRows[0] = 10;
  r.join.AddCsvExtra[0] = 7;
  r.join.AdelSelect[0][0] = 2;
  // The path and title hold a blank and non-ASCII text, so the quoted text fields must survive
  // both.
  r.join.AddCsvPath[0] = u"/data/商品 一覧.csv";
  r.join.AddCsvTitle[0] = u"商品 一覧";
  r.join.ListPosition[0] = JOINLISTRECT{1, 2, 3, 4};
  r.join.ListPosition[1] = JOINLISTRECT{5, 6, 7, 8};
  r.join.AlignArry[0] = {ALIGN{0, 1, 2, 0}};
  r.filter.FilterCnt = 2;
  r.filter.ItemCnt = 3;
  r.filter.conditions[0].column = 5;
  r.filter.conditions[0].valueCount = 2;
  r.filter.conditions[0].filterKey[0] = u"東京  ";
  r.filter.conditions[0].filterKey[1] = u"C:\\new";
  // The second condition is reset to its default before filling, so its kind and mode are the only
  // non-default settings besides the column and keys.
  r.filter.conditions[1] = FILTERDAT{};
  r.filter.conditions[1].column = 2;
  r.filter.conditions[1].kind = 2;
  r.filter.conditions[1].mode = 2;
  r.filter.conditions[1].valueCount = 2;
  r.filter.conditions[1].filterKey[0] = u"20240101";
  r.filter.conditions[1].filterKey[1] = u"20241231";
  r.sort.sortCnt = 2;
  r.sort.column[0] = 1;
  r.sort.compareType[0] = 2;
  r.sort.descending[0] = 1;
  r.sort.column[1] = 4;
  r.macro.colms = 1;
  r.macro.SelectCol[0] = 3;
  r.macro.EditDatclms = 5;
  // The second macro column uses -1 and a formula text, and its name ends in a blank.
  r.macro.ClmArry = {MACROCOL{1, 0, CString(), u"得意先"}, MACROCOL{-1, 2, u"[単価]*[数量]", u"金額 "}};
  // The headings include one with a comma and one that is empty, so they must be quoted to read
  // back as three entries.
  r.pivot.headings = r.filter.headings = r.sort.headings = {u"得意先", u"数,量", u""};
  r.macro.headings = {u"得意先"};
  r.join.addHeadings[0] = {u"商品", u"単,価"};
}

// Each EditInf line is slot, tool kind, open flag. For example slot 0 holding {kPivot, 1} writes
// "EditInf=0,1,1", and kSort is written as kind 4. Sections follow in slot order and each ends
// with a blank line.
TEST(EditSettingsFile, WritesTheStoredOrderAndSectionsExactly) {
  Records r;
  r.order[0] = TOOLSLOT{kPivot, 1};
  r.order[1] = TOOLSLOT{kSort, 0};
  r.pivot.Colms = 3;
  r.pivot.NendMonth = 4;
  r.pivot.SumClmArry = {SUMCLM{2, 1, 0}};
  r.sort.sortCnt = 1;
  r.sort.column[0] = 2;
  r.sort.compareType[0] = 1;
  r.filter.FilterCnt = 1;  // not in the order: no section
  // The pivot's scalar fields are written even when zero. Each SumClmArry line is prefixed with
  // its index after the count line.
  EXPECT_EQ(Written(r),
            "@Header\nVersion=1.0\nEditInf=0,1,1\nEditInf=1,4,0\n\n"
            "@Pivot\nColms=3\nSumType=0\nSumStyl=0\nTotalFg=0\nNendMonth=4\n"
            "SumClmArryCount=1\nSumClmArry=0,2,1,0\nGrpClmArryCount=0\n\n"
            "@Sort\nsortCnt=1\nsortdata=0,2,1,0\n\n");
}

// A snapshot for the change test, which leaves the headings out.
class SnapshotList : public CSettingsTextList {
 public:
  using CSettingsTextList::CSettingsTextList;
  // Returning false tells the writer to leave out the Heading and AddHeading lines.
  bool KeepsHeadings() const override { return false; }
};

TEST(EditSettingsFile, HeadingsCloseEachToolsSectionInTheFileButNotInASnapshot) {
  Records r;
  r.order[0] = TOOLSLOT{kSort, 0};
  r.sort.sortCnt = 1;
  r.sort.column[0] = 2;
  r.sort.headings = {u"品名", u"数量", u"金額"};
  EXPECT_EQ(Written(r),
            "@Header\nVersion=1.0\nEditInf=0,4,0\n\n"
            "@Sort\nsortCnt=1\nsortdata=0,2,0,0\nHeading=0,\"品名\"\nHeading=1,\"数量\"\nHeading=2,\"金額\"\n\n");
  // Same collection as Written, but through the snapshot sink, so the text differs only by the
  // missing heading lines.
  std::vector<CString> pieces;
  SnapshotList snapshot(pieces);
  WriteEditSettings(snapshot, r.refs());
  std::string text;
  for (const CString& p : pieces) text += p.ToUtf8();
  EXPECT_EQ(text, "@Header\nVersion=1.0\nEditInf=0,4,0\n\n@Sort\nsortCnt=1\nsortdata=0,2,0,0\n\n");
  // A heading too long for a line of the file leaves them all out, so that the
  // sections after it still read.
  r.sort.headings[1] = CString(std::u16string(1100, u'x'));
  // Headings 0 and 2 are short yet vanish too.
  EXPECT_EQ(Written(r), "@Header\nVersion=1.0\nEditInf=0,4,0\n\n@Sort\nsortCnt=1\nsortdata=0,2,0,0\n\n");
  // A file of before, without them, reads as no headings.
  Records old;
  // This older text has no Version line either, and the sort values in it are still taken.
  ReadText(old, "@Header\nEditInf=0,4,0\n\n@Sort\nsortCnt=1\nsortdata=0,2,0,0\n\n");
  EXPECT_TRUE(old.sort.headings.empty());
  EXPECT_EQ(old.sort.column[0], 2);
}

// The macro kind fills two slots.
TEST(EditSettingsFile, KindListedTwiceKeepsItsListsOnRereading) {
  Records a;
  a.order[0] = TOOLSLOT{kMacro, 0};
  a.order[1] = TOOLSLOT{kMacro, 1};
  a.macro.ClmArry = {MACROCOL{1, 0, CString(), u"x"}};
  Records b;
  ReadText(b, Written(a));
  // The reader appends items for every @Macro section it meets (see the read cases), so one item
  // back means the section was written once despite the two slots.
  EXPECT_EQ(b.macro.ClmArry.size(), 1u);
  // The second slot's own flag survives, so the order is kept slot by slot even though the section
  // is shared.
  EXPECT_EQ(b.order[1].openSettingsNextTime, 1);
}

// Round trip: the text is filled, written, read into empty records and written again.
TEST(EditSettingsFile, EveryRecordReadsBackAsWritten) {
  Records a;
  FillAll(a);
  const std::string text = Written(a);
  Records b;
  ReadText(b, text);
  // Equal text on the second write shows every written field was read back into the same place.
  EXPECT_EQ(Written(b), text);
  // The texts that end in blanks or hold a backslash come back whole.
  EXPECT_EQ(b.filter.conditions[0].filterKey[0], u"東京  ");
  EXPECT_EQ(b.filter.conditions[0].filterKey[1], u"C:\\new");
  EXPECT_EQ(b.macro.ClmArry[1].columnName, u"金額 ");
  EXPECT_EQ(b.join.AdelSelect[0][0], 2);
  EXPECT_EQ(b.macro.SelectCol[0], 3);
  EXPECT_EQ(b.join.AddCsvPath[0], u"/data/商品 一覧.csv");
  EXPECT_EQ(b.join.addHeadings[0], a.join.addHeadings[0]);
}

// The join writes its CSV lines, two ListPosition lines and three ArrayCount lists, then its own
// headings, then AddHeading lines as csv, index, text.
TEST(EditSettingsFile, AnAdditionalCsvsHeadingsFollowTheJoinsInTheFileButNotInASnapshot) {
  Records r;
  r.order[0] = TOOLSLOT{kAddCsv, 0};
  r.join.AddCsvCnt = 1;
  r.join.AddCsvCols[0] = 2;
  r.join.AdelSelect[0][0] = 1;
  r.join.AlignArry[0] = {ALIGN{0, 1, 0, 0}};
  r.join.headings = {u"店舗"};
  r.join.addHeadings[0] = {u"店舗", u"地域"};
  const std::string join =
      "@Header\nVersion=1.0\nEditInf=0,2,0\n\n@AddCSV\nAddCSVFg=0\nSerealFg=0\nAddCsvCnt=1\nAddColms=0\n"
      "AddCsvUpdateFg=0\nAddCsv=0,2,0,0,\"\",\"\"\nAdelSelect=0,1,0\nListPosition=0,0,0,0,0\nListPosition=1,0,0,0,0\n"
      "ArrayCount=0,1\nAlignArry=0,0,0,1,0,0\nArrayCount=1,0\nArrayCount=2,0\n";
  // The file version adds the heading lines just before the blank line that closes the section.
  EXPECT_EQ(Written(r), join + "Heading=0,\"店舗\"\nAddHeading=0,0,\"店舗\"\nAddHeading=0,1,\"地域\"\n\n");
  std::vector<CString> pieces;
  SnapshotList snapshot(pieces);
  WriteEditSettings(snapshot, r.refs());
  std::string text;
  for (const CString& p : pieces) text += p.ToUtf8();
  EXPECT_EQ(text, join + "\n");
  // A file of before, without them, reads as no headings: the columns stay by position.
  Records old;
  // Read without AddHeading lines, the column flags are kept and the heading list stays empty.
  ReadText(old, join + "\n");
  EXPECT_TRUE(old.join.addHeadings[0].empty());
  EXPECT_EQ(old.join.AdelSelect[0][0], 1);
}

// A stored file's lines (each with its line end) as a job's store keeps them.
std::vector<CString> LinesOf(const std::string& text) {
  // The text is split only after each '\n', so a "\r\n" stays whole in its line and a last line
  // without an end is kept as it is. For example "a\r\nb" gives "a\r\n" and "b".
  std::vector<CString> lines;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    end = end == std::string::npos ? text.size() : end + 1;
    lines.push_back(CString::FromUtf8(text.substr(at, end - at)));
    at = end;
  }
  return lines;
}

struct AddHeadingCase {
  const char* name;
  std::string before;
  int csv;
  std::string after;   // empty: refused, the lines unchanged
};

// The stored join is the last section and has no closing blank line, and its count of 2 lets CSV
// index 1 take headings.
const std::string kStoredJoin =
    "@Header\nVersion=1.0\nEditInf=0,2,0\nEditInf=1,4,0\n\n@AddCSV\nAddCSVFg=0\nAddCsvCnt=2\n"
    "AddCsv=0,2,0,0,\"\",\"\"\nArrayCount=0,1\nAlignArry=0,0,0,1,0,0\nHeading=0,\"店舗\"\n";

// The first case inserts before the blank line that ends the join. The second copies the file's CR
// LF onto the new lines. The third first gives the last line a line end. The fourth has no
// @AddCSV, so it is refused.
const AddHeadingCase kAddHeadingCases[] = {
    {"at the end of the join's section, another section after it", kStoredJoin + "\n@Sort\nsortCnt=0\n\n", 1,
     kStoredJoin + "AddHeading=1,0,\"店舗\"\nAddHeading=1,1,\"地,域\"\n\n@Sort\nsortCnt=0\n\n"},
    {"the file's CR LF kept", "@AddCSV\r\nAddCsvCnt=1\r\n\r\n", 0,
     "@AddCSV\r\nAddCsvCnt=1\r\nAddHeading=0,0,\"店舗\"\r\nAddHeading=0,1,\"地,域\"\r\n\r\n"},
    {"a file ending in the section without a line end", "@AddCSV\nAddCsvCnt=1", 0,
     "@AddCSV\nAddCsvCnt=1\nAddHeading=0,0,\"店舗\"\nAddHeading=0,1,\"地,域\"\n"},
    {"no join in the file", "@Header\nEditInf=0,4,0\n\n@Sort\nsortCnt=0\n\n", 0, ""},
};

TEST(EditSettingsFile, AnAdditionalCsvsHeadingsAreAddedToAStoredJoinAndNothingElseChanges) {
  const std::vector<CString> headings = {u"店舗", u"地,域"};
  for (const AddHeadingCase& c : kAddHeadingCases) {
    SCOPED_TRACE(c.name);
    std::vector<CString> lines = LinesOf(c.before);
    // The return is true exactly when lines were inserted.
    EXPECT_EQ(InsertAddHeadingLines(lines, c.csv, headings), !c.after.empty());
    std::string text;
    for (const CString& l : lines) text += l.ToUtf8();
    // On refusal the lines must come back byte for byte as given.
    EXPECT_EQ(text, c.after.empty() ? c.before : c.after);
    if (c.after.empty()) continue;
    // Read back, the join has them.
    Records r;
    ReadText(r, text);
    // Reading the edited text puts the headings, comma included, under the CSV they were added
    // for.
    EXPECT_EQ(r.join.addHeadings[c.csv], headings);
  }
  // A heading too long for a line of the file: nothing is added.
  std::vector<CString> lines = LinesOf(kStoredJoin);
  // A heading of exactly the line limit's length is already too long once its key and quotes are
  // added.
  const std::vector<CString> longOne = {CString(std::u16string(CCsvTextFile::kToolSettingsLineChars, u'x'))};
  EXPECT_FALSE(InsertAddHeadingLines(lines, 0, longOne));
  // Nothing is inserted, not even partly, when any heading does not fit.
  EXPECT_EQ(lines, LinesOf(kStoredJoin));
}

struct ReadCase {
  const char* name;
  std::string text;
  std::function<void(const Records&)> check;
};

TEST(EditSettingsFile, ReaderTakesAndPassesOver) {
  const ReadCase cases[] = {
      {"any line starting @Heade opens the header", "@Headerless\nEditInf=0,4,1\n",
       [](const Records& r) { EXPECT_EQ(r.order[0].toolKind, kSort); }},
      {"@Pivot followed by more characters opens the pivot section", "@PivotX\nColms=7\n",
       [](const Records& r) { EXPECT_EQ(r.pivot.Colms, 7); }},
      {"a section without a blank line runs on into the next",
       "@Sort\nsortCnt=1\n@Filter\nFilterCnt=2\nsortdata=0,3,1,1\n",
       [](const Records& r) {
         // Inside a section "@Filter" does not start a new one. FilterCnt is no sort key, so it
         // stays unread, while the sortdata after it still goes to the sort.
         EXPECT_EQ(r.filter.FilterCnt, 0);
         EXPECT_EQ(r.sort.column[0], 3);
       }},
      {"a comment neither ends the section nor is read",
       "@Sort\n//sortCnt=3\nsortCnt=1\n// \n\nsortCnt=2\n",
       [](const Records& r) { EXPECT_EQ(r.sort.sortCnt, 1); }},
      {"only slot 2 used leaves slot 0 empty", "@Header\nEditInf=2,3,1\n",
       [](const Records& r) {
         // Kind 3 in slot 2 reads as kFilter with its flag set. The untouched slot 0 stays empty.
         EXPECT_EQ(r.order[0].toolKind, kNone);
         EXPECT_EQ(r.order[2].toolKind, kFilter);
         EXPECT_EQ(r.order[2].openSettingsNextTime, 1);
       }},
      {"order lines outside slots 0 to 4 are ignored; later lines win",
       "@Header\nEditInf=5,1,1\nEditInf=-1,2,1\nEditInf=0,3\nEditInf=0,4,0\nEditInf=0,5,1,9\n",
       [](const Records& r) {
         // Slots 5 and -1 are out of range, and "0,3" has too few fields. "0,4,0" then sets the
         // sort, and the last line, with an extra fourth value, replaces it with the macro and
         // flag 1.
         EXPECT_EQ(r.order[0].toolKind, kMacro);
         EXPECT_EQ(r.order[0].openSettingsNextTime, 1);
         for (int s = 1; s < 5; ++s) EXPECT_EQ(r.order[static_cast<size_t>(s)].toolKind, kNone);
       }},
      {"numbers read like the runtime: blanks, sign, saturation, none",
       "@Pivot\nColms= -12x\nSumType=abc\nNendMonth=99999999999\n",
       [](const Records& r) {
         // The leading blank is skipped and reading stops at 'x'. Text with no digits gives 0, and
         // a value past int's range saturates at 2147483647.
         EXPECT_EQ(r.pivot.Colms, -12);
         EXPECT_EQ(r.pivot.SumType, 0);
         EXPECT_EQ(r.pivot.NendMonth, 2147483647);
       }},
      {"item lines fill counted items only",
       "@Pivot\nSumClmArryCount=1\nSumClmArry=0,4,1,0\nSumClmArry=1,5,1,0\nGrpClmArryCount=1\n"
       "GrpClmArry=0,1,1,0,1,0,0,0\n",
       [](const Records& r) {
         // The count line makes one item, and the line for index 1 lies past that count, so it is
         // dropped.
         ASSERT_EQ(r.pivot.SumClmArry.size(), 1u);
         EXPECT_EQ(r.pivot.SumClmArry[0].column, 4);
         ASSERT_EQ(r.pivot.GrpClmArry.size(), 1u);
         // The count line still appended a default item even though its only item line was
         // rejected.
         EXPECT_EQ(r.pivot.GrpClmArry[0].orientation, 0);  // 8 fields: too few
       }},
      {"a count beyond the list limit appends nothing", "@Pivot\nSumClmArryCount=2000000000\n",
       [](const Records& r) { EXPECT_TRUE(r.pivot.SumClmArry.empty()); }},
      {"a section twice appends its items twice", "@Macro\nClmArry_Count=1\n\n@Macro\nClmArry_Count=2\n",
       [](const Records& r) { EXPECT_EQ(r.macro.ClmArry.size(), 3u); }},
      {"filter index 3 and value index 31 are ignored",
       "@Filter\nfilter=3,1,1,1,1\nfilter=0,2,0,0,1\nfilterKey=0,31,\"x\"\nfilterKey=0,30,\"y\"\n",
       [](const Records& r) {
         // Index 3 exceeds the conditions kept, and value index 31 exceeds the key slots. Index 30
         // is the last slot taken.
         EXPECT_EQ(r.filter.conditions[0].column, 2);
         EXPECT_EQ(r.filter.conditions[0].filterKey[30], u"y");
         EXPECT_EQ(r.filter.conditions[2].column, 0);
       }},
      {"counts outside their limits are ignored",
       "@Filter\nFilterCnt=4\nItemCnt=-1\nfilter=0,1,1,1,32\n\n@AddCSV\nAddCsvCnt=3\nAddCsv=0,257,1,1,\"p\",\"t\"\n\n"
       "@Sort\nsortCnt=4\n\n@Macro\ncolms=257\n\n",
       [](const Records& r) {
         // Each count beyond its limit is left at zero. A filter line whose last value is 32 is
         // rejected whole, and an AddCsv line with 257 columns is rejected whole.
         EXPECT_EQ(r.filter.FilterCnt, 0);
         EXPECT_EQ(r.filter.ItemCnt, 0);
         EXPECT_EQ(r.filter.conditions[0].column, 0);
         EXPECT_EQ(r.join.AddCsvCnt, 0);
         EXPECT_EQ(r.join.AddCsvCols[0], 0);
         EXPECT_EQ(r.sort.sortCnt, 0);
         EXPECT_EQ(r.macro.colms, 0);
       }},
      {"a select line must hold exactly colms values", "@Macro\ncolms=2\nSelectCol=7\nSelectCol=1,2,3\nSelectCol=4,5\n",
       [](const Records& r) {
         // With colms 2, lines of one or three values are skipped. Only "4,5" fills, and slot 2
         // stays 0.
         EXPECT_EQ(r.macro.SelectCol[0], 4);
         EXPECT_EQ(r.macro.SelectCol[1], 5);
         EXPECT_EQ(r.macro.SelectCol[2], 0);
       }},
      {"column flags before their CSV line are ignored",
       "@AddCSV\nAdelSelect=0,1\nAddCsv=0,2,5,0,\"p\",\"t\"\nAdelSelect=0,1\nAdelSelect=1,1,1\n"
       "AdelSelect=0,2,257\n",
       [](const Records& r) {
         // The first AdelSelect comes before CSV 0 exists and is skipped, and CSV 1 never gets an
         // AddCsv line. The last line has CSV 0's two values and wins.
         EXPECT_EQ(r.join.AdelSelect[0][0], 2);
         EXPECT_EQ(r.join.AdelSelect[0][1], 1);  // low 8 bits of 257
         EXPECT_EQ(r.join.AdelSelect[1][0], 0);
       }},
      {"link lines fill counted links only",
       "@AddCSV\nArrayCount=1,1\nAlignArry=1,0,0,1,2,3\nAlignArry=1,1,0,1,4,5\nArrayCount=3,4\n",
       [](const Records& r) {
         // List 1 holds one link, so its index 1 line is dropped and itemB keeps 3 from index 0.
         // List 3 is out of range.
         ASSERT_EQ(r.join.AlignArry[1].size(), 1u);
         EXPECT_EQ(r.join.AlignArry[1][0].itemB, 3);
       }},
      {"a sort index may equal the count, not pass it",
       "@Sort\nsortCnt=2\nsortdata=2,5,1,1\nsortdata=3,6,1,1\nsortdata=0,1,2\n",
       [](const Records& r) {
         // With sortCnt 2, index 2 is read and index 3 is not.
         EXPECT_EQ(r.sort.column[2], 5);
         EXPECT_EQ(r.sort.column[3], 0);
         EXPECT_EQ(r.sort.compareType[0], 0);  // three fields: not exactly four
       }},
      {"a quoted text with a quote and comma inside is cut there",
       "@Filter\nfilterKey=0,0,\"a\",b\"\n",
       [](const Records& r) { EXPECT_EQ(r.filter.conditions[0].filterKey[0], u"a"); }},
      {"a signature and CR LF lines are tolerated", "\xEF\xBB\xBF@Sort\r\nsortCnt=2\r\n\r\nsortCnt=3\r\n",
       [](const Records& r) { EXPECT_EQ(r.sort.sortCnt, 2); }},
      {"a long line in a section ends it; later sections are read",
       "@Sort\n" + std::string(1100, 'x') + "\nsortCnt=2\n@Filter\nFilterCnt=1\n",
       [](const Records& r) {
         // The long line ends the sort section, so "sortCnt=2" lies outside any section, and
         // "@Filter" then opens a section of its own.
         EXPECT_EQ(r.sort.sortCnt, 0);
         EXPECT_EQ(r.filter.FilterCnt, 1);
       }},
      {"a long line between sections ends the file", "@Sort\nsortCnt=1\n\n" + std::string(1100, 'x') + "\n@Filter\nFilterCnt=1\n",
       [](const Records& r) {
         // Outside a section the long line stops the reading, so the filter section after it is
         // never seen.
         EXPECT_EQ(r.sort.sortCnt, 1);
         EXPECT_EQ(r.filter.FilterCnt, 0);
       }},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case reads into fresh records, so values from one case cannot leak into another.
    Records r;
    ReadText(r, c.text);
    c.check(r);
  }
}

}  // namespace
