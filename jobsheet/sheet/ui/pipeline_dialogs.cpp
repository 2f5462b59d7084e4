#include "jobsheet/sheet/ui/pipeline_dialogs.h"

#include "app/tabro_client_dlg.h"
#include "jobsheet/sheet/csv_prop_page.h"
#include "jobsheet/sheet/ui/command_prop_page.h"
#include "jobsheet/sheet/ui/csv_prop_page_wnd.h"
#include "jobsheet/sheet/ui/edit_prop_sheet.h"
#include "jobsheet/sheet/ui/main_propty_page.h"

int RunSettingsSheet(CTabroClientDlg& dlg, int runType, bool show, CCsvPropPage* data, bool crossTable) {
  if (dlg.FillCsvPage(dlg.m_InputPath, data, runType) == 0) return SHEET_STOPPED;
  // The pages work on the run's one state, which the CSV page's data refers to.
  CMainProptyPage mainPage(data->m_State);
  CCsvPropPageWnd csvPage(*data);
  CCommandPropPage commandPage(data->m_State);
  dlg.FillCommandPage(&commandPage);
  if (theApp.m_EditCols == -1) return SHEET_TOO_MANY_COLUMNS;
  if (!show) return SHEET_NOT_SHOWN;
  CEditPropSheet sheet(dlg.m_InputPath);
  sheet.Prepare(&dlg, &mainPage, &csvPage, &commandPage, theApp.m_SyokikidoGamen);
  // The sheet knows the tools' cross table by its own kind; the job sends DOC_KIND_CROSS.
  if (crossTable) sheet.State().m_ReportKind = DOC_KIND_TOOL_CROSS;
  return static_cast<int>(sheet.DoModal());
}
