// The CSV edit page's own clipboard: copy, cut, paste, delete and insert of
// cells, rows and columns, and the settings that follow moved columns.

#include <algorithm>
#include <set>

#include "grid/grid_messages.h"
#include "jobsheet/sheet/csv_page_messages.h"
#include "jobsheet/sheet/csv_prop_page.h"

namespace {

// True for a copy or cut that still waits to be pasted or inserted; CLIP_EMPTY and CLIP_DELETING
// count as nothing held.
bool Pending(int state) { return state == CLIP_COPIED || state == CLIP_CUT; }

// Everything that belongs to one grid column besides its cells.
struct ColumnEntry {
  // The column's data source number as kept in m_ColumnMap; the next field is its command code
  // from m_ColumnCodes.
  int map = 0;
  int code = 0;
  int bits = 0;   // 1 subject total, 2 group
  int keys = 0;   // bit k: sort key k stands on this column
  // Holds one flag per row-total definition and one per time-span definition, in the order of
  // m_RowTotals and m_TimeSpans, so Scatter can put each flag back into the same definition.
  std::vector<int> rowTotal;
  std::vector<int> timeSpan;
};

}  // namespace

// Keeps the grids' title row and the page's copy of it equal. The label shows the row 1-based, so
// row 4 reads as 5. A negative row (no title) leaves the label as it was.
void CCsvPropPage::SetTitleRow(CsvGrids& g, int row) {
  g.titleRow = row;
  m_PageTitleRow = row;
  if (row >= 0) m_TitleRowText.Format(kCsvTitleRowFormat, row + 1);
}

// Fills the clip buffers from the current selection, using the bounds and sizes that
// MeasureSelection sets. The loops below only append, so they expect FreeClipCells to leave the
// buffers empty.
void CCsvPropPage::CopySelectionToClip(const CsvGrids& g) {
  FreeClipCells();
  switch (m_SelKind) {
    case SEL_CELLS:
      for (int r = 0; r < m_SelHeight; ++r) {
        std::vector<CString> line;
        for (int c = 0; c < m_SelWidth; ++c)
          line.push_back(g.edit.GetAt(m_SelTop + r, m_SelLeft + c - kFirstDataSubItem));
        m_ClipCells.push_back(std::move(line));
      }
      m_ClipRows = m_SelHeight;
      m_ClipCols = m_SelWidth;
      break;
    case SEL_ROWS:
      // Rows are taken in m_SelOrder order, each over the full m_ColCount width. Their 0-based row
      // numbers go into m_ClipSource for a later cut.
      for (int row : m_SelOrder) {
        std::vector<CString> line;
        for (int c = 0; c < m_ColCount; ++c) line.push_back(g.edit.GetAt(row, c));
        m_ClipCells.push_back(std::move(line));
        m_ClipSource.push_back(row);
      }
      m_ClipRows = static_cast<int>(m_SelOrder.size());
      m_ClipCols = m_ColCount;
      break;
    case SEL_COLUMNS:
      m_ClipRows = m_SelHeight;
      m_ClipCols = static_cast<int>(m_SelOrder.size());
      // The column clip is stored row by row like the others: one line per grid row, from row 0
      // down m_SelHeight rows, with one entry per selected column.
      m_ClipCells.assign(m_ClipRows, std::vector<CString>(m_ClipCols));
      for (int i = 0; i < m_ClipCols; ++i) {
        const int col = m_SelOrder[i] - kFirstDataSubItem;
        for (int r = 0; r < m_ClipRows; ++r) m_ClipCells[r][i] = g.edit.GetAt(r, col);
        // Column sources are stored 1-based here, unlike rows; MoveColumnSettings subtracts 1 when
        // it reads them back.
        m_ClipSource.push_back(col + 1);
        // The header name and its edited flag travel with the column so that a moved column can
        // keep them. A column outside the grid gets a blank name and flag 0.
        m_ClipNames.push_back(col >= 0 && col < GRID_COLS ? m_HeaderNames[col] : CString());
        m_ClipEdited.push_back(col >= 0 && col < GRID_COLS ? m_HeaderEdited[col] : 0);
      }
      break;
    default:
      break;
  }
}

