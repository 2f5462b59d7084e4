// The CSV edit page: filling the edit grid, its list geometry and clearing.

#include <algorithm>

#include "grid/text_width.h"
#include "jobsheet/sheet/csv_prop_page.h"

namespace {

constexpr char16_t kCountFormat[] = u" 表示 最大列数 %d 最大行数 %d";
constexpr char16_t kCountFormatAll[] = u" 表示 最大列数 %d 最大行数 %d    全行数 %d";

}  // namespace

// Gives spreadsheet-style letters for a 1-based n: 1 is A, 27 is AA, 702 is ZZ, 703 is AAA and
// 16384 is XFD. Outside 1..16384 it is empty.
CString ColumnLetters(int n) {
  static constexpr char16_t kLetters[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  CString s;
  if (n >= 1 && n <= 26) {
    s += kLetters[n - 1];
  } else if (n >= 27 && n <= 702) {
    s += kLetters[(n - 27) / 26];
    s += kLetters[(n - 27) % 26];
  } else if (n >= 703 && n <= 16384) {
    const int m = n - 703;
    s += kLetters[m / 676];
    s += kLetters[(m / 26) % 26];
    s += kLetters[m % 26];
  }
  return s;
}

// Only trailing zero entries are dropped: the map {1,0,3,0,...} counts 3.
int CCsvPropPage::MappedColumnCount() const {
  int n = GRID_COLS;
  while (n > 0 && m_ColumnMap[n - 1] == 0) --n;
  return n;
}

void CCsvPropPage::CopySourceToGrid(CsvGrids& g) {
  // When send counts are already set, only the row count is taken and the grid is left untouched.
  if (g.sendCols > 0 && g.sendRows > 0) {
    m_RowCount = g.sendRows;
    return;
  }
  const bool mapped = m_ColumnsChanged && g.addCsvCount == 0;
  const int rows = std::min(g.dataRows, EDIT_GRID_ROWS);
  const int cols = std::clamp(g.dataCols, 0, GRID_COLS);
  for (int r = 0; r < rows; ++r) {
    // Without a column mapping, edit rows share the data rows directly. With one, each cell is
    // copied through the map below.
    if (!mapped) g.edit.ShareRow(r, g.data, cols);
  }
  // A job's column order may name more columns than the data has: a computed
  // column's result lies beyond the data and stays on the page.
  m_ColCount = mapped ? MappedColumnCount() : cols;
  if (!m_ColumnsChanged)
    for (int c = 0; c < m_ColCount; ++c) m_ColumnMap[c] = c + 1;
  m_RowCount = rows;
  g.editCols = cols;
  g.editRows = m_RowCount;
  m_LoadedTitleRow = g.titleRow;
  if (mapped) {
    for (int r = 0; r < g.editRows; ++r)
      for (int c = 0; c < std::max(m_ColCount, cols); ++c)
        g.edit[r][c] = m_ColumnMap[c] > 0 ? g.data.GetAt(r, m_ColumnMap[c] - 1) : CString();
  }
}

// Spare lines are shown past the data, but never beyond the grid's capacity.
int CCsvPropPage::ListRowCount() const { return std::clamp(m_RowCount + kSpareLines, 0, EDIT_GRID_ROWS); }

int CCsvPropPage::ListDataColumns() const { return std::clamp(m_ColCount + kSpareLines, 0, GRID_COLS); }

CString CCsvPropPage::RowNumberText(int gridRow) const {
  // In edit mode the spare rows below the data get no number; other rows are right-aligned to five
  // characters.
  if (m_State.m_EditMode && gridRow >= m_RowCount) return CString();
  CString n;
  n.Format(u"%d", gridRow + 1);
  return AlignRightColumns(n, 5);
}

CString CCsvPropPage::CountLine(const CsvGrids& g) const {
  CString s;
  // Clipboard input is in edit mode from the start: no total either.
  if (g.editModeEntered || m_State.m_EditModeForced) s.Format(kCountFormat, GRID_COLS, EDIT_GRID_ROWS);
  else s.Format(kCountFormatAll, GRID_COLS, EDIT_GRID_ROWS, g.editRows);
  return s;
}

void CCsvPropPage::ClearSettings(CsvGrids& g) {
  // The edit rows are truncated before the data rows are shared again, so no edited cell survives
  // the reset.
  for (int r = 0; r < m_RowCount && r < EDIT_GRID_ROWS; ++r) g.edit.TruncateRow(r, 0);
  m_ColumnsChanged = 0;
  m_State.m_EditMode = false;
  // This is reset before CountLine at the end, so the line again shows the total row count unless
  // edit mode was forced.
  g.editModeEntered = 0;
  const int rows = std::clamp(g.editRows, 0, EDIT_GRID_ROWS);
  const int cols = std::clamp(g.editCols, 0, GRID_COLS);
  for (int r = 0; r < rows; ++r) g.edit.ShareRow(r, g.data, cols);
  // The edit grid is the data grid again, so its title row is the loaded one.
  if (m_LoadedTitleRow != kTitleRowUnknown && m_LoadedTitleRow != g.titleRow) SetTitleRow(g, m_LoadedTitleRow);
  m_State.m_PageBreak = 0;
  m_GroupCol = 0;
  m_State.m_SubjectCol = 0;
  ClearSelection();
  m_OmittedColumns.clear();
  m_RowTotals.clear();
  m_TimeSpans.clear();
  std::fill(std::begin(m_HeaderEdited), std::end(m_HeaderEdited), 0);
  m_UnshownFieldNames.clear();
  if (m_PageTitleRow >= 0)
    for (int c = 0; c < GRID_COLS; ++c) m_HeaderNames[c] = g.data.GetAt(m_PageTitleRow, c);
  m_ColCount = cols;
  m_RowCount = rows;
  std::fill(std::begin(m_State.m_ColumnCodes), std::end(m_State.m_ColumnCodes), 0);
  for (int k = 0; k < 3; ++k) m_SortCols[k] = m_SortTypes[k] = m_SortDesc[k] = 0;
  m_SortText.Empty();
  m_ColorRuleText.Empty();
  m_Condition.Empty();
  m_ConditionText.Empty();
  for (int c = 0; c < GRID_COLS; ++c) m_ColumnMap[c] = c < cols ? c + 1 : 0;
  m_State.m_DataHeader = 0;
  // The current cell is re-read because the grid beneath it has just been replaced.
  m_CellText = m_CurSubItem >= kFirstDataSubItem ? g.edit.GetAt(m_CurRow, m_CurSubItem - kFirstDataSubItem)
                                                 : CString();
  g.editCols = m_ColCount;
  g.editRows = m_RowCount;
  m_CountText = CountLine(g);
}
