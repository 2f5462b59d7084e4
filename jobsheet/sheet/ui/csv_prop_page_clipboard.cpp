// The CSV edit page's window: the commands of IDR_CSV_EDIT_MENU and the clipboard button.

#include "app/tabro_client_app.h"
#include "jobsheet/sheet/csv_page_messages.h"
#include "jobsheet/sheet/ui/csv_prop_page_wnd.h"
#include "res/csv_prop_page.h"

// Each edit command gets the grids from AppCsvGrids, lets the page change its data and selection,
// and then rebuilds the window with RefreshAfterCommand.
void CCsvPropPageWnd::OnEditCut() {
  CsvGrids g = AppCsvGrids();
  m_Page.OnEditCut(g);
  RefreshAfterCommand();
}

void CCsvPropPageWnd::OnEditCopy() {
  CsvGrids g = AppCsvGrids();
  m_Page.OnEditCopy(g);
  RefreshAfterCommand();
}

void CCsvPropPageWnd::OnEditPaste() {
  CsvGrids g = AppCsvGrids();
  m_Page.OnEditPaste(g);
  RefreshAfterCommand();
}

void CCsvPropPageWnd::OnEditDelete() {
  CsvGrids g = AppCsvGrids();
  m_Page.OnEditDelete(g);
  RefreshAfterCommand();
}

void CCsvPropPageWnd::OnEditInsert() {
  CsvGrids g = AppCsvGrids();
  m_Page.OnEditInsert(g);
  RefreshAfterCommand();
}

void CCsvPropPageWnd::OnEditDeselect() {
  // Deselecting changes only the selection, so no grids are taken.
  m_Page.OnEditDeselect();
  RefreshAfterCommand();
}

void CCsvPropPageWnd::OnClipboardRead() {
  // Both counters are zeroed before each read.
  m_Page.m_PasteRowsOver = 0;
  m_Page.m_PasteColsOver = 0;
  // Only inserted text refills the grid and rewrites the title row, which is shown counting from
  // 1.
  if (m_Page.ReadClipboardText() == CCsvPropPage::CLIP_INSERTED) {
    FillGridList(m_Page.m_RowCount, m_Page.m_ColCount);
    UpdateCommandButtons();
    m_Page.m_TitleRowText.Format(kCsvTitleRowFormat, theApp.m_TitleRow + 1);
  }
  // The clipboard is emptied after every read, whether or not text was inserted.
  GetUiHooks().EmptyClipboard();
  RefreshAfterCommand();
}