void CCsvPropPage::OnEditCopy(CsvGrids& g) {
  // While a cut waits, a copy is ignored, so it cannot replace the cut's clip before that clip is
  // inserted.
  if (m_SelKind == SEL_NONE || m_ClipState == CLIP_CUT) return;
  m_ClipState = CLIP_COPIED;
  MeasureSelection();
  CopySelectionToClip(g);
  m_ClipKind = m_SelKind;
}

// A cut only fills the clip and marks it CLIP_CUT; nothing leaves the grid here. OnEditPaste
// accepts only CLIP_COPIED, so a cut clip reaches the grid through OnEditInsert, which then
// removes the source rows or columns.
void CCsvPropPage::OnEditCut(CsvGrids& g) {
  if (m_SelKind == SEL_NONE) return;
  // The title row supplies the field names, so a row cut that includes it is refused.
  if (m_SelKind == SEL_ROWS && g.titleRow >= 0 &&
      std::find(m_SelIndexes.begin(), m_SelIndexes.end(), g.titleRow) != m_SelIndexes.end()) {
    Refuse(u"タイトル行を含む行の切り取りはできません。");
    return;
  }
  MeasureSelection();
  CopySelectionToClip(g);
  m_ClipKind = m_SelKind;
  m_ClipState = CLIP_CUT;
}

void CCsvPropPage::PasteClipCells(CsvGrids& g, int targetRow, int targetSub) {
  // Writes outside the edit grid are dropped. Each written cell grows m_RowCount and m_ColCount to
  // include it, so a write at row 9 when m_RowCount is 5 makes it 10.
  auto write = [&](int r, int c, const CString& text) {
    if (r < 0 || r >= EDIT_GRID_ROWS || c < 0 || c >= GRID_COLS) return;
    g.edit[r][c] = text;
    m_RowCount = std::max(m_RowCount, r + 1);
    m_ColCount = std::max(m_ColCount, c + 1);
  };
  // In fill mode (a shift range selection), a single clipped cell, row or column is repeated over
  // the whole selected range instead of being pasted once at the target.
  const bool fill = m_SelMulti == MULTI_SHIFT;
  switch (m_ClipKind) {
    case SEL_CELLS:
      if (fill && m_ClipRows == 1 && m_ClipCols == 1) {
        for (int r = 0; r < m_SelHeight; ++r)
          for (int c = 0; c < m_SelWidth; ++c)
            write(m_SelTop + r, m_SelLeft + c - kFirstDataSubItem, m_ClipCells[0][0]);
      } else {
        for (int r = 0; r < m_ClipRows; ++r)
          for (int c = 0; c < m_ClipCols; ++c)
            write(targetRow + r, targetSub - kFirstDataSubItem + c, m_ClipCells[r][c]);
      }
      // Outside edit mode, the page's header names follow the title row: any column whose title
      // cell now differs takes the new text and is marked edited.
      if (!m_State.m_EditMode && m_PageTitleRow >= 0) {
        for (int c = 0; c < m_ColCount; ++c) {
          const CString& t = g.edit.GetAt(m_PageTitleRow, c);
          if (t != m_HeaderNames[c]) {
            m_HeaderNames[c] = t;
            m_HeaderEdited[c] = 1;
          }
        }
      }
      break;
    case SEL_ROWS: {
      auto writeRow = [&](int dest, const std::vector<CString>& line) {
        for (int c = 0; c < static_cast<int>(line.size()); ++c) write(dest, c, line[c]);
      };
      if (fill && m_ClipRows == 1) {
        for (int r = 0; r < m_SelHeight; ++r) writeRow(m_SelTop + r, m_ClipCells[0]);
      } else {
        for (int i = 0; i < m_ClipRows; ++i) writeRow(targetRow + i, m_ClipCells[i]);
      }
      break;
    }
    case SEL_COLUMNS: {
      // Through OnEditPaste this is always false, since that path requires CLIP_COPIED; it is true
      // when OnEditInsert pastes a cut.
      const bool moved = m_ClipState == CLIP_CUT;
      auto writeColumn = [&](int dest, int i) {
        if (dest < 0 || dest >= GRID_COLS) return;
        for (int r = 0; r < m_ClipRows; ++r) write(r, dest, m_ClipCells[r][i]);
        if (m_PageTitleRow < 0) return;
        // A moved column keeps its name and edited flag. A copied one gets its name with "_2"
        // appended and is marked edited, so it never carries its source's name unchanged. Either
        // way the title cell is then overwritten with that name.
        if (moved) {
          m_HeaderNames[dest] = m_ClipNames[i];
          m_HeaderEdited[dest] = static_cast<unsigned char>(m_ClipEdited[i]);
        } else {
          m_HeaderNames[dest] = m_ClipNames[i] + u"_2";
          m_HeaderEdited[dest] = 1;
        }
        write(m_PageTitleRow, dest, m_HeaderNames[dest]);
      };
      if (fill && m_ClipCols == 1) {
        for (int c = 0; c < m_SelWidth; ++c) writeColumn(m_SelLeft + c - kFirstDataSubItem, 0);
      } else {
        for (int i = 0; i < m_ClipCols; ++i) writeColumn(targetSub - kFirstDataSubItem + i, i);
      }
      // Marks the column layout as changed for the rest of the page.
      m_ColumnsChanged = 1;
      break;
    }
    default:
      break;
  }
}

