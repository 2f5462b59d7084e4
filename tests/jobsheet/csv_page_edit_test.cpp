// The CSV edit page's cursor, selections and own clipboard, on the grids without a window.

#include <gtest/gtest.h>

#include "tests/jobsheet/csv_page_fixture.h"

namespace {

using Rows = std::vector<std::u16string>;

// A title row and three data rows over three columns. Load's second argument is the title row and
// the third turns edit mode on, as the calls below use them.
const std::vector<const char16_t*> kSmall = {u"name,price,qty", u"a,1,10", u"b,2,20", u"c,3,30"};

// Outside edit mode, clicking data row 2 leaves m_SelCell.row at -1, and typing is refused with
// the cell unchanged. On the title row, DIR_DOWN moves right and stops at the last column in use.
TEST(CsvPageCursor, OutsideEditModeOnlyTheTitleRowTakesTheCursor) {
  PageFixture f;
  f.Load(kSmall);
  f.Cell(2, 1);
  EXPECT_EQ(f.page.m_SelCell.row, -1);
  EXPECT_FALSE(f.page.TypeIntoCell(f.g, u"x"));
  EXPECT_EQ(f.edit->GetAt(2, 1), CString(u"2"));
  f.Cell(0, 0);
  for (int i = 0; i < 5; ++i) f.page.MoveCursor(f.g, DIR_DOWN);   // Enter moves right here
  EXPECT_EQ(f.page.m_SelCell.row, 0);
  EXPECT_EQ(f.page.m_SelCell.subitem, 2 + kFirstDataSubItem);   // stops at the last column in use
  f.page.MoveCursor(f.g, DIR_UP);
  // DIR_UP steps back one column on the title row. m_CellText then shows the title text of the new
  // cell.
  EXPECT_EQ(f.page.m_SelCell.subitem, 1 + kFirstDataSubItem);
  EXPECT_EQ(f.page.m_CellText, CString(u"price"));
}

// In edit mode the cursor can reach spare rows and columns beyond the data. The expected limits
// are written as the loaded counts plus 10. Moving back stops at row 0 and at kFirstDataSubItem.
TEST(CsvPageCursor, InEditModeTheCursorStopsAtTheLastSpareRowAndColumn) {
  PageFixture f;
  f.Load(kSmall, 0, true);
  f.Cell(0, 0);
  for (int i = 0; i < 30; ++i) f.page.MoveCursor(f.g, DIR_DOWN);
  for (int i = 0; i < 30; ++i) f.page.MoveCursor(f.g, DIR_RIGHT);
  EXPECT_EQ(f.page.m_SelCell.row, 4 + 10 - 1);
  EXPECT_EQ(f.page.m_SelCell.subitem, 3 + 10 + 1);
  for (int i = 0; i < 30; ++i) f.page.MoveCursor(f.g, DIR_UP);
  for (int i = 0; i < 30; ++i) f.page.MoveCursor(f.g, DIR_LEFT);
  EXPECT_EQ(f.page.m_SelCell.row, 0);
  EXPECT_EQ(f.page.m_SelCell.subitem, kFirstDataSubItem);
}

// Typing on the title row renames the field, marks it in m_HeaderEdited and writes the new text
// into the cell.
TEST(CsvPageTyping, TitleRowTextBecomesTheFieldName) {
  PageFixture f;
  f.Load(kSmall);
  f.Cell(0, 1);
  EXPECT_TRUE(f.page.TypeIntoCell(f.g, u"単価"));
  EXPECT_EQ(f.page.m_HeaderNames[1], CString(u"単価"));
  EXPECT_EQ(f.page.m_HeaderEdited[1], 1);
  EXPECT_EQ(f.edit->GetAt(0, 1), CString(u"単価"));
}

// Column 4 lies beyond the three columns in use, so typing into a data cell there is refused with
// one message until its title cell has a name. Naming the title cell raises m_ColCount to 5 (index
// + 1), and typing at row 6 then raises m_RowCount to 7.
TEST(CsvPageTyping, BeyondTheColumnsInUseAFieldNameComesFirst) {
  PageFixture f;
  f.Load(kSmall, 0, true);
  f.Cell(2, 4);
  EXPECT_FALSE(f.page.TypeIntoCell(f.g, u"x"));
  ASSERT_EQ(f.Messages().size(), 1u);
  EXPECT_EQ(f.Messages()[0],
            CString(u"管理列外の入力は正しく処理できません(3列以内）\n先にフィールド欄に入力してください。"));
  EXPECT_TRUE(f.edit->GetAt(2, 4).IsEmpty());
  f.Cell(0, 4);
  EXPECT_TRUE(f.page.TypeIntoCell(f.g, u"memo"));
  EXPECT_EQ(f.page.m_ColCount, 5);
  f.Cell(6, 4);
  EXPECT_TRUE(f.page.TypeIntoCell(f.g, u"x"));
  EXPECT_EQ(f.page.m_RowCount, 7);
}

// Two copied cells are pasted once, at the top-left of the target range (row 3, columns 2..3). A
// single copied cell instead fills every cell of the range, rows 3..5 by columns 2..4.
TEST(CsvPageClipboard, TwoCellsLandAtTheRangeCornerOneCellFillsIt) {
  const std::vector<const char16_t*> grid = {u"h0,h1,h2,h3,h4", u"a,b,,,", u",,,,", u",,,,", u",,,,", u",,,,"};
  {
    PageFixture f;
    f.Load(grid, 0, true);
    f.Cell(1, 0);
    f.Cell(1, 1, true);
    f.page.OnEditCopy(f.g);
    f.Cell(3, 2);
    f.Cell(5, 4, true);
    f.page.OnEditPaste(f.g);
    EXPECT_EQ(f.Rows()[3], u",,a,b,");
    EXPECT_EQ(f.Rows()[4], u",,,,");
    EXPECT_EQ(f.Rows()[5], u",,,,");
  }
  {
    PageFixture f;
    f.Load(grid, 0, true);
    f.Cell(1, 0);
    f.page.OnEditCopy(f.g);
    f.Cell(3, 2);
    f.Cell(5, 4, true);
    f.page.OnEditPaste(f.g);
    for (int r = 3; r <= 5; ++r) EXPECT_EQ(f.Rows()[r], u",,a,a,a") << r;
  }
}

// Selecting a column sets m_PasteSubItem, and the copied source stays selected. Pasting a copy of
// price into empty column 3 names it price_2, maps it to the 1-based source column 2, and clears
// both the clipboard and the selection.
TEST(CsvPageClipboard, PastedColumnCopyIsNamedWithSuffix) {
  PageFixture f;
  f.Load(kSmall);
  f.Column(1);
  f.page.OnEditCopy(f.g);
  f.Column(3);
  EXPECT_EQ(f.page.m_PasteSubItem, 3 + kFirstDataSubItem);
  EXPECT_TRUE(f.page.IsColumnSelected(1 + kFirstDataSubItem));   // the source stays shown
  f.page.OnEditPaste(f.g);
  EXPECT_EQ(f.Rows(), (Rows{u"name,price,qty,price_2", u"a,1,10,1", u"b,2,20,2", u"c,3,30,3"}));
  EXPECT_EQ(f.page.m_HeaderNames[3], CString(u"price_2"));
  EXPECT_EQ(f.page.m_HeaderEdited[3], 1);
  EXPECT_EQ(f.page.m_ColumnMap[3], 2);
  EXPECT_EQ(f.page.m_ClipState, CLIP_EMPTY);
  EXPECT_EQ(f.page.m_SelKind, SEL_NONE);
}

// Cutting column 0 and inserting it at column 2 puts name after price. The name, its header-edited
// flag and CODE39 move with it. The 1-based group column 1 follows to 2, and m_ColumnMap keeps the
// 1-based source columns 2 and 1.
TEST(CsvPageClipboard, CutAndInsertMovesAColumnWithItsNameAndSettings) {
  PageFixture f;
  f.Load(kSmall);
  f.state.m_ColumnCodes[0] = CODE_CODE39;
  f.page.m_GroupCol = 1;
  f.Column(0);
  f.page.OnEditCut(f.g);
  f.Column(2);
  f.page.OnEditInsert(f.g);
  EXPECT_EQ(f.Rows(), (Rows{u"price,name,qty", u"1,a,10", u"2,b,20", u"3,c,30"}));
  EXPECT_EQ(f.page.m_HeaderNames[1], CString(u"name"));
  EXPECT_EQ(f.page.m_HeaderEdited[1], 0);
  EXPECT_EQ(f.state.m_ColumnCodes[1], CODE_CODE39);
  EXPECT_EQ(f.state.m_ColumnCodes[0], 0);
  EXPECT_EQ(f.page.m_GroupCol, 2);
  EXPECT_EQ(f.page.m_ColumnMap[0], 2);
  EXPECT_EQ(f.page.m_ColumnMap[1], 1);
  EXPECT_EQ(f.page.m_ColCount, 3);
}

// The group column is 1-based column 1, copied here from index 0. After the paste onto index 2,
// the group follows the pasted copy to column 3.
TEST(CsvPageClipboard, PastingACopyOfTheGroupColumnMovesTheGroupToTheRightmost) {
  PageFixture f;
  f.Load(kSmall);
  f.page.m_GroupCol = 1;
  f.Column(0);
  f.page.OnEditCopy(f.g);
  f.Column(2);
  f.page.OnEditPaste(f.g);
  EXPECT_EQ(f.page.m_GroupCol, 3);
}

// Ten rows r0..r9 with two columns, so the title row can be moved around in the tests below.
std::vector<const char16_t*> TenRows() {
  return {u"r0,x", u"r1,x", u"r2,x", u"r3,x", u"r4,x", u"r5,x", u"r6,x", u"r7,x", u"r8,x", u"r9,x"};
}

// A row cut does nothing until it is inserted. Clearing the selection drops the cut and leaves the
// title row and the grid as they were.
TEST(CsvPageClipboard, CutRowsAboveTheTitleAndEscKeepsTheTitleRow) {
  PageFixture f;
  f.Load(TenRows(), 5, true);
  f.Row(2);
  f.Row(3, true);
  f.page.OnEditCut(f.g);
  f.page.ClearSelection();
  EXPECT_EQ(f.titleRow, 5);
  EXPECT_EQ(f.Rows()[2], u"r2,x");
}

// Rows 2..3 are inserted before row 8, so r4..r7 shift up by two. Title row 5 becomes 3, and the
// label shows the 1-based 4.
TEST(CsvPageClipboard, MovingRowsAboveTheTitleBelowItShiftsTheTitleRow) {
  PageFixture f;
  f.Load(TenRows(), 5, true);
  f.Row(2);
  f.Row(3, true);
  f.page.OnEditCut(f.g);
  f.Row(8);
  f.page.OnEditInsert(f.g);
  EXPECT_EQ(f.titleRow, 3);
  EXPECT_EQ(f.page.m_PageTitleRow, 3);
  EXPECT_EQ(f.page.m_TitleRowText, CString(u"タイトル行=4"));
  EXPECT_EQ(f.Rows(), (Rows{u"r0,x", u"r1,x", u"r4,x", u"r5,x", u"r6,x", u"r7,x", u"r2,x", u"r3,x", u"r8,x",
                            u"r9,x"}));
}

// Deleting rows 1..2 above title row 4 moves the title to 2, shrinks m_RowCount from 10 to 8 and
// leaves row 8 empty.
TEST(CsvPageClipboard, DeletingRowsAboveTheTitleMovesItUp) {
  PageFixture f;
  f.Load(TenRows(), 4, true);
  f.Row(1);
  f.Row(2, true);
  f.page.OnEditDelete(f.g);
  EXPECT_EQ(f.titleRow, 2);
  EXPECT_EQ(f.page.m_TitleRowText, CString(u"タイトル行=3"));
  EXPECT_EQ(f.page.m_RowCount, 8);
  EXPECT_EQ(f.Rows()[2], u"r4,x");
  EXPECT_TRUE(f.edit->GetAt(8, 0).IsEmpty());
}

TEST(CsvPageClipboard, CopiedRowsArePastedAroundTheTitleRowButNeverOverIt) {
  PageFixture f;
  f.Load(TenRows(), 2, true);
  f.Row(3);
  f.Row(4, true);
  f.page.OnEditCopy(f.g);
  f.Row(1);   // rows 1 and 2 would be written: row 2 is the title row
  f.page.OnEditPaste(f.g);
  ASSERT_EQ(f.Messages(), std::vector<CString>{CString(u"タイトル行を含む行への貼り付けはできません。")});
  EXPECT_EQ(f.Rows()[2], u"r2,x");
  EXPECT_EQ(f.page.m_ClipState, CLIP_COPIED);   // the copy waits for another target
  // Pasting at row 6 overwrites rows 6 and 7 with r3 and r4. The title row stays at 2.
  f.Row(6);
  f.page.OnEditPaste(f.g);
  EXPECT_EQ(f.Rows(), (Rows{u"r0,x", u"r1,x", u"r2,x", u"r3,x", u"r4,x", u"r5,x", u"r3,x", u"r4,x", u"r8,x",
                            u"r9,x"}));
  EXPECT_EQ(f.titleRow, 2);
}

// Three copied cells are pasted at row 2998. Only rows 2998 and 2999 are written, the third cell
// is dropped, and m_RowCount stops at EDIT_GRID_ROWS.
TEST(CsvPageClipboard, PasteNeverWritesBelowTheLastRow) {
  PageFixture f;
  f.Load({u"h,i", u"a,1", u"b,2", u"c,3"}, 0, true);
  f.Cell(1, 0);
  f.Cell(3, 0, true);
  f.page.OnEditCopy(f.g);
  f.page.m_RowCount = 2990;
  f.Cell(2998, 0);
  f.page.OnEditPaste(f.g);
  EXPECT_EQ(f.edit->GetAt(2998, 0), CString(u"a"));
  EXPECT_EQ(f.edit->GetAt(2999, 0), CString(u"b"));
  EXPECT_EQ(f.page.m_RowCount, EDIT_GRID_ROWS);
}

// Two columns are copied onto column 255, and only the first one fits. It gets the name price_2,
// map 2 and code 0. The SUM on the second copied column does not arrive, and m_ColCount stops at
// GRID_COLS.
TEST(CsvPageClipboard, ColumnPasteNeverWritesPastTheLastColumn) {
  PageFixture f;
  f.Load(kSmall);
  f.state.m_ColumnCodes[2] = CODE_SUM;
  f.Column(1);
  f.Column(2, true);
  f.page.OnEditCopy(f.g);
  f.page.m_ColCount = 255;
  f.Column(255);
  f.page.OnEditPaste(f.g);
  EXPECT_EQ(f.edit->GetAt(1, 255), CString(u"1"));
  EXPECT_EQ(f.page.m_HeaderNames[255], CString(u"price_2"));
  EXPECT_EQ(f.page.m_ColumnMap[255], 2);
  EXPECT_EQ(f.state.m_ColumnCodes[255], 0);
  EXPECT_EQ(f.page.m_ColCount, GRID_COLS);
}

// Each refusal: the message, and the grid and counts as they were.
struct Refusal {
  const char* name;
  void (*act)(PageFixture&);
  const char16_t* message;
};

// Each act selects, copies or cuts, and then tries an edit that must be refused with exactly the
// listed message.
const Refusal kRefusals[] = {
    {"cut rows holding the title row",
     [](PageFixture& f) { f.Row(0); f.Row(1, true); f.page.OnEditCut(f.g); },
     u"タイトル行を含む行の切り取りはできません。"},
    {"delete rows holding the title row",
     [](PageFixture& f) { f.Row(1); f.Row(0, false, true); f.page.OnEditDelete(f.g); },
     u"タイトル行を含む行の削除はできません。"},
    {"paste copied rows at once: the target is row 0, the title row",
     [](PageFixture& f) { f.Row(2); f.page.OnEditCopy(f.g); f.page.OnEditPaste(f.g); },
     u"タイトル行を含む行への貼り付けはできません。"},
    {"paste columns onto their source",
     [](PageFixture& f) { f.Column(0); f.Column(1, true); f.page.OnEditCopy(f.g); f.Column(1); f.page.OnEditPaste(f.g); },
     u"貼り付け元の列の間には、貼り付けできません"},
    {"insert columns into their source",
     [](PageFixture& f) { f.Column(0); f.Column(1, true); f.page.OnEditCopy(f.g); f.Column(1); f.page.OnEditInsert(f.g); },
     u"挿入元の列の間には、挿入できません"},
    {"move a cut onto itself",
     [](PageFixture& f) { f.Column(1); f.page.OnEditCut(f.g); f.Column(1); f.page.OnEditInsert(f.g); },
     u"選択した範囲外に移動先を設定してください"},
    {"move a cut between its columns",
     [](PageFixture& f) { f.Column(0); f.Column(2, false, true); f.page.OnEditCut(f.g); f.Column(1); f.page.OnEditInsert(f.g); },
     u"重なった列には挿入できません"},
    {"insert rows beyond 3000",
     [](PageFixture& f) { f.page.m_RowCount = 2991; f.Row(2); f.page.OnEditCopy(f.g); f.Row(3); f.page.OnEditInsert(f.g); },
     u"最大行数を超えます。追加できません"},
    {"insert columns beyond 256",
     [](PageFixture& f) { f.page.m_ColCount = 256; f.Column(1); f.page.OnEditCopy(f.g); f.Column(3); f.page.OnEditInsert(f.g); },
     u"最大列数を超えます。追加できません"},
};

// The counts are reset before Rows() is read, so the comparison covers the same area as the
// snapshot taken before the act.
TEST(CsvPageClipboard, RefusalsChangeNothing) {
  for (const Refusal& c : kRefusals) {
    SCOPED_TRACE(c.name);
    PageFixture f;
    f.Load(kSmall, 0, true);
    const Rows before = f.Rows();
    const int rows = f.page.m_RowCount, title = f.titleRow;
    c.act(f);
    ASSERT_EQ(f.Messages().size(), 1u);
    EXPECT_EQ(f.Messages()[0], CString(c.message));
    f.page.m_RowCount = rows;
    f.page.m_ColCount = 3;
    EXPECT_EQ(f.Rows(), before);
    EXPECT_EQ(f.titleRow, title);
  }
}

// Column with the third argument set is a modified click. Such a click while a copy is pending
// empties the clipboard, so paste and deselect turn off.
TEST(CsvPageClipboard, ShiftOrCtrlClickDropsAPendingCopy) {
  PageFixture f;
  f.Load(kSmall);
  f.Column(0);
  f.page.OnEditCopy(f.g);
  EXPECT_TRUE(f.page.GetEditMenuState(f.g).insert);
  f.Column(2, false, true);
  EXPECT_EQ(f.page.m_ClipState, CLIP_EMPTY);
  EXPECT_FALSE(f.page.GetEditMenuState(f.g).paste);
  EXPECT_FALSE(f.page.GetEditMenuState(f.g).deselect);
}

// ClearSettings undoes the row delete. The title row returns to 4 with the label 5, header names
// are read again from r4, and all 10 rows come back.
TEST(CsvPageClipboard, ClearingBringsBackTheTitleRowAsLoaded) {
  PageFixture f;
  f.Load(TenRows(), 4, true);
  f.Row(1);
  f.Row(2, true);
  f.page.OnEditDelete(f.g);
  ASSERT_EQ(f.titleRow, 2);
  f.page.ClearSettings(f.g);
  EXPECT_EQ(f.titleRow, 4);
  EXPECT_EQ(f.page.m_PageTitleRow, 4);
  EXPECT_EQ(f.page.m_TitleRowText, CString(u"タイトル行=5"));
  EXPECT_EQ(f.page.m_HeaderNames[0], CString(u"r4"));
  EXPECT_EQ(f.Rows()[4], u"r4,x");
  EXPECT_EQ(f.page.m_RowCount, 10);
}

// Deleting price records its 1-based source column 2 in m_OmittedColumns. The map and header names
// shift left, and the slot that was last is emptied.
TEST(CsvPageClipboard, DeletingColumnsRecordsThemAsOmitted) {
  PageFixture f;
  f.Load(kSmall);
  f.Column(1);
  f.page.OnEditDelete(f.g);
  EXPECT_EQ(f.Rows(), (Rows{u"name,qty", u"a,10", u"b,20", u"c,30"}));
  ASSERT_EQ(f.page.m_OmittedColumns.size(), 1u);
  EXPECT_EQ(f.page.m_OmittedColumns[0].m_SourceColumn, 2);
  EXPECT_EQ(f.page.m_ColumnMap[1], 3);
  EXPECT_EQ(f.page.m_HeaderNames[1], CString(u"qty"));
  EXPECT_TRUE(f.page.m_HeaderNames[2].IsEmpty());
}

// Sort keys after a column edit: each key {1-based column, type, descending} in priority order.
struct KeyMove {
  const char* name;
  void (*act)(PageFixture&);
  int keys[3][3];
};

// Key 1 on qty (number, descending), key 2 on date (date, ascending).
const KeyMove kKeyMoves[] = {
    {"delete a column left of both keys",
     [](PageFixture& f) { f.Column(0); f.page.OnEditDelete(f.g); },
     {{3, 1, 1}, {1, 2, 0}, {0, 0, 0}}},
    {"delete the first key's column: the second moves up",
     [](PageFixture& f) { f.Column(3); f.page.OnEditDelete(f.g); },
     {{2, 2, 0}, {0, 0, 0}, {0, 0, 0}}},
    {"move the first key's column to the front",
     [](PageFixture& f) { f.Column(3); f.page.OnEditCut(f.g); f.Column(0); f.page.OnEditInsert(f.g); },
     {{1, 1, 1}, {3, 2, 0}, {0, 0, 0}}},
    {"insert a copy of a key column",
     [](PageFixture& f) { f.Column(1); f.page.OnEditCopy(f.g); f.Column(0); f.page.OnEditInsert(f.g); },
     {{5, 1, 1}, {3, 2, 0}, {0, 0, 0}}},
    {"paste a copy of a key column",
     [](PageFixture& f) { f.Column(1); f.page.OnEditCopy(f.g); f.Column(0); f.page.OnEditPaste(f.g); },
     {{4, 1, 1}, {2, 2, 0}, {0, 0, 0}}},
    {"paste over a key column",
     [](PageFixture& f) { f.Column(0); f.page.OnEditCopy(f.g); f.Column(1); f.page.OnEditPaste(f.g); },
     {{4, 1, 1}, {0, 0, 0}, {0, 0, 0}}},
    {"the column selection moves the second key's column to the front",
     [](PageFixture& f) {
       std::vector<COLDATA> used = f.page.UsedColumns(f.g);
       std::swap(used[0], used[1]);
       f.page.ApplyColumnSelection(f.g, used, {});
     },
     {{4, 1, 1}, {1, 2, 0}, {0, 0, 0}}},
    {"the column selection leaves out the first key's column",
     [](PageFixture& f) {
       std::vector<COLDATA> used = f.page.UsedColumns(f.g);
       used.pop_back();
       f.page.ApplyColumnSelection(f.g, used, {});
     },
     {{2, 2, 0}, {0, 0, 0}, {0, 0, 0}}},
};

TEST(CsvPageClipboard, SortKeysKeepTheirColumnsTypesAndOrder) {
  for (const KeyMove& c : kKeyMoves) {
    SCOPED_TRACE(c.name);
    PageFixture f;
    f.Load({u"name,date,price,qty", u"a,2024/01/02,1,10", u"b,2024/01/01,2,20"});
    // Sort keys hold 1-based columns: 4 is qty and 2 is date.
    f.page.m_SortCols[0] = 4, f.page.m_SortTypes[0] = 1, f.page.m_SortDesc[0] = 1;
    f.page.m_SortCols[1] = 2, f.page.m_SortTypes[1] = 2, f.page.m_SortDesc[1] = 0;
    c.act(f);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(f.page.m_SortCols[k], c.keys[k][0]) << "key " << k + 1;
      EXPECT_EQ(f.page.m_SortTypes[k], c.keys[k][1]) << "key " << k + 1;
      EXPECT_EQ(f.page.m_SortDesc[k], c.keys[k][2]) << "key " << k + 1;
    }
  }
}

