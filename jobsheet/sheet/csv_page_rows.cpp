// The CSV edit page's row operations: the row condition, the sort keys and
// edit mode.

#include <algorithm>

#include "edittools/sort/row_sort.h"
#include "jobsheet/sheet/csv_prop_page.h"
#include "jobsheet/sheet/filter_text.h"
#include "macro/macro_eval.h"
#include "platform/ui_hooks.h"

namespace {

constexpr char16_t kNoRowKept[] = u"条件に合う行がありません。\n条件式を見直してください。";
// Stands in the names list for a column without a title: no reference matches it.
constexpr char16_t kNoName[] = u"\x01";

}  // namespace

// Each data row's cells are handed to a fresh evaluator, and the verdicts go into keep. Kept rows
// then slide up by swaps in their old order, and the rows freed at the bottom are cleared. For
// example, with first 1 and four data rows kept as 1,0,1,0, row 3 is swapped into row 2, rows 3
// and 4 are cleared and m_RowCount becomes 3.
bool CCsvPropPage::ApplyRowCondition(CsvGrids& g, const CString& condition) {
  // The title row and the rows above it are neither tested nor moved.
  const int first = g.titleRow >= 0 ? g.titleRow + 1 : 0;
  // Clamped so that the names and texts arrays never exceed the grid's width, even for a negative
  // or oversized count.
  const int cols = std::clamp(m_ColCount, 0, GRID_COLS);
  const CString text = PageConditionStatement(condition, cols);
  // Each column twice: under its title name and under the name "[n]" became.
  std::vector<CString> names(static_cast<size_t>(2 * cols), CString(kNoName));
  for (int c = 0; c < cols; ++c) {
    // Only columns the data grid has take a title name; the others keep kNoName.
    if (g.titleRow >= 0 && c < g.dataCols) names[c] = g.data.GetAt(g.titleRow, c);
    names[cols + c] = ColumnNumberName(c + 1);
  }
  // Every entry starts as kept, so the rows before first are treated as kept.
  std::vector<char> keep(static_cast<size_t>(std::max(m_RowCount, 0)), 1);
  std::vector<CString> cells(static_cast<size_t>(cols));
  // One entry beyond the 2*cols values, left null by the vector's value-initialisation.
  std::vector<const char16_t*> texts(static_cast<size_t>(2 * cols) + 1);
  int kept = 0;
  try {
    for (int r = first; r < m_RowCount; ++r) {
      for (int c = 0; c < cols; ++c) {
        // cells owns the row's strings, so the pointers stored in texts stay valid while the row
        // is evaluated; each pointer fills both halves to match the two halves of names.
        cells[c] = g.edit.GetAt(r, c);
        texts[c] = texts[cols + c] = cells[c].GetString();
      }
      CMacroEval ev;
      ev.m_RowTexts = texts.data();
      ev.m_ValueCount = 2 * cols;
      ev.m_ColumnNames = &names;
      // A row is kept only when the result is exactly 1.0.
      keep[r] = ev.Evaluate(text, 1) == 1.0;
      kept += keep[r];
    }
  } catch (const CMacroError& e) {
    GetUiHooks().MessageBox(e.Text(), kAppCaption, MB_OK | MB_ICONWARNING);
    return false;
  }
  // A condition that would empty the grid is taken for a mistake: nothing is removed.
  if (kept == 0 && first < m_RowCount) {
    GetUiHooks().MessageBox(kNoRowKept, kAppCaption, MB_OK | MB_ICONWARNING);
    return false;
  }
  // dst is the next free slot; it trails r, so a swap never touches an unread kept row.
  int dst = first;
  for (int r = first; r < m_RowCount; ++r) {
    if (!keep[r]) continue;
    if (dst != r) g.edit.SwapRows(dst, r);
    ++dst;
  }
  for (int r = dst; r < m_RowCount; ++r) g.edit.ClearRow(r);
  m_RowCount = dst;
  return true;
}

