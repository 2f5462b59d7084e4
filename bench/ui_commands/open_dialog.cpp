// Loads one CSV or TSV file the way the program does, then runs the filter,
// the aggregation or the macro-column step with its dialog, as the tool chain
// and the row-limit question do: the real dialog opens modally, and once it is up and painted
// (offscreen) it is cancelled. So the dialog step can be timed as a whole
// process against the same command that opens nothing.
// Usage: open_dialog filter|aggregation|macro|none FILE
// Prints the CPU seconds of the dialog step alone (every thread).

#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstring>

#include "app/tabro_client_app.h"
#include "app/tabro_client_dlg.h"
#include "edittools/chain/tool_chain.h"
#include "jobsheet/sheet/ui/install_up_calls.h"
#include "platform/cstring.h"
#include "platform/ui/application.h"
#include "platform/ui/dialog.h"
#include "platform/ui/qt_ui_hooks.h"
#include "platform/ui/ui_driver.h"
#include "res/main_dlg.h"
#include "res/new_file_dlg.h"

namespace {

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// What the user has seen before the tool's dialog opens: the main window and the
// new-file question, drawn from their templates (fonts and styles are loaded).
void ShowEarlierWindows() {
  for (const UINT id : {UINT(res::IDD_TABROCLIENT_DIALOG), UINT(res::IDD_NEW_FILE_DLG)}) {
    CDialogEx w;
    if (!w.Create(id)) continue;
    w.ShowWindow(SW_SHOW);
    ui::ProcessEvents();
    w.DestroyWindow();
  }
}

// Once a modal dialog is up, paints it whole and closes it (its キャンセル).
void CancelTheDialogOnceShown(bool& shown) {
  auto* timer = new QTimer(qApp);
  QObject::connect(timer, &QTimer::timeout, [timer, &shown] {
    QWidget* w = QApplication::activeModalWidget();
    if (!w || !w->isVisible()) return;
    w->repaint();
    shown = true;
    timer->stop();
    w->close();
  });
  timer->start(0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: open_dialog filter|aggregation|macro|none FILE\n");
    return 2;
  }
  const bool filter = std::strcmp(argv[1], "filter") == 0;
  const bool aggregation = std::strcmp(argv[1], "aggregation") == 0;
  const bool macro = std::strcmp(argv[1], "macro") == 0;
  if (!filter && !aggregation && !macro && std::strcmp(argv[1], "none") != 0) {
    std::fprintf(stderr, "open_dialog: unknown dialog %s\n", argv[1]);
    return 2;
  }
  ui::StartApplication(argc, argv);
  QtUiHooks hooks;
  InstallUpCalls();
  theApp.m_InputKind = INPUT_DROPPED;
  CTabroClientDlg main;
  if (main.LoadCsv(CString::FromUtf8(argv[2]), nullptr, LOAD_FILE) != CTabroClientDlg::CsvLoad::kInPlace) {
    std::fprintf(stderr, "cannot load %s\n", argv[2]);
    return 1;
  }
  theApp.m_TitleRow = main.AnalyseCsvShape(theApp.m_DataCols, theApp.m_DataRows, theApp.m_RowFilledCount);
  ShowEarlierWindows();

  const double before = CpuSeconds();
  bool shown = !filter && !aggregation && !macro;
  if (!shown) CancelTheDialogOnceShown(shown);
  if (filter) main.RunFilterStep(STEP_WITH_DIALOG, STEP_ALONE);
  if (aggregation) main.RunPivotStep(STEP_WITH_DIALOG, STEP_ALONE);
  if (macro) main.RunMacroStep(STEP_WITH_DIALOG, STEP_ALONE);
  const double step = CpuSeconds() - before;
  std::printf("rows %d columns %d dialog step CPU %.4f s\n", theApp.m_DataRows, theApp.m_DataCols, step);
  // The dialog is what is measured: the grids are not freed one string at a time.
  std::fflush(stdout);
  _exit(shown ? 0 : 1);
}
