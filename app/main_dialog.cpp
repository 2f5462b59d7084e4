// The main dialog's own state: construction, the name of an input, the reset
// of the per-input state, and what the watch thread does on the file system.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <iterator>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

#include "grid/csv_file_kind.h"
#include "app/app_grids.h"
#include "app/command_line.h"
#include "app/tabro_client_dlg.h"
#include "grid/csv_split.h"
#include "jobsheet/command/command_parser.h"
#include "platform/paths.h"
#include "platform/ui_hooks.h"

namespace fs = std::filesystem;

namespace {
constexpr int kMaxBaseNameLength = 200;
constexpr char16_t kNameTooLongMessage[] = u"ファイル名は200文字以内にしてください。";
constexpr int kClipboardButton = 1118;
// inotify used up: the log line and the box that holds nothing up say the same.
constexpr char16_t kWritersUnseenMessage[] =
    u"監視フォルダの書き込みを監視できません(inotifyの上限)。他のアカウントが書き込むファイルは、30秒間変化がなくなってから処理します。";
// The watch folder's Log.txt line for a run note the start ignored or could
// not follow; the file named goes in front.
struct RunNoteLine {
  RunNoteEnd end;
  const char16_t* text;
};
constexpr RunNoteLine kRunNoteLines[] = {
    {RunNoteEnd::kNotANote, u"[%s] 前回の処理の記録として読めないため、無視しました。"},
    {RunNoteEnd::kNotAWatchedInput,
     u"[%s] 監視フォルダの入力ではないため、前回の処理の記録(WatchedRun.txt)にあっても削除しません。"},
    {RunNoteEnd::kInputKept, u"[%s] 前回の処理の後に変わったため、監視フォルダに残します。"},
    {RunNoteEnd::kMadeKept,
     u"[%s] ドキュメントは作成済みですが、削除できないため監視フォルダに残します。変更されるまで再送信しません。"},
};
static_assert(std::size(kRunNoteLines) == 4);
// Another program (another account, or another PC on a share) serves the folder too.
constexpr char16_t kOtherProgramMessage[] =
    u"監視フォルダ「%s」は、別のプログラムも監視しています。各ファイルはどちらか一方だけが処理し、二重には送信しません。";
// The folder, or its Sub, in which the program may not delete: nothing there is served.
constexpr char16_t kNotCleanableMessage[] =
    u"監視フォルダ「%s」のファイルを削除できないため、監視フォルダのファイルを処理しません"
    u"(処理したファイルが削除できず、起動のたびに再送信になるため)。\n"
    u"このアカウントにフォルダへの書き込み(削除)の権限を与えるか、ユーザー設定で別の監視フォルダを選び、"
    u"プログラムを起動し直してください。";
}  // namespace

// The record and the grids start empty with the application, so construction
// has nothing to reset.
CTabroClientDlg::CTabroClientDlg() = default;

// The watch ends with the window, forgetting what it saw.
CTabroClientDlg::~CTabroClientDlg() {
  StopWatchThread();
  theApp.m_WatchedInput.Reset();
}

void CTabroClientDlg::StopWatchThread() {
  m_WatchRun = false;
  if (m_hWatchThread.joinable()) m_hWatchThread.join();
}

void CTabroClientDlg::ShowButton(int id, bool show) {
  if (m_View) m_View->ShowButton(id, show);
}

void CTabroClientDlg::SetDropZoneText(const CString& text) {
  if (m_View) m_View->SetDropZoneText(text);
}

void CTabroClientDlg::EndMainDialog(int result) {
  if (m_View) m_View->EndMainDialog(result);
}

void CTabroClientDlg::ParseCommandText(const CString& text) { ::ParseCommandText(m_JobSetting, text); }

NameCheck CTabroClientDlg::CheckFileName(const CString& path) {
  CString folder, name;
  if (path.IsEmpty()) return NameCheck::kTaken;
  SplitPath(folder, name, path);
  if (name.IsEmpty()) return NameCheck::kTaken;
  // A name in another encoding is read as a person reads it; the path keeps its bytes.
  name = DisplayNameOf(name);
  m_InputFolder = folder;
  const int dot = path.ReverseFind(u'.');
  m_InputExt = dot >= 0 ? path.Mid(dot) : CString();
  const int nameDot = name.ReverseFind(u'.');
  const CString base = nameDot >= 0 ? name.Left(nameDot) : name;
  m_NameGroupIsDollar = 0;
  if (base.GetLength() > kMaxBaseNameLength) {
    theApp.DoMessageBox(CString(kNameTooLongMessage));
    ShowButton(kClipboardButton, true);
    return NameCheck::kRefused;
  }
  int at = base.Find(u"(#");
  if (at < 0) {
    at = base.Find(u"($");
    if (at >= 0) m_NameGroupIsDollar = 1;
  }
  if (at >= 0) {
    const int close = base.ReverseFind(u')');
    if (close >= 0) m_Command = close >= at + 2 ? base.Mid(at + 2, close - at - 2) : CString();
  }
  CString cut = CString::Build(m_NameGroupIsDollar ? u"($%s)" : u"(#%s)", m_Command);
  CString stripped = base;
  stripped.Replace(cut, u"");
  m_BaseName = stripped;
  return NameCheck::kTaken;
}