void CCsvPropPage::OnEditPaste(CsvGrids& g) {
  // Only a copy can be pasted, and only into a selection of the same kind as the one copied; a cut
  // is placed with OnEditInsert.
  if (m_ClipState != CLIP_COPIED || m_ClipKind != m_SelKind || m_ClipCells.empty()) return;
  MeasureSelection();
  if (m_SelKind == SEL_CELLS) {
    const int sub = m_SelMulti == MULTI_SHIFT ? m_SelLeft : m_SelCell.subitem;
    const int row = m_SelMulti == MULTI_SHIFT ? m_SelTop : m_SelCell.row;
    const int col = sub - kFirstDataSubItem;
    // A cell paste that starts right of the last used column is refused when that column has no
    // title, unless it lands on the title row itself.
    if (col >= m_ColCount && row != g.titleRow && g.titleRow >= 0 && g.edit.GetAt(g.titleRow, col).IsEmpty()) {
      CString msg;
      msg.Format(kCsvOutsideColumns, m_ColCount);
      Refuse(msg);
      return;
    }
    PasteClipCells(g, row, sub);
  } else if (m_SelKind == SEL_ROWS) {
    // The title row names the job's fields: a paste must not write over it.
    const bool fill = m_SelMulti == MULTI_SHIFT && m_ClipRows == 1;
    // Top and height are chosen the same way PasteClipCells chooses its rows, so the title check
    // covers exactly the rows the paste writes.
    const int top = fill ? m_SelTop : m_PasteRow;
    const int height = fill ? m_SelHeight : m_ClipRows;
    if (g.titleRow >= top && g.titleRow < top + height) {
      Refuse(u"タイトル行を含む行への貼り付けはできません。");
      return;
    }
    PasteClipCells(g, m_PasteRow, kFirstDataSubItem);
  } else if (m_SelKind == SEL_COLUMNS) {
    // Outside fill mode the target must be a data column; a target on the subitems before
    // kFirstDataSubItem is ignored.
    if (m_PasteSubItem < kFirstDataSubItem && m_SelMulti != MULTI_SHIFT) return;
    const auto [lo, hi] = std::minmax_element(m_SelIndexes.begin(), m_SelIndexes.end());
    // A copied column may not be pasted inside the span of its own source columns, from the
    // leftmost to the rightmost selected one, gaps included.
    if (m_SelMulti != MULTI_SHIFT && lo != m_SelIndexes.end() && m_PasteSubItem >= *lo && m_PasteSubItem <= *hi) {
      Refuse(u"貼り付け元の列の間には、貼り付けできません");
      return;
    }
    const int at = (m_SelMulti == MULTI_SHIFT ? m_SelLeft : m_PasteSubItem) - kFirstDataSubItem;
    // Settings are copied onto the target columns before the cells, by kind 2 of
    // MoveColumnSettings, which reads m_ClipSource.
    MoveColumnSettings(2, at);
    PasteClipCells(g, 0, at + kFirstDataSubItem);
  }
  // A paste uses up the clip, so each copy is pasted once.
  m_ClipState = CLIP_EMPTY;
  ClearSelection();
}