// The keys listed beside the grid are those the selection left.
TEST(CsvPageColumns, TheSortTextFollowsTheColumnSelection) {
  // ShowSortKeys lists the key columns' names one per line. Once the selection leaves out qty,
  // m_SortText is rebuilt from the key that remains.
  PageFixture f;
  f.Load({u"name,date,price,qty", u"a,2024/01/02,1,10", u"b,2024/01/01,2,20"});
  f.page.m_SortCols[0] = 4, f.page.m_SortCols[1] = 2;
  f.page.ShowSortKeys();
  ASSERT_EQ(f.page.m_SortText, CString(u"qty\ndate\n"));
  std::vector<COLDATA> used = f.page.UsedColumns(f.g);
  used.pop_back();
  f.page.ApplyColumnSelection(f.g, used, {});
  EXPECT_EQ(f.page.m_SortText, CString(u"date\n"));
}

// With no selection nothing is enabled. A column selection enables cut, copy and delete. A pending
// cut turns copy and paste off and insert and deselect on. A column without a field name enables
// none of cut, copy or delete.
TEST(CsvPageClipboard, MenuItemsFollowTheState) {
  PageFixture f;
  f.Load(kSmall);
  auto s = f.page.GetEditMenuState(f.g);
  EXPECT_FALSE(s.cut || s.copy || s.paste || s.del || s.insert || s.deselect);
  f.Column(1);
  s = f.page.GetEditMenuState(f.g);
  EXPECT_TRUE(s.cut && s.copy && s.del);
  EXPECT_FALSE(s.paste || s.insert || s.deselect);
  f.page.OnEditCut(f.g);
  s = f.page.GetEditMenuState(f.g);
  EXPECT_FALSE(s.copy || s.paste);
  EXPECT_TRUE(s.insert && s.deselect);
  f.page.ClearSelection();
  f.Column(5);   // no field name there
  s = f.page.GetEditMenuState(f.g);
  EXPECT_FALSE(s.cut || s.copy || s.del);
}

}  // namespace
