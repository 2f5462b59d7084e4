// Row totals, time differences, the row condition, sorting, edit mode and settings from a job.

#include <gtest/gtest.h>

#include "jobsheet/command/job_setting.h"
#include "jobsheet/sheet/color_rule.h"
#include "jobsheet/sheet/filter_text.h"
#include "jobsheet/sheet/time_text.h"
#include "tests/jobsheet/csv_page_fixture.h"

namespace {

using Rows = std::vector<std::u16string>;

// RowTotalText adds the cells as numbers, or as times once any cell is a time. A point after the
// first character is read as hours.minutes, so 1.5 is 65 minutes and 2.7 is 127 minutes; 65 + 127
// = 192, written 3:12.
TEST(CsvPageComputed, RowTotals) {
  struct Case {
    std::vector<CString> cells;
    const char16_t* total;
  };
  const Case cases[] = {
      {{u"12", u"30"}, u"42"},
      {{u"-3", u"5"}, u"2"},
      {{u"1.5", u"2.7"}, u"3:12"},            // a point after the first character: hours.minutes
      {{u"1:30", u"0:45"}, u"2:15"},
      {{u"25:00", u"1:00"}, u"26:00"},        // no day carry
      {{u"8時30分", u"30分"}, u"9:00"},
      {{u"abc", u"7"}, u"7"},                  // no number counts 0
      {{u"9000000000000", u"9000000000000"}, u"18000000000000"},   // past 32 bits
  };
  // On failure the first cell shows which case broke.
  for (const Case& c : cases) EXPECT_EQ(RowTotalText(c.cells), CString(c.total)) << c.cells[0];
}

// TimeSpanText(start, end, minutes) gives end minus start minus the minutes, in the form the
// inputs use. 22:00 to 6:30 wraps past midnight to 8:30; 9時 to 18時 less 60 minutes gives 8時間.
TEST(CsvPageComputed, TimeDifferences) {
  struct Case {
    const char16_t* start;
    const char16_t* end;
    int minutes;
    const char16_t* result;
  };
  // A zero or negative result gives empty text: 9:00 to 10:00 less 90 minutes is -30. An hour out
  // of range (2021), a minute out of range (75) or an end that is not a time also give empty text,
  // while a start that is not a time counts as 0:00.
  const Case cases[] = {
      {u"22:00", u"6:30", 0, u"8:30"},       // the end on the next day
      {u"9時", u"18時", 60, u"8時間"},
      {u"9時", u"9時30分", 0, u"30分"},
      {u"9時", u"18時15分", 0, u"9時間15分"},
      {u"9:00", u"9:00", 0, u""},
      {u"8.00", u"8.45", 0, u"0.45"},
      {u"2021/01/01 9:00", u"18:00", 0, u""},  // hour 2021: not a time of day
      {u"9:00", u"17:75", 0, u""},
      {u"9:00", u"abc", 0, u""},
      {u"", u"18:00", 0, u"18:00"},           // a start without a time form is 0:00
      {u"開始", u"18時", 60, u"17時間"},
      {u"9:00", u"10:00", 90, u""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TimeSpanText(c.start, c.end, c.minutes), CString(c.result)) << CString(c.start) << " " << CString(c.end);
}

// Outside edit mode, a shift-click from column 1 to column 2 selects both. AddRowTotal then
// inserts an empty 横計 column after them and shifts memo to index 4, which stays HZ_NONE.
TEST(CsvPageComputed, RowTotalOutsideEditModeAddsAColumnNextToTheSelection) {
  PageFixture f;
  f.Load({u"name,a,b,memo", u"x,1,2,m"});
  f.state.m_ReportKind = 1;
  f.Column(1);
  f.Column(2, true);
  ASSERT_TRUE(f.page.CheckRowTotal());
  f.page.AddRowTotal(f.g);
  EXPECT_EQ(f.Rows(), (Rows{u"name,a,b,横計,memo", u"x,1,2,,m"}));
  ASSERT_EQ(f.page.m_RowTotals.size(), 1u);
  EXPECT_EQ(f.page.m_RowTotals[0].flags[1], HZ_INPUT);
  EXPECT_EQ(f.page.m_RowTotals[0].flags[2], HZ_INPUT);
  EXPECT_EQ(f.page.m_RowTotals[0].flags[3], HZ_RESULT);
  EXPECT_EQ(f.page.m_RowTotals[0].flags[4], HZ_NONE);
  // The caption of grid column 1 shows its data column number 2 and a row-total marker.
  EXPECT_EQ(f.page.ColumnCaption(1), CString(u"2   [横SUM]"));
  // A second one waits until the first result column is deleted.
  f.Column(1);
  f.Column(2, true);
  EXPECT_FALSE(f.page.CheckRowTotal());
  f.page.ClearSelection();
  f.Column(1);
  f.page.OnEditDelete(f.g);   // an input column: the definition stays
  EXPECT_EQ(f.page.m_RowTotals.size(), 1u);
  // Deleting column 1 moved every later column left, so the 横計 result now sits at grid column 2.
  f.Column(2);
  f.page.OnEditDelete(f.g);   // the result column: it goes
  EXPECT_TRUE(f.page.m_RowTotals.empty());
  EXPECT_EQ(f.Messages(),
            std::vector<CString>{u"既に横計の設定があります。\n設定した横計の列を削除して、設定を解除してください。"});
}

// In edit mode AddTimeSpan writes results at once and stores no definition. 22:00 to 6:00 is 8
// hours; less 30 minutes gives 7:30.
TEST(CsvPageComputed, EditModeComputesAtOnce) {
  PageFixture f;
  f.Load({u"name,in,out", u"x,9:00,17:30", u"y,22:00,6:00"}, 0, true);
  f.Column(1);
  f.Column(2, true);
  ASSERT_TRUE(f.page.CheckTimeSpan());
  f.page.AddTimeSpan(f.g, 30);
  EXPECT_EQ(f.Rows(), (Rows{u"name,in,out,時間差", u"x,9:00,17:30,8:00", u"y,22:00,6:00,7:30"}));
  EXPECT_TRUE(f.page.m_TimeSpans.empty());
}

// A shift-click from column 0 to column 2 selects three columns, so the first check fails. The
// ctrl-click pair 1 and 3 is two columns, but column 1 is an input of a row total, so the second
// check fails too.
TEST(CsvPageComputed, TimeSpanRefusals) {
  PageFixture f;
  f.Load({u"a,b,c,d", u"1,2,3,4"});
  f.Column(0);
  f.Column(2, true);
  EXPECT_FALSE(f.page.CheckTimeSpan());
  HORIZONTAL rt;
  rt.flags[1] = HZ_INPUT;
  f.page.m_RowTotals.push_back(rt);
  f.page.ClearSelection();
  f.Column(1);
  f.Column(3, false, true);
  EXPECT_FALSE(f.page.CheckTimeSpan());
  EXPECT_EQ(f.Messages(), (std::vector<CString>{u"開始列と終了列、2つの列を選択してください。",
                                                u"横計を設定している列に対して時間差の設定を行うことはできません。"}));
}

// A row stays only when the condition yields exactly 1, so "else return 2" and 0.999 both drop
// rows. The title row is never tested, and the rows freed at the bottom of the edit grid are
// cleared.
TEST(CsvPageRows, ConditionKeepsRowsWhoseValueIsExactlyOne) {
  PageFixture f;
  f.Load({u"name,qty", u"a,5", u"b,20", u"c,12", u"d,7"}, 0, true);
  ASSERT_TRUE(f.page.ApplyRowCondition(f.g, u"[qty] ＞＝ 10"));
  EXPECT_EQ(f.Rows(), (Rows{u"name,qty", u"b,20", u"c,12"}));
  EXPECT_TRUE(f.edit->GetAt(3, 0).IsEmpty());
  ASSERT_TRUE(f.page.ApplyRowCondition(f.g, u"  if [qty] = 12 then return 1 else return 2"));
  EXPECT_EQ(f.Rows(), (Rows{u"name,qty", u"c,12"}));
  // A condition that would keep no row returns false, records one message and leaves the rows as
  // they were.
  EXPECT_FALSE(f.page.ApplyRowCondition(f.g, u"return 0.999"));   // would keep none: said, nothing removed
  EXPECT_EQ(f.Rows(), (Rows{u"name,qty", u"c,12"}));
  EXPECT_EQ(f.Messages(), std::vector<CString>{u"条件に合う行がありません。\n条件式を見直してください。"});
}

// Regression: a condition written as the filter dialog's examples teach ("[1]＝2",
// "[1]＞1 && [1]＜10") read "[n]" as 0 and "&&" as "&" and nothing, and removed
// every row. Both notations, by name and by column number.
TEST(CsvPageRows, ConditionsInTheFormsTheFilterDialogTeaches) {
  // Every case runs on the same four rows. The second row's name contains && so that a rewrite of
  // the operator inside cell text or quotes would show.
  struct Case {
    const char16_t* condition;
    const char16_t* kept;   // first cells of the rows kept
  };
  const Case cases[] = {
      {u"[数量]>400", u"A,C"},
      {u"[2]>400", u"A,C"},
      {u"[2]＞400", u"A,C"},
      {u"[ 2 ] > 400", u"A,C"},
      {u"[数量]>400 && [単価]>500", u"A"},
      {u"[2]＞400 && [3]＞500", u"A"},
      {u"[2]＞1 && [2]＜400", u"B&&C,D"},
      {u"[2]＜200 | [2]＞450", u"A,D"},
      {u"[2]<200 || [単価]=400", u"C,D"},
      {u"[2]＝300", u"B&&C"},
      {u"[2]！300", u"A,C,D"},
      {u"[3]＞＝600", u"A,B&&C"},
      {u"[1]='B&&C'", u"B&&C"},                  // quoted text is kept as written
      {u"if [2]>400 then return 1", u"A,C"},
  };
  // Each case gets a fresh fixture in edit mode, so no case starts from another case's filtered
  // rows.
  for (const Case& c : cases) {
    PageFixture f;
    f.Load({u"品名,数量,単価", u"A,500,600", u"B&&C,300,700", u"C,450,400", u"D,100,100"}, 0, true);
    ASSERT_TRUE(f.page.ApplyRowCondition(f.g, c.condition)) << CString(c.condition);
    std::u16string kept;
    // Gathers the first cell of each row after the title, joined by commas.
    for (int r = 1; r < f.page.m_RowCount; ++r) kept += (r > 1 ? u"," : u"") + std::u16string(f.edit->GetAt(r, 0).View());
    EXPECT_EQ(CString(kept), CString(c.kept)) << CString(c.condition);
    EXPECT_TRUE(f.Messages().empty()) << CString(c.condition);
  }
}

TEST(CsvPageRows, AConditionThatKeepsNoRowSaysSoAndLeavesTheRows) {
  // Each condition keeps no row. [4] and [0] lie outside the three columns, and 900 exceeds every
  // quantity.
  for (const char16_t* condition : {u"[数量]>900", u"[4]>0", u"[0]=0 && [2]>900"}) {
    PageFixture f;
    f.Load({u"品名,数量,単価", u"A,500,600", u"B,300,700"});
    f.page.m_Condition = f.page.m_ConditionText = condition;
    // EnterEditMode refuses, so edit mode is not entered. The rows and the condition text stay as
    // they are, so the user can correct the condition.
    EXPECT_FALSE(f.page.EnterEditMode(f.g)) << CString(condition);
    EXPECT_EQ(f.editModeEntered, 0);
    EXPECT_EQ(f.Rows(), (Rows{u"品名,数量,単価", u"A,500,600", u"B,300,700"}));
    EXPECT_EQ(f.page.m_ConditionText, CString(condition));
    EXPECT_EQ(f.Messages(), std::vector<CString>{u"条件に合う行がありません。\n条件式を見直してください。"});
  }
}

// PageConditionStatement adds "if " when the text lacks it and turns full-width operators into
// ASCII, && into & and || into |. A column number from 1 to the given count (3) gets \x01 after
// its bracket; [4], [12], names, quoted text and an unclosed "[1" stay as written.
TEST(CsvPageRows, TheConditionAsThePagesEvaluationReadsIt) {
  const std::pair<const char16_t*, const char16_t*> cases[] = {
      {u"[1]＞1 && [1]＜10", u"if [\x01" u"1]>1 & [\x01" u"1]<10"},
      {u" if [2]！'a&&b' || [名]＝'[3]'", u" if [\x01" u"2]!'a&&b' | [名]='[3]'"},
      {u"[4]=1 & [12]=0", u"if [4]=1 & [12]=0"},   // beyond the columns: left as written
      {u"[1", u"if [1"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(PageConditionStatement(in, 3), CString(out)) << CString(in);
}

// An unbalanced parenthesis fails evaluation: exactly one message and no row removed.
TEST(CsvPageRows, ConditionErrorIsShownOnceAndChangesNothing) {
  PageFixture f;
  f.Load({u"name,qty", u"a,5", u"b,20"}, 0, true);
  EXPECT_FALSE(f.page.ApplyRowCondition(f.g, u"[qty] >= (1"));
  EXPECT_EQ(f.Messages().size(), 1u);
  EXPECT_EQ(f.Rows(), (Rows{u"name,qty", u"a,5", u"b,20"}));
}

// With title row -1 the first row is data too, so "a,5" is tested and dropped.
TEST(CsvPageRows, WithoutATitleRowEveryRowIsExamined) {
  PageFixture f;
  f.Load({u"a,5", u"b,20"}, -1, true);
  ASSERT_TRUE(f.page.ApplyRowCondition(f.g, u"[2] > 10"));
  EXPECT_EQ(f.Rows(), (Rows{u"b,20"}));
}

// Sort columns count from 1. Type 1 compares numbers (1,2,2,10); type 0 compares text, so
// descending gives "2","2","10","1". The equal keys a and c keep their order both times.
TEST(CsvPageRows, SortKeepsEqualRowsInOrderAndLeavesTheTitle) {
  PageFixture f;
  f.Load({u"k,v", u"2,a", u"10,b", u"2,c", u"1,d"}, 0, true);
  f.page.m_SortCols[0] = 1;
  f.page.m_SortTypes[0] = 1;
  f.page.ApplySortToGrid(f.g);
  EXPECT_EQ(f.Rows(), (Rows{u"k,v", u"1,d", u"2,a", u"2,c", u"10,b"}));
  f.page.m_SortTypes[0] = 0;
  f.page.m_SortDesc[0] = 1;
  f.page.ApplySortToGrid(f.g);
  EXPECT_EQ(f.Rows(), (Rows{u"k,v", u"2,a", u"2,c", u"10,b", u"1,d"}));
  f.page.m_SortCols[0] = 0;
  // A key column of 0 means no sort, so the rows stay as the last sort left them.
  f.page.ApplySortToGrid(f.g);   // no key: unchanged
  EXPECT_EQ(f.Rows()[1], u"2,a");
}

// Entering edit mode applies the condition (z has a = 0 and goes), then the numeric descending
// sort on a (y before x), then fills the totals: 5+5 = 10 and 1+2 = 3.
TEST(CsvPageRows, EnteringEditModeBakesConditionSortAndTotals) {
  PageFixture f;
  f.Load({u"name,a,b,横計", u"x,1,2,", u"y,5,5,", u"z,0,1,"});
  f.page.m_Condition = f.page.m_ConditionText = u"[a] > 0";
  f.page.m_SortCols[0] = 2;
  f.page.m_SortTypes[0] = 1;
  f.page.m_SortDesc[0] = 1;
  // The sort text lists the header of each key column, each followed by a newline.
  f.page.ShowSortKeys();
  EXPECT_EQ(f.page.m_SortText, CString(u"a\n"));
  HORIZONTAL rt;
  rt.flags[1] = rt.flags[2] = HZ_INPUT;
  rt.flags[3] = HZ_RESULT;
  f.page.m_RowTotals.push_back(rt);
  ASSERT_TRUE(f.page.EnterEditMode(f.g));
  EXPECT_EQ(f.Rows(), (Rows{u"name,a,b,横計", u"y,5,5,10", u"x,1,2,3"}));
  EXPECT_EQ(f.editModeEntered, 1);
  // Once applied, the sort, the condition and the sort text are cleared, and the count line loses
  // its row-total part.
  EXPECT_TRUE(f.page.m_SortText.IsEmpty());
  EXPECT_TRUE(f.page.m_Condition.IsEmpty());
  EXPECT_EQ(f.page.m_SortCols[0], 0);
  EXPECT_EQ(f.page.m_CountText, CString(u" 表示 最大列数 256 最大行数 3000"));
}

// A condition that fails to parse stops edit mode before anything else is applied, and the
// condition text is kept for correction.
TEST(CsvPageRows, EditModeWithABadConditionChangesNothing) {
  PageFixture f;
  f.Load({u"name,a", u"x,1"});
  f.page.m_Condition = u"[a] >= (1";
  EXPECT_FALSE(f.page.EnterEditMode(f.g));
  EXPECT_EQ(f.editModeEntered, 0);
  EXPECT_EQ(f.page.m_Condition, CString(u"[a] >= (1"));
  EXPECT_EQ(f.Messages().size(), 1u);
}

// Only items from 1 to the data column count (5) are kept, so 3 and 1 remain and 0, 999, -2 and x
// are dropped. Slots past the kept items are zeroed and the changed flag is set.
TEST(CsvPageJob, ColumnOrderIgnoresItemsOutsideTheGrid) {
  SHEETSTATE state;
  CCsvPropPage page{state};
  page.ParseColumnOrder(u"3,0,999,1,-2,x", 5);
  EXPECT_EQ(page.m_ColCount, 2);
  EXPECT_EQ(page.m_ColumnMap[0], 3);
  EXPECT_EQ(page.m_ColumnMap[1], 1);
  EXPECT_EQ(page.m_ColumnMap[2], 0);
  EXPECT_EQ(page.m_ColumnsChanged, 1);
  SHEETSTATE identityState;
  CCsvPropPage identity{identityState};
  identity.m_ColCount = 7;
  // Empty text with 3 data columns gives the identity map 1..3 and zero after it, and leaves the
  // column count alone.
  identity.ParseColumnOrder(u"", 3);
  EXPECT_EQ(identity.m_ColumnMap[2], 3);
  EXPECT_EQ(identity.m_ColumnMap[3], 0);
  EXPECT_EQ(identity.m_ColCount, 7);
  // CountSelectedColumns counts the comma-separated items.
  EXPECT_EQ(CCsvPropPage::CountSelectedColumns(u"4"), 1);
  EXPECT_EQ(CCsvPropPage::CountSelectedColumns(u"4,1,2"), 3);
}

// The field name for column 3 renames header index 3 (時刻1) to 開始, in both the page and the edit
// grid. The time span then finds its start column through that new name.
TEST(CsvPageJob, SettingsFromAJob) {
  PageFixture f;
  f.Load({u"店,売上,数量,時刻1,時刻2", u"a,1,2,9:00,10:00"});
  JOBSETTING job;
  job.m_Select = u"";
  job.m_Sum[0] = u"売上";
  job.m_Counts[0][1] = u"数量";
  job.m_Grp = u"店";
  job.m_SortCol[0] = 2;
  job.m_SortType[0] = 1;
  job.m_InpSelecMacro = u"[数量] > 1";
  job.m_FieldNames.push_back(FIELDNAME{3, u"開始"});
  BARCOD_STAMPEAI seal;
  seal.m_Kind = kItemSeal;
  seal.m_Code = u"承認日印";
  seal.m_ColumnName = u"店";
  job.m_ColumnItems.push_back(seal);
  BARCOD_STAMPEAI other;
  other.m_Code = u"CustmerCode";
  other.m_ColumnNo = 2;
  job.m_ColumnItems.push_back(other);
  HORIZONSUM span;
  span.m_Result = u"数量";
  span.m_Minutes = 15;
  span.m_Columns[0] = u"開始";
  span.m_Columns[1] = u"時刻2";
  job.m_TimeSpans.push_back(span);
  f.page.ApplyJobSettings(f.g, u"cmd", 0, job);
  EXPECT_EQ(f.page.m_HeaderNames[3], CString(u"開始"));
  EXPECT_EQ(f.edit->GetAt(0, 3), CString(u"開始"));
  EXPECT_EQ(f.page.m_HeaderEdited[3], 1);
  EXPECT_EQ(f.state.m_ColumnCodes[1], CODE_SUM);
  // A name in the second slot of the first Counts entry gives CODE_COUNT_EXCL rather than
  // CODE_COUNT_INCL.
  EXPECT_EQ(f.state.m_ColumnCodes[2], CODE_COUNT_EXCL);
  EXPECT_EQ(f.state.m_ColumnCodes[0], CODE_APPROVAL_DATE_SEAL);
  // The group column is found by name; 店 is at index 0 and is recorded as 1.
  EXPECT_EQ(f.page.m_GroupCol, 1);
  EXPECT_EQ(f.page.m_SortCols[0], 2);
  EXPECT_EQ(f.page.m_ConditionText, CString(u"[数量] > 1"));
  ASSERT_EQ(f.page.m_TimeSpans.size(), 1u);
  EXPECT_EQ(f.page.m_TimeSpans[0].flags[3], HZ_INPUT);
  EXPECT_EQ(f.page.m_TimeSpans[0].flags[4], HZ_INPUT);
  EXPECT_EQ(f.page.m_TimeSpans[0].flags[2], HZ_RESULT);
  EXPECT_EQ(f.page.m_TimeSpans[0].minutes, 15);
}

// ClearSettings copies the data grid back over the edited cell. It resets codes, group, rules,
// condition, sort, totals and the column map to identity, and leaves edit mode.
TEST(CsvPageJob, ClearingDropsEverySetting) {
  PageFixture f;
  f.Load({u"a,b", u"1,2"});
  f.state.m_ColumnCodes[1] = CODE_SUM;
  f.page.m_GroupCol = 1;
  f.page.m_ColorRuleText = u"rule";
  f.page.m_ConditionText = u"x";
  f.page.m_SortCols[0] = 1;
  f.page.m_RowTotals.emplace_back();
  f.page.m_ColumnsChanged = 1;
  f.page.m_ColumnMap[0] = 2;
  f.edit->SetAt(1, 0, u"changed");
  f.editModeEntered = f.state.m_EditMode = true;
  f.page.ClearSettings(f.g);
  EXPECT_EQ(f.Rows(), (Rows{u"a,b", u"1,2"}));
  EXPECT_EQ(f.state.m_ColumnCodes[1], 0);
  EXPECT_EQ(f.page.m_GroupCol, 0);
  EXPECT_TRUE(f.page.m_ColorRuleText.IsEmpty());
  EXPECT_TRUE(f.page.m_ConditionText.IsEmpty());
  EXPECT_EQ(f.page.m_SortCols[0], 0);
  EXPECT_TRUE(f.page.m_RowTotals.empty());
  EXPECT_EQ(f.page.m_ColumnMap[0], 1);
  EXPECT_EQ(f.editModeEntered, 0);
  EXPECT_FALSE(f.state.m_EditMode);
}

// The count line adds the total row count only when edit mode has not been entered and is not
// forced.
TEST(CsvPageJob, TheCountLineNamesTheInputsRowsOnlyOutsideEditMode) {
  struct Case {
    const char* name;
    int entered, forced;
    const char16_t* line;
  };
  const Case cases[] = {
      {"outside edit mode", 0, 0, u" 表示 最大列数 256 最大行数 3000    全行数 2"},
      {"edit mode entered", 1, 0, u" 表示 最大列数 256 最大行数 3000"},
      {"clipboard input, before the buttons enter edit mode", 0, 1, u" 表示 最大列数 256 最大行数 3000"},
  };
  for (const Case& c : cases) {
    PageFixture f;
    f.Load({u"a,b", u"1,2"});
    f.editModeEntered = c.entered;
    f.state.m_EditModeForced = c.forced;
    EXPECT_EQ(f.page.CountLine(f.g), CString(c.line)) << c.name;
    // After clearing, an unforced line becomes the outside-edit-mode line, even for the case that
    // had entered edit mode.
    f.page.ClearSettings(f.g);   // clearing leaves a forced edit mode's line alone
    EXPECT_EQ(f.page.m_CountText, CString(c.forced ? c.line : cases[0].line)) << c.name;
  }
}

TEST(ColorRule, BuildAndReadBack) {
  COLORRULE r;
  r.op = kColorRuleSigma;
  r.value = u"2";
  r.action = 2;
  r.colour = 5;
  const CString rule = BuildColorRule(u"売上(円)", r);
  EXPECT_EQ(rule, CString(u"if [売上\uF828円\uF829] σ 2 then LinePastColor('シアン')"));
  // ParseColorRule finds the rule after leading text and reads back every field that was built.
  const COLORRULE back = ParseColorRule(u"マクロが長すぎ " + rule, COLORRULE{});
  EXPECT_EQ(back.op, kColorRuleSigma);
  EXPECT_EQ(back.value, CString(u"2"));
  EXPECT_EQ(back.action, 2);
  EXPECT_EQ(back.colour, 5);
  EXPECT_TRUE(BuildColorRule(u"x", COLORRULE{}).IsEmpty());
}

// Operator indices from the rows: <= is 1, = is 2, >= is 4, ! is 5. The value is read up to the
// next blank. A missing action word or an unlisted colour reads as -1, and an unknown operator
// gives -1 while "?" is kept as the value.
TEST(ColorRule, ReadingTable) {
  struct Case {
    const char16_t* rule;
    int op;
    const char16_t* value;
    int action;
    int colour;
  };
  const Case cases[] = {
      {u"", -1, u"", 0, 0},
      {u"if [a] >= 10 then TextColor('青')", 4, u"10", 0, 1},
      {u"if [a] <= 1 then PastColor('灰')", 1, u"1", 1, 4},
      {u"if [a] ! x y then TextColor('赤')", 5, u"x", 0, 0},           // read up to the blank
      {u"if [a] = 1 then ('赤')", 2, u"1", -1, 0},                     // no action word
      {u"if [a] = 1 then TextColor('ピンク')", 2, u"1", 0, -1},         // colour outside the list
      {u"if [a] ? 1 then TextColor('赤')", -1, u"?", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CString(c.rule).ToUtf8());
    const COLORRULE r = ParseColorRule(c.rule, COLORRULE{});
    EXPECT_EQ(r.op, c.op);
    EXPECT_EQ(r.value, CString(c.value));
    EXPECT_EQ(r.action, c.action);
    EXPECT_EQ(r.colour, c.colour);
  }
}

// Only ASCII digits with at most one point pass. Empty text and a lone point pass too, while a
// sign, a comma, an exponent or a full-width digit fail.
TEST(ColorRule, PlainNumbers) {
  for (const char16_t* yes : {u"12", u"12.5", u".5", u"12.", u".", u""}) EXPECT_TRUE(IsPlainNumber(yes));
  for (const char16_t* no : {u"-3", u"1,000", u"1.2.3", u"1e5", u"１"}) EXPECT_FALSE(IsPlainNumber(no)) << CString(no);
}

// Refusals come in order: operator, value, action, colour. σ (op 6) needs a value of at least 1.0,
// and text values need op 2 or 5. ASCII symbols only set the warning.
TEST(ColorRule, OkChecks) {
  struct Case {
    int op;
    const char16_t* value;
    int action, colour;
    const char16_t* refusal;
    bool warning;
  };
  const Case cases[] = {
      {-1, u"1", 0, 0, u"[比較式]を指定してください。", false},
      {2, u"", 0, 0, u"[比較値]を入力してください。", false},
      {2, u"1", -1, 0, u"[処理]を指定してください。", false},
      {2, u"1", 0, -1, u"[結果の表示色]を指定してください。", false},
      {6, u"0.5", 0, 0, u"[比較式]が「σ」の場合、[比較値]には1.0以上の数値を入力してください", false},
      {6, u"1.0", 0, 0, u"", false},
      {0, u"12.5", 0, 0, u"", false},
      {0, u"abc", 0, 0, u"[比較値]が文字列の場合、[比較式]は「=」 または「!」を選択してください", false},
      {2, u"zあ", 0, 0, u"", false},
      {5, u"a~b", 0, 0, u"", true},
      {2, u"`", 0, 0, u"", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CString(c.value).ToUtf8());
    COLORRULE r;
    r.op = c.op;
    r.value = c.value;
    r.action = c.action;
    r.colour = c.colour;
    const ColorRuleCheck check = CheckColorRule(r);
    EXPECT_EQ(check.refusal, CString(c.refusal));
    EXPECT_EQ(check.symbolWarning, c.warning);
  }
  EXPECT_EQ(ColorRuleSymbolWarning(),
            CString(u"[比較値]に半角で記号\n!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~\nが含まれています。\n"
                    u"意図しない結果になる場合があります。"));
}

}  // namespace
