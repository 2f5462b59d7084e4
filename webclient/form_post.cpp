// The one way the program talks to the document service: a synchronous form POST
// over libcurl. Failing steps keep their numbers in the message: 1 splitting the
// URL, 2 the session, 3 the proxy, 4 the time-out, 5 connecting and sending.

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ascii_text.h"
#include "platform/int_text.h"
#include "platform/paths.h"
#include "platform/ui_hooks.h"
#include "webclient/form_body.h"
#include "webclient/tabro_operation.h"
#include "webclient/web_codecs.h"

namespace {

constexpr const char* kUserAgent = "Mozilla/5.0 (compatible; TobroConnect/1.0)";
// Host names and URL paths longer than this are refused when the URL is split.
constexpr size_t kMaxUrlPart = 255;
// "AttchFileName" values longer than this count as missing.
constexpr size_t kMaxAttachNameChars = 127;
// The floor rate of a transfer: slower than this for the idle limit ends it, so an answer dripping a byte at a time cannot hold
// the program. Any real link is far faster, so a large answer is still read whole.
constexpr long kMinBytesPerSecond = 1024;

struct CurlGlobal {
  CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

void EnsureCurlGlobal() {
  static CurlGlobal once;
}

struct CurlEasyDeleter {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct CurlUrlDeleter {
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
struct CurlSlistDeleter {
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

// What arrives during one transfer.
struct Answer {
  std::vector<std::pair<std::string, std::string>> headers;  // of the last header block
  bool headersDone = false;
  bool hasLength = false;
  uint64_t length = 0;
  std::string body;
  bool overflow = false;  // the body could not be held

