// CTabroClientDlg::FillCommandPage and ReadCommandPage: the record and the
// detailed page with its tabs, by the table of detailed fields.
#include "app/tabro_client_dlg.h"
#include "jobsheet/sheet/detail_fields.h"
#include "jobsheet/sheet/page_values.h"
#include "jobsheet/sheet/ui/command_prop_page.h"

void CTabroClientDlg::FillCommandPage(CCommandPropPage* page) {
  if (!LabelLayoutFits(m_JobSetting)) {
    theApp.DoMessageBox(LabelLayoutRefusal(m_JobSetting.m_LabelLayout1, m_JobSetting.m_LabelLayout2),
                        MB_OK | MB_ICONEXCLAMATION);
  }
  page->m_Record = &m_JobSetting;
  page->m_Portrait = m_JobSetting.m_Orientation;
}

void CTabroClientDlg::ReadCommandPage(CCommandPropPage* page) {
  const int kind = page->m_State.m_ReportKind;
  m_JobSetting.m_SubKind = static_cast<uint8_t>(page->m_State.m_SubKind);
  m_JobSetting.m_DocKind = StoredKind(kind);
  m_JobSetting.m_Orientation = page->m_Portrait;
  if (page->m_TabDlg1 && page->m_TabDlg2 && page->m_TabDlg3 && page->m_TabDlg4) {
    StoreDetailedFields(m_JobSetting, page->DetailTabs(), kind);
    return;
  }
  // A page that was never shown has no tabs: the record's own values go through
  // the page's rules as the tabs would have held them, the sheet's state untouched.
  TAB1FIELDS t1;
  TAB2FIELDS t2;
  TAB3FIELDS t3;
  TAB4FIELDS t4;
  SHEETSTATE state;
  const DETAILTABS shown{t1, t2, t3, t4, state};
  LoadDetailedFields(m_JobSetting, shown);
  StoreDetailedFields(m_JobSetting, shown, kind);
}