// Each usable key adds its column's text to a SORTDAT, and the row's own index is added as a final
// numeric key. After SortRows, rowSequence is used to find each row's source row. For example,
// with only keys 0 and 2 set, types[0..1] come from those keys and types[2] sorts the index; its
// order stays 0 from initialisation.
void CCsvPropPage::ApplySortToGrid(CsvGrids& g) {
  const int first = g.titleRow >= 0 ? g.titleRow + 1 : 0;
  std::vector<int> keys;
  for (int k = 0; k < 3; ++k)
    if (m_SortCols[k] >= 1 && m_SortCols[k] <= GRID_COLS) keys.push_back(k);
  // Nothing to do without a key in 1..GRID_COLS or without a row below the title row.
  if (keys.empty() || first >= m_RowCount) return;
  // The row's index is the last key, so equal rows keep their order.
  int types[4] = {}, orders[4] = {};
  for (size_t i = 0; i < keys.size(); ++i) {
    types[i] = m_SortTypes[keys[i]];
    orders[i] = m_SortDesc[keys[i]];
  }
  types[keys.size()] = SORT_AS_NUMBER;
  std::vector<SORTDAT> rows;
  rows.reserve(static_cast<size_t>(m_RowCount - first));
  for (int r = first; r < m_RowCount; ++r) {
    SORTDAT d;
    // Stored as an offset from first, so the sorted entry leads back to its source row.
    d.rowSequence = r - first;
    for (int k : keys) d.keys.push_back(g.edit.GetAt(r, m_SortCols[k] - 1));
    d.keys.push_back(CString::Build(u"%d", r));
    rows.push_back(std::move(d));
  }
  SortRows(static_cast<int>(keys.size()) + 1, types, orders, &rows);
  // Every row is copied out before any write, since writing the sorted rows in place would
  // overwrite rows not yet read.
  std::vector<std::vector<CString>> lines;
  lines.reserve(rows.size());
  for (const SORTDAT& d : rows) {
    std::vector<CString> line(static_cast<size_t>(m_ColCount));
    for (int c = 0; c < m_ColCount; ++c) line[c] = g.edit.GetAt(first + d.rowSequence, c);
    lines.push_back(std::move(line));
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    const int r = first + static_cast<int>(i);
    g.edit.TruncateRow(r, 0);
    for (int c = 0; c < m_ColCount; ++c)
      if (!lines[i][c].IsEmpty()) g.edit[r][c] = lines[i][c];
  }
}

// One line per usable key, holding its header name; empty when no key lies in 1..GRID_COLS. The
// callers test this text to decide whether to sort.
void CCsvPropPage::ShowSortKeys() {
  m_SortText.Empty();
  for (int k = 0; k < 3; ++k) {
    if (m_SortCols[k] < 1 || m_SortCols[k] > GRID_COLS) continue;
    m_SortText += m_HeaderNames[m_SortCols[k] - 1];
    m_SortText += u"\n";
  }
}

bool CCsvPropPage::EnterEditMode(CsvGrids& g) {
  // A condition still waiting in m_Condition wins over the shown text.
  const CString condition = m_Condition.IsEmpty() ? m_ConditionText : m_Condition;
  // A failed condition returns before sorting, totals or any state change.
  if (!condition.IsEmpty() && !ApplyRowCondition(g, condition)) return false;
  if (!m_SortText.IsEmpty()) ApplySortToGrid(g);
  // The result column is the last one flagged HZ_RESULT; a definition without one is skipped.
  for (const HORIZONTAL& def : m_RowTotals) {
    int target = -1;
    for (int c = 0; c < GRID_COLS; ++c)
      if (def.flags[c] == HZ_RESULT) target = c;
    if (target >= 0) ComputeRowTotals(g, def, target);
  }
  for (const HORIZONTAL& def : m_TimeSpans) {
    int target = -1;
    for (int c = 0; c < GRID_COLS; ++c)
      if (def.flags[c] == HZ_RESULT) target = c;
    if (target >= 0) ComputeTimeSpans(g, def, target);
  }
  m_State.m_EditMode = true;
  g.editModeEntered = 1;
  // The grid now holds the effect of the sort and the condition, so both are dropped from the
  // settings.
  for (int k = 0; k < 3; ++k) m_SortCols[k] = m_SortTypes[k] = m_SortDesc[k] = 0;
  m_SortText.Empty();
  m_ConditionText.Empty();
  m_Condition.Empty();
  m_CountText = CountLine(g);
  return true;
}

// The condition is stored twice. In edit mode it is applied at once, and m_Condition is emptied
// only on success, so a rejected condition stays pending; outside edit mode it waits for
// EnterEditMode.
void CCsvPropPage::ApplyFilterResult(CsvGrids& g, const CString& condition) {
  m_Condition = condition;
  m_ConditionText = condition;
  ShowSortKeys();
  if (m_State.m_EditMode && !m_ConditionText.IsEmpty()) {
    if (ApplyRowCondition(g, m_ConditionText)) m_Condition.Empty();
  }
}

// In edit mode the keys are reset after the sort, and also when no sort ran; outside edit mode
// they stay for EnterEditMode.
void CCsvPropPage::ApplySortResult(CsvGrids& g) {
  ShowSortKeys();
  const bool keySet = m_SortCols[0] > 0 || m_SortCols[1] > 0 || m_SortCols[2] > 0;
  if (m_State.m_EditMode && !m_SortText.IsEmpty() && keySet) ApplySortToGrid(g);
  if (m_State.m_EditMode)
    for (int k = 0; k < 3; ++k) m_SortCols[k] = m_SortTypes[k] = m_SortDesc[k] = 0;
}
