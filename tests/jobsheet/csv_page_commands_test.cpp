// Column codes, captions, the command buttons' checks and enable rules of the CSV edit page.

#include <gtest/gtest.h>

#include "jobsheet/command/job_setting.h"
#include "tests/jobsheet/csv_page_fixture.h"

namespace {

using namespace csvcmd;

// A title row and two data rows over three columns. Every test loads it into a fresh PageFixture
// so that each case starts from the same state.
const std::vector<const char16_t*> kSmall = {u"name,price,qty", u"a,1,10", u"b,2,20"};

// Each case sets a report kind and a code on column 1, then checks the caption. The caption is the
// 1-based number '2', plus a bracketed suffix only for the kind/code pairs that expect one. For
// example, SUM gets a suffix under kind 0 but not under kind 3, and COLOR gets one under kind 2
// but not under kind 3.
TEST(CsvPageCaptions, SuffixesDependOnTheReportKind) {
  struct Case {
    int kind;
    int code;
    const char16_t* caption;   // of grid column 1
  };
  const Case cases[] = {
      {0, CODE_SUM, u"2   [SUM]"},           {3, CODE_SUM, u"2"},
      {1, CODE_COUNT_EXCL, u"2   [COUNT(除)]"}, {4, CODE_AVE_INCL, u"2"},
      {2, CODE_CODE39, u"2"},                {3, CODE_QR, u"2   [QR]"},
      {4, CODE_SEAL, u"2"},                  {2, CODE_APPROVAL_DATE_SEAL, u"2   [承認日印]"},
      {3, CODE_COLOR, u"2"},                 {2, CODE_COLOR, u"2   [COLOR]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " code " << c.code);
    // A new fixture per case keeps one case's code and kind from leaking into the next case.
    PageFixture f;
    f.Load(kSmall);
    f.state.m_ReportKind = c.kind;
    f.state.m_ColumnCodes[1] = c.code;
    EXPECT_EQ(f.page.ColumnCaption(1), CString(c.caption));
    // Computing the caption must not rewrite the stored code.
    EXPECT_EQ(f.state.m_ColumnCodes[1], c.code);   // the code stays
  }
}

// m_GroupCol and m_SubjectCol hold 1-based columns here. Group column 1 marks caption 0 with the
// group marker, and subject column 2 tags caption 1.
TEST(CsvPageCaptions, TagsLettersAndEditMode) {
  PageFixture f;
  f.Load(kSmall);
  f.state.m_ReportKind = 1;
  f.page.m_GroupCol = 1;
  f.state.m_SubjectCol = 2;
  f.state.m_ColumnCodes[1] = CODE_SUM;
  HORIZONTAL rt;
  // flags is indexed by 0-based column. HZ_INPUT on column 1 adds the row-total tag, and pushing
  // the same entry into m_TimeSpans adds the time-span tag as well.
  rt.flags[1] = HZ_INPUT;
  f.page.m_RowTotals.push_back(rt);
  f.page.m_TimeSpans.push_back(rt);
  EXPECT_EQ(f.page.ColumnCaption(0), CString(u"1  >｜"));
  EXPECT_EQ(f.page.ColumnCaption(1), CString(u"2  [科]   [SUM]   [横SUM]   [時間差]"));
  // Under kind 2 the subject tag is dropped, while the SUM, row-total and time-span tags remain.
  f.state.m_ReportKind = 2;
  EXPECT_EQ(f.page.ColumnCaption(1), CString(u"2   [SUM]   [横SUM]   [時間差]"));
  // With m_LetterColumns set, the caption becomes spreadsheet letters. Caption index 27 shows AB,
  // the letters for column number 28.
  f.page.m_LetterColumns = 1;
  EXPECT_EQ(f.page.ColumnCaption(27), CString(u"AB"));
  // In edit mode every caption is empty.
  f.state.m_EditMode = true;
  EXPECT_EQ(f.page.ColumnCaption(5), CString());
}

// ColumnLetters takes a 1-based number: 1 gives A, 27 gives AA, 703 gives AAA and 16384 gives XFD.
// Numbers outside 1..16384, including 0 and -1, give an empty string.
TEST(CsvPageCaptions, ColumnLetters) {
  const std::pair<int, const char16_t*> cases[] = {{0, u""},    {1, u"A"},     {26, u"Z"},     {27, u"AA"},
                                                   {28, u"AB"}, {52, u"AZ"},   {53, u"BA"},    {702, u"ZZ"},
                                                   {703, u"AAA"}, {16384, u"XFD"}, {16385, u""}, {-1, u""}};
  for (const auto& [n, letters] : cases) EXPECT_EQ(ColumnLetters(n), CString(letters)) << n;
}

// OnSum on a column that already holds CODE_SUM clears it, and pressing it again sets it. After
// OnCount, toggling the exclusive count code replaces SUM with CODE_COUNT_EXCL, and none of these
// steps shows a message.
TEST(CsvPageCommands, ToggleSetsReplacesAndClears) {
  PageFixture f;
  f.Load(kSmall);
  f.Column(1);
  EXPECT_TRUE(f.page.OnSum());
  EXPECT_EQ(f.state.m_ColumnCodes[1], CODE_SUM);
  EXPECT_TRUE(f.page.OnSum());
  EXPECT_EQ(f.state.m_ColumnCodes[1], 0);
  f.page.OnSum();
  EXPECT_TRUE(f.page.OnCount());
  f.page.ToggleColumnCommand(f.page.m_MenuCodeExcl);
  EXPECT_EQ(f.state.m_ColumnCodes[1], CODE_COUNT_EXCL);
  EXPECT_TRUE(f.Messages().empty());
}

// Column(2, true) extends the selection to the range 0..2. OnSum still returns true and sets SUM
// on columns 1 and 2. Column 0 is skipped with exactly one message, not one per press or per
// column.
TEST(CsvPageCommands, FirstColumnIsSkippedWithOneMessage) {
  PageFixture f;
  f.Load(kSmall);
  f.Column(0);
  f.Column(2, true);
  EXPECT_TRUE(f.page.OnSum());
  EXPECT_EQ(f.state.m_ColumnCodes[0], 0);
  EXPECT_EQ(f.state.m_ColumnCodes[1], CODE_SUM);
  EXPECT_EQ(f.state.m_ColumnCodes[2], CODE_SUM);
  EXPECT_EQ(f.Messages(), std::vector<CString>{u"１列目に設定することは出来ません。"});
}

// m_SubjectCol 3 is 1-based and refers to index 2. Within the range 1..2, only index 1 receives
// CODE_SEAL, and the message names the 1-based column 3.
TEST(CsvPageCommands, SubjectColumnTakesNoCode) {
  PageFixture f;
  f.Load(kSmall);
  f.state.m_SubjectCol = 3;
  f.Column(1);
  f.Column(2, true);
  f.page.OnBarcodeOrSeal(CODE_SEAL);
  EXPECT_EQ(f.state.m_ColumnCodes[1], CODE_SEAL);
  EXPECT_EQ(f.state.m_ColumnCodes[2], 0);
  EXPECT_EQ(f.Messages(), std::vector<CString>{u"科目集計と同時設定はできません。[3列目]"});
}

// setup puts the page into a state that must refuse. press triggers the command and returns its
// result. message is the single message expected.
struct CheckCase {
  const char* name;
  void (*setup)(PageFixture&);
  bool (*press)(PageFixture&);
  const char16_t* message;
};

// Each entry pairs a refusing condition with the command it blocks. The colour case places an
// existing rule on a column other than the selected one, which has no CODE_COLOR.
const CheckCase kChecks[] = {
    {"no column for SUM", [](PageFixture& f) { f.Cell(0, 1); }, [](PageFixture& f) { return f.page.OnSum(); },
     u"列を指定してください。"},
    {"no title row", [](PageFixture& f) { f.page.m_PageTitleRow = -1; f.Column(1); },
     [](PageFixture& f) { return f.page.OnSum(); }, u"タイトル列が無いので指定できません。"},
    {"average on the first column", [](PageFixture& f) { f.Column(0); },
     [](PageFixture& f) { return f.page.OnAverage(); }, u"１列目に設定することは出来ません。"},
    {"QR on the subject column", [](PageFixture& f) { f.state.m_SubjectCol = 2; f.Column(1); },
     [](PageFixture& f) { return f.page.OnBarcodeOrSeal(CODE_QR); }, u"科目集計と同時設定はできません。"},
    {"subject without a column", [](PageFixture&) {}, [](PageFixture& f) { return f.page.OnSubjectTotal(); },
     u"集計項目の列を指定してください。"},
    {"subject on two columns", [](PageFixture& f) { f.Column(1); f.Column(2, true); },
     [](PageFixture& f) { return f.page.OnSubjectTotal(); },
     u"複数列を選択時は設定出来ません。\n1列ずつ選択を行ってください。"},
    {"subject on a column with a code", [](PageFixture& f) { f.state.m_ColumnCodes[1] = CODE_SUM; f.Column(1); },
     [](PageFixture& f) { return f.page.OnSubjectTotal(); },
     u"他のコマンドが設定されています。\n設定したコマンドを解除してください。"},
    {"subject on the group column", [](PageFixture& f) { f.page.m_GroupCol = 2; f.Column(1); },
     [](PageFixture& f) { return f.page.OnSubjectTotal(); },
     u"グループとの同時設定は出来ません。\nグループのコマンドを解除してください。"},
    {"group on the subject column", [](PageFixture& f) { f.state.m_SubjectCol = 2; f.Column(1); },
     [](PageFixture& f) { return f.page.OnGroupColumn(); },
     u"科目計との同時設定は出来ません。\n科目計のコマンドを解除してください。"},
    {"colour on a second column", [](PageFixture& f) { f.page.m_ColorRuleText = u"if [price] = 1 then TextColor('赤')"; f.Column(2); },
     [](PageFixture& f) { int c = -1; return f.page.ColorRuleTarget(&c); },
     u"すでに色替えは設定されています\n修正は色設定が付いている列を指定してください"},
};

// Codes, subject column and group column are snapshotted before the press, so each refusal can be
// shown to leave all of them unchanged.
TEST(CsvPageCommands, ChecksRefuseWithTheirMessage) {
  for (const CheckCase& c : kChecks) {
    SCOPED_TRACE(c.name);
    PageFixture f;
    f.Load(kSmall);
    c.setup(f);
    // The copy and std::equal compare GRID_COLS entries, so this array must be the size of
    // m_ColumnCodes.
    int codes[GRID_COLS];
    std::copy(std::begin(f.state.m_ColumnCodes), std::end(f.state.m_ColumnCodes), codes);
    const int subject = f.state.m_SubjectCol, group = f.page.m_GroupCol;
    EXPECT_FALSE(c.press(f));
    EXPECT_EQ(f.Messages(), std::vector<CString>{c.message});
    EXPECT_TRUE(std::equal(std::begin(codes), std::end(codes), f.state.m_ColumnCodes));
    EXPECT_EQ(f.state.m_SubjectCol, subject);
    EXPECT_EQ(f.page.m_GroupCol, group);
  }
}

// On the column that holds CODE_COLOR, ColorRuleTarget succeeds and reports that column. Setting
// an empty rule there then clears both the code and the rule text.
TEST(CsvPageCommands, ColourRuleOnItsOwnColumnOpensAndDeletingClearsTheCode) {
  PageFixture f;
  f.Load(kSmall);
  f.page.m_ColorRuleText = u"if [price] = 1 then TextColor('赤')";
  f.state.m_ColumnCodes[1] = CODE_COLOR;
  f.Column(1);
  int column = -1;
  ASSERT_TRUE(f.page.ColorRuleTarget(&column));
  EXPECT_EQ(column, 1);
  f.page.SetColorRule(column, CString());
  EXPECT_EQ(f.state.m_ColumnCodes[1], 0);
  EXPECT_TRUE(f.page.m_ColorRuleText.IsEmpty());
}

// CountMenuState returns three enable flags. In these cases index 0 is off under CODE_COUNT_INCL,
// index 1 is off under CODE_COUNT_EXCL, and index 2 is off with no code. Any other code, such as
// SUM, enables all three.
TEST(CsvPageCommands, CountMenuItemsByTheColumnsCode) {
  PageFixture f;
  f.Load(kSmall);
  f.Column(1);
  ASSERT_TRUE(f.page.OnCount());
  EXPECT_EQ(f.page.CountMenuState(), (std::array<bool, 3>{true, true, false}));
  f.state.m_ColumnCodes[1] = CODE_COUNT_INCL;
  EXPECT_EQ(f.page.CountMenuState(), (std::array<bool, 3>{false, true, true}));
  f.state.m_ColumnCodes[1] = CODE_COUNT_EXCL;
  EXPECT_EQ(f.page.CountMenuState(), (std::array<bool, 3>{true, false, true}));
  f.state.m_ColumnCodes[1] = CODE_SUM;
  EXPECT_EQ(f.page.CountMenuState(), (std::array<bool, 3>{true, true, true}));
  // Clears the column's code even when that code is SUM, not a count code.
  f.page.OnCountBlankClear();
  EXPECT_EQ(f.state.m_ColumnCodes[1], 0);
}

// Enable rules: the page's state, then the buttons that must be on and off.
struct EnableCase {
  const char* name;
  void (*setup)(PageFixture&);
  std::vector<int> on;
  std::vector<int> off;
};

// Each setup runs after m_ReportKind has been reset to 0, so a case changes only what it names.
// Buttons in neither list are not checked.
const EnableCase kEnableCases[] = {
    {"summary table with sub-kind 2",
     [](PageFixture& f) {
       f.state.m_ReportKind = 1;
       f.state.m_SubKind = 2;
     },
     {B_SUM, B_COUNT, B_COLOR, B_GROUP, B_PAGEBREAK, B_ROWTOTAL, B_TIMESPAN, B_CODE39, B_QR, B_SEAL, B_APPROVAL,
      B_SUBJECT, B_EDIT, B_COLUMNS, B_FILTER, B_SORT, B_CLEAR},
     {}},
    {"list: no CODE39, QR, row totals",
     [](PageFixture& f) { f.state.m_ReportKind = 2; },
     {B_SUM, B_SEAL, B_APPROVAL, B_PAGEBREAK},
     {B_CODE39, B_QR, B_ROWTOTAL, B_TIMESPAN, B_SUBJECT}},
    {"label: column totals off",
     [](PageFixture& f) { f.state.m_ReportKind = 3; },
     {B_CODE39, B_QR, B_SEAL, B_APPROVAL},
     {B_SUM, B_COUNT, B_AVERAGE, B_COLOR, B_GROUP, B_PAGEBREAK, B_DATAHEADER}},
    {"single form: no seals",
     [](PageFixture& f) { f.state.m_ReportKind = 4; },
     {B_CODE39, B_QR},
     {B_SEAL, B_APPROVAL, B_DATAHEADER}},
    {"subject column set",
     [](PageFixture& f) { f.state.m_SubjectCol = 2; },
     {B_SUM, B_SUBJECT},
     {B_COUNT, B_AVERAGE, B_CODE39, B_QR, B_SEAL, B_APPROVAL, B_COLOR}},
    {"numbering turns subject off", [](PageFixture& f) { f.state.m_Numbering = 1; }, {}, {B_SUBJECT}},
    {"a code other than SUM turns subject off",
     [](PageFixture& f) { f.state.m_ColumnCodes[2] = CODE_QR; },
     {},
     {B_SUBJECT}},
    {"CSV output",
     [](PageFixture& f) {
       f.state.m_OutputFormat = OutputFormat::kCsv;
       f.state.m_ReportKind = 3;
     },
     {B_SUM, B_COUNT, B_ROWTOTAL, B_TIMESPAN, B_AVERAGE, B_SORT, B_FILTER, B_SUBJECT},
     {B_COLOR, B_PAGEBREAK, B_CODE39, B_QR, B_SEAL, B_APPROVAL, B_DATAHEADER, B_EDIT}},
    {"edit mode entered", [](PageFixture& f) { f.editModeEntered = 1; }, {B_FILTER, B_CLEAR}, {B_EDIT, B_COLUMNS}},
    {"more than 3000 rows in the input", [](PageFixture& f) { f.g.totalRows = 5000; }, {B_COLUMNS}, {B_EDIT}},
    {"forced edit mode", [](PageFixture& f) { f.state.m_EditModeForced = true; }, {}, {B_EDIT, B_COLUMNS}},
    {"cross table", [](PageFixture& f) { f.state.m_ReportKind = DOC_KIND_TOOL_CROSS; }, {B_SORT}, {B_COLUMNS}},
    {"column without a name selected",
     [](PageFixture& f) { f.Column(5); },
     {},
     {B_SUM, B_COUNT, B_COLOR, B_GROUP, B_CODE39, B_QR, B_SEAL, B_APPROVAL, B_SORT, B_SUBJECT, B_ROWTOTAL, B_TIMESPAN,
      B_AVERAGE, B_FILTER, B_PAGEBREAK, B_DATAHEADER, B_COLUMNS, B_EDIT, B_CLEAR}},
    {"result column selected",
     [](PageFixture& f) {
       // A result flag sits on index 2 of a row total, and that column is then selected. With a
       // result column selected, only filter, page break and clear are expected on.
       HORIZONTAL h;
       h.flags[2] = HZ_RESULT;
       f.page.m_RowTotals.push_back(h);
       f.Column(2);
     },
     {B_FILTER, B_PAGEBREAK, B_CLEAR},
     {B_SUM, B_COUNT, B_COLOR, B_GROUP, B_CODE39, B_QR, B_SEAL, B_APPROVAL, B_SORT, B_SUBJECT, B_ROWTOTAL, B_TIMESPAN,
      B_AVERAGE}},
    {"data header ticked",
     [](PageFixture& f) {
       // The data header button is expected on when the data header is ticked and edit mode has
       // been entered.
       f.state.m_DataHeader = 1;
       f.editModeEntered = 1;
     },
     {B_DATAHEADER},
     {}},
};

// ComputeButtonStates reads the grids in f.g and the page state. s.Get looks a button up by its B_
// id.
TEST(CsvPageCommands, EnableRules) {
  for (const EnableCase& c : kEnableCases) {
    SCOPED_TRACE(c.name);
    PageFixture f;
    f.Load(kSmall);
    // Report kind 0 is the baseline every case starts from before its setup runs.
    f.state.m_ReportKind = 0;
    c.setup(f);
    const auto s = f.page.ComputeButtonStates(f.g);
    for (int id : c.on) EXPECT_TRUE(s.Get(id)) << id;
    for (int id : c.off) EXPECT_FALSE(s.Get(id)) << id;
  }
}

// ComputeButtonStates has a side effect: with m_EditModeForced set, it switches m_EditMode on and
// enters edit mode once, which the fixture counts in editModeEntered.
TEST(CsvPageCommands, ForcedEditModeEntersEditMode) {
  PageFixture f;
  f.Load(kSmall);
  f.state.m_EditModeForced = true;
  f.page.ComputeButtonStates(f.g);
  EXPECT_TRUE(f.state.m_EditMode);
  EXPECT_EQ(f.editModeEntered, 1);
}

}  // namespace
