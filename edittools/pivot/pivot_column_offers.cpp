#include "edittools/pivot/pivot_column_offers.h"

#include <algorithm>

#include "grid/distinct_texts.h"

namespace {

constexpr uint8_t kTypeNumber = 1, kTypeDate = 2, kTypeTime = 3, kTypeUnknown = 255;
constexpr int kSmallGrid = 500;

bool Counted(uint8_t type) { return type != kTypeNumber && type != kTypeDate && type != kTypeTime; }

}  // namespace

std::vector<PivotColumnOffer> PivotColumnOffers(const CTextGrid& grid, int titleRow, int dataRows, int dataCols,
                                                const uint8_t* types) {
  const int columns = std::clamp(dataCols, 0, GRID_COLS);
  std::vector<PivotColumnOffer> offers(static_cast<size_t>(columns));
  const int first = std::max(0, titleRow + 1);
  // dataRows / distinct >= perValue exactly when distinct <= dataRows / perValue.
  const int perValue = dataRows <= kSmallGrid ? 3 : 10;
  const int mostDistinct = std::max(0, dataRows) / perValue;
  // Whatever the type, a column needs a value; only a text's count matters further.
  std::vector<int> limits(static_cast<size_t>(columns), -1);
  for (int c = 0; c < columns; ++c) {
    const uint8_t type = types[c];
    if (type == kTypeUnknown) continue;
    limits[static_cast<size_t>(c)] = Counted(type) ? mostDistinct : 0;
  }
  const std::vector<int> distinct = CountDistinctTexts(grid, first, dataRows, limits);
  for (size_t c = 0; c < offers.size(); ++c) {
    if (limits[c] < 0 || distinct[c] == 0) continue;
    const uint8_t type = types[c];
    PivotColumnOffer& offer = offers[c];
    offer.sum = type == kTypeNumber;
    offer.count = true;
    offer.group = type == kTypeDate || type == kTypeTime || (Counted(type) && distinct[c] <= mostDistinct);
  }
  return offers;
}