// The set drops out-of-range and duplicate rows. Kept rows slide up in order by swapping, and the
// tail is cleared: removing {1,3} from 5 rows moves rows 2 and 4 to 1 and 2, clears rows 3 and 4,
// and sets m_RowCount to 3.
void CCsvPropPage::RemoveRows(CsvGrids& g, std::vector<int> rows) {
  std::set<int> gone;
  for (int r : rows)
    if (r >= 0 && r < m_RowCount) gone.insert(r);
  if (gone.empty()) return;
  int dst = 0;
  for (int src = 0; src < m_RowCount; ++src) {
    if (gone.count(src)) continue;
    if (dst != src) g.edit.SwapRows(dst, src);
    ++dst;
  }
  for (int r = dst; r < m_RowCount; ++r) g.edit.ClearRow(r);
  m_RowCount = dst;
}

// Removes columns from every row and from the header arrays, keeping the other columns in order.
// With 4 columns and {1} removed, kept is {0,2,3} and the new count is 3.
void CCsvPropPage::RemoveColumns(CsvGrids& g, std::vector<int> columns) {
  std::set<int> gone;
  for (int c : columns)
    if (c >= 0 && c < m_ColCount) gone.insert(c);
  if (gone.empty()) return;
  std::vector<int> kept;
  for (int c = 0; c < m_ColCount; ++c)
    if (!gone.count(c)) kept.push_back(c);
  const int newCount = static_cast<int>(kept.size());
  for (int r = 0; r < m_RowCount; ++r) {
    // A row with no cells has nothing to shift.
    if (g.edit.RowWidth(r) == 0) continue;
    std::vector<CString> line;
    line.reserve(newCount);
    // The kept cells are read into a separate line first, then written back from column 0, and the
    // row is cut to the new width.
    for (int c : kept) line.push_back(g.edit.GetAt(r, c));
    for (int c = 0; c < newCount; ++c) g.edit[r][c] = line[c];
    g.edit.TruncateRow(r, newCount);
  }
  // kept[i] is never less than i, so copying forward in place never reads a name that was already
  // overwritten.
  for (int i = 0; i < newCount; ++i) {
    m_HeaderNames[i] = m_HeaderNames[kept[i]];
    m_HeaderEdited[i] = m_HeaderEdited[kept[i]];
  }
  // Names past the new count are blanked, so a later column does not inherit a removed column's
  // name.
  for (int c = newCount; c < GRID_COLS; ++c) {
    m_HeaderNames[c].Empty();
    m_HeaderEdited[c] = 0;
  }
  m_ColCount = newCount;
}

// Opens count blank rows or columns at position at and moves the rest toward the end; a count
// below 1 is treated as 1. When at is at or beyond the current end, nothing is moved, since writes
// there grow the counts anyway.
bool CCsvPropPage::InsertBlankLines(CsvGrids& g, int kind, int at, int count) {
  count = std::max(count, 1);
  if (kind == SEL_ROWS) {
    // Rows are refused when the new rows would overflow the grid, or when the used rows plus
    // kSpareLines already exceed it.
    if (m_RowCount + kSpareLines > EDIT_GRID_ROWS || m_RowCount + count > EDIT_GRID_ROWS)
      return Refuse(u"最大行数を超えます。追加できません");
    if (at < m_RowCount) {
      // Working from the bottom up, each row swaps with the row count places below it, so no
      // content is lost; the rows left in the gap are then cleared.
      for (int r = m_RowCount - 1; r >= at; --r) g.edit.SwapRows(r, r + count);
      for (int r = at; r < at + count; ++r) g.edit.ClearRow(r);
      m_RowCount += count;
    }
    return true;
  }
  if (count + m_ColCount > GRID_COLS) return Refuse(kGridTooManyColumns);
  if (at < m_ColCount) {
    for (int r = 0; r < m_RowCount; ++r) {
      // A row that ends before at has no cells to move.
      if (g.edit.RowWidth(r) <= at) continue;
      // Cells are copied from right to left, so each one is read before its place is overwritten.
      for (int c = m_ColCount - 1; c >= at; --c) g.edit[r][c + count] = g.edit.GetAt(r, c);
      for (int c = at; c < at + count; ++c) g.edit[r][c].Empty();
    }
    // Header names and edited flags shift with their columns, and the opened columns start with
    // none.
    for (int c = m_ColCount - 1; c >= at; --c) {
      m_HeaderNames[c + count] = m_HeaderNames[c];
      m_HeaderEdited[c + count] = m_HeaderEdited[c];
    }
    for (int c = at; c < at + count; ++c) {
      m_HeaderNames[c].Empty();
      m_HeaderEdited[c] = 0;
    }
    m_ColCount += count;
  }
  return true;
}

