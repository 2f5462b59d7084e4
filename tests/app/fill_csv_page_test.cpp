// CTabroClientDlg::FillCsvPage on the application's grids: the record's column
// order and codes on a freshly loaded file, and clipboard input.
#include <gtest/gtest.h>

#include "app/csv_page_grids.h"
#include "app/tabro_client_app.h"
#include "app/tabro_client_dlg.h"
#include "jobsheet/command/command_parser.h"
#include "jobsheet/sheet/csv_prop_page.h"
#include "platform/ui_hooks.h"

namespace {

// Each test starts from a three-row, four-column grid whose first row is the title row, loaded as
// a dropped file with no join.
class FillCsvPage : public ::testing::Test {
 protected:
  void SetUp() override {
    const char16_t* cells[3][4] = {{u"品名", u"数量", u"金額", u"備考"},
                                   {u"りんご", u"3", u"300", u""},
                                   {u"みかん", u"5", u"250", u"特売"}};
    theApp.m_DataGrid.Clear();
    theApp.m_EditGrid.Clear();
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 4; ++c) theApp.m_DataGrid.SetAt(r, c, cells[r][c]);
    // The data and edit grids start the same size, and there is no send region yet.
    theApp.m_DataRows = theApp.m_EditRows = 3;
    theApp.m_DataCols = theApp.m_EditCols = 4;
    theApp.m_SendRows = theApp.m_SendCols = 0;
    theApp.m_TitleRow = 0;
    theApp.m_EditModeEntered = 0;
    theApp.m_InputKind = INPUT_DROPPED;
    theApp.m_JoinDef.AddCsvCnt = 0;
  }
  void TearDown() override {
    theApp.m_DataGrid.Clear();
    theApp.m_EditGrid.Clear();
    theApp.m_DataRows = theApp.m_EditRows = theApp.m_DataCols = theApp.m_EditCols = 0;
    theApp.m_SendRows = theApp.m_SendCols = 0;
    theApp.m_InputKind = INPUT_NONE;
  }
  CTabroClientDlg dlg;
  SHEETSTATE state;
  CCsvPropPage page{state};
};

TEST_F(FillCsvPage, TheRecordsOrderCodesAndGroupLandOnTheirColumns) {
  // Select=3,1 keeps source columns 3 and 1 in that order. Sum and Grp name their columns by the
  // title-row header.
  ParseCommandText(dlg.m_JobSetting, u"Select=3,1;Sum=金額;Grp=品名");
  ASSERT_EQ(dlg.FillCsvPage(u"/data/売上.csv", &page, RUN_NEW_INPUT), 1);
  EXPECT_EQ(page.m_ColCount, 2);
  // ColumnMap holds 1-based source columns by page position: page column 0 shows source column 3
  // (金額).
  EXPECT_EQ(page.m_ColumnMap[0], 3);
  EXPECT_EQ(page.m_ColumnMap[1], 1);
  EXPECT_EQ(page.GetColumnName(0), CString(u"金額"));
  // The first page column, 金額, carries code 1.
  EXPECT_EQ(state.m_ColumnCodes[0], 1);
  // 品名 is source column 1 but shown second, so the group column is page position 2.
  EXPECT_EQ(page.m_GroupCol, 2);
  // The source columns left out of Select, 2 and 4, are kept in source order.
  ASSERT_EQ(page.m_OmittedColumns.size(), 2u);
  EXPECT_EQ(page.m_OmittedColumns[0].m_SourceColumn, 2);
  EXPECT_EQ(page.m_OmittedColumns[1].m_SourceColumn, 4);
  EXPECT_TRUE(page.m_OmittedColumns[1].m_Name.IsEmpty());
  // Read back unchanged, the page gives the record it came from.
  const JOBSETTING before = dlg.m_JobSetting;
  // Reading the page back rebuilds the record and sets the send column count to the page's two
  // columns.
  dlg.ReadCsvPage(&page);
  EXPECT_EQ(dlg.m_JobSetting.m_Select, before.m_Select);
  EXPECT_EQ(dlg.m_JobSetting.m_Sum[0], CString(u"金額"));
  EXPECT_EQ(dlg.m_JobSetting.m_Grp, CString(u"品名"));
  EXPECT_EQ(theApp.m_SendCols, 2);
}

TEST_F(FillCsvPage, ClipboardInputTakenOverEmptiesTheClipboardAndARefusedOneStopsTheSheet) {
  theApp.m_InputKind = INPUT_CLIPBOARD;
  theApp.m_DataGrid.Clear();
  theApp.m_DataRows = theApp.m_DataCols = theApp.m_EditRows = theApp.m_EditCols = 0;
  RecordingUiHooks hooks;
  hooks.SetClipboard(u"品名\t数量\r\nりんご\t3\r\n");
  // A clipboard table the page takes returns 1, and the clipboard is emptied afterwards.
  EXPECT_EQ(dlg.FillCsvPage(u"クリップボード", &page, RUN_NEW_INPUT), 1);
  EXPECT_TRUE(hooks.GetClipboardText().IsEmpty());
  // A field too long to take whole refuses the paste (a table over the row or
  // column limit is pasted up to them).
  hooks.SetClipboard(CString(u"品名\t") + CString(u'x', 10001));
  SHEETSTATE otherState;
  CCsvPropPage other{otherState};
  // A refused paste returns 0 and leaves the clipboard text in place, so nothing is lost.
  EXPECT_EQ(dlg.FillCsvPage(u"クリップボード", &other, RUN_NEW_INPUT), 0);
  EXPECT_FALSE(hooks.GetClipboardText().IsEmpty());
}

TEST_F(FillCsvPage, ClearingInALaterOpeningBringsBackTheTitleRowAsLoaded) {
  theApp.m_DataGrid.Clear();
  // The first line is a heading above the real titles, so the title row is 1.
  const char16_t* cells[4][2] = {{u"売上一覧", u""}, {u"品名", u"数量"}, {u"りんご", u"3"}, {u"みかん", u"5"}};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 2; ++c) theApp.m_DataGrid.SetAt(r, c, cells[r][c]);
  theApp.m_DataRows = theApp.m_EditRows = 4;
  theApp.m_DataCols = theApp.m_EditCols = 2;
  theApp.m_TitleRow = 1;
  ASSERT_EQ(dlg.FillCsvPage(u"/data/売上.csv", &page, 1), 1);
  // Edit mode: the heading line above the title row is deleted.
  theApp.m_EditModeEntered = 1;
  state.m_EditMode = true;
  CsvGrids g = AppCsvGrids();
  // Row 0 is selected and deleted in edit mode, which moves the title row up to 0.
  page.ClickRow(0, false, false);
  page.OnEditDelete(g);
  ASSERT_EQ(theApp.m_TitleRow, 0);
  dlg.ReadCsvPage(&page);
  // The sheet opens again on the same input, then "設定クリア".
  ASSERT_EQ(dlg.FillCsvPage(u"/data/売上.csv", &page, 1), 1);
  CsvGrids again = AppCsvGrids();
  page.ClearSettings(again);
  // Both the application's and the page's title row return to 1. The header names and the edit
  // grid hold the loaded titles again, and edit mode is left.
  EXPECT_EQ(theApp.m_TitleRow, 1);
  EXPECT_EQ(page.m_PageTitleRow, 1);
  EXPECT_EQ(page.m_HeaderNames[0], CString(u"品名"));
  EXPECT_EQ(theApp.m_EditGrid.GetAt(1, 0), CString(u"品名"));
  EXPECT_EQ(theApp.m_EditModeEntered, 0);
}

}  // namespace
