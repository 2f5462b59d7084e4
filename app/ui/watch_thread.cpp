// The watch-folder thread. It only looks at the folder; each file it takes is
// carried to the user-interface thread and run there through the pipeline, so
// the window's own inputs and the watched ones never run at the same time.
#include <chrono>
#include <thread>

#include "app/tabro_client_dlg.h"
#include "platform/paths.h"
#include "platform/ui_hooks.h"

namespace {

constexpr int kMaxDeleteFailures = 30;
constexpr char16_t kCannotDeleteMessage[] =
    u"監視フォルダ内のCVSファイルが削除できない為、監視機能を停止しました";

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

int WatchThreadLoop(CTabroClientDlg& dlg) {
  dlg.m_WatchRun = true;
  dlg.m_WatchEnded = 0;
  int failures = 0;
  // How the last file's run ended; a hand-over that ran nothing leaves it untouched.
  WatchRunEnd end = WatchRunEnd::kGivenBack;
  while (dlg.m_WatchRun) {
    using State = CTabroClientDlg::WatchState;
    const State state = dlg.m_WatchState;
    if (state == State::kIdle) {
      // An input of the window is on its way: the folder waits.
      if (!dlg.m_InputBusy) {
        dlg.ScanWatchFolder();
        // A file the service did not take goes first once its wait is over;
        // the files after it wait behind it.
        dlg.m_WatchPending = dlg.m_OutageRetry.Next(dlg.m_WatchPending);
        if (!dlg.m_WatchPending.IsEmpty()) {
          dlg.m_WatchState = State::kBusy;
          const CString name = dlg.m_WatchPending;
          end = WatchRunEnd::kGivenBack;
          // Run on the user-interface thread while this one waits: the only
          // thing that keeps the two apart on the dialog and the run.
          auto job = [&dlg, &end, name] { end = dlg.ProcessWatchFile(name); };
          if (dlg.m_View) {
            dlg.m_View->RunOnUiThread(job);
          } else {
            job();
          }
          dlg.m_WatchPending.Empty();
          dlg.m_WatchState = State::kFinished;
          failures = 0;
        }
      }
    } else if (state == State::kBusy) {
      Sleep(10);
    } else if (state == State::kFinished) {
      // The run said what its end left of the file; only a deletion that
      // failed is asked again on the user-interface thread, never while a
      // window input is being chosen or processed.
      switch (end) {
        case WatchRunEnd::kDeleteFailed: {
          auto retry = [&dlg, &end] {
            if (!dlg.m_InputBusy) end = dlg.DeleteProcessedWatchFiles();
          };
          if (dlg.m_View) {
            dlg.m_View->RunOnUiThread(retry);
          } else {
            retry();
          }
          break;
        }
        case WatchRunEnd::kDeleted:
        case WatchRunEnd::kGivenBack:
        case WatchRunEnd::kFailedUntilChanged:
        case WatchRunEnd::kGone: break;
      }
      if (end != WatchRunEnd::kDeleteFailed) {
        dlg.m_WatchState = State::kIdle;
      } else if (++failures > kMaxDeleteFailures) {
        GetUiHooks().MessageBox(CString(kCannotDeleteMessage), CString(kAppCaption), MB_OK);
        dlg.m_WatchState = State::kIdle;
        break;
      }
    }
    if (dlg.m_WatchState == State::kIdle) {
      dlg.m_WatchState = State::kSleeping;
      Sleep(100);
      dlg.m_WatchState = State::kIdle;
    } else {
      Sleep(100);
    }
    Sleep(100);
  }
  dlg.m_WatchEnded = 1;
  dlg.m_WatchState = CTabroClientDlg::WatchState::kIdle;
  return 0;
}

}  // namespace

int CTabroClientDlg::StartWatchThread() {
  if (theApp.m_WatchingMode == 0 || m_WatchEnded || m_hWatchThread.joinable()) return -1;
  m_WatchRun = true;
  m_hWatchThread = std::thread([this] { WatchThreadLoop(*this); });
  return 0;
}

WatchRunEnd CTabroClientDlg::ProcessWatchFile(const CString& name) {
  WatchedInput::Run& run = theApp.m_WatchedInput.Running();
  // The window has closed meanwhile, or the job arrives while a window input is
  // being chosen or processed (in one of its dialogs): the file waits for the
  // next scan, untouched.
  if (!m_WatchRun || m_InputBusy) return WatchRunEnd::kGivenBack;
  m_InputBusy = true;
  m_WatchedRunGoing = true;
  theApp.m_SendRows = theApp.m_SendCols = 0;
  m_Command.Empty();
  ResetJobSettings(RESET_JOB_AND_GRIDS);
  ResetInputState();
  run.Take(WatchFolder(), name);
  m_InputPath = run.Path();
  theApp.m_CsvPath = m_InputPath;
  m_LastSendResult = SendEnd::kNotSent;
  // A watched file from the name's check on: its refusal waits for nobody.
  theApp.m_InputKind = INPUT_WATCH_FOLDER;
  theApp.m_RunVariant = RunVariant::kPlain;
  // Only this run's send tells how the service took it.
  theApp.m_Operation.m_SendFailure = SendFailure::kNone;
  theApp.m_Operation.m_FailureWhat.Empty();
  theApp.m_Operation.m_UnshownMessage.Empty();
  // A refused name is not processed.
  if (CheckFileName(m_InputPath) == NameCheck::kTaken) {
    if (ProcessCsv(m_InputPath, RUN_NEW_INPUT) == CsvRun::kDone) run.NoteSend(m_LastSendResult);
  }
  run.NoteRead(theApp.m_SourceIdentity);
  const CString taken = run.Path();
  const WatchRunEnd end = run.End();
  TellWatchedSendEnd(name, end);
  switch (end) {
    case WatchRunEnd::kDeleted:
      if (m_InputPath == taken) m_InputPath.Empty();
      theApp.m_InputKind = INPUT_NONE;
      theApp.m_RunVariant = RunVariant::kPlain;
      break;
    case WatchRunEnd::kGone:
      // A file that went is no job: nobody waits at a box for it.
      AppendWatchLog(CString::Build(kNoSuchFileMessage, DisplayNameOf(JoinPath(WatchFolder(), name))));
      break;
    case WatchRunEnd::kDeleteFailed:
    case WatchRunEnd::kGivenBack:
    case WatchRunEnd::kFailedUntilChanged: break;
  }
  m_WatchedRunGoing = false;
  m_InputBusy = false;
  return end;
}
