/*
 * Decides, column by column, which of the sum, count and group lists offer a column. Each column's
 * type sets how far CountDistinctTexts counts its texts, and those counts then settle the offers.
 */
#include "edittools/pivot/pivot_column_offers.h"

#include <algorithm>

#include "grid/distinct_texts.h"
#include "grid/grid_set.h"

namespace {

constexpr int kSmallGrid = 500;

bool Counted(uint8_t type) { return type != COLTYPE_NUMBER && type != COLTYPE_DATE && type != COLTYPE_TIME; }

}  // namespace

std::vector<PivotColumnOffer> PivotColumnOffers(const CTextGrid& grid, int titleRow, int dataRows, int dataCols,
                                                const uint8_t* types) {
  const int columns = std::clamp(dataCols, 0, GRID_COLS);
  std::vector<PivotColumnOffer> offers(static_cast<size_t>(columns));
  const int first = std::max(0, titleRow + 1);
  // dataRows / distinct >= perValue exactly when distinct <= dataRows / perValue.
  const int perValue = dataRows <= kSmallGrid ? 3 : 10;
  // For example, 500 rows give perValue 3 and at most 166 distinct texts, while 501 rows give 10
  // and at most 50.
  const int mostDistinct = std::max(0, dataRows) / perValue;
  // Whatever the type, a column needs a value; only a text's count matters further.
  std::vector<int> limits(static_cast<size_t>(columns), -1);
  for (int c = 0; c < columns; ++c) {
    const uint8_t type = types[c];
    if (type == COLTYPE_UNKNOWN) continue;
    limits[static_cast<size_t>(c)] = Counted(type) ? mostDistinct : 0;
  }
  const std::vector<int> distinct = CountDistinctTexts(grid, first, dataRows, limits);
  for (size_t c = 0; c < offers.size(); ++c) {
    // A column of unknown type (limit -1) or with no non-empty cell keeps an offer that is all
    // false.
    if (limits[c] < 0 || distinct[c] == 0) continue;
    const uint8_t type = types[c];
    PivotColumnOffer& offer = offers[c];
    offer.sum = type == COLTYPE_NUMBER;
    offer.count = true;
    offer.group = type == COLTYPE_DATE || type == COLTYPE_TIME || (Counted(type) && distinct[c] <= mostDistinct);
  }
  return offers;
}
