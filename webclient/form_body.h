#pragma once
// The CSV text of a grid as the document request sends it, written straight from
// the cells: as UTF-8 text, or as the percent-encoded bytes of that text, in one
// pass into one buffer (the largest upload is some 17 MB once encoded).

#include <string>

#include "grid/grid_store.h"

// Whether the first rows x cols cells give any CSV line (every line but an empty
// cell of a single column does).
bool HasCsvText(const CTextGrid& grid, int rows, int cols);

// The first rows x cols cells as CSV text in UTF-8: a cell holding a comma, CR or
// LF is quoted (its quotes doubled), a comma between columns, CR LF after each
// line; empty lines are left out. A lone surrogate becomes U+FFFD, a zero
// character stays.
std::string CsvText(const CTextGrid& grid, int rows, int cols);

// Appends the bytes of CsvText(grid, rows, cols), every byte but ASCII letters and
// digits as "%XX" (upper-case digits), without building that text first.
void AppendCsvFormValue(const CTextGrid& grid, int rows, int cols, std::string& out);
