// The CSV edit page: the cursor cell, the three selection kinds and typing.

#include <algorithm>

#include "jobsheet/sheet/csv_page_messages.h"
#include "jobsheet/sheet/csv_prop_page.h"
#include "platform/ui_hooks.h"

namespace {


bool Contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

// Erases every occurrence of x, not only the first.
void Remove(std::vector<int>& v, int x) { v.erase(std::remove(v.begin(), v.end(), x), v.end()); }

}  // namespace

// Returns false, so a caller can refuse with a single return statement.
bool CCsvPropPage::Refuse(const CString& text) const {
  GetUiHooks().MessageBox(text, kAppCaption, MB_OK | MB_ICONWARNING);
  return false;
}

// m_ClipState and m_ClipKind are left as they are; the callers reset them.
void CCsvPropPage::FreeClipCells() {
  m_ClipCells.clear();
  m_ClipSource.clear();
  m_ClipNames.clear();
  m_ClipEdited.clear();
  m_ClipRows = m_ClipCols = 0;
}

// The anchors, the cursor row and the cursor column survive this reset.
void CCsvPropPage::ClearSelection() {
  m_SelIndexes.clear();
  m_SelCells.clear();
  m_SelOrder.clear();
  FreeClipCells();
  m_SelKind = m_ClipKind = m_SelMulti = m_ClipState = 0;
  m_PasteSubItem = m_PasteRow = 0;
  m_SelCell = HEADERDATA{};
}

bool CCsvPropPage::IsRowSelected(int row) const {
  if (m_SelKind != SEL_ROWS) return false;
  // The cursor row also counts as selected when it is a single selection and the clipboard is
  // empty.
  return Contains(m_SelIndexes, row) || (m_SelMulti == MULTI_SINGLE && m_ClipState == CLIP_EMPTY && m_SelCell.row == row);
}

bool CCsvPropPage::IsColumnSelected(int subitem) const {
  if (m_SelKind != SEL_COLUMNS) return false;
  return Contains(m_SelIndexes, subitem);
}

bool CCsvPropPage::IsCellSelected(int row, int subitem) const {
  for (const HEADERDATA& h : m_SelCells)
    if (h.row == row && h.subitem == subitem) return true;
  return false;
}

// A click outside the current cell selection first drops the row or column selection along with
// the clipboard.
void CCsvPropPage::ClickCell(CsvGrids& g, int row, int subitem, bool shift) {
  if (m_SelKind != SEL_CELLS) ClearSelection();
  m_CurRow = row;
  m_CurSubItem = subitem;
  if (!m_State.m_EditMode &&
      !(row == m_PageTitleRow && subitem >= kFirstDataSubItem && subitem - kFirstDataSubItem < m_ColCount)) {
    m_CellText.Empty();
    m_SelCell.row = -1;
    m_SelKind = SEL_CELLS;
    m_SelCells.clear();
    return;
  }
  const HEADERDATA prev = m_SelCell;
  m_PrevSelCell = prev;
  m_SelMulti = MULTI_SINGLE;
  m_SelCell = HEADERDATA{row, subitem, 0};
  if (subitem >= kFirstDataSubItem && row >= 0) {
    m_CellText = g.edit.GetAt(row, subitem - kFirstDataSubItem);
    m_SelKind = SEL_CELLS;
    m_SelCells.clear();
    // For example, with anchor (2,3), a Shift-click on (4,2) selects rows 2 to 4 and subitems 2
    // and 3, six cells in all.
    if (shift && prev.subitem > 0 && prev.row >= 0) {
      // A Shift range spans from the anchor, so that it grows and shrinks from one corner.
      if (m_AnchorSubItem < 0 || m_AnchorRow < 0) {
        m_AnchorSubItem = prev.subitem;
        m_AnchorRow = prev.row;
      }
      const int r0 = std::min(m_AnchorRow, row), r1 = std::max(m_AnchorRow, row);
      const int c0 = std::min(m_AnchorSubItem, subitem), c1 = std::max(m_AnchorSubItem, subitem);
      for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) m_SelCells.push_back(HEADERDATA{r, c, 0});
      m_SelMulti = MULTI_SHIFT;
    } else {
      m_SelIndexes.clear();
      m_SelOrder.clear();
      m_SelCells.push_back(m_SelCell);
      m_AnchorSubItem = subitem;
      m_AnchorRow = row;
    }
  } else if (row < 0) {
    m_SelCells.clear();
    m_SelKind = SEL_COLUMNS;
  } else {
    m_SelCells.clear();
  }
}