void CCsvPropPage::OnEditDelete(CsvGrids& g) {
  if (m_SelKind == SEL_NONE) return;
  if (m_SelKind == SEL_ROWS && g.titleRow >= 0 &&
      std::find(m_SelIndexes.begin(), m_SelIndexes.end(), g.titleRow) != m_SelIndexes.end()) {
    Refuse(u"タイトル行を含む行の削除はできません。");
    return;
  }
  // CLIP_DELETING marks the delete as in progress during MeasureSelection and the removals; the
  // state ends as CLIP_EMPTY below.
  m_ClipState = CLIP_DELETING;
  MeasureSelection();
  if (m_SelKind == SEL_CELLS) {
    for (int r = m_SelTop; r < m_SelTop + m_SelHeight; ++r)
      for (int c = m_SelLeft; c < m_SelLeft + m_SelWidth; ++c) {
        const int col = c - kFirstDataSubItem;
        if (r < 0 || col < 0 || col >= GRID_COLS) continue;
        if (!g.edit.GetAt(r, col).IsEmpty()) g.edit[r][col].Empty();
        // Outside edit mode, clearing a title cell also clears that column's header name and marks
        // it edited.
        if (!m_State.m_EditMode && r == m_PageTitleRow) {
          m_HeaderNames[col].Empty();
          m_HeaderEdited[col] = 1;
        }
      }
    FreeClipCells();
    m_CellText.Empty();
  } else if (m_SelKind == SEL_ROWS) {
    std::vector<int> rows = m_SelOrder;
    // The title row moves up by the number of deleted rows above it, so it still names the same
    // row: title row 5 with rows 1 and 2 deleted becomes 3.
    if (g.titleRow >= 0) {
      const int above = static_cast<int>(std::count_if(rows.begin(), rows.end(),
                                                       [&](int r) { return r < g.titleRow && r < m_RowCount; }));
      if (above > 0) SetTitleRow(g, g.titleRow - above);
    }
    RemoveRows(g, rows);
  } else if (m_SelKind == SEL_COLUMNS) {
    std::vector<int> cols;
    for (int sub : m_SelOrder) cols.push_back(sub - kFirstDataSubItem);
    // A deleted column either takes its computed column definitions with it
    // (RemoveComputedColumnDefs returns true) or is recorded in m_OmittedColumns by its data
    // source column.
    for (int c : cols) {
      if (c < 0 || c >= m_ColCount) continue;
      if (!RemoveComputedColumnDefs(c)) {
        COLDATA d;
        d.m_SourceColumn = m_ColumnMap[c];
        m_OmittedColumns.push_back(d);
      }
    }
    // Settings and cells are removed with the same list of grid columns, so the two stay aligned.
    RemoveColumnEntries(cols);
    RemoveColumns(g, cols);
    m_ColumnsChanged = 1;
  }
  // Any pending copy or cut is dropped along with the selection.
  FreeClipCells();
  m_SelIndexes.clear();
  m_SelOrder.clear();
  m_SelCells.clear();
  m_SelKind = m_ClipKind = SEL_NONE;
  m_SelMulti = MULTI_SINGLE;
  m_SelCell = HEADERDATA{};
  m_ClipState = CLIP_EMPTY;
}

