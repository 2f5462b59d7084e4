// The column-layout dialog of the macro-column step, driven by control id over a
// small data grid: the list columns and previews, picking and adding a macro
// column, cut and paste through the column menu, the chain mode and storing.
#include <gtest/gtest.h>

#include <functional>

#include "app/tabro_client_app.h"
#include "app/up_calls.h"
#include "app/app_reset.h"
#include "grid/grid_set_fixture.h"
#include "support/screenshot.h"
#include "macro/ui/data_macro_insert.h"
#include "platform/ui/modal_driver.h"
#include "platform/ui/ui_driver.h"
#include "platform/ui_hooks.h"

namespace {

// Control ids of the layout dialog. kSlots is tested for being shown and enabled. kSkip is shown
// only in some chain setups, and clicking it ends the dialog with IDOK and m_Skip set to 1.
constexpr int kSlots = 1250, kSkip = 1280, kList = 1413;

// Each test starts from a reset app whose grid has one title row and six data rows over five
// columns, so headers, previews and source numbers are the same in every test.
class DataMacroInsertTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Runs before the grid is filled, because the tests below write theApp's macro, pivot and
    // tool-order settings and each test must start from the reset state.
    apptest::ResetTheApp();
    gridtest::Fill(theApp.m_DataGrid, {{u"品名", u"区分", u"単価", u"数量", u"備考"},
                                       {u"りんご", u"A", u"120", u"3", u"x"},
                                       {u"みかん", u"B", u"80", u"2", u"y"},
                                       {u"ぶどう", u"A", u"300", u"1", u"z"},
                                       {u"もも", u"B", u"250", u"4", u"w"},
                                       {u"なし", u"A", u"90", u"5", u"v"},
                                       {u"かき", u"B", u"70", u"6", u"u"}});
    // The counts are set by hand to match the table Fill wrote: seven rows with the titles in row
    // 0, and five columns. They come before DetectColumnTypes, as the wide test also does.
    theApp.m_DataRows = 7;
    theApp.m_DataCols = 5;
    theApp.m_TitleRow = 0;
    theApp.DetectColumnTypes(0);
  }
};

// Reads the header titles from left to right. The dialog's list ends with one column whose title
// is empty, so five data columns give six titles.
std::vector<CString> Headers(CListCtrl& list) {
  std::vector<CString> h;
  CHeaderCtrl* header = list.GetHeaderCtrl();
  for (int i = 0; i < header->GetItemCount(); ++i) h.push_back(header->GetItemText(i));
  return h;
}

// Clicks the centre of one header item, with optional modifier keys; kShift extends the pick into
// a range. If the index has no rect, the ASSERT leaves only this helper.
void ClickColumn(CListCtrl& list, int column, unsigned keys = 0) {
  CHeaderCtrl* header = list.GetHeaderCtrl();
  CRect r;
  ASSERT_TRUE(header->GetItemRect(column, &r));
  ui::ClickAt(*header, r.CenterPoint(), keys);
}

// A user's click on a slot's box: the box toggles, then the slot is selected.
void ClickSlotBox(CCheckListBox& list, int slot) {
  CRect line;
  ASSERT_NE(list.GetItemRect(slot, &line), LB_ERR);
  // Clicks 10 pixels in from the left edge of the slot's line, where its box lies, so the click
  // both toggles the box and selects the slot.
  ui::ClickAt(list, CPoint(line.left + 10, line.CenterPoint().y));
}

void ChooseFromMenu(ScriptedModalDriver& modal, CListCtrl& list, unsigned command) {
  // The command is queued before the right-click because the menu runs inside the click, and the
  // driver answers it with the queued command.
  modal.QueueMenuCommand(command);
  CRect r;
  list.GetClientRect(&r);
  ui::RightClickAt(list, r.CenterPoint());
}