void CTabroClientDlg::ResetInputState() {
  m_InputFolder.Empty();
  m_InputExt.Empty();
  m_BaseName.Empty();
  m_OutputName.Empty();   // every input names its own document
  m_Command.Empty();
  m_NameGroupIsDollar = 0;
  m_RunCount = 0;
  // What the user answered for the previous input (the new-file dialog, the job
  // chosen, the texts a run is compared with) must not steer this one.
  m_NewFileMode = NewFileMode::kNormal;
  m_ReuseJobIndex = -1;
  m_ReuseNewFileMode = NewFileMode::kNormal;
  m_ReuseNewOnly = 0;
  theApp.m_LastCommand.Empty();
  theApp.m_LastToolText.Empty();
  for (auto& lines : theApp.m_ToolTextLines) lines.clear();
  m_PivotRun = PIVOTRUN{};
  m_CrossColumnGroups = 0;
  m_PivotGroupCount = 0;
  m_MacroColumns.clear();
  m_MacroColumnCount = 0;
  theApp.m_DataGrid.Clear();
  theApp.m_EditGrid.Clear();
  std::fill_n(theApp.m_RowFilledCount.begin(), EDIT_GRID_ROWS, 0);
  std::fill_n(theApp.m_RowTextCount.begin(), EDIT_GRID_ROWS, 0);
  theApp.m_JoinDef.Clear();
  theApp.m_EditCols = theApp.m_EditRows = theApp.m_SendRows = theApp.m_SendCols = 0;
  theApp.m_EditModeEntered = 0;
  theApp.m_SourceCodeType = 0;
  theApp.m_SourceIdentity = FileIdentity{};
  theApp.m_DecodeErrors = false;
  m_DecodeWarnedPath.Empty();
  theApp.m_TotalRows = 0;
  theApp.m_TitleRow = -1;
}

CString CTabroClientDlg::WatchFolder() {
  std::lock_guard<std::mutex> lock(m_WatchFolderLock);
  return theApp.m_WatchFolder;
}

void CTabroClientDlg::SetWatchFolder(const CString& expanded) {
  std::lock_guard<std::mutex> lock(m_WatchFolderLock);
  theApp.m_WatchFolder = expanded;
}

void CTabroClientDlg::AppendWatchLog(const CString& line) {
  const std::time_t now = std::time(nullptr);
  std::tm local {};
  char stamp[32] = "";
  if (::localtime_r(&now, &local)) std::strftime(stamp, sizeof stamp, "%Y/%m/%d %H:%M:%S ", &local);
  // A message's lines go on the log's one line.
  CString text;
  for (const char16_t c : line.View()) {
    if (c != u'\r') text += c == u'\n' ? u' ' : c;
  }
  const std::string bytes = stamp + text.ToUtf8() + "\n";
  // Appended, never through a link; without a watch folder there is no log.
  if (WatchFolder().IsEmpty()) return;
  const int fd = ::open(ToFsPath(JoinPath(WatchFolder(), u"Log.txt")).c_str(),
                        O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) return;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    [[maybe_unused]] const ssize_t written = ::write(fd, bytes.data(), bytes.size());
  }
  ::close(fd);
}

void CTabroClientDlg::SettleInterruptedWatchRun() {
  const RunNoteSettled note = theApp.m_WatchedInput.SettleInterruptedRun(theApp.m_ProgramFolder, WatchFolder());
  for (const RunNoteLine& line : kRunNoteLines) {
    if (line.end == note.end) AppendWatchLog(CString::Build(line.text, DisplayNameOf(note.named)));
  }
}

// A notice of the watch, said once: a Log.txt line and a box that holds nothing up.
void CTabroClientDlg::TellWatchNotice(const CString& text) {
  AppendWatchLog(text);
  auto box = [text] { GetUiHooks().ShowModelessBox(text, CString(kAppCaption), MB_OK | MB_ICONEXCLAMATION); };
  if (m_View) {
    m_View->RunOnUiThread(box);
  } else {
    box();
  }
}

int CTabroClientDlg::ScanWatchFolder() {
  const CString folder = WatchFolder();
  m_WatchPending = theApp.m_WatchedInput.Scan(folder);
  // Said once; the watch tries inotify again at every scan meanwhile.
  if (theApp.m_WatchedInput.TakeUnavailableNotice()) TellWatchNotice(CString(kWritersUnseenMessage));
  if (theApp.m_WatchedInput.TakeOtherProgramNotice()) {
    TellWatchNotice(CString::Build(kOtherProgramMessage, DisplayNameOf(folder)));
  }
  switch (theApp.m_WatchedInput.TakeNotCleanableNotice()) {
    case WatchedInput::NotCleanable::kNone: break;
    case WatchedInput::NotCleanable::kFolder:
      TellWatchNotice(CString::Build(kNotCleanableMessage, DisplayNameOf(folder)));
      break;
    case WatchedInput::NotCleanable::kSub:
      TellWatchNotice(CString::Build(kNotCleanableMessage, DisplayNameOf(JoinPath(folder, u"Sub"))));
      break;
  }
  return 0;
}

WatchRunEnd CTabroClientDlg::DeleteProcessedWatchFiles() {
  WatchedInput::Run& run = theApp.m_WatchedInput.Running();
  const CString taken = run.Path();
  const WatchRunEnd end = run.Delete();
  if (end == WatchRunEnd::kDeleted && !taken.IsEmpty() && m_InputPath == taken) m_InputPath.Empty();
  return end;
}
