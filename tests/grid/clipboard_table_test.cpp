/*
 * Tests InsertTableText, which splits tab-separated text into rows and inserts them into both the
 * edit grid and the data grid of a CGridSet at paste.anchorRow, updating the page counts held in
 * TABLEPASTE. It returns 0 when rows were pasted, 2 when the text is empty or has a single column,
 * and 3 when a field is over 10000 characters or no row fits. Pages are limited to 3000 rows and
 * 256 columns; whatever fits inside those limits is pasted, with one limit message.
 */
#include <gtest/gtest.h>

#include <string>

#include "grid/clipboard_table.h"
#include "grid/grid_set_fixture.h"
#include "platform/ui_hooks.h"

namespace {

// This box is shown whenever the rows or columns are cut to the limits, even though the fitting
// part is still pasted.
const CString kLimitMessage =
    u"列数または行数が規定値を超えています。\n列数：256列\n行数：3000行\n"
    u"貼り付けられるデータは上記の範囲までとなります。";

using gridtest::Lines;
using gridtest::TabFields;

class TableTextTest : public ::testing::Test {
 protected:
  void SetUp() override { gridtest::ResetSet(); }
  RecordingUiHooks hooks_;
};

TEST_F(TableTextTest, ResultsAndLimits) {
  struct Case {
    const char* name;
    CString text;
    // pageRows and pageCols stand for a page that already has that many rows and columns.
    int pageRows, pageCols;  // the counts before the insertion
    int result;
    int rowsAfter, colsAfter;
    CString message;  // empty: none
    CString lastCell;  // on success, the last inserted row's second cell (inserted at row 0)
  };
  // With 2999 rows on the page only one of the two lines fits, so the result is 3000 rows plus the
  // message. A page with 3000 rows returns 3 and changes nothing. Single-column text returns 2
  // whatever its length. On a page already 256 columns wide, a two-field line keeps the width at
  // 256 and raises no message.
  const Case cases[] = {
      {"three lines with CR LF", u"a\tb\tc\r\nd\te\tf\r\ng\th\ti\r\n", 0, 0, 0, 3, 3, u"", u"h"},
      {"last line without CR LF", u"a\tb\tc\r\nd\te\tf\r\ng\th\ti", 0, 0, 0, 3, 3, u"", u"h"},
      {"three lines with LF (copied on Linux)", u"a\tb\tc\nd\te\tf\ng\th\ti\n", 0, 0, 0, 3, 3, u"", u"h"},
      {"LF and CR LF mixed", u"a\tb\r\nc\td\ne\tf", 0, 0, 0, 3, 2, u"", u"f"},
      {"a quoted cell's line break stays in the cell", u"品名\t備考\r\nりんご\t\"改行\nあり\"\r\n", 0, 0, 0, 2,
       2, u"", u"改行\nあり"},
      {"a quoted cell's line break with LF line ends", u"品名\t備考\nりんご\t\"改行\nあり\"\n", 0, 0, 0, 2, 2, u"",
       u"改行\nあり"},
      {"a quoted cell's break before more cells", u"a\t\"x\ny\"\tz\r\nb\tc\td\r\n", 0, 0, 0, 2, 3, u"", u"c"},
      {"a quote inside a cell opens nothing", u"a\tb\"c\r\nd\te\r\n", 0, 0, 0, 2, 2, u"", u"e"},
      {"one column only", u"a\r\nb\r\nc\r\n", 0, 0, 2, 0, 0, u"", u""},
      {"one column over the row limit", Lines(3001, u"1\r\n"), 0, 0, 2, 0, 0, u"", u""},
      {"empty text", u"", 0, 0, 2, 0, 0, u"", u""},
      {"3000 lines fit", Lines(3000, u"1\t2\r\n"), 0, 0, 0, 3000, 2, u"", u"2"},
      {"3001 lines: the first 3000 are pasted", Lines(3001, u"1\t2\r\n"), 0, 0, 0, 3000, 2, kLimitMessage, u"2"},
      {"3500 lines: the first 3000 are pasted", Lines(3500, u"1\t2\r\n"), 0, 0, 0, 3000, 2, kLimitMessage, u"2"},
      {"2999 rows and two more: one is pasted", u"1\t2\r\n3\t4\r\n", 2999, 2, 0, 3000, 2, kLimitMessage, u"2"},
      {"3000 rows: nothing fits", u"1\t2\r\n", 3000, 2, 3, 3000, 2, kLimitMessage, u""},
      {"grid already 256 wide", u"1\t2\r\n", 3, 256, 0, 4, 256, u"", u"2"},
      {"257 fields: the first 256 are pasted", TabFields(257), 0, 0, 0, 1, 256, kLimitMessage, u"v"},
      {"256 fields fit", TabFields(256), 0, 0, 0, 1, 256, u"", u"v"},
      {"field of 10001 characters", CString(u"a\t") + CString(u'x', 10001), 0, 0, 3, 0, 0,
       u"クリップボードのデータの1行目\nCSVデータの項目は10000文字以内にしてください。", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CGridSet& set = gridtest::ResetSet();
    hooks_.Clear();
    TABLEPASTE paste;
    paste.rowCount = c.pageRows;
    paste.colCount = c.pageCols;
    EXPECT_EQ(InsertTableText(set, c.text, paste), c.result);
    EXPECT_EQ(paste.rowCount, c.rowsAfter);
    EXPECT_EQ(paste.colCount, c.colsAfter);
    if (c.message.IsEmpty()) {
      EXPECT_TRUE(hooks_.Boxes().empty());
    } else {
      ASSERT_EQ(hooks_.Boxes().size(), 1u);
      EXPECT_EQ(hooks_.Boxes()[0].text, c.message);
      EXPECT_EQ(hooks_.Boxes()[0].caption, u"タブロコネクト");
    }
    // On every non-zero result neither grid may have allocated rows.
    if (c.result != 0) {
      // All or nothing: the grids were not touched.
      EXPECT_EQ(set.m_EditGrid.AllocatedRows(), 0);
      EXPECT_EQ(set.m_DataGrid.AllocatedRows(), 0);
    } else {
      EXPECT_EQ(set.m_EditRows, c.rowsAfter);
      EXPECT_EQ(set.m_EditCols, c.colsAfter);
      EXPECT_EQ(set.m_DataRows, 0);  // the data counts stay
      // The anchor row is 0, so the last inserted row is rowsAfter - pageRows - 1. For three lines
      // on an empty page that is row 2; for 2999 rows plus one pasted line it is 3000 - 2999 - 1 =
      // 0.
      const int last = c.rowsAfter - c.pageRows - 1;
      EXPECT_EQ(set.m_EditGrid.GetAt(last, 1), c.lastCell);
      EXPECT_EQ(set.m_DataGrid.GetAt(last, 1), c.lastCell);
    }
  }
}

// Two lines inserted at row 5 of an 8-row page push old rows 5 to 7 down to rows 7 to 9, together
// with their per-row counts. The header's three fields set colCount and widest to 3.
TEST_F(TableTextTest, RowsAreInsertedAtTheAnchorInBothGrids) {
  CGridSet& a = gridtest::Set();
  for (int r = 0; r < 8; ++r) {
    a.m_EditGrid[r][0] = CString::Build(u"e%d", r);
    a.m_DataGrid[r][0] = CString::Build(u"d%d", r);
    a.m_RowFilledCount[r] = 100 + r;
  }
  TABLEPASTE paste;
  paste.rowCount = 8;
  paste.colCount = 1;
  paste.anchorRow = 5;
  ASSERT_EQ(InsertTableText(a, u"品名\t金額\t備考\r\nりんご\t100\r\n", paste), 0);
  EXPECT_EQ(paste.rowCount, 10);
  EXPECT_EQ(paste.colCount, 3);
  EXPECT_EQ(paste.widest, 3);
  EXPECT_EQ(a.m_EditRows, 10);
  EXPECT_EQ(a.m_EditCols, 3);
  struct Probe {
    int row;
    const char16_t* edit0;
    const char16_t* data1;
    int filled;
  };
  // The pasted rows get filled counts equal to their field counts (3 and 2), while the shifted row
  // 7 keeps the 105 it had as row 5.
  const Probe probes[] = {
      {4, u"e4", u"", 104},      {5, u"品名", u"金額", 3}, {6, u"りんご", u"100", 2},
      {7, u"e5", u"", 105},      {9, u"e7", u"", 107},
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(p.row);
    EXPECT_EQ(a.m_EditGrid.GetAt(p.row, 0), p.edit0);
    EXPECT_EQ(a.m_DataGrid.GetAt(p.row, 1), p.data1);
    EXPECT_EQ(a.m_RowFilledCount[p.row], p.filled);
  }
  EXPECT_EQ(a.m_DataGrid.GetAt(6, 0), u"りんご");
  EXPECT_EQ(a.m_RowTextCount[5], 2);     // three text cells, counted from -1
  EXPECT_EQ(a.m_RowLastTextCol[5], 2);
  // Row 6 came from "りんご\t100", so it holds two fields.
  EXPECT_EQ(a.m_RowFieldCount[6], 2);
}

}  // namespace
