// CTabroClientDlg::TellWatchedSendEnd: what a watched file's failed send
// leaves of it, told where nobody may be at the desk.
#include "app/tabro_client_dlg.h"
#include "platform/paths.h"
#include "platform/ui_hooks.h"

namespace {

constexpr char16_t kNotTakenFate[] =
    u"サービスはこのファイルを受け取っていません。ファイルは監視フォルダに残し、%d秒後に自動で送り直します"
    u"（それまで後のファイルも待ちます）。";
constexpr char16_t kDataReachedFate[] =
    u"サービスはデータを受け取りましたが、ドキュメントを返しませんでした（ドキュメントが作られ、回数に数えられた"
    u"場合があります）。ファイルは監視フォルダに残し、自動では送り直しません。送り直すときは、ファイルを更新するか、"
    u"監視フォルダにコピーし直してください。";
constexpr char16_t kRefusedFate[] =
    u"サービスが受け付けませんでした。ファイルは監視フォルダに残し、変更されたときに送り直します。";
constexpr char16_t kKeptFate[] = u"ファイルは監視フォルダに残し、変更されたときに送り直します。";

// A sentence ends once.
CString Sentence(const CString& text) { return text.View().ends_with(u"。") ? text : text + u"。"; }

}  // namespace

void CTabroClientDlg::TellWatchedSendEnd(const CString& name, WatchRunEnd end) {
  const CTabroOperation& op = theApp.m_Operation;
  const CString message = op.m_UnshownMessage;
  CString fate;
  switch (op.m_SendFailure) {
    case SendFailure::kNotTaken:
      // Taken again by itself once its wait is over, the folder's other files behind it.
      fate = CString::Build(kNotTakenFate, m_OutageRetry.NotTaken(name));
      break;
    case SendFailure::kDataReached: fate = kDataReachedFate; break;
    case SendFailure::kRefused: fate = kRefusedFate; break;
    case SendFailure::kNone: fate = kKeptFate; break;
  }
  // The service answered, or the file was run otherwise: nothing waits for
  // it. A file given back waits for its writer as if it had just come.
  if (op.m_SendFailure != SendFailure::kNotTaken) m_OutageRetry.Clear();
  if (op.m_SendFailure == SendFailure::kNone &&
      ((message.IsEmpty() && op.m_FailureWhat.IsEmpty()) || end == WatchRunEnd::kDeleted))
    return;

  const CString file = DisplayNameOf(JoinPath(WatchFolder(), name));
  const CString happened = op.m_FailureWhat.IsEmpty() ? message : op.m_FailureWhat;
  AppendWatchLog(CString::Build(u"[%s] %s%s", file, Sentence(happened), fate));
  // A box only where nobody was asked: a person who answered the file's
  // question saw the failure's own box.
  if (message.IsEmpty()) return;
  CString text = message + u"\n\n" + CString::Build(u"「%s」 ", DisplayNameOf(name));
  // The service's part adds where it failed; a failure of its own (a document
  // not saved) has said all in its box.
  if (op.m_SendFailure != SendFailure::kNone && !op.m_FailureWhat.IsEmpty()) text += Sentence(op.m_FailureWhat) + u"\n";
  ShowUnattendedBox(text + fate, MB_OK | MB_ICONWARNING);
}