  const std::string* Header(std::string_view name) const {
    for (const auto& [k, v] : headers)
      if (EqualsNoCaseAscii(k, name)) return &v;
    return nullptr;
  }
};

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  Answer& a = *static_cast<Answer*>(user);
  const size_t n = size * count;
  std::string_view line(data, n);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  if (line.substr(0, 5) == "HTTP/") {  // a new header block (after 1xx answers)
    a.headers.clear();
    a.headersDone = false;
    a.hasLength = false;
  } else if (line.empty()) {
    a.headersDone = true;
  } else {
    const size_t colon = line.find(':');
    if (colon != std::string_view::npos) {
      std::string_view value = line.substr(colon + 1);
      while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
      while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
      a.headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
      if (EqualsNoCaseAscii(line.substr(0, colon), "Content-Length")) {
        // Digits alone; a length at the end of the int range is not one to keep.
        const std::u16string digits(value.begin(), value.end());
        const bool ok = !digits.empty() && std::all_of(digits.begin(), digits.end(), IsAsciiDigit);
        const int v = ok ? TextToInt(digits) : 0;
        a.hasLength = ok && v < std::numeric_limits<int>::max();
        a.length = a.hasLength ? uint64_t(v) : 0;
      }
    }
  }
  return n;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  Answer& a = *static_cast<Answer*>(user);
  const size_t n = size * count;
  // Without a usable Content-Length the body is not kept (the request gives nothing).
  if (!a.hasLength || a.length == 0 || a.length > std::numeric_limits<uint32_t>::max()) return n;
  try {
    const size_t room = size_t(a.length) - std::min(a.body.size(), size_t(a.length));
    a.body.append(data, std::min(n, room));
  } catch (const std::bad_alloc&) {
    a.overflow = true;
    return 0;  // stops the transfer
  }
  return n;
}

// Watches a transfer for the receive time-out: progress in either direction
// restarts the clock. It also ends the transfer when the user quits meanwhile.
struct Idle {
  std::chrono::steady_clock::duration limit{};
  std::chrono::steady_clock::time_point last{};
  curl_off_t down = 0;
  curl_off_t up = 0;
  bool expired = false;
  UiHooks* hooks = nullptr;  // asked from the transfer's thread
  bool quit = false;
};

int OnProgress(void* user, curl_off_t, curl_off_t down, curl_off_t, curl_off_t up) {
  Idle& idle = *static_cast<Idle*>(user);
  if (idle.hooks && idle.hooks->QuitAsked()) {
    idle.quit = true;
    return 1;
  }
  const auto now = std::chrono::steady_clock::now();
  if (down != idle.down || up != idle.up) {
    idle.down = down;
    idle.up = up;
    idle.last = now;
    return 0;
  }
  if (now - idle.last >= idle.limit) {
    idle.expired = true;
    return 1;
  }
  return 0;
}

constexpr char16_t kNoServiceAddress[] =
    u"\n\nサービスのアドレスが設定されていません（設定ファイル「%s」がありません）。"
    u"アドレスはこのファイルのServerBaseUrlで設定します。";


// The request's target: plain HTTP for "http", the secure kind for any other
// scheme, so the request is always HTTP and never another protocol the URL names.
// The query, if any, is not sent. Nothing when the URL does not split or a part
// is too long.
std::optional<std::string> WireTarget(const CString& url) {
  std::unique_ptr<CURLU, CurlUrlDeleter> parts(curl_url());
  if (!parts || curl_url_set(parts.get(), CURLUPART_URL, url.ToUtf8().c_str(), 0) != CURLUE_OK) return std::nullopt;
  char* scheme = nullptr;
  char* host = nullptr;
  char* port = nullptr;
  char* path = nullptr;
  curl_url_get(parts.get(), CURLUPART_SCHEME, &scheme, 0);
  curl_url_get(parts.get(), CURLUPART_HOST, &host, 0);
  curl_url_get(parts.get(), CURLUPART_PORT, &port, 0);
  curl_url_get(parts.get(), CURLUPART_PATH, &path, 0);
  std::optional<std::string> target;
  if (scheme && host && path && std::strlen(host) <= kMaxUrlPart && std::strlen(path) <= kMaxUrlPart) {
    const char* wire = std::string_view(scheme) == "http" ? "http" : "https";
    target = std::string(wire) + "://" + host + (port ? std::string(":") + port : std::string()) + path;
  }
  curl_free(scheme);
  curl_free(host);
  curl_free(port);
  curl_free(path);
  return target;
}

// Proxy type 1 goes direct; every other type keeps the environment's settings.
CURLcode SetProxy(CURL* h, int16_t proxyType) {
  return proxyType == 1 ? curl_easy_setopt(h, CURLOPT_PROXY, "") : CURLE_OK;
}

// The request ends when the connect takes longer than its limit, when nothing
// moves for the idle limit, when less than the floor rate moves for that long,
// or when the whole request takes longer than its limit, however steadily the
// bytes come (libcurl itself would wait 300 seconds for the connect and for
// ever after it).
CURLcode SetTimeLimits(CURL* h, const TimeLimits& limits, Idle& idle) {
  idle.limit = std::chrono::seconds(limits.idleSeconds);
  idle.last = std::chrono::steady_clock::now();
  CURLcode rc = curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, static_cast<long>(limits.connectSeconds));
  if (rc == CURLE_OK) rc = curl_easy_setopt(h, CURLOPT_TIMEOUT, static_cast<long>(std::max(1, limits.totalSeconds)));
  if (rc == CURLE_OK) rc = curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, kMinBytesPerSecond);
  if (rc == CURLE_OK) rc = curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, static_cast<long>(limits.idleSeconds));
  if (rc == CURLE_OK) rc = curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, OnProgress);
  if (rc == CURLE_OK) rc = curl_easy_setopt(h, CURLOPT_XFERINFODATA, &idle);
  if (rc == CURLE_OK) rc = curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  return rc;
}

// The form's headers: no Accept header and no "Expect: 100-continue". Null when
// out of memory.
std::unique_ptr<curl_slist, CurlSlistDeleter> FormHeaders() {
  std::unique_ptr<curl_slist, CurlSlistDeleter> headers;
  for (const char* line : {"Content-Type: application/x-www-form-urlencoded", "Accept:", "Expect:"}) {
    curl_slist* next = curl_slist_append(headers.get(), line);
    if (!next) return nullptr;
    headers.release();
    headers.reset(next);
  }
  return headers;
}

// The body goes out in pieces of this size. libcurl's own 64 KiB made the
// service's side drain each piece and fall asleep before the next was encoded,
// 262 times for the largest body, each wake-up paid on the upload's time; a
// piece of 1 MiB is encoded in about 1 ms and wakes it 17 times.
constexpr long kUploadPiece = 1L << 20;

