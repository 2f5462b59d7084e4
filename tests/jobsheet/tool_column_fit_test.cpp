// Stored tool settings laid on a file whose columns moved: each column found by
// its heading, or named when it cannot be placed.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "jobsheet/fit/job_fit.h"
#include "jobsheet/fit/tool_column_fit.h"

namespace {

using Names = std::vector<CString>;

const Names kMadeOn = {u"店舗", u"品名", u"数量", u"金額"};

// The shapes of next month's file.
struct FileShape {
  const char* name;
  Names now;
  int amount;           // where 金額 stands now; -1 when it cannot be placed
  Names unfit;          // what a tool on 金額 names
};

// A shape as a failure shows it.
std::ostream& operator<<(std::ostream& os, const FileShape& shape) {
  os << shape.name << "\n  file " << QuotedColumnNames(shape.now) << "\n  expects ";
  if (shape.amount >= 0) return os << "金額 at column " << shape.amount;
  return os << "unplaced " << QuotedColumnNames(shape.unfit);
}

const FileShape kFileShapes[] = {
    {"the same", kMadeOn, 3, {}},
    {"one column more at the end", {u"店舗", u"品名", u"数量", u"金額", u"備考"}, 3, {}},
    {"単価 inserted before 金額", {u"店舗", u"品名", u"数量", u"単価", u"金額"}, 4, {}},
    {"reordered with a memo column", {u"金額", u"メモ", u"品名", u"店舗", u"数量"}, 0, {}},
    {"金額 renamed", {u"店舗", u"品名", u"数量", u"売上金額"}, -1, {u"金額"}},
    {"金額 missing", {u"店舗", u"品名", u"数量"}, -1, {u"金額"}},
    {"金額 twice", {u"店舗", u"品名", u"数量", u"金額", u"金額"}, -1, {u"金額"}},
};

TEST(ToolColumnFit, EachToolFindsItsColumnByHeadingOrNamesIt) {
  for (const FileShape& shape : kFileShapes) {
    SCOPED_TRACE(shape);
    SORTKEYS sort;
    sort.sortCnt = 2;
    sort.column[0] = 3;    // 金額 descending, then 品名
    sort.descending[0] = 1;
    sort.column[1] = 1;
    sort.headings = kMadeOn;
    EXPECT_EQ(FitSortKeys(sort, shape.now), shape.unfit);
    if (shape.amount >= 0) {
      EXPECT_EQ(sort.sortCnt, 2);
      EXPECT_EQ(sort.column[0], shape.amount);
      EXPECT_EQ(sort.descending[0], 1);
    } else {
      // The key on 金額 is taken out; the dialog shows the one left.
      EXPECT_EQ(sort.sortCnt, 1);
      EXPECT_EQ(sort.descending[0], 0);
    }

    FILTERSETTING filter;
    filter.FilterCnt = filter.ItemCnt = 1;
    filter.conditions[0].column = 3;
    filter.headings = kMadeOn;
    EXPECT_EQ(FitFilterConditions(filter, shape.now), shape.unfit);
    EXPECT_EQ(filter.FilterCnt, shape.amount >= 0 ? 1 : 0);
    if (shape.amount >= 0) {
      EXPECT_EQ(filter.conditions[0].column, shape.amount);
    }

    PIVOTSETTING pivot;
    pivot.Colms = 4;
    pivot.GrpClmArry = {GRPCLM{0, 1, 0, 1}, GRPCLM{1, 2, 0, 4}};
    pivot.SumClmArry = {SUMCLM{3, 1, 0}};
    pivot.headings = kMadeOn;
    EXPECT_EQ(FitPivotColumns(pivot, shape.now), shape.unfit);
    EXPECT_EQ(pivot.SumClmArry.size(), shape.amount >= 0 ? 1u : 0u);
    if (shape.amount >= 0) {
      EXPECT_EQ(pivot.SumClmArry[0].column, shape.amount);
    }
    EXPECT_EQ(pivot.Colms, static_cast<int>(shape.now.size()));

    // A key link from 金額 of the loaded CSV to column 1 of the additional one.
    JOINDEF join;
    join.AlignArry[0] = {ALIGN{0, 1, 3, 1}};
    join.headings = kMadeOn;
    EXPECT_EQ(FitJoinLinks(join, shape.now), shape.unfit);
    EXPECT_EQ(join.AlignArry[0].size(), shape.amount >= 0 ? 1u : 0u);
    if (shape.amount >= 0) {
      EXPECT_EQ(join.AlignArry[0][0].itemA, shape.amount);
      EXPECT_EQ(join.AlignArry[0][0].itemB, 1);
    }

    MACROSETTING macro;
    macro.EditDatclms = 4;
    macro.ClmArry = {MACROCOL{2, 0, CString(), u"品名"}, MACROCOL{4, 0, CString(), u"金額"},
                     MACROCOL{-1, 1, u"Accumu([金額])", u"累計"}};
    macro.headings = kMadeOn;
    EXPECT_EQ(FitMacroLayout(macro, shape.now, shape.now), shape.unfit);
    if (shape.amount >= 0) {
      ASSERT_EQ(macro.ClmArry.size(), 3u);
      EXPECT_EQ(macro.ClmArry[1].sourceColumn, shape.amount + 1);
      EXPECT_EQ(macro.EditDatclms, static_cast<int>(shape.now.size()));
    }
  }
}

// Files stored before the headings were: each tool is checked by what it stored.
struct OldFileCase {
  const char* name;
  Names now;
  Names pivotUnfit;   // the aggregation stored its column count
  int macroAmount;    // the macro layout stored its columns' names
  Names macroUnfit;
};

std::ostream& operator<<(std::ostream& os, const OldFileCase& c) {
  return os << c.name << "\n  file " << QuotedColumnNames(c.now) << "\n  expects the aggregation to name "
            << QuotedColumnNames(c.pivotUnfit) << ", the macro 金額 at " << c.macroAmount << " naming "
            << QuotedColumnNames(c.macroUnfit);
}

const OldFileCase kOldFiles[] = {
    {"the same width", {u"店舗", u"品名", u"数量", u"金額"}, {}, 4, {}},
    {"a column inserted", {u"店舗", u"品名", u"数量", u"単価", u"金額"}, {u"1列目", u"4列目"}, 5, {}},
    {"金額 renamed", {u"店舗", u"品名", u"数量", u"売上金額"}, {}, -1, {u"金額"}},
};

TEST(ToolColumnFit, SettingsStoredWithoutHeadingsAreCheckedByWhatTheyStored) {
  for (const OldFileCase& c : kOldFiles) {
    SCOPED_TRACE(c);
    // Nothing but positions: the sort runs as it always did.
    SORTKEYS sort;
    sort.sortCnt = 1;
    sort.column[0] = 3;
    EXPECT_TRUE(FitSortKeys(sort, c.now).empty());
    EXPECT_EQ(sort.column[0], 3);

    PIVOTSETTING pivot;
    pivot.Colms = 4;
    pivot.GrpClmArry = {GRPCLM{0, 1, 0, 1}};
    pivot.SumClmArry = {SUMCLM{3, 1, 0}};
    EXPECT_EQ(FitPivotColumns(pivot, c.now), c.pivotUnfit);

    MACROSETTING macro;
    macro.EditDatclms = 4;
    macro.ClmArry = {MACROCOL{4, 0, CString(), u"金額"}, MACROCOL{-1, 1, u"[金額]*2+[値引]", u"倍"}};
    EXPECT_EQ(FitMacroLayout(macro, c.now, c.now), c.macroUnfit);
    if (c.macroAmount > 0) {
      EXPECT_EQ(macro.ClmArry[0].sourceColumn, c.macroAmount);
    }
  }
}

TEST(ToolColumnFit, AMacroFieldTheFileGainedOrLostIsNamedOnlyWhenTheJobHadIt) {
  MACROSETTING macro;
  macro.EditDatclms = 2;
  macro.ClmArry = {MACROCOL{1, 0, CString(), u"品名"}, MACROCOL{-1, 1, u"[金額]+[送料]+Len('[x]')", u"計"}};
  macro.headings = {u"品名", u"金額"};   // 金額 was read but not kept; 送料 never was there
  EXPECT_EQ(FitMacroLayout(macro, {u"品名", u"売上金額"}, {u"品名", u"売上金額"}), Names{u"金額"});
}

TEST(ToolColumnFit, EqualHeadingsArePlacedInTheirOrderWhenTheirCountStays) {
  EXPECT_EQ(PlaceHeadings({u"a", u"x", u"x"}, {u"x", u"b", u"a", u"x"}), (std::vector<int>{2, 0, 3}));
  EXPECT_EQ(PlaceHeadings({u"a", u"x"}, {u"x", u"a", u"x"}), (std::vector<int>{1, -1}));
}

}  // namespace
