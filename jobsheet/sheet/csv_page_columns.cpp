// The CSV edit page's column settings from a job and from the column selection.

#include <algorithm>

#include "platform/int_text.h"
#include "jobsheet/command/job_setting.h"
#include "jobsheet/sheet/column_codes.h"
#include "jobsheet/sheet/csv_page_exchange.h"
#include "jobsheet/sheet/csv_prop_page.h"

namespace {

// Comma-separated items of a text, each read as a decimal integer.
std::vector<int> ReadIntegers(const CString& text) {
  std::vector<int> items;
  const std::u16string_view all = text.View();
  size_t i = 0;
  // The loop runs while i is at most the length, so an empty text still gives one item and "1,2,"
  // gives three, the last being the empty text after the final comma.
  while (i <= all.size()) {
    size_t end = all.find(u',', i);
    if (end == std::u16string_view::npos) end = all.size();
    items.push_back(TextToInt(all.substr(i, end - i)));
    i = end + 1;
  }
  return items;
}

}  // namespace

// An empty text maps the first editCols columns to themselves (1-based) and the rest to 0, leaving
// m_ColCount unchanged. Otherwise each listed number in 1..GRID_COLS fills the next column:
// "3,0,1" maps columns 0 and 1 to 3 and 1 and sets the count to 2.
void CCsvPropPage::ParseColumnOrder(const CString& text, int editCols) {
  if (text.IsEmpty()) {
    for (int c = 0; c < GRID_COLS; ++c) m_ColumnMap[c] = c < editCols ? c + 1 : 0;
    return;
  }
  std::fill(std::begin(m_ColumnMap), std::end(m_ColumnMap), 0);
  int count = 0;
  for (int v : ReadIntegers(text)) {
    if (v < 1 || v > GRID_COLS || count >= GRID_COLS) continue;   // not a column
    m_ColumnMap[count++] = v;
  }
  m_ColCount = count;
  m_ColumnsChanged = 1;
}

// Counts the comma-separated items: "1,2,3,5" gives 4, and an empty text gives 0.
int CCsvPropPage::CountSelectedColumns(const CString& text) {
  if (text.IsEmpty()) return 0;
  int n = 1;
  for (int i = 0; i < text.GetLength(); ++i)
    if (text[i] == u',') ++n;
  return n;
}

// Blank for any column outside the used columns.
CString CCsvPropPage::GetColumnName(int column) const {
  if (column < 0 || column >= m_ColCount || column >= GRID_COLS) return CString();
  return m_HeaderNames[column];
}

