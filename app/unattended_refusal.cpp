// CTabroClientDlg: a stored job that does not fit its file on a road where
// nobody sees the sheet or a tool's dialog is refused rather than sent; where
// a person is, the box names the same file and job.
#include "app/tabro_client_dlg.h"
#include "grid/csv_loader.h"
#include "platform/paths.h"
#include "platform/ui_hooks.h"

namespace {

constexpr char16_t kNotSentText[] = u"「%s」は送信しませんでした（再利用ジョブ「%s」）。\n%s\n%s";
constexpr char16_t kDoesNotFitText[] = u"「%s」では再利用ジョブ「%s」の列が合いません。\n%s\n%s";
constexpr char16_t kNotSentLogLine[] = u"[%s] 再利用ジョブ「%s」: 送信しませんでした。%s%s%s";

// The file and the job a box names.
CString ShownFileName(const CString& inputPath) { return DisplayNameOf(FileNameOf(inputPath)); }
CString ShownJobName(const CTabroClientDlg& dlg) {
  return dlg.m_OutputName.IsEmpty() ? dlg.m_BaseName : dlg.m_OutputName;
}

}  // namespace

void CTabroClientDlg::SettleWhoAnswers() {
  const bool nobody =
      theApp.m_InputKind == INPUT_WATCH_FOLDER ||
      (theApp.m_InputKind == INPUT_COMMAND_LINE &&
       (theApp.m_RunVariant == RunVariant::kCtrl ||
        (theApp.m_LpexRoad && theApp.m_CurrentReuse.locked == 1 && !theApp.m_CurrentReuse.jobName.IsEmpty())));
  m_Answerer = nobody ? Answerer::kNobody : Answerer::kPerson;
}

WithoutSheetScope::WithoutSheetScope(CTabroClientDlg& dlg) : m_dlg(dlg), m_before(dlg.m_Answerer) {
  if (m_before == Answerer::kPerson) m_dlg.m_Answerer = Answerer::kPersonNotAsked;
}

WithoutSheetScope::~WithoutSheetScope() { m_dlg.m_Answerer = m_before; }

void CTabroClientDlg::TellJobDoesNotFit(const CString& why, const CString& next) {
  theApp.DoMessageBox(CString::Build(kDoesNotFitText, ShownFileName(m_InputPath), ShownJobName(*this), why, next),
                      MB_OK | MB_ICONEXCLAMATION);
}

void CTabroClientDlg::RefuseWithoutAPerson(const CString& why, const CString& next) {
  // The box names the file, the log line where it lies.
  const CString file = ShownFileName(m_InputPath);
  const CString job = ShownJobName(*this);
  if (theApp.m_InputKind == INPUT_WATCH_FOLDER) {
    AppendWatchLog(CString::Build(kNotSentLogLine, DisplayNameOf(m_InputPath), job, why, next,
                                  CString(kWatchKeptLine)));
    // The watch goes on: the box waits for nobody, the file stays in the folder.
    ShowUnattendedBox(CString::Build(kNotSentText, file, job, why, next) + u"\n" + kWatchKeptLine,
                      MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  theApp.DoMessageBox(CString::Build(kNotSentText, file, job, why, next), MB_ICONEXCLAMATION);
}

bool CTabroClientDlg::TellWithoutAPerson(const CString& text, unsigned type) {
  // A watched file that went through a question has a person at the desk.
  if (!m_WatchedRunGoing || theApp.m_InputKind != INPUT_WATCH_FOLDER) return false;
  AppendWatchLog(CString::Build(u"[%s] %s", DisplayNameOf(m_InputPath), text));
  ShowUnattendedBox(text, type);
  return true;
}

void CTabroClientDlg::ShowUnattendedBox(const CString& text, unsigned type) {
  if (!m_UnattendedBox.IsEmpty() && GetUiHooks().ModelessBoxStands(m_UnattendedBox)) return;
  m_UnattendedBox = text;
  GetUiHooks().ShowModelessBox(text, CString(kAppCaption), type);
}
