#pragma once
// Which of the aggregation dialog's three column lists offer each column of the
// data: worked out from the column types and the cells, for the dialog to show.

#include <cstdint>
#include <vector>

#include "grid/grid_store.h"

struct PivotColumnOffer {
  bool sum = false;    // the sum list: a number column
  bool count = false;  // the count list: any column of a known type
  bool group = false;  // the group list: a date or time column, or one whose values repeat
};

// One offer per column below dataCols (at most GRID_COLS). types holds GRID_COLS
// type bytes (1 number, 2 date, 3 time, 255 undetermined). A column of type 255,
// or without a non-empty cell in the rows after titleRow up to dataRows - 1, is
// offered nowhere. A column's values repeat when dataRows divided by its number of
// distinct non-empty texts (integer division) is at least 3 for at most 500 rows,
// at least 10 above; the texts are counted only as far as that needs.
std::vector<PivotColumnOffer> PivotColumnOffers(const CTextGrid& grid, int titleRow, int dataRows, int dataCols,
                                                const uint8_t* types);