size_t OnRead(char* out, size_t size, size_t count, void* user) {
  return static_cast<FormBody*>(user)->Read(out, size * count);
}

// A request sent again (a redirect or an authentication that asks twice) reads
// the body from its start; no other place is asked for, and none is given.
int OnSeek(void* user, curl_off_t offset, int origin) {
  if (origin != SEEK_SET || offset != 0) return CURL_SEEKFUNC_CANTSEEK;
  static_cast<FormBody*>(user)->Rewind();
  return CURL_SEEKFUNC_OK;
}

// Sends the form and reads the answer into answer; a time-out of the idle watch
// reads as libcurl's own. The body is read as it goes out, on the transfer's
// thread.
CURLcode Send(CURL* h, const std::string& target, FormBody& body, curl_slist* headers, Idle& idle,
              Answer& answer) {
  curl_easy_setopt(h, CURLOPT_URL, target.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  // A proxy's answer to CONNECT is not the service's answer.
  curl_easy_setopt(h, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_USERAGENT, kUserAgent);
  curl_easy_setopt(h, CURLOPT_POST, 1L);
  curl_easy_setopt(h, CURLOPT_READFUNCTION, OnRead);
  curl_easy_setopt(h, CURLOPT_READDATA, &body);
  curl_easy_setopt(h, CURLOPT_SEEKFUNCTION, OnSeek);
  curl_easy_setopt(h, CURLOPT_SEEKDATA, &body);
  curl_easy_setopt(h, CURLOPT_UPLOAD_BUFFERSIZE, kUploadPiece);
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(h, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
  curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(h, CURLOPT_HEADERDATA, &answer);
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &answer);
  // The transfer blocks the caller; the windows keep their pictures meanwhile.
  // The desktop's WaitFor runs it on another thread: nothing in it may touch a
  // window, and the progress callback asks the hooks only whether to quit. The
  // body's size is counted there too, off the user-interface thread.
  CURLcode rc = CURLE_OK;
  idle.hooks = &GetUiHooks();
  idle.hooks->WaitFor([&] {
    rc = curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.Size()));
    if (rc == CURLE_OK) rc = curl_easy_perform(h);
  });
  return rc == CURLE_ABORTED_BY_CALLBACK && idle.expired ? CURLE_OPERATION_TIMEDOUT : rc;
}

// The name the answer gives its document, reduced to a bare file name; empty when
// it names none that is usable.
CString AnswerFileName(const Answer& answer) {
  const std::string* attach = answer.Header("AttchFileName");
  if (!attach) return CString();
  const CString raw = AnsiToWide(*attach);
  if (size_t(raw.GetLength()) > kMaxAttachNameChars) return CString();
  return CTabroOperation::SafeFileName(PercentDecode(raw));
}

// The body: all of it, or nothing. A read that failed or ended short is a failed
// request, never a document.
std::optional<std::string> WholeBody(Answer& answer, CURLcode rc) {
  if (!answer.hasLength || answer.length > std::numeric_limits<uint32_t>::max() || answer.length == 0 ||
      rc != CURLE_OK || answer.overflow || answer.body.size() != answer.length)
    return std::nullopt;
  return std::move(answer.body);
}

}  // namespace

void CTabroOperation::ShowError(const CString& text, unsigned type) {
  if (m_ShowMessages) GetUiHooks().MessageBox(text, kAppCaption, type);
}

CString CTabroOperation::SafeFileName(const CString& name) {
  const std::u16string_view v = name.View();
  const size_t cut = v.find_last_of(u"/\\");
  const std::u16string_view bare = cut == std::u16string_view::npos ? v : v.substr(cut + 1);
  if (bare.empty() || bare == std::u16string_view(u".") || bare == std::u16string_view(u"..")) return CString();
  for (char16_t c : bare) {
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == u':' || c == u'*' || c == u'?' || c == u'"' || c == u'<' ||
        c == u'>' || c == u'|')
      return CString();
  }
  return CString(bare);
}