// Loads a job's settings into the page. Header names are read through m_ColumnMap, so the column
// order must already be set.
void CCsvPropPage::ApplyJobSettings(CsvGrids& g, const CString& commandText, int editMode, const JOBSETTING& job) {
  m_CommandText = commandText;
  m_State.m_EditMode = editMode;
  m_State.m_DataHeader = job.m_CsvHederTyp;
  for (int k = 0; k < 3; ++k) {
    const int col = job.m_SortCol[k];
    // A sort key out of range becomes an empty slot, and an empty slot keeps no type or order.
    m_SortCols[k] = col >= 1 && col <= GRID_COLS ? col : 0;
    m_SortTypes[k] = m_SortCols[k] ? job.m_SortType[k] : 0;
    m_SortDesc[k] = m_SortCols[k] ? job.m_SortDesc[k] : 0;
  }
  m_Condition = job.m_InpSelecMacro;
  m_ConditionText = job.m_InpSelecMacro;
  // The number of shown columns: the items of the job's select list, or all edit columns when
  // there is none, kept within 0..GRID_COLS.
  int n = job.m_Select.IsEmpty() ? g.editCols : CountSelectedColumns(job.m_Select);
  n = std::clamp(n, 0, GRID_COLS);
  m_UnshownFieldNames.clear();
  if (g.titleRow >= 0) {
    for (int i = 0; i < n; ++i) {
      // Header names come from the data's title row through the column map; a column without a
      // mapping reads its own position.
      const int src = m_ColumnMap[i] > 0 ? m_ColumnMap[i] : i + 1;
      m_HeaderNames[i] = g.data.GetAt(g.titleRow, src - 1);
    }
    for (const FIELDNAME& f : job.m_FieldNames) {
      if (f.m_Column < 0 || f.m_Column >= GRID_COLS) continue;
      // Field names for columns beyond the shown ones are also kept aside in m_UnshownFieldNames.
      if (f.m_Column >= n) m_UnshownFieldNames.push_back(f);
      m_HeaderNames[f.m_Column] = f.m_Name;
      m_HeaderEdited[f.m_Column] = 1;
      g.edit[g.titleRow][f.m_Column] = f.m_Name;
    }
    for (int i = n; i < GRID_COLS; ++i) m_HeaderNames[i].Empty();
  }
  // Finds a shown column by header name, the leftmost one on duplicates. An empty or unknown name
  // gives -1, which makes the group or subject below 0.
  auto columnNamed = [&](const CString& name) {
    if (name.IsEmpty()) return -1;
    for (int c = 0; c < n; ++c)
      if (m_HeaderNames[c] == name) return c;
    return -1;
  };
  m_State.m_PageBreak = job.m_Break;
  m_GroupCol = columnNamed(job.m_Grp) + 1;
  m_State.m_SubjectCol = columnNamed(job.m_Subject) + 1;
  auto setCodes = [&](auto nameAt, int code) {
    for (int i = 0; i < kJobNameSlots; ++i) {
      const CString& name = nameAt(i);
      // Name slots are read until the first empty one.
      if (name.IsEmpty()) break;
      const int c = columnNamed(name);
      if (c >= 0) m_State.m_ColumnCodes[c] = code;
    }
  };
  setCodes([&](int i) -> const CString& { return job.m_Sum[i]; }, CODE_SUM);
  setCodes([&](int i) -> const CString& { return job.m_Counts[i][0]; }, CODE_COUNT_INCL);
  setCodes([&](int i) -> const CString& { return job.m_Counts[i][1]; }, CODE_COUNT_EXCL);
  for (const BARCOD_STAMPEAI& item : job.m_ColumnItems) {
    const int code = ColumnCodeOfItem(item);
    if (code == CODE_NONE) continue;   // a barcode kind the page has no button for
    int c = -1;
    // An item names its column by number from 1 to GRID_COLS, or by header name when the number is
    // 0; any other number drops the item.
    if (item.m_ColumnNo >= 1 && item.m_ColumnNo <= GRID_COLS) c = item.m_ColumnNo - 1;
    else if (item.m_ColumnNo == 0) c = columnNamed(item.m_ColumnName);
    if (c < 0) continue;
    m_State.m_ColumnCodes[c] = code;
    if (code == CODE_COLOR) m_ColorRuleText = item.m_Code;
  }
  m_RowTotals = TakeDefinitions(*this, job.m_RowSums, true);
  m_TimeSpans = TakeDefinitions(*this, job.m_TimeSpans, false);
  // m_EditMode holds the passed editMode only while the steps above run; the page then takes the
  // grids' own edit mode.
  m_State.m_EditMode = g.editModeEntered;
  // The sort-key line names the job's keys, now that the columns have their names.
  ShowSortKeys();
}

// Builds one record per used column: its data source, command code and roles (flag 1 for subject,
// 2 for group, 4 for any sort key), plus the highest row-total and time-span flag it has in any
// definition.
std::vector<COLDATA> CCsvPropPage::UsedColumns(const CsvGrids& g) const {
  std::vector<COLDATA> used;
  for (int c = 0; c < m_ColCount && c < GRID_COLS; ++c) {
    COLDATA d;
    d.m_SourceColumn = m_ColumnMap[c];
    d.m_CommandCode = m_State.m_ColumnCodes[c];
    if (m_State.m_SubjectCol == c + 1) d.m_RoleFlags |= 1;
    if (m_GroupCol == c + 1) d.m_RoleFlags |= 2;
    for (int k = 0; k < 3; ++k)
      if (m_SortCols[k] == c + 1) d.m_RoleFlags |= 4;
    for (const HORIZONTAL& h : m_RowTotals) d.m_RowSumRole = std::max(d.m_RowSumRole, h.flags[c]);
    for (const HORIZONTAL& h : m_TimeSpans) d.m_TimeSpanRole = std::max(d.m_TimeSpanRole, h.flags[c]);
    d.m_Name = g.titleRow >= 0 ? g.edit.GetAt(g.titleRow, c) : CString();
    used.push_back(d);
  }
  return used;
}

