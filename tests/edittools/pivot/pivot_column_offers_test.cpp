// The aggregation dialog's column lists stay those of the routine that copied,
// sorted and uniqued every non-empty cell of a column to count its values:
// kept here as the oracle, it offers each column of the named grids below to
// the same lists as the bounded count.
#include "edittools/pivot/pivot_column_offers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "grid/grid_set.h"

namespace {

// The copying routine the dialog used before, unchanged but for its names.
std::vector<PivotColumnOffer> OracleOffers(const CTextGrid& grid, int title, int dataRows, int dataCols,
                                           const uint8_t* types) {
  std::vector<PivotColumnOffer> offers(static_cast<size_t>(std::min(dataCols, GRID_COLS)));
  for (int c = 0; c < std::min(dataCols, GRID_COLS); ++c) {
    const uint8_t type = types[c];
    if (type == COLTYPE_UNKNOWN) continue;
    std::vector<CString> cells;
    for (int r = title + 1; r < dataRows; ++r) {
      const CString& cell = grid.GetAt(r, c);
      if (!cell.IsEmpty()) cells.push_back(cell);
    }
    if (cells.empty()) continue;
    std::sort(cells.begin(), cells.end());
    const int distinct = static_cast<int>(std::unique(cells.begin(), cells.end()) - cells.begin());
    PivotColumnOffer& offer = offers[static_cast<size_t>(c)];
    offer.sum = type == 1;
    offer.count = true;
    if (type == 1) continue;
    const int perValue = dataRows / distinct;
    offer.group = type == 2 || type == 3 || perValue >= (dataRows <= 500 ? 3 : 10);
  }
  return offers;
}

std::u16string Num(int n) {
  std::u16string s;
  for (char ch : std::to_string(n)) s.push_back(static_cast<char16_t>(ch));
  return s;
}

using Maker = std::function<std::u16string(int row)>;

// Values cycling through n texts; every k-th row empty when k > 0.
Maker Cycle(int n, int emptyEvery = 0) {
  return [=](int r) { return emptyEvery > 0 && r % emptyEvery == 0 ? std::u16string() : u"値" + Num(r * 7 % n); };
}

struct OfferCase {
  const char* name;
  int dataRows;  // grid rows counted with the title row, as the dialog's m_DataRows
  std::vector<std::pair<uint8_t, Maker>> columns;
};

const std::vector<OfferCase>& Cases() {
  static const std::vector<OfferCase> cases = {
      // 101 rows: 101 / 33 = 3 repeats, 101 / 34 = 2 does not.
      {"SmallGridAtTheRepeatBound", 101, {{0, Cycle(33)}, {0, Cycle(34)}, {4, Cycle(33)}, {4, Cycle(34)}}},
      // 500 rows is still small: 500 / 166 = 3 repeats, 500 / 167 = 2 does not.
      {"FiveHundredRowsIsSmall", 500, {{0, Cycle(100)}, {0, Cycle(166)}, {0, Cycle(167)}}},
      // 501 rows: 501 / 50 = 10 repeats, 501 / 51 = 9 does not.
      {"LargerGridAtTheRepeatBound", 501, {{0, Cycle(50)}, {0, Cycle(51)}, {0, Cycle(500)}}},
      {"ThreeThousandRows", 3001, {{0, Cycle(300)}, {0, Cycle(301)}, {0, Cycle(8)}, {4, Cycle(3000)}}},
      {"TypesDecideTheLists", 400,
       {{1, Cycle(400)}, {2, Cycle(400)}, {3, Cycle(400)}, {255, Cycle(2)}, {1, Cycle(2)}, {0, Cycle(1)}}},
      {"EmptyCellsLeftOut", 700,
       {{0, Cycle(70, 2)}, {0, Cycle(71, 3)}, {1, [](int) { return std::u16string(); }},
        {0, [](int r) { return r == 650 ? std::u16string(u"一つ") : std::u16string(); }}}},
      {"MixedWidths", 300,
       {{0, [](int r) {
          static const char16_t* const kTexts[] = {u"a", u"ab", u"Ａ", u"ｱ", u"ア", u"𠮷", u"a ", u"A"};
          return std::u16string(kTexts[r % 8]);
        }}}},
      {"TitleRowOnly", 1, {{0, Cycle(3)}, {1, Cycle(3)}}},
  };
  return cases;
}

TEST(PivotColumnOffers, BoundedCountOffersWhatTheSortOffered) {
  for (const OfferCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    CTextGrid grid(3100);
    uint8_t types[GRID_COLS] = {};
    const int cols = static_cast<int>(c.columns.size());
    for (int col = 0; col < cols; ++col) {
      types[col] = c.columns[static_cast<size_t>(col)].first;
      grid[0][col] = CString(u"項目" + Num(col));
      for (int r = 1; r < c.dataRows; ++r) grid[r][col] = CString(c.columns[static_cast<size_t>(col)].second(r));
    }
    // A cell beyond the data rows is not data.
    grid[c.dataRows][0] = u"外";
    const std::vector<PivotColumnOffer> want = OracleOffers(grid, 0, c.dataRows, cols, types);
    const std::vector<PivotColumnOffer> got = PivotColumnOffers(grid, 0, c.dataRows, cols, types);
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
      EXPECT_EQ(got[i].sum, want[i].sum) << "column " << i;
      EXPECT_EQ(got[i].count, want[i].count) << "column " << i;
      EXPECT_EQ(got[i].group, want[i].group) << "column " << i;
    }
  }
}

}  // namespace