// Places a copied or cut set of whole rows or columns at the anchor and pushes the rest aside;
// cells cannot be inserted.
void CCsvPropPage::OnEditInsert(CsvGrids& g) {
  if (!Pending(m_ClipState) || m_ClipKind != m_SelKind ||
      (m_SelKind != SEL_ROWS && m_SelKind != SEL_COLUMNS) || m_ClipCells.empty())
    return;
  const bool cut = m_ClipState == CLIP_CUT;
  std::vector<int> sources = m_SelOrder;
  const int count = std::max(m_SelKind == SEL_ROWS ? m_ClipRows : m_ClipCols, 1);
  if (m_SelKind == SEL_COLUMNS) {
    const int target = m_AnchorSubItem;
    if (target < kFirstDataSubItem) return;
    const auto [lo, hi] = std::minmax_element(sources.begin(), sources.end());
    // The span runs from the leftmost to the rightmost selected column, so a target in a gap
    // between them counts as inside.
    const bool inside = lo != sources.end() && target >= *lo && target <= *hi;
    if (!cut && inside) {
      Refuse(u"挿入元の列の間には、挿入できません");
      return;
    }
    // A cut column cannot be inserted at one of its own positions; this case also clears the
    // selection.
    if (cut && std::find(sources.begin(), sources.end(), target) != sources.end()) {
      Refuse(u"選択した範囲外に移動先を設定してください");
      ClearSelection();
      return;
    }
    if (cut && inside) {
      Refuse(u"重なった列には挿入できません");
      return;
    }
    const int at = target - kFirstDataSubItem;
    // The order is: blank columns, then their settings, then the cells; on a cut, the sources are
    // removed last.
    if (!InsertBlankLines(g, SEL_COLUMNS, at, count)) return;
    std::vector<int> srcCols;
    for (int s : sources) srcCols.push_back(s - kFirstDataSubItem);
    // Settings of the sources are inserted at at; on a cut their sort keys move with them.
    InsertColumnEntries(srcCols, at, cut);
    // Single mode keeps PasteClipCells from treating the insert as a fill.
    m_SelMulti = MULTI_SINGLE;
    PasteClipCells(g, 0, target);
    if (cut) {
      std::vector<int> shifted;
      // Sources at or right of the insert point were pushed right by count. Cutting column 5 to at
      // 2 with count 1 removes column 6. Cutting column 1 to at 4 removes column 1, and the
      // inserted column then sits at 3.
      for (int s : srcCols) shifted.push_back(s >= at ? s + count : s);
      RemoveColumnEntries(shifted);
      RemoveColumns(g, shifted);
    }
    m_ColumnsChanged = 1;
  } else {
    const int target = std::max(m_AnchorRow, 0);
    if (!InsertBlankLines(g, SEL_ROWS, target, count)) return;
    // Rows inserted at or above the title row push it down by count.
    if (g.titleRow >= 0 && target <= g.titleRow) SetTitleRow(g, g.titleRow + count);
    m_SelMulti = MULTI_SINGLE;
    PasteClipCells(g, target, kFirstDataSubItem);
    if (cut) {
      std::vector<int> shifted;
      // Source rows at or below the target were pushed down by count. The title row then moves up
      // by the removed rows above it, as in a delete.
      for (int s : sources) shifted.push_back(s >= target ? s + count : s);
      if (g.titleRow >= 0) {
        const int above = static_cast<int>(
            std::count_if(shifted.begin(), shifted.end(), [&](int r) { return r < g.titleRow; }));
        if (above > 0) SetTitleRow(g, g.titleRow - above);
      }
      RemoveRows(g, shifted);
    }
  }
  FreeClipCells();
  m_SelIndexes.clear();
  m_SelOrder.clear();
  m_SelCells.clear();
  m_SelKind = m_ClipKind = SEL_NONE;
  m_SelMulti = MULTI_SINGLE;
  m_ClipState = CLIP_EMPTY;
  m_SelCell = m_PrevSelCell = HEADERDATA{};
}

