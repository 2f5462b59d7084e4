// Distinct texts counted up to a bound: the count stops at the first text
// beyond it, empty cells never count, and each column has its own bound.
#include "grid/distinct_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::u16string Num(int n) {
  std::u16string s;
  for (char ch : std::to_string(n)) s.push_back(static_cast<char16_t>(ch));
  return s;
}

TEST(BoundedTextSet, IndexesInTheOrderMetAndStopsAtTheBound) {
  BoundedTextSet set(3);
  EXPECT_EQ(set.Add(CString(u"b")), 0);
  EXPECT_EQ(set.Add(CString()), -1);
  EXPECT_EQ(set.Add(CString(u"a")), 1);
  // The same text in a buffer of its own is the same value.
  EXPECT_EQ(set.Add(CString(std::u16string(u"b"))), 0);
  EXPECT_EQ(set.Add(CString(u"ab")), 2);
  EXPECT_FALSE(set.Overflowed());
  EXPECT_EQ(set.Add(CString(u"c")), -1);
  EXPECT_TRUE(set.Overflowed());
  // Texts held are still found; the set stays overflowed.
  EXPECT_EQ(set.Add(CString(u"a")), 1);
  EXPECT_TRUE(set.Overflowed());
  EXPECT_EQ(set.Size(), 3);
  EXPECT_EQ(set.Text(2), CString(u"ab"));
}

TEST(BoundedTextSet, ManyTextsUpToALargeBound) {
  BoundedTextSet set(3000);
  for (int i = 0; i < 3000; ++i) ASSERT_EQ(set.Add(CString(u"値" + Num(i))), i);
  for (int i = 2999; i >= 0; --i) ASSERT_EQ(set.Add(CString(u"値" + Num(i))), i);
  EXPECT_FALSE(set.Overflowed());
  EXPECT_EQ(set.Add(CString(u"値3000")), -1);
  EXPECT_TRUE(set.Overflowed());
}

struct CountCase {
  const char* name;
  int distinct;    // texts cycled through the rows
  int emptyEvery;  // every n-th row empty (0: none)
  int limit;
  int expected;
};

const CountCase kCountCases[] = {
    {"FewerThanTheBound", 5, 0, 31, 5},
    {"ExactlyTheBound", 31, 0, 31, 31},
    {"OneOverTheBound", 32, 0, 31, 32},
    {"FarOverStopsAtOneOver", 400, 0, 31, 32},
    {"EmptyCellsNeverCount", 4, 3, 31, 4},
    {"EmptyColumn", 0, 0, 31, 0},
    {"BoundZeroTellsATextIsThere", 7, 0, 0, 1},
    {"BoundZeroOnAnEmptyColumn", 0, 0, 0, 0},
    {"NegativeBoundLeavesTheColumnUnread", 7, 0, -1, 0},
};

TEST(CountDistinctTexts, EachColumnUpToItsBound) {
  constexpr int kRows = 600;
  CTextGrid grid(kRows + 10);
  std::vector<int> limits;
  int col = 0;
  for (const CountCase& c : kCountCases) {
    grid[0][col] = u"見出し";  // the title row is left out
    for (int r = 1; r <= kRows; ++r) {
      const bool empty = c.distinct == 0 || (c.emptyEvery > 0 && r % c.emptyEvery == 0);
      if (!empty) grid[r][col] = CString(u"t" + Num(r % c.distinct));
    }
    limits.push_back(c.limit);
    ++col;
  }
  const std::vector<int> counts = CountDistinctTexts(grid, 1, kRows + 1, limits);
  ASSERT_EQ(counts.size(), limits.size());
  for (size_t i = 0; i < std::size(kCountCases); ++i) EXPECT_EQ(counts[i], kCountCases[i].expected) << kCountCases[i].name;
}

TEST(CountDistinctTexts, ColumnsSharingTextsAndBuffersCountEachTheirOwn) {
  // Cells that share one buffer, as the loader makes repeated texts.
  const CString x(u"x"), y(u"y"), z(u"z");
  CTextGrid grid(10);
  for (int r = 0; r < 8; ++r) {
    grid[r][0] = r % 2 ? x : y;
    grid[r][1] = x;
    grid[r][2] = r < 4 ? z : (r % 2 ? x : CString(u"z"));
  }
  EXPECT_EQ(CountDistinctTexts(grid, 0, 8, {1, 1, 2}), (std::vector<int>{2, 1, 2}));
  EXPECT_EQ(CountDistinctTexts(grid, 0, 8, {5, 0, 1}), (std::vector<int>{2, 1, 2}));
}

// Columns are counted a few at a time: a text one group met is new again to
// every column of the next, buffer and all.
TEST(CountDistinctTexts, AColumnCountsTextsThatColumnsBeforeItMet) {
  const CString x(u"x"), y(u"y");
  constexpr int kCols = 13;
  CTextGrid grid(6);
  for (int r = 0; r < 6; ++r) {
    for (int c = 0; c < kCols; ++c) grid[r][c] = c % 3 == 2 && r % 2 ? y : x;
  }
  std::vector<int> expected(kCols);
  for (int c = 0; c < kCols; ++c) expected[c] = c % 3 == 2 ? 2 : 1;
  EXPECT_EQ(CountDistinctTexts(grid, 0, 6, std::vector<int>(kCols, 5)), expected);
}

TEST(CountDistinctTexts, OnlyTheRowsAskedFor) {
  CTextGrid grid(20);
  for (int r = 0; r < 20; ++r) grid[r][0] = CString(Num(r));
  EXPECT_EQ(CountDistinctTexts(grid, 5, 9, {31}), std::vector<int>{4});
  // Rows beyond the grid read as empty.
  EXPECT_EQ(CountDistinctTexts(grid, 15, 400, {31}), std::vector<int>{5});
}

}  // namespace