TimeLimits CTabroOperation::RequestTimeLimits() const {
  const int timeout = m_Server.m_Timeout;
  // Six times the time-out as a whole, in 64 bits: a huge setting stays a long wait.
  const int64_t inAll = std::max<int64_t>(kMinRequestSeconds, int64_t(kRequestTimeoutsInAll) * timeout);
  TimeLimits limits = timeout > 0 ? TimeLimits{timeout, timeout, int(std::min<int64_t>(inAll, std::numeric_limits<int>::max()))}
                                  : m_DefaultTimeLimits;
  if (m_Starting) {
    limits.connectSeconds = std::min(limits.connectSeconds, m_StartupTimeLimits.connectSeconds);
    limits.idleSeconds = std::min(limits.idleSeconds, m_StartupTimeLimits.idleSeconds);
    // The start-up requests share their time: what is left of it, in whole seconds.
    const auto left = std::chrono::ceil<std::chrono::seconds>(m_StartupEnds - std::chrono::steady_clock::now());
    limits.totalSeconds = std::min<int64_t>(limits.totalSeconds, std::max<int64_t>(1, left.count()));
  }
  return limits;
}

std::optional<std::string> CTabroOperation::PostForm(const CString& url, const char* body,
                                                      size_t bodyLength, uint32_t& contentLength,
                                                      int& status, int kind, int& errorCode) {
  FormBody whole(std::string(body ? body : "", body ? bodyLength : 0));
  return PostForm(url, whole, contentLength, status, kind, errorCode);
}

std::optional<std::string> CTabroOperation::PostForm(const CString& url, FormBody& body, uint32_t& contentLength,
                                                      int& status, int kind, int& errorCode) {
  m_LastError = 0;
  m_NoRequestMade = false;
  auto fail = [&](int step, CURLcode rc) {  // POSTSTEP_*
    m_LastError = rc;
    m_NoRequestMade = step == POSTSTEP_URL;
    CString text = CString::Build(u"サービスに接続できません。(%d-%d)", kind, step);
    // Without the deployment file there is no address to connect to: a first
    // start shows where it belongs rather than a bare step number.
    if (m_NoDeploymentFile && m_Server.m_OperationMode != 1 && BaseUrl().IsEmpty())
      text += CString::Build(kNoServiceAddress, JoinPath(m_Host->ProgramFolder(), kDeploymentIniName));
    ShowError(text, MB_OK | MB_ICONWARNING);
    return std::nullopt;
  };
  EnsureCurlGlobal();

  const std::optional<std::string> target = WireTarget(url);
  if (!target) return fail(POSTSTEP_URL, CURLE_OK);
  std::unique_ptr<CURL, CurlEasyDeleter> curl(curl_easy_init());
  if (!curl) return fail(POSTSTEP_SESSION, CURLE_FAILED_INIT);
  CURL* h = curl.get();
  if (const CURLcode rc = SetProxy(h, m_Server.m_ProxyType); rc != CURLE_OK) return fail(POSTSTEP_PROXY, rc);
  Idle idle;
  if (const CURLcode rc = SetTimeLimits(h, RequestTimeLimits(), idle); rc != CURLE_OK)
    return fail(POSTSTEP_TIMEOUT, rc);
  const std::unique_ptr<curl_slist, CurlSlistDeleter> headers = FormHeaders();
  if (!headers) return fail(POSTSTEP_SEND, CURLE_OUT_OF_MEMORY);

  Answer answer;
  const CURLcode rc = Send(h, *target, body, headers.get(), idle, answer);
  // The user quit meanwhile: the program ends, nothing to say.
  if (idle.quit) {
    m_LastError = rc;
    return std::nullopt;
  }
  // A time-out fails the request with its message even while the body arrives:
  // an answer too slow to wait for is the service not answering.
  if (rc != CURLE_OK && (!answer.headersDone || rc == CURLE_OPERATION_TIMEDOUT)) return fail(POSTSTEP_SEND, rc);
  m_LastError = rc;

  long code = 0;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &code);
  status = int(code);
  if (answer.hasLength && answer.length <= std::numeric_limits<uint32_t>::max()) contentLength = uint32_t(answer.length);
  if (kind == REQKIND_DOCUMENT) {
    const CString name = AnswerFileName(answer);
    m_DownloadName = name.IsEmpty() ? m_Request.m_DefaultName : name;
  }
  if (status != 200) {
    if (const std::string* number = answer.Header("csvTabro-Error-Code")) errorCode = TextToInt(CString(*number).View());
  }
  return WholeBody(answer, rc);
}