CCsvPropPage::EditMenuState CCsvPropPage::GetEditMenuState(const CsvGrids& g) const {
  EditMenuState s;
  // A selection counts when cells have an anchor row, columns have selected indexes, and rows have
  // indexes or a clip is held.
  const bool selected = m_SelKind != SEL_NONE && (m_SelKind != SEL_CELLS || m_SelCell.row >= 0) &&
                        (m_SelKind != SEL_COLUMNS || !m_SelIndexes.empty()) &&
                        (m_SelKind != SEL_ROWS || !m_SelIndexes.empty() || m_ClipState != CLIP_EMPTY);
  const bool pending = Pending(m_ClipState);
  // Cut and delete need a selection with no clip or a copy. Copy needs a selection and no pending
  // cut. Paste needs a copy of the selected kind. Insert needs a pending copy or cut of rows or
  // columns of that kind.
  s.cut = (m_ClipState == CLIP_EMPTY || m_ClipState == CLIP_COPIED) && selected;
  s.copy = selected && m_ClipState != CLIP_CUT;
  s.paste = m_ClipState == CLIP_COPIED && m_ClipKind == m_SelKind;
  s.del = s.cut;
  s.insert = pending && (m_SelKind == SEL_ROWS || m_SelKind == SEL_COLUMNS) && m_ClipKind == m_SelKind;
  s.deselect = pending;
  // In a column selection, a column with no title cell (or no title row) cannot be cut, copied or
  // deleted, and a column holding a row-total or time-span result cannot be copied.
  if (m_SelKind == SEL_COLUMNS && m_SelCell.subitem >= kFirstDataSubItem) {
    const int col = m_SelCell.subitem - kFirstDataSubItem;
    if (g.titleRow < 0 || g.edit.GetAt(g.titleRow, col).IsEmpty()) s.cut = s.copy = s.del = false;
    for (const auto* list : {&m_RowTotals, &m_TimeSpans})
      for (const HORIZONTAL& h : *list)
        if (col < GRID_COLS && h.flags[col] == HZ_RESULT) s.copy = false;
  }
  return s;
}

// ---- Settings that follow their columns ----------------------------------------

namespace {

// Snapshots every grid column's settings as one entry per column. The 1-based column numbers the
// page keeps for subject, group and sort keys become flags on the entry of the column they name.
std::vector<ColumnEntry> Gather(const CCsvPropPage& p) {
  std::vector<ColumnEntry> e(GRID_COLS);
  for (int c = 0; c < GRID_COLS; ++c) {
    e[c].map = p.m_ColumnMap[c];
    e[c].code = p.m_State.m_ColumnCodes[c];
    if (p.m_State.m_SubjectCol == c + 1) e[c].bits |= 1;
    if (p.m_GroupCol == c + 1) e[c].bits |= 2;
    for (int k = 0; k < 3; ++k)
      if (p.m_SortCols[k] == c + 1) e[c].keys |= 1 << k;
    for (const HORIZONTAL& h : p.m_RowTotals) e[c].rowTotal.push_back(h.flags[c]);
    for (const HORIZONTAL& h : p.m_TimeSpans) e[c].timeSpan.push_back(h.flags[c]);
  }
  return e;
}

// Writes the entries back by position after entries were inserted or removed. The resize cuts off
// entries pushed past GRID_COLS and pads the end with blank ones.
void Scatter(CCsvPropPage& p, std::vector<ColumnEntry> e) {
  e.resize(GRID_COLS);
  const bool hadSubject = p.m_State.m_SubjectCol > 0, hadGroup = p.m_GroupCol > 0;
  int subject = 0, group = 0;
  int keyCols[3] = {};
  for (int c = 0; c < GRID_COLS; ++c) {
    p.m_ColumnMap[c] = e[c].map;
    p.m_State.m_ColumnCodes[c] = e[c].code;
    for (size_t i = 0; i < p.m_RowTotals.size(); ++i)
      p.m_RowTotals[i].flags[c] = i < e[c].rowTotal.size() ? e[c].rowTotal[i] : 0;
    for (size_t i = 0; i < p.m_TimeSpans.size(); ++i)
      p.m_TimeSpans[i].flags[c] = i < e[c].timeSpan.size() ? e[c].timeSpan[i] : 0;
    // If two entries carry the same role or key bit, the subject and group take the rightmost one,
    // and key k takes the leftmost.
    if (e[c].bits & 1) subject = c + 1;
    if (e[c].bits & 2) group = c + 1;
    for (int k = 0; k < 3; ++k)
      if ((e[c].keys & (1 << k)) && keyCols[k] == 0) keyCols[k] = c + 1;
  }
  // Subject and group are only rewritten when one was set; if its column was removed, the value
  // becomes 0.
  if (hadSubject) p.m_State.m_SubjectCol = subject;
  if (hadGroup) p.m_GroupCol = group;
  // Each key follows its own column with its type and order; a key whose column
  // went gives its place to the keys after it, so their priority stays.
  int next = 0;
  // Keys on columns 2, 5 and 7, with column 5 removed, leave keyCols {2,0,6}. The loop writes 2
  // and 6 into slots 0 and 1 (the latter with key 2's type and order) and clears slot 2. next
  // never exceeds k, so slot k is read before it is overwritten.
  for (int k = 0; k < 3; ++k) {
    if (keyCols[k] == 0) continue;
    p.m_SortCols[next] = keyCols[k];
    p.m_SortTypes[next] = p.m_SortTypes[k];
    p.m_SortDesc[next] = p.m_SortDesc[k];
    ++next;
  }
  for (int k = next; k < 3; ++k) p.m_SortCols[k] = p.m_SortTypes[k] = p.m_SortDesc[k] = 0;
}

}  // namespace

