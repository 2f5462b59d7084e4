#pragma once
// Inserting a table copied as text (lines at CR LF or LF outside quoted cells,
// fields at tabs) into the edit and data grids of a grid set.

#include "grid/grid_set.h"
#include "platform/cstring.h"

// The counts of the grids the table goes into and the insertion point; the limit
// flags are set when the text met a limit (and stay set: the caller clears them).
struct TABLEPASTE {
  int rowCount = 0;    // rows of the edit grid in use; grows by the rows inserted
  int colCount = 0;    // columns in use; widens to the widest row inserted
  int anchorRow = -1;  // insertion point; -1 none
  int rowsOver = 0;    // set: the text had more lines than the grid could take
  int colsOver = 0;    // set: a line had text past its 256th field
  int widest = 0;      // cells of the widest row inserted
};

// Results of InsertTableText.
enum : int {
  TABLE_INSERTED = 0,  // rows inserted (perhaps cut at the limits); counts and row tables updated
  TABLE_NOTHING = 2,   // no line with two or more fields, or no line at all
  TABLE_LIMIT = 3,     // nothing inserted: no room left, or a field too long (message shown)
};

// Inserts the rows of text into set.m_EditGrid and set.m_DataGrid at the
// insertion row (paste.anchorRow when rowCount > 0 and the anchor is above 0, else
// 0); the rows below move down with their row tables. A text beyond the limits is
// pasted up to them, as the one limit message says: the lines that fit in 3000
// rows and the first 256 fields of each line; when no row fits at all nothing is
// inserted and the result is TABLE_LIMIT. A field longer than 10000 characters is
// never cut: nothing is inserted, a message names its line, TABLE_LIMIT. On
// success set.m_EditCols and set.m_EditRows take the new counts.
int InsertTableText(CGridSet& set, const CString& text, TABLEPASTE& paste);