void CCsvPropPage::ApplyColumnSelection(CsvGrids& g, const std::vector<COLDATA>& used,
                                        const std::vector<COLDATA>& omitted) {
  // The records mark a key column but not which key it is: each key is found
  // again by its data column, so it keeps its priority, type and order.
  int keySource[3] = {};
  for (int k = 0; k < 3; ++k) {
    const int c = m_SortCols[k];
    if (c >= 1 && c <= GRID_COLS) keySource[k] = m_ColumnMap[c - 1];
  }
  const int oldTypes[3] = {m_SortTypes[0], m_SortTypes[1], m_SortTypes[2]};
  const int oldDesc[3] = {m_SortDesc[0], m_SortDesc[1], m_SortDesc[2]};
  // Every column setting is rebuilt from the records; of the old layout, only the saved sort keys
  // are kept.
  std::fill(std::begin(m_ColumnMap), std::end(m_ColumnMap), 0);
  std::fill(std::begin(m_State.m_ColumnCodes), std::end(m_State.m_ColumnCodes), 0);
  const int oldCount = m_ColCount;
  m_ColCount = std::min(static_cast<int>(used.size()), GRID_COLS);
  m_GroupCol = m_State.m_SubjectCol = 0;
  for (int k = 0; k < 3; ++k) m_SortCols[k] = m_SortTypes[k] = m_SortDesc[k] = 0;
  std::vector<bool> keyTaken(static_cast<size_t>(m_ColCount), false);
  int nextKey = 0;
  for (int k = 0; k < 3; ++k) {
    if (keySource[k] <= 0) continue;
    for (int p = 0; p < m_ColCount; ++p) {
      if (keyTaken[static_cast<size_t>(p)] || !(used[p].m_RoleFlags & 4) || used[p].m_SourceColumn != keySource[k])
        continue;
      keyTaken[static_cast<size_t>(p)] = true;
      m_SortCols[nextKey] = p + 1;
      m_SortTypes[nextKey] = oldTypes[k];
      m_SortDesc[nextKey] = oldDesc[k];
      ++nextKey;
      break;
    }
  }
  for (int p = 0; p < m_ColCount; ++p) {
    const COLDATA& d = used[p];
    m_ColumnMap[p] = d.m_SourceColumn;
    m_State.m_ColumnCodes[p] = d.m_CommandCode;
    // Every definition gets the record's single flag for this column.
    for (HORIZONTAL& h : m_RowTotals) h.flags[p] = d.m_RowSumRole;
    for (HORIZONTAL& h : m_TimeSpans) h.flags[p] = d.m_TimeSpanRole;
    if (d.m_RoleFlags & 1) m_State.m_SubjectCol = p + 1;
    if (d.m_RoleFlags & 2) m_GroupCol = p + 1;
    // A key column whose key was not matched above is added after the matched keys, with type and
    // order 0.
    if ((d.m_RoleFlags & 4) && !keyTaken[static_cast<size_t>(p)] && nextKey < 3) m_SortCols[nextKey++] = p + 1;
  }
  for (HORIZONTAL& h : m_RowTotals)
    for (int c = m_ColCount; c < GRID_COLS; ++c) h.flags[c] = 0;
  for (HORIZONTAL& h : m_TimeSpans)
    for (int c = m_ColCount; c < GRID_COLS; ++c) h.flags[c] = 0;
  m_OmittedColumns = omitted;
  // Cells are read again from the data grid through the new column map. On the title row the
  // record's name wins, and the column is marked edited when that name differs from the data.
  for (int r = 0; r < m_RowCount; ++r) {
    for (int j = 0; j < m_ColCount; ++j) {
      const int src = m_ColumnMap[j];
      const CString cell = src >= 1 ? g.data.GetAt(r, src - 1) : CString();
      if (r == g.titleRow) {
        m_HeaderNames[j] = used[j].m_Name;
        if (used[j].m_Name != cell) {
          g.edit[r][j] = used[j].m_Name;
          m_HeaderEdited[j] = 1;
        } else {
          g.edit[r][j] = cell;
          m_HeaderEdited[j] = 0;
        }
      } else {
        g.edit[r][j] = cell;
      }
    }
    g.edit.TruncateRow(r, m_ColCount);
  }
  // Header names from the new count up to the old count are cleared.
  for (int c = m_ColCount; c < std::max(oldCount, m_ColCount) && c < GRID_COLS; ++c) {
    m_HeaderNames[c].Empty();
    m_HeaderEdited[c] = 0;
  }
  // The keys shown (and applied on entering edit mode) are the keys that remain.
  if (!m_SortText.IsEmpty()) ShowSortKeys();
  m_ColumnsChanged = 1;
}