// Inserts copies of the source columns' entries at at and shifts later columns right. The sources
// stay in place, so a cut must remove them afterwards. An out-of-range at does nothing.
void CCsvPropPage::InsertColumnEntries(const std::vector<int>& sources, int at, bool moved) {
  if (at < 0 || at >= GRID_COLS) return;
  std::vector<ColumnEntry> e = Gather(*this);
  std::vector<ColumnEntry> saved;
  for (int s : sources) {
    if (s >= 0 && s < GRID_COLS) {
      saved.push_back(e[s]);
      // A sort key goes with a moved column and stays behind on a copied one.
      if (moved) e[s].keys = 0;
      else saved.back().keys = 0;
    } else {
      saved.push_back(ColumnEntry{});   // a blank column
    }
  }
  // Entries pushed past GRID_COLS by the insert are dropped by Scatter.
  e.insert(e.begin() + at, saved.begin(), saved.end());
  Scatter(*this, std::move(e));
  m_ColumnsChanged = 1;
}

void CCsvPropPage::RemoveColumnEntries(std::vector<int> columns) {
  // Erasing from the highest index down keeps the lower indexes valid. Sorting first also brings
  // duplicates together, so unique can drop them.
  std::sort(columns.begin(), columns.end(), [](int a, int b) { return a > b; });
  columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
  std::vector<ColumnEntry> e = Gather(*this);
  for (int c : columns)
    if (c >= 0 && c < GRID_COLS) e.erase(e.begin() + c);
  // Removed bits must not come back at the end.
  Scatter(*this, std::move(e));
  m_ColumnsChanged = 1;
}

// Kind 0 inserts the selected columns' settings at position, kind 1 removes them, and kind 2
// copies the clip sources' settings over the columns from position on; other kinds do nothing.
void CCsvPropPage::MoveColumnSettings(int kind, int position) {
  if (kind == 0) {
    std::vector<int> sources;
    for (int s : m_SelIndexes) sources.push_back(s - kFirstDataSubItem);
    InsertColumnEntries(sources, position, m_ClipState == CLIP_CUT);
  } else if (kind == 1) {
    std::vector<int> cols;
    for (int s : m_SelIndexes) cols.push_back(s - kFirstDataSubItem);
    RemoveColumnEntries(cols);
  } else if (kind == 2) {
    std::vector<ColumnEntry> e = Gather(*this);
    // Copies read from the untouched snapshot, so a destination that is also a later source still
    // gives its original settings.
    const std::vector<ColumnEntry> saved = e;
    const bool fill = m_SelMulti == MULTI_SHIFT && m_ClipSource.size() == 1;
    // In fill mode, the one source is copied onto each of the m_SelWidth selected columns.
    const int n = fill ? m_SelWidth : static_cast<int>(m_ClipSource.size());
    for (int i = 0; i < n; ++i) {
      const int dest = position + i;
      const int src = m_ClipSource[fill ? 0 : i] - 1;
      if (dest < 0 || dest >= GRID_COLS || src < 0 || src >= GRID_COLS) continue;
      e[dest] = saved[src];
      e[dest].keys = 0;   // a copy is no sort key; the key stays on its source
    }
    Scatter(*this, std::move(e));
  }
}
