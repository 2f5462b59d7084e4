// The program's entry: the application object's start-up and exit run here.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "app/app_startup.h"
#include "app/tabro_client_app.h"
#include "app/ui/automation_proxy.h"
#include "app/ui/main_dlg_window.h"
#include "jobsheet/sheet/ui/install_up_calls.h"
#include "platform/ui/application.h"
#include "platform/ui/paint_only_wait.h"
#include "platform/ui/qt_ui_hooks.h"
#include "platform/ui_hooks.h"

int main(int argc, char** argv) {
  // Without a screen (an SSH session, a console, a DISPLAY of an X server that
  // is gone, a WAYLAND_DISPLAY naming no compositor) the windows and the first
  // question would wait where nobody sees them, or the toolkit would abort: say
  // so and end.
  if (!ui::HasDisplay(argc, argv)) {
    std::fputs("TabroConnect: ウィンドウを表示する画面がありません（DISPLAY も WAYLAND_DISPLAY も未設定か、"
               "その画面に接続できません）。DISPLAY=:0 などを設定して起動し直してください。\n",
               stderr);
    return 1;
  }
  // Qt takes its own options (-platform ...) off argv; the rest is the program's.
  ui::StartApplication(argc, argv);
  QtUiHooks hooks;
  InstallUpCalls();

  StartupSettings& startup = StartupInputs();
  for (int i = 1; i < argc; ++i) startup.arguments.emplace_back(argv[i]);

  std::unique_ptr<CAutomationServer> automation;
  startup.registerAutomation = [&automation] {
    automation = std::make_unique<CAutomationServer>();
    if (!automation->Listen()) automation.reset();  // another instance serves the name
  };

  startup.runMainDialog = [&automation](CTabroClientDlg& dlg) {
    CTabroClientDlgWnd::RunMainDialog(dlg, automation.get());
  };

  // 終了 or the close of the main window (or of the dialog before it), never a
  // box's, while a request waits: the transfer has been aborted and nothing of
  // it kept, so the input stays where it is. The program ends here with the
  // application's own end, not back through the job.
  layer::SetQuitDuringWait([&automation] {
    const int code = theApp.ExitInstance();
    automation.reset();
    std::fflush(nullptr);
    std::_Exit(code);
  });

  // The last resort: an exception that escaped every handler ends the program
  // with a word, never with an abort before any window.
  int exitCode = 1;
  try {
    theApp.InitInstance();
    exitCode = theApp.ExitInstance();
  } catch (const std::exception& e) {
    GetUiHooks().MessageBox(CString::Build(u"予期しないエラーのため終了します。\n%s", CString(e.what())),
                            CString(kAppCaption), MB_OK | MB_ICONERROR);
  }
  automation.reset();
  return exitCode;
}