TEST_F(DataMacroInsertTest, OpensWithTheInputColumnsAndAnEndColumn) {
  ScriptedModalDriver modal;
  CDataMacroInsert dlg;
  modal.Queue(277, [](CDialog& d) {
    auto& m = static_cast<CDataMacroInsert&>(d);
    EXPECT_EQ(d.GetWindowText(), CString(u"並び替え・演算"));
    EXPECT_EQ(Headers(m.m_ColumnList), (std::vector<CString>{u"品名", u"区分", u"単価", u"数量", u"備考", u""}));
    // Four preview rows are shown. Item (3, 2) is 250, the unit price of もも in grid row 4, so list
    // row r shows data row r+1.
    EXPECT_EQ(m.m_ColumnList.GetItemCount(), 4);
    EXPECT_EQ(m.m_ColumnList.GetItemText(3, 2), CString(u"250"));
    // An empty layout gives three slots, none of them ticked.
    EXPECT_EQ(m.m_SlotList.GetCount(), 3);
    for (int s = 0; s < 3; ++s) EXPECT_EQ(m.m_SlotList.GetCheck(s), 0);
    EXPECT_FALSE(ui::IsShown(d, kSkip));
    EXPECT_FALSE(ui::IsShown(d, 1308));
    KeepPicture(d, "data_macro_insert_277");
    ui::Click(d, IDCANCEL);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  // Cancel stores nothing, so ClmArry stays as empty as the reset left it.
  EXPECT_TRUE(theApp.m_MacroSetting.ClmArry.empty());
}

// Regression: the box toggles on the press and the slot is selected after it;
// both used to open the macro, so it came twice.
TEST_F(DataMacroInsertTest, TheBoxOfAnUnselectedSlotOpensItsMacroOnce) {
  ScriptedModalDriver modal;
  CDataMacroInsert dlg;
  modal.Queue(277, [&](CDialog& d) {
    auto& m = static_cast<CDataMacroInsert&>(d);
    // A column is picked first, so the tick has a place to put the macro column. Without a pick
    // the tick is refused, as the next test shows.
    ClickColumn(m.m_ColumnList, 2);
    ClickSlotBox(m.m_SlotList, 1);
    EXPECT_EQ(m.m_SlotList.GetCheck(1), 1);
    EXPECT_EQ(m.m_SlotList.GetCurSel(), 1);
    ui::Click(d, IDCANCEL);
  });
  // One macro dialog; a second one would come unscripted and fail the test.
  modal.Queue(275, [&](CDialog& d) {
    // Answering the macro dialog with a formula and OK leaves slot 1 ticked, as checked above.
    ui::Type(d, 1151, u"[単価]*2");
    ui::Click(d, IDOK);
  });
  dlg.DoModal();
  // The scripted driver counts every modal that no script answered. A second macro dialog would
  // raise this count.
  EXPECT_EQ(modal.Failures(), 0);
}

TEST_F(DataMacroInsertTest, TickingASlotAddsAMacroColumnAtThePickedPlace) {
  ScriptedModalDriver modal;
  CDataMacroInsert dlg;
  modal.Queue(277, [&](CDialog& d) {
    auto& m = static_cast<CDataMacroInsert&>(d);
    // The tick is refused and a message box appears instead; that box is answered by the QueueBox
    // script below.
    ClickSlotBox(m.m_SlotList, 0);  // no position picked yet
    EXPECT_EQ(m.m_SlotList.GetCheck(0), 0);
    ClickColumn(m.m_ColumnList, 2);
    ClickSlotBox(m.m_SlotList, 0);  // the selected slot: its tick opens the macro once
    EXPECT_EQ(Headers(m.m_ColumnList)[2], CString(u"単価_2"));
    EXPECT_EQ(m.m_ColumnList.GetItemText(0, 2), CString(u"【マクロ１】"));
    EXPECT_EQ(m.m_ColumnList.GetItemText(1, 2), CString(u"[単価]*[数量]"));
    {
      // The macro's name is seen whole, not cut with "…".
      CClientDC dc(&m.m_ColumnList);
      dc.SelectObject(m.m_ColumnList.GetFont());
      EXPECT_LE(dc.GetTextExtent(CString(u"【マクロ１】")).cx + 8, m.m_ColumnList.GetColumnWidth(2));
    }
    KeepPicture(d, "data_macro_insert_277_macro");
    ui::Click(d, IDOK);
  });
  modal.QueueBox(IDOK, u"マクロ列の挿入位置が設定されていません。");
  modal.Queue(275, [](CDialog& d) {
    EXPECT_EQ(ui::TextOf(d, 1077), CString(u"単価_2"));
    ui::Type(d, 1151, u"[単価]*[数量]");
    ui::Click(d, IDOK);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  const MACROSETTING& s = theApp.m_MacroSetting;
  // Six entries: five source columns plus the macro at index 2. Source numbers start at 1 and -1
  // marks a macro. So the entries read 1, 2, -1, 3, 4, 5, and 単価 (source 3) now sits at index 3.
  ASSERT_EQ(s.ClmArry.size(), 6u);
  EXPECT_EQ(s.ClmArry[2].sourceColumn, -1);
  EXPECT_EQ(s.ClmArry[2].macroNumber, 1);
  EXPECT_EQ(s.ClmArry[2].macroText, CString(u"[単価]*[数量]"));
  EXPECT_EQ(s.ClmArry[3].sourceColumn, 3);
  EXPECT_EQ(s.colms, 6);
  // EditDatclms keeps the data column count the layout was built on (5), while colms is 6.
  EXPECT_EQ(s.EditDatclms, 5);
  // The snapshot keeps the title row and four data rows (indices 0 to 4), each with five cells,
  // matching the four list rows. Index 5 is left empty.
  EXPECT_EQ(theApp.m_MacroPreviewRows[0].size(), 5u);  // the snapshot of rows 0 to 4
  EXPECT_EQ(theApp.m_MacroPreviewRows[4][0], CString(u"もも"));
  EXPECT_TRUE(theApp.m_MacroPreviewRows[5].empty());
}

// Regression: rebuilding the list after a header click or a ticked slot put it
// back at its left end, away from where the user had scrolled it.
TEST_F(DataMacroInsertTest, TheListKeepsItsSidewaysPlaceWhenRebuilt) {
  // Twenty columns with titles C1 to C20 make the list wider than its view, so it can scroll
  // sideways.
  constexpr int kWide = 20;   // wider than the list
  for (int c = 0; c < kWide; ++c) {
    theApp.m_DataGrid[0][c] = CString::Build(u"C%d", c + 1);
    for (int r = 1; r < 7; ++r) theApp.m_DataGrid[r][c] = CString::Build(u"%d", r * 100 + c);
  }
  theApp.m_DataCols = kWide;
  theApp.DetectColumnTypes(0);
  ScriptedModalDriver modal;
  CDataMacroInsert dlg;
  modal.Queue(277, [&](CDialog& d) {
    auto& m = static_cast<CDataMacroInsert&>(d);
    auto across = [&] {
      CRect first;
      // The sideways offset is how far item 0's left edge sits left of the view. It is -1 if there
      // is no rect.
      return m.m_ColumnList.GetItemRect(0, &first, LVIR_BOUNDS) ? -first.left : -1;
    };
    m.m_ColumnList.Scroll(CSize(600, 0));
    const int scrolled = across();
    ASSERT_GT(scrolled, 0);
    struct Step {
      const char* name;
      std::function<void()> act;
    };
    const Step steps[] = {{"a header click", [&] { ClickColumn(m.m_ColumnList, 12); }},
                          {"a ticked slot", [&] { ClickSlotBox(m.m_SlotList, 0); }}};
    for (const Step& step : steps) {
      step.act();
      EXPECT_EQ(across(), scrolled) << step.name;
    }
    // The tick put a macro column before column 12, and its header "C13_2" shows that the header
    // click had picked column 12.
    EXPECT_EQ(Headers(m.m_ColumnList)[12], CString(u"C13_2"));
    ui::Click(d, IDCANCEL);
  });
  // Answers the macro dialog that the slot tick opens.
  modal.Queue(275, [](CDialog& d) {
    ui::Type(d, 1151, u"[C1]*2");
    ui::Click(d, IDOK);
  });
  dlg.DoModal();
  EXPECT_EQ(modal.Failures(), 0);
}

TEST_F(DataMacroInsertTest, RangeCutAndPasteMovesColumnsToTheFront) {
  ScriptedModalDriver modal;
  CDataMacroInsert dlg;
  modal.Queue(277, [&](CDialog& d) {
    auto& m = static_cast<CDataMacroInsert&>(d);
    ClickColumn(m.m_ColumnList, 1);
    // The shift-click extends the pick from column 1 to column 3, so 区分, 単価 and 数量 are picked
    // together.
    ClickColumn(m.m_ColumnList, 3, ui::kShift);
    // After 32962 only 品名, 備考 and the end column remain, so the three picked columns are held out
    // of the list.
    ChooseFromMenu(modal, m.m_ColumnList, 32962);
    EXPECT_EQ(Headers(m.m_ColumnList), (std::vector<CString>{u"品名", u"備考", u""}));
    ClickColumn(m.m_ColumnList, 0);
    // With 品名 picked, 32957 puts the held columns back in front of it.
    ChooseFromMenu(modal, m.m_ColumnList, 32957);
    EXPECT_EQ(Headers(m.m_ColumnList), (std::vector<CString>{u"区分", u"単価", u"数量", u"品名", u"備考", u""}));
    ClickColumn(m.m_ColumnList, 4);
    // With 備考 at index 4 picked, 32958 drops it from the layout.
    ChooseFromMenu(modal, m.m_ColumnList, 32958);
    EXPECT_EQ(Headers(m.m_ColumnList), (std::vector<CString>{u"区分", u"単価", u"数量", u"品名", u""}));
    ui::Click(d, IDOK);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  std::vector<int> sources;
  for (const MACROCOL& c : theApp.m_MacroSetting.ClmArry) sources.push_back(c.sourceColumn);
  // Stored source numbers start at 1: 区分=2, 単価=3, 数量=4, 品名=1. 備考 (5) is gone.
  EXPECT_EQ(sources, (std::vector<int>{2, 3, 4, 1}));
}

TEST_F(DataMacroInsertTest, InChainResetsALayoutThatNoLongerFits) {
  theApp.m_MacroSetting.EditDatclms = 5;
  theApp.m_MacroSetting.colms = 2;
  theApp.m_MacroSetting.ClmArry = {MACROCOL{1, 0, CString(), u"品名"}, MACROCOL{2, 0, CString(), u"種別"}};
  ScriptedModalDriver modal;
  CDataMacroInsert dlg;
  dlg.m_InChain = 1;
  // The box is answered with IDOK, and the list then shows all five columns plus the end column.
  modal.QueueBox(IDOK, u"上位のツールでデータ構造が変わっています。マクロは初期化されました。");
  modal.Queue(277, [](CDialog& d) {
    auto& m = static_cast<CDataMacroInsert&>(d);
    EXPECT_EQ(Headers(m.m_ColumnList).size(), 6u);
    EXPECT_TRUE(ui::IsShown(d, kSkip));  // the macro tool is the chain's only tool
    ui::Click(d, kSkip);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_Skip, 1);
  // Skip leaves the two stored entries as they were.
  EXPECT_EQ(theApp.m_MacroSetting.ClmArry.size(), 2u);  // nothing stored
}

TEST_F(DataMacroInsertTest, RemovingAMacroColumnUnticksItsSlot) {
  theApp.m_MacroSetting.EditDatclms = 5;
  theApp.m_MacroSetting.colms = 7;
  theApp.m_MacroSetting.ClmArry = {MACROCOL{1, 0, CString(), u"品名"}, MACROCOL{-1, 1, u"1", u"a"},
                                   MACROCOL{-1, 3, u"2", u"b"}};
  ScriptedModalDriver modal;
  CDataMacroInsert dlg;
  dlg.m_InChain = 1;
  // When another tool follows the macro tool in the chain, kSkip is hidden.
  theApp.m_ToolOrder[1].toolKind = ToolKind::kSort;  // another tool follows: no "スキップ"
  modal.Queue(277, [&](CDialog& d) {
    auto& m = static_cast<CDataMacroInsert&>(d);
    EXPECT_FALSE(ui::IsShown(d, kSkip));
    EXPECT_EQ(m.m_SlotList.GetCheck(0), 1);
    EXPECT_EQ(m.m_SlotList.GetCheck(2), 1);
    ClickSlotBox(m.m_SlotList, 0);  // unticking removes the column
    EXPECT_EQ(Headers(m.m_ColumnList), (std::vector<CString>{u"品名", u"b", u""}));
    ClickColumn(m.m_ColumnList, 1);
    // Removing macro column "b" through the menu also unticks its slot, slot 2.
    ChooseFromMenu(modal, m.m_ColumnList, 32958);
    EXPECT_EQ(m.m_SlotList.GetCheck(2), 0);
    EXPECT_EQ(Headers(m.m_ColumnList), (std::vector<CString>{u"品名", u""}));
    ui::Click(d, IDCANCEL);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(theApp.m_MacroSetting.ClmArry.size(), 3u);  // cancel stores nothing
}

TEST_F(DataMacroInsertTest, TwoValueItemsAllowOneMacroColumnAtTheEnd) {
  // With two value items there is one slot, and control 1321 is shown.
  theApp.m_PivotSetting.SumClmArry.resize(2);
  ScriptedModalDriver modal;
  CDataMacroInsert dlg;
  modal.Queue(277, [&](CDialog& d) {
    auto& m = static_cast<CDataMacroInsert&>(d);
    EXPECT_EQ(m.m_SlotList.GetCount(), 1);
    EXPECT_TRUE(ui::IsShown(d, 1321));
    ClickColumn(m.m_ColumnList, 2);
    // The slots stay disabled while a data column is picked. They are enabled only when the end
    // column (index 5) is picked.
    EXPECT_FALSE(ui::IsEnabled(d, kSlots));
    ClickColumn(m.m_ColumnList, 5);
    EXPECT_TRUE(ui::IsEnabled(d, kSlots));
    ui::Click(d, IDCANCEL);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(DataMacroInsertTest, ReadOnlyViewShowsTheSnapshotAndAcceptsNoChange) {
  theApp.m_MacroSetting.ClmArry = {MACROCOL{2, 0, CString(), u"区分"}, MACROCOL{-1, 1, u"[単価]*2", u"倍"}};
  theApp.m_MacroPreviewRows[0] = {u"名", u"種"};
  theApp.m_MacroPreviewRows[1] = {u"x", u"甲"};
  ScriptedModalDriver modal;
  CDataMacroInsert dlg;
  // The view takes its headers and cells from the stored snapshot, not from the grid.
  dlg.m_InChain = dlg.m_ReadOnly = 1;
  modal.Queue(277, [&](CDialog& d) {
    auto& m = static_cast<CDataMacroInsert&>(d);
    EXPECT_FALSE(ui::IsShown(d, IDOK));
    EXPECT_FALSE(ui::IsShown(d, kSlots));
    EXPECT_TRUE(ui::IsShown(d, 1308));
    EXPECT_EQ(ui::TextOf(d, IDCANCEL), CString(u"閉じる"));
    // Source column 2 reads snapshot cell 1, so the header is "種" and not the stored title 区分. The
    // macro column shows its title "倍".
    EXPECT_EQ(Headers(m.m_ColumnList), (std::vector<CString>{u"種", u"倍", u""}));
    EXPECT_EQ(m.m_ColumnList.GetItemCount(), 10);
    EXPECT_EQ(m.m_ColumnList.GetItemText(0, 0), CString(u"甲"));
    // The view has ten rows. The snapshot holds one data row, so rows after it are blank.
    EXPECT_EQ(m.m_ColumnList.GetItemText(1, 0), CString(u""));
    KeepPicture(d, "data_macro_insert_277_readonly");
    CRect r;
    m.m_ColumnList.GetClientRect(&r);
    // No command is queued for this right-click.
    ui::RightClickAt(m.m_ColumnList, r.CenterPoint());  // no menu in the view
    ui::Click(d, IDCANCEL);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(DataMacroInsertTest, TheStepReachesTheDialogThroughTheTable) {
  // The program's start-up lives above this layer: the test fills the one entry.
  const MacroDialogFn saved = GetUpCalls().macro;
  GetUpCalls().macro = &RunMacroColumnDialog;
  theApp.m_MacroSetting.EditDatclms = 5;
  theApp.m_MacroSetting.colms = 6;
  theApp.m_MacroSetting.ClmArry = {MACROCOL{1, 0, CString(), u"品名"}, MACROCOL{-1, 2, u"[単価]*[数量]", u"金額"}};
  ScriptedModalDriver modal;
  modal.Queue(277, [](CDialog& d) {
    auto& m = static_cast<CDataMacroInsert&>(d);
    // Macro number 2 ticks slot 1.
    EXPECT_EQ(m.m_SlotList.GetCheck(1), 1);
    EXPECT_EQ(Headers(m.m_ColumnList), (std::vector<CString>{u"品名", u"金額", u""}));
    ui::Click(d, IDOK);
  });
  MacroDialogIo io;
  io.inChain = 1;
  EXPECT_EQ(GetUpCalls().macro(io), IDOK);
  // Leaving with OK rather than through kSkip reports skipped as 0.
  EXPECT_EQ(io.skipped, 0);
  GetUpCalls().macro = saved;
}

}  // namespace
