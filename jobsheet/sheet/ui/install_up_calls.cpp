/*
 * Registers this module's dialog entry points in the application's up-call table: the tool dialogs
 * first, then the settings sheet and three reuse-job calls that forward to the main dialog, and
 * finally hands the filled table to RequireUpCalls.
 */
#include "jobsheet/sheet/ui/install_up_calls.h"

#include "app/tabro_client_dlg.h"
#include "app/up_calls.h"
#include "edittools/chain/ui/tool_dialogs_install.h"
#include "jobsheet/sheet/ui/pipeline_dialogs.h"

void InstallUpCalls() {
  InstallToolDialogs();
  UpCalls& calls = GetUpCalls();
  calls.settingsSheet = &RunSettingsSheet;
  calls.selectReuseJob = [](CTabroClientDlg& dlg) { return dlg.SelectReuseJob(); };
  calls.saveReuseJob = [](CTabroClientDlg& dlg, const CString& command, OutputFormat outputFormat, OutputCharCode charCode,
                          const CString& toolText, int runType) {
    dlg.SaveReuseJob(command, outputFormat, charCode, toolText, runType);
  };
  calls.editReuseJobs = [](CTabroClientDlg& dlg) { dlg.OnEditReuseJobs(); };
  RequireUpCalls(calls);
}
