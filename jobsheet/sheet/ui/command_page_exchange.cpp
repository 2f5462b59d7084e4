// CTabroClientDlg::FillCommandPage and ReadCommandPage: the record and the
// detailed page with its tabs.
#include "app/tabro_client_dlg.h"
#include "jobsheet/sheet/page_values.h"
#include "jobsheet/sheet/ui/command_prop_page.h"
#include "jobsheet/sheet/ui/command_tab_fields.h"

#include <type_traits>

void CTabroClientDlg::FillCommandPage(CCommandPropPage* page) {
  COMMANDPAGEVALUES v = page->m_Job;
  if (!FillCommandValues(m_JobSetting, v)) {
    theApp.DoMessageBox(LabelLayoutRefusal(m_JobSetting.m_LabelLayout1, m_JobSetting.m_LabelLayout2),
                        MB_OK | MB_ICONEXCLAMATION);
  }
  page->m_DocKind = v.docKind;
  page->m_SubKind = v.subKind;
  page->m_CsvHederTyp = v.csvHederTyp;
  page->m_CharCode = v.charCode;
  page->m_Portrait = v.orientation;
  page->m_Job = v;
}

void CTabroClientDlg::ReadCommandPage(CCommandPropPage* page) {
  COMMANDPAGEVALUES v = page->m_Job;
  v.docKind = page->m_DocKind;
  v.subKind = page->m_SubKind;
  v.orientation = page->m_Portrait;
  // A page that was never shown has no tabs: its copy of the record stands.
  if (!page->m_TabDlg1 || !page->m_TabDlg2 || !page->m_TabDlg3 || !page->m_TabDlg4) {
    ReadCommandValues(m_JobSetting, v);
    return;
  }
  ExchangeTabFields(v, *page->m_TabDlg1, *page->m_TabDlg2, *page->m_TabDlg3, *page->m_TabDlg4,
                    [](auto& value, const auto& tab) { value = static_cast<std::decay_t<decltype(value)>>(tab); });
  ReadCommandValues(m_JobSetting, v);
}
