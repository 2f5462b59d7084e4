// The token request and the print-count query.

#include <chrono>
#include <cstring>

#include "platform/codepage.h"
#include "platform/int_text.h"
#include "platform/ui_hooks.h"
#include "webclient/json.h"
#include "webclient/send_failure.h"
#include "webclient/tabro_operation.h"
#include "webclient/web_codecs.h"

namespace {

// The largest print count believed from the service.
constexpr int kMaxPrintCount = 999999999;

// A count as the service writes it: read as the runtime reads it, then kept only
// within 0..kMaxPrintCount (a longer run of digits is out of range too).
bool ReadCount(const CString& text, int& out) {
  const int value = TextToInt(text.View());
  int digits = 0;
  for (char16_t c : text.View()) digits += (c >= u'0' && c <= u'9');
  if (value < 0 || value > kMaxPrintCount || digits > 9) return false;
  out = value;
  return true;
}

// What the user is told to do about an error answer, by its status; a status
// without a row is told the service's own words alone.
struct AnswerAdvice {
  int lowest;
  int highest;
  const char16_t* text;  // a 401's names the settings file, the user key and the password key
};
constexpr AnswerAdvice kAnswerAdvice[] = {
    {401, 401, u"設定ファイル「%s」の%sと%sを確認してください。"},
    {500, 599, u"サービスが一時的に使えない状態です。しばらくしてからもう一度お試しください。"},
};
static_assert(std::size(kAnswerAdvice) == 2);

constexpr char16_t kAnswerStatus[] = u"\n\nサービスの応答：HTTP %d";
constexpr char16_t kAnswerErrorCode[] = u"（エラー番号 %d）";
constexpr char16_t kAnswerText[] = u"\n「%s」";
}  // namespace

CString CTabroOperation::ErrorAnswerDetail(int status, int errorCode, const std::optional<std::string>& body) const {
  if (status <= 0 || status == 200) return CString();
  CString detail = CString::Build(kAnswerStatus, status);
  if (errorCode != kNoErrorCode) detail += CString::Build(kAnswerErrorCode, errorCode);
  json::CJson value;
  if (body && ParseAnswer(*body, value)) {
    // The "error" member's words, on one line as a log keeps them.
    const CString text = ServiceErrorText(AnsiToWide(value["error"].GetString()).ToUtf8(), 0);
    if (!text.IsEmpty()) detail += CString::Build(kAnswerText, text);
  }
  for (const AnswerAdvice& advice : kAnswerAdvice) {
    if (status < advice.lowest || status > advice.highest) continue;
    // The account of the address in use: the on-premises file's own, or the deployment's.
    const bool onpremisesFile = m_Server.m_OperationMode == 101 && !m_Host->UseAltServer();
    const CString file = JoinPath(m_Host->ProgramFolder(), onpremisesFile ? kOnpremisesIniName : kDeploymentIniName);
    detail += u"\n" + CString::Build(advice.text, file, onpremisesFile ? u"ID" : u"UserId",
                                     onpremisesFile ? u"PW" : u"Password");
  }
  return detail;
}

bool CTabroOperation::ParseAnswer(const std::string& body, json::CJson& value) {
  const std::optional<std::string> ansi = Utf8ToAnsiAlloc(body.data(), body.size());
  if (!ansi) return false;
  std::string error;
  json::CJson::Parse(value, *ansi, error);
  return error.empty();
}

CString CTabroOperation::BaseUrl() const {
  // Mode 1: the server the user typed into the system settings, taken afresh for
  // every request so that a change in the dialog applies to the next one.
  if (m_Server.m_OperationMode == 1) return m_Server.m_OnpremisesServer;
  return m_Host->UseAltServer() ? m_Server.m_AltServerBaseUrl : m_Server.m_ServerBaseUrl;
}

CString CTabroOperation::GetAccessToken() {
  CString token;
  const std::string credentials =
      TextToBytes((m_Server.m_UserId + u":" + m_Server.m_Password).View(), CP_ACP);
  CString authorization;
  Base64Encode(credentials.data(), credentials.size(), authorization);

  const CString text = CString::Build(
      u"authorization=%s&csvtabroconnectaccesskey=%s&csvtabroconnectclientidentificationnumberkey=%s"
      u"&requestapp=2",
      authorization, m_Server.m_AccessKey, m_Host->ClientIdentificationNumber());
  std::string body;
  WideToAnsi(text, body);
  uint32_t length = 0;
  int status = 0;
  int errorCode = kNoErrorCode;
  const std::optional<std::string> answer =
      PostForm(BaseUrl() + u"/csvTabro/webapi/oauth2/v1_0/token", body.c_str(), std::strlen(body.c_str()),
               length, status, REQKIND_TOKEN, errorCode);
  // Any answer is read; only a 200 one gives the token.
  json::CJson value;
  if (answer && ParseAnswer(*answer, value) && status == 200) token = AnsiToWide(value["token"].GetString());
  m_TokenRefusal = ErrorAnswerDetail(status, errorCode, answer);
  return token;
}

void CTabroOperation::QueryPrintCountAtStart() {
  // However the requests end (an exception out of the wait too), later ones
  // keep their own limits.
  struct Starting {
    CTabroOperation& op;
    explicit Starting(CTabroOperation& o) : op(o) {
      op.m_StartupEnds = std::chrono::steady_clock::now() + op.LimitTime(op.m_StartupTimeLimits.totalSeconds);
      op.m_Starting = true;
    }
    ~Starting() { op.m_Starting = false; }
    Starting(const Starting&) = delete;
    Starting& operator=(const Starting&) = delete;
  } starting(*this);
  QueryPrintCount();
}

void CTabroOperation::QueryPrintCount() {
  const CString token = GetAccessToken();
  if (token.IsEmpty()) {
    // A request no service answered has said what to check; no account was refused.
    if (!m_NoServiceAnswer) ShowError(kAuthenticationError + m_TokenRefusal, MB_OK | MB_ICONSTOP);
    return;
  }
  std::string body;
  WideToAnsi(u"accesstoken=" + token, body);
  uint32_t length = 0;
  int status = 0;
  int errorCode = 0;
  const std::optional<std::string> answer =
      PostForm(BaseUrl() + u"/csvTabro/webapi/document/v1_0/getTabroPrtCnt/", body.c_str(),
               std::strlen(body.c_str()), length, status, REQKIND_DOCUMENT, errorCode);
  json::CJson value;
  if (!answer || status != 200 || !ParseAnswer(*answer, value)) return;
  CString counts = PercentDecode(AnsiToWide(value["prcnt"].GetString()));
  counts.Remove(u'\u3000');
  counts.Remove(u'回');
  // No half-width "/" leaves the used count empty and the whole text as the contract.
  const int slash = counts.Find(u'/');
  int used = 0, contract = 0;
  // Counts outside their range (a negative or huge number) are not believed.
  if (!ReadCount(counts.Left(slash), used) || !ReadCount(counts.Mid(slash + 1), contract)) return;
  m_Host->SetPrintCounts(used, contract);
}