void CCsvPropPage::SelectLine(int kind, int index, bool shift, bool ctrl) {
  const bool rows = kind == SEL_ROWS;
  if (m_SelKind != kind) ClearSelection();
  const bool pending = m_ClipState == CLIP_COPIED || m_ClipState == CLIP_CUT;
  if ((shift || ctrl) && pending) {
    FreeClipCells();
    m_ClipState = CLIP_EMPTY;
    m_ClipKind = SEL_NONE;
  }
  const HEADERDATA prev = m_SelCell;
  m_PrevSelCell = prev;
  m_SelCell = rows ? HEADERDATA{index, 1, 0} : HEADERDATA{-1, index, 0};
  m_CellText.Empty();
  int& anchor = rows ? m_AnchorRow : m_AnchorSubItem;
  int& target = rows ? m_PasteRow : m_PasteSubItem;
  const int first = rows ? 0 : kFirstDataSubItem;   // the lowest index of a line of this kind
  const int prevIndex = rows ? prev.row : prev.subitem;
  // Reset on every click, so only a click while a copy or cut is pending names a paste target.
  target = 0;
  // Without an earlier line of this kind and a non-empty selection, Shift and Ctrl fall through to
  // the later branches.
  const bool earlier = prevIndex >= first && !m_SelIndexes.empty();
  if (shift && earlier) {
    // A Shift-click below a selected index shrinks the selection: with 3,4,5,6 selected, a
    // Shift-click on 4 leaves 3 and 4.
    const bool beyond = std::any_of(m_SelIndexes.begin(), m_SelIndexes.end(), [&](int i) { return i > index; });
    if (beyond) {
      auto drop = [&](std::vector<int>& v) {
        v.erase(std::remove_if(v.begin(), v.end(), [&](int i) { return i > index; }), v.end());
      };
      drop(m_SelIndexes);
      drop(m_SelOrder);
    } else {
      // Otherwise the selection grows from the anchor toward index; for example, {3} with anchor 3
      // and a Shift-click on 6 adds 4, 5 and 6 in that order.
      const int from = anchor >= first ? anchor : prevIndex;
      const int step = index >= from ? 1 : -1;
      for (int i = from;; i += step) {
        if (!Contains(m_SelIndexes, i)) {
          m_SelIndexes.push_back(i);
          m_SelOrder.push_back(i);
        }
        if (i == index) break;
      }
    }
    m_SelMulti = MULTI_SHIFT;
  } else if (ctrl && earlier) {
    if (Contains(m_SelIndexes, index)) {
      Remove(m_SelIndexes, index);
      Remove(m_SelOrder, index);
    } else {
      m_SelIndexes.push_back(index);
      m_SelOrder.push_back(index);
    }
    m_SelMulti = MULTI_CTRL;
  } else if (pending) {
    // The source stays selected; the click names where it goes.
    target = index;
    anchor = index;
    m_SelMulti = MULTI_SINGLE;
  } else {
    m_SelIndexes.assign(1, index);
    m_SelOrder.assign(1, index);
    anchor = index;
    m_SelMulti = MULTI_SINGLE;
  }
  m_SelKind = kind;
}

void CCsvPropPage::ClickRow(int row, bool shift, bool ctrl) {
  if (!m_State.m_EditMode) {
    m_CellText.Empty();
    m_SelCell = HEADERDATA{};
    return;
  }
  // Clicks beyond the rows the list shows are ignored.
  if (row < 0 || row >= ListRowCount()) return;
  SelectLine(SEL_ROWS, row, shift, ctrl);
}

void CCsvPropPage::ClickColumn(int subitem, bool shift, bool ctrl) {
  // A click on the blank column or the row-number column only clears the cell list.
  if (subitem < kFirstDataSubItem) {
    m_SelCells.clear();
    return;
  }
  SelectLine(SEL_COLUMNS, subitem, shift, ctrl);
  // One cell per selected column stands for its cells from the top row down.
  m_SelCells.clear();
  for (int c : m_SelOrder) m_SelCells.push_back(HEADERDATA{m_RowListTop < 0 ? 0 : m_RowListTop, c, 0});
}

void CCsvPropPage::MoveCursor(CsvGrids& g, int direction) {
  int row = m_SelCell.row >= 0 ? m_SelCell.row : m_CurRow;
  // The subitem is raised to at least the first data column.
  int sub = m_SelCell.subitem >= kFirstDataSubItem ? m_SelCell.subitem : std::max(m_CurSubItem, kFirstDataSubItem);
  if (!m_State.m_EditMode) {
    // Outside edit mode the cursor stays on the title row. Down behaves like right, up like left,
    // and the subitem is capped at m_ColCount + 1, the last column in use.
    if (m_PageTitleRow < 0 || m_ColCount <= 0) return;
    row = m_PageTitleRow;
    if (direction == DIR_DOWN || direction == DIR_RIGHT) sub = std::min(sub + 1, m_ColCount + 1);
    else if (direction == DIR_UP || direction == DIR_LEFT) sub = std::max(sub - 1, kFirstDataSubItem);
    sub = std::min(sub, m_ColCount + 1);
  } else {
    const int lastRow = ListRowCount() - 1;
    const int lastSub = ListDataColumns() + 1;
    switch (direction) {
      case DIR_DOWN: row = std::min(row + 1, lastRow); break;
      case DIR_UP: row = std::max(row - 1, 0); break;
      case DIR_LEFT: sub = std::max(sub - 1, kFirstDataSubItem); break;
      case DIR_RIGHT: sub = std::min(sub + 1, lastSub); break;
      default: return;
    }
    // Clamped again, because the starting row may lie outside the list; when the list is empty,
    // lastRow is -1 and row becomes 0.
    row = std::clamp(row, 0, std::max(lastRow, 0));
  }
  if (m_SelKind != SEL_CELLS) ClearSelection();
  m_PrevSelCell = m_SelCell;
  m_SelCell = HEADERDATA{row, sub, 0};
  m_CurRow = row;
  m_CurSubItem = sub;
  m_SelMulti = MULTI_SINGLE;
  m_SelKind = SEL_CELLS;
  m_SelCells.assign(1, m_SelCell);
  m_AnchorRow = row;
  m_AnchorSubItem = sub;
  m_CellText = g.edit.GetAt(row, sub - kFirstDataSubItem);
}

// The text goes to the cursor cell (m_CurRow, m_CurSubItem) and grows the counts to cover it. For
// example, typing at grid column 5 with m_ColCount 3 makes the count 6, unless the refusal
// applies.
bool CCsvPropPage::TypeIntoCell(CsvGrids& g, const CString& text) {
  if (m_SelCell.row < 0 || m_CurSubItem < kFirstDataSubItem) return false;
  const int col = m_CurSubItem - kFirstDataSubItem;
  const int row = m_CurRow;
  if (col >= GRID_COLS || row >= EDIT_GRID_ROWS) return false;
  // Refused only when there is a title row and its cell in that column is empty; the title row
  // itself can always be typed into.
  if (col >= m_ColCount && row != g.titleRow && g.titleRow >= 0 && g.edit.GetAt(g.titleRow, col).IsEmpty()) {
    CString msg;
    msg.Format(kCsvOutsideColumns, m_ColCount);
    return Refuse(msg);
  }
  m_CellText = text;
  g.edit[row][col] = text;
  // Outside edit mode the typed text also becomes the column's header name.
  if (!m_State.m_EditMode) {
    m_HeaderNames[col] = text;
    m_HeaderEdited[col] = 1;
  }
  if (col >= m_ColCount) m_ColCount = col + 1;
  if (row >= m_RowCount) m_RowCount = row + 1;
  return true;
}

// The bounds come from the cursor and, under Shift, the anchor, not from m_SelIndexes, so a Ctrl
// selection measures as the cursor's line alone. For example, cursor (5,3) with anchor (2,6) gives
// top 2, left 3, height 4 and width 4.
void CCsvPropPage::MeasureSelection() {
  switch (m_SelKind) {
    case SEL_CELLS: {
      int r0 = m_SelCell.row, c0 = m_SelCell.subitem, r1 = r0, c1 = c0;
      if (m_SelMulti == MULTI_SHIFT && m_AnchorRow >= 0 && m_AnchorSubItem >= 0) {
        r0 = std::min(r0, m_AnchorRow);
        r1 = std::max(r1, m_AnchorRow);
        c0 = std::min(c0, m_AnchorSubItem);
        c1 = std::max(c1, m_AnchorSubItem);
      }
      m_SelTop = r0;
      m_SelLeft = c0;
      m_SelHeight = r1 - r0 + 1;
      m_SelWidth = c1 - c0 + 1;
      break;
    }
    case SEL_ROWS: {
      int r0 = m_SelCell.row, r1 = r0;
      if (m_SelMulti == MULTI_SHIFT && m_AnchorRow >= 0) {
        r0 = std::min(r0, m_AnchorRow);
        r1 = std::max(r1, m_AnchorRow);
      }
      m_SelTop = r0;
      m_SelHeight = r1 - r0 + 1;
      m_SelLeft = kFirstDataSubItem;
      // A row selection spans every column in use, starting at the first data subitem.
      m_SelWidth = m_ColCount;
      break;
    }
    case SEL_COLUMNS: {
      int c0 = m_SelCell.subitem, c1 = c0;
      if (m_SelMulti == MULTI_SHIFT && m_AnchorSubItem >= 0) {
        c0 = std::min(c0, m_AnchorSubItem);
        c1 = std::max(c1, m_AnchorSubItem);
      }
      m_SelLeft = c0;
      m_SelWidth = c1 - c0 + 1;
      m_SelTop = 0;
      // A column selection spans every row in use, starting at row 0.
      m_SelHeight = m_RowCount;
      break;
    }
    default:
      m_SelTop = m_SelLeft = m_SelHeight = m_SelWidth = 0;
  }
}
