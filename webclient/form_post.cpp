// The one way the program talks to the document service: a synchronous form POST
// over libcurl. Failing steps keep their numbers in the message: 1 splitting the
// URL, 2 the session, 3 the proxy, 4 the time-out, 5 connecting and sending.

#include <curl/curl.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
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
  bool answered = false;  // a status line came: a service answered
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
    a.answered = true;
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
  // Without a usable Content-Length the body is no answer: the transfer ends at
  // its first byte rather than read what may never end. More than the length
  // announced ends it too.
  if (!a.hasLength || a.length == 0 || a.length > std::numeric_limits<uint32_t>::max()) return 0;
  if (n > a.length - std::min<uint64_t>(a.body.size(), a.length)) return 0;
  try {
    a.body.append(data, n);
  } catch (const std::bad_alloc&) {
    a.overflow = true;
    return 0;  // stops the transfer
  }
  return n;
}

// Bounds a transfer by its progress. Once connected, it ends when nothing moves
// for the silence limit, or when, while the form goes out or the answer comes
// in, less than the floor rate moves for that long; while the service makes
// its answer only the silence counts, once the time allowed for the body still
// on its way has passed. A form that goes out too slowly, and an
// answer that comes too slowly, end for slowness; a service that says nothing
// for the limit ends for silence. It also ends the transfer when the user quits
// meanwhile. Runs on the transfer's thread.
struct Progress {
  using Clock = std::chrono::steady_clock;
  enum class End { kNone, kSilent, kSlow, kQuit };
  enum class Phase { kSending, kWaiting, kReading };

  Clock::duration silence{};
  Clock::duration maxInFlight{};    // the most allowed for bytes a gateway still forwards
  curl_off_t floorBytes = 0;        // what must move in each silence-long window
  curl_off_t uploadSize = 0;
  const Answer* answer = nullptr;
  UiHooks* hooks = nullptr;         // asked from the transfer's thread
  std::vector<curl_socket_t> opened;  // sockets of the connect, open now
  int socket = -1;                    // the one connected

  bool connected = false;
  Clock::time_point connectedAt{};
  bool bodyOut = false;             // every byte of the body was acknowledged
  Clock::duration inFlight{};       // allowed for it after that, before the silence counts
  Phase phase = Phase::kSending;
  curl_off_t moved = 0;             // bytes both ways so far
  Clock::time_point lastMove{};
  bool windowOpen = false;          // a window starts at the phase's first move
  Clock::time_point windowStart{};
  curl_off_t windowBase = 0;
  End end = End::kNone;

  void Connected() {
    connected = true;
    lastMove = connectedAt = Clock::now();
    windowOpen = false;
  }

  // False ends the transfer. up counts what went into the socket; unsent
  // bytes of it still wait in the socket's queue (megabytes on a slow link),
  // and only what left it has moved.
  bool Check(curl_off_t down, curl_off_t up, curl_off_t unsent) {
    if (hooks && hooks->QuitAsked()) return Stop(End::kQuit);
    if (!connected) return true;  // the connect limit holds until then
    const curl_off_t total = down + up - std::min(up, unsent);
    const Phase now_phase = answer->answered                    ? Phase::kReading
                            : up < uploadSize || unsent > 0 ? Phase::kSending
                                                                : Phase::kWaiting;
    if (now_phase != phase) {
      phase = now_phase;
      windowOpen = false;
    }
    const auto now = Clock::now();
    if (phase == Phase::kWaiting && !bodyOut) {
      // A proxy or gateway acknowledges the body into its buffers and forwards
      // it at the uplink's pace: the last bytes may still be on their way, for
      // at most as long again as the body took to go out at the rate just seen.
      bodyOut = true;
      inFlight = std::min<Clock::duration>(now - connectedAt, maxInFlight);
    }
    if (total != moved) {
      moved = total;
      lastMove = now;
      if (!windowOpen || total - windowBase >= floorBytes) {
        windowOpen = true;
        windowStart = now;
        windowBase = total;
      }
    }
    // While the form goes out, the bytes wait in the socket for the link: a
    // standstill then is the link's slowness, not a service's silence.
    const Clock::duration allowed = silence + (phase == Phase::kWaiting ? inFlight : Clock::duration{});
    if (now - lastMove >= allowed) return Stop(phase == Phase::kSending ? End::kSlow : End::kSilent);
    if (phase != Phase::kWaiting && windowOpen && now - windowStart >= silence) return Stop(End::kSlow);
    return true;
  }
  bool Stop(End why) {
    end = why;
    return false;
  }
};

// Bytes the connection's socket holds that the peer has not acknowledged.
curl_off_t UnsentBytes(int fd) {
  int queued = 0;
  return fd >= 0 && ioctl(fd, SIOCOUTQ, &queued) == 0 ? queued : 0;
}

int OnProgress(void* user, curl_off_t, curl_off_t down, curl_off_t, curl_off_t up) {
  Progress& p = *static_cast<Progress*>(user);
  return p.Check(down, up, p.answer->answered ? 0 : UnsentBytes(p.socket)) ? 0 : 1;
}

// The sockets the transfer opens, to find the one it connected with.
int OnSocketOpened(void* user, curl_socket_t fd, curlsocktype purpose) {
  if (purpose == CURLSOCKTYPE_IPCXN) static_cast<Progress*>(user)->opened.push_back(fd);
  return CURL_SOCKOPT_OK;
}

int OnSocketClosing(void* user, curl_socket_t fd) {
  Progress& p = *static_cast<Progress*>(user);
  std::erase(p.opened, fd);
  if (p.socket == fd) p.socket = -1;
  return close(fd);
}

int OnConnected(void* user, char*, char*, int, int localPort) {
  Progress& p = *static_cast<Progress*>(user);
  for (const curl_socket_t fd : p.opened) {
    sockaddr_storage local{};
    socklen_t length = sizeof local;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) != 0) continue;
    const in_port_t port = local.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6&>(local).sin6_port
                                                       : reinterpret_cast<sockaddr_in&>(local).sin_port;
    if (ntohs(port) == localPort) p.socket = fd;
  }
  p.Connected();
  return CURL_PREREQFUNC_OK;
}

constexpr char16_t kNoServiceAddress[] =
    u"\n\nサービスのアドレスが設定されていません（設定ファイル「%s」がありません）。"
    u"アドレスはこのファイルのServerBaseUrlで設定します。";
constexpr char16_t kNoAddressLine[] =
    u"\n\nサービスのアドレスが設定されていません。設定ファイル「%s」に"
    u"「%s=http://ホスト名:ポート番号」の行を、「=」の前後に空白を入れずに書いてください。";
constexpr char16_t kUnusableAddress[] =
    u"\n\n設定ファイル「%s」の%sの値「%s」は、サービスのアドレスとして使えません。"
    u"「%s=http://ホスト名:ポート番号」の形で、「=」の前後に空白を入れずに書いてください。";
constexpr char16_t kBlanksAroundEquals[] =
    u"\n\n設定ファイル「%s」の行「%s」は、「=」の前後に空白があるため、サービスのアドレスとして読めません。"
    u"「%s=http://ホスト名:ポート番号」の形で、空白を入れずに書いてください。";
// Nothing listens at the address: the service is down, or the address is wrong.
constexpr char16_t kRefused[] =
    u"\n\n%s のサービスから応答がありませんでした（接続を拒否されました）。サービスが止まっている可能性があります。"
    u"しばらくしてからもう一度お試しください。続くときは、アドレス（設定ファイル「%s」の%s）、"
    u"ネットワークへの接続、プロキシの設定を確認してください。";
constexpr char16_t kUnreachable[] =
    u"\n\n%s に接続できませんでした。アドレス（設定ファイル「%s」の%s）、"
    u"ネットワークへの接続、プロキシの設定を確認してください。";
// The body went out whole and the answer never came, or not whole.
constexpr char16_t kNoAnswerInTime[] =
    u"サービスから時間内に応答がありませんでした。(%d-%d)\n\n%s%d秒待っても応答がありませんでした。";
constexpr char16_t kNoAnswerClosed[] =
    u"サービスから応答がありませんでした。(%d-%d)\n\n%s応答がないまま接続が切れました。";
constexpr char16_t kDataSent[] = u"データはすべて送りましたが、";
constexpr char16_t kRequestSent[] = u"要求は送りましたが、";
constexpr char16_t kDocumentMayBeMade[] =
    u"サービスでドキュメントが作成されている場合があります。必要なときは、しばらくしてからもう一度送ってください。";
constexpr char16_t kTryAgainLater[] = u"しばらくしてからもう一度お試しください。";
constexpr char16_t kTooSlow[] =
    u"サービスとの通信が遅すぎるため、中断しました。(%d-%d)\n\n"
    u"%d秒の間、転送が毎秒%dバイトに届きませんでした。ネットワークの状態を確認してください。";

// Why nothing was reached at an address, for a log line.
CString ConnectFailure(CURLcode rc, long osErrno, int connectSeconds) {
  if (rc == CURLE_COULDNT_RESOLVE_HOST || rc == CURLE_COULDNT_RESOLVE_PROXY) return u"ホスト名が見つかりません";
  if (osErrno == ECONNREFUSED) return u"接続を拒否されました";
  if (rc == CURLE_OPERATION_TIMEDOUT || osErrno == ETIMEDOUT)
    return CString::Build(u"%d秒の間、接続に応答がありませんでした", connectSeconds);
  if (osErrno == EHOSTUNREACH || osErrno == ENETUNREACH) return u"ホストに届きません";
  return CString(curl_easy_strerror(rc));
}

// The scheme, host and port of a request's target, to name it in a message.
std::string AddressOf(const std::string& target) {
  const size_t hostStart = target.find("://");
  return target.substr(0, target.find('/', hostStart == std::string::npos ? 0 : hostStart + 3));
}

// The request's target: an "http" or "https" URL with a host, so the request is
// always HTTP and never another protocol the URL names. The query, if any, is
// not sent. Nothing when the URL does not split, names another scheme or no
// host, or a part is too long.
std::optional<std::string> WireTarget(const CString& url) {
  // A scheme and "://" first: "host:8080" is no URL, whatever else reads it as one;
  // and a host right after it: "http://" + "/csvTabro/..." names none.
  const int authority = url.Find(u"://");
  if (authority <= 0 || url.GetLength() == authority + 3 || url[authority + 3] == u'/') return std::nullopt;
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
    const std::string_view wire(scheme);
    const bool secure = EqualsNoCaseAscii(wire, "https");
    if (secure || EqualsNoCaseAscii(wire, "http"))
      target = std::string(secure ? "https" : "http") + "://" + host + (port ? std::string(":") + port : std::string()) + path;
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

// The connect ends at its limit (libcurl itself would wait 300 seconds), and
// the start-up pair at what is left of its time; after the connect, Progress
// bounds the transfer by its progress and never by its length.
CURLcode SetLimits(CURL* h, std::chrono::milliseconds connect, std::chrono::milliseconds whole, Progress& progress) {
  CURLcode rc = curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::max<int64_t>(1, connect.count())));
  if (rc == CURLE_OK && whole.count() > 0)
    rc = curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(whole.count()));
  if (rc == CURLE_OK) rc = curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, OnProgress);
  if (rc == CURLE_OK) rc = curl_easy_setopt(h, CURLOPT_XFERINFODATA, &progress);
  if (rc == CURLE_OK) rc = curl_easy_setopt(h, CURLOPT_PREREQFUNCTION, OnConnected);
  if (rc == CURLE_OK) rc = curl_easy_setopt(h, CURLOPT_PREREQDATA, &progress);
  if (rc == CURLE_OK) rc = curl_easy_setopt(h, CURLOPT_SOCKOPTFUNCTION, OnSocketOpened);
  if (rc == CURLE_OK) rc = curl_easy_setopt(h, CURLOPT_SOCKOPTDATA, &progress);
  if (rc == CURLE_OK) rc = curl_easy_setopt(h, CURLOPT_CLOSESOCKETFUNCTION, OnSocketClosing);
  if (rc == CURLE_OK) rc = curl_easy_setopt(h, CURLOPT_CLOSESOCKETDATA, &progress);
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

// Sends the form and reads the answer into answer; a transfer that Progress
// ended for silence or slowness reads as libcurl's own time-out. The body is
// read as it goes out, on the transfer's thread.
CURLcode Send(CURL* h, const std::string& target, FormBody& body, curl_slist* headers, Progress& progress,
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
  progress.answer = &answer;
  // The transfer blocks the caller; the windows keep their pictures meanwhile.
  // The desktop's WaitFor runs it on another thread: nothing in it may touch a
  // window, and the progress callback asks the hooks only whether to quit. The
  // body's size is counted there too, off the user-interface thread.
  CURLcode rc = CURLE_OK;
  progress.hooks = &GetUiHooks();
  CWaitCursor wait;  // the user sees the program waits, at start and on every road
  progress.hooks->WaitFor([&] {
    progress.uploadSize = curl_off_t(body.Size());
    rc = curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, progress.uploadSize);
    if (rc == CURLE_OK) rc = curl_easy_perform(h);
  });
  const bool timedOut = progress.end == Progress::End::kSilent || progress.end == Progress::End::kSlow;
  return rc == CURLE_ABORTED_BY_CALLBACK && timedOut ? CURLE_OPERATION_TIMEDOUT : rc;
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
  if (!m_ShowMessages) return;
  if (!Unattended()) {
    GetUiHooks().MessageBox(text, kAppCaption, type);
  } else if (m_UnshownMessage.IsEmpty()) {
    m_UnshownMessage = text;
  }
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

std::chrono::milliseconds CTabroOperation::LimitTime(int64_t seconds) const {
  // In 64 bits: a huge setting stays a long wait.
  const int64_t ms = seconds * m_LimitSecond.count();
  return std::chrono::milliseconds(std::min<int64_t>(ms, std::numeric_limits<long>::max()));
}

TimeLimits CTabroOperation::RequestTimeLimits() const {
  const int timeout = m_Server.m_Timeout;
  TimeLimits limits = timeout > 0 ? TimeLimits{std::min(timeout, kConnectLimitSeconds), timeout, 0} : m_DefaultTimeLimits;
  if (m_Starting) {
    limits.connectSeconds = std::min(limits.connectSeconds, m_StartupTimeLimits.connectSeconds);
    limits.idleSeconds = std::min(limits.idleSeconds, m_StartupTimeLimits.idleSeconds);
    // The start-up requests share their time: what is left of it, in whole
    // seconds rounded up.
    const auto left = m_StartupEnds - std::chrono::steady_clock::now();
    const int64_t seconds = left.count() <= 0 ? 1 : (left + m_LimitSecond - std::chrono::nanoseconds(1)) / m_LimitSecond;
    limits.totalSeconds = int(limits.totalSeconds > 0 ? std::min<int64_t>(limits.totalSeconds, seconds)
                                                      : std::max<int64_t>(1, seconds));
  }
  return limits;
}

CString CTabroOperation::AddressSource(CString& key) const {
  const CString folder = m_Host->ProgramFolder();
  if (m_Server.m_OperationMode == 1) {
    key = u"OnpremisesServer";
    return JoinPath(folder, kSystemIniName);
  }
  if (m_Server.m_OperationMode == 101 && !m_Host->UseAltServer()) {
    key = u"OnpremisesServer";
    return JoinPath(folder, kOnpremisesIniName);
  }
  key = m_Host->UseAltServer() ? u"AltServerBaseUrl" : u"ServerBaseUrl";
  return JoinPath(folder, kDeploymentIniName);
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
  m_NoServiceAnswer = false;
  m_LastRequest = RequestEnd{};
  RequestEnd& end = m_LastRequest;
  auto fail = [&](int step, CURLcode rc, const CString& detail = CString()) {  // POSTSTEP_*
    m_LastError = rc;
    m_NoServiceAnswer = true;
    const CString text = CString::Build(u"サービスに接続できません。(%d-%d)", kind, step) + detail;
    if (end.what.IsEmpty()) end.what = text;
    ShowError(text, MB_OK | MB_ICONWARNING);
    return std::nullopt;
  };
  EnsureCurlGlobal();

  const TimeLimits limits = RequestTimeLimits();
  CString key;
  const CString source = AddressSource(key);
  const std::optional<std::string> target = WireTarget(url);
  if (!target) {
    // Most often the address itself: the box names where it is set.
    const CString base = BaseUrl();
    if (base.IsEmpty()) {
      for (const BlankedKeyLine& blanked : m_BlankedKeyLines) {
        if (blanked.file == source && blanked.key == key)
          return fail(POSTSTEP_URL, CURLE_OK, CString::Build(kBlanksAroundEquals, source, blanked.line, key));
      }
      if (m_NoDeploymentFile && m_Server.m_OperationMode != 1)
        return fail(POSTSTEP_URL, CURLE_OK,
                    CString::Build(kNoServiceAddress, JoinPath(m_Host->ProgramFolder(), kDeploymentIniName)));
      return fail(POSTSTEP_URL, CURLE_OK, CString::Build(kNoAddressLine, source, key));
    }
    if (!WireTarget(base + u"/")) return fail(POSTSTEP_URL, CURLE_OK, CString::Build(kUnusableAddress, source, key, base, key));
    return fail(POSTSTEP_URL, CURLE_OK);
  }
  // What the transfer's callbacks use outlives the handle: its clean-up closes
  // the socket through them.
  Progress progress;
  Answer answer;
  std::unique_ptr<CURL, CurlEasyDeleter> curl(curl_easy_init());
  if (!curl) return fail(POSTSTEP_SESSION, CURLE_FAILED_INIT);
  CURL* h = curl.get();
  if (const CURLcode rc = SetProxy(h, m_Server.m_ProxyType); rc != CURLE_OK) return fail(POSTSTEP_PROXY, rc);
  progress.silence = LimitTime(limits.idleSeconds);
  progress.maxInFlight = LimitTime(kMaxInFlightSeconds);
  progress.floorBytes = std::max<curl_off_t>(1, kMinBytesPerSecond * curl_off_t(LimitTime(limits.idleSeconds).count()) / 1000);
  if (const CURLcode rc = SetLimits(h, LimitTime(limits.connectSeconds), LimitTime(limits.totalSeconds), progress);
      rc != CURLE_OK)
    return fail(POSTSTEP_TIMEOUT, rc);
  const std::unique_ptr<curl_slist, CurlSlistDeleter> headers = FormHeaders();
  if (!headers) return fail(POSTSTEP_SEND, CURLE_OUT_OF_MEMORY);

  const CURLcode rc = Send(h, *target, body, headers.get(), progress, answer);
  // The user quit meanwhile: the program ends, nothing to say.
  if (progress.end == Progress::End::kQuit) {
    m_LastError = rc;
    return std::nullopt;
  }
  // How far the request went, for what becomes of a job it fails.
  const CString address(AddressOf(*target));
  curl_off_t sent = 0;
  curl_easy_getinfo(h, CURLINFO_SIZE_UPLOAD_T, &sent);
  long code = 0;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &code);
  end.connected = progress.connected;
  end.bodyOut = sent >= progress.uploadSize;
  end.answered = answer.answered;
  end.status = answer.answered ? int(code) : 0;
  end.what = address;  // what happened follows where the request failed
  // A failure with its own text, which an unattended input's log keeps too.
  auto failLogged = [&](CURLcode failed, const CString& text) -> std::optional<std::string> {
    m_LastError = failed;
    m_NoServiceAnswer = !answer.answered;
    CString line = text;
    line.Replace(u"\n\n", u" ");
    end.what = address + u": " + line;
    ShowError(text, MB_OK | MB_ICONWARNING);
    return std::nullopt;
  };
  // Nothing reached at the address (a proxy that refused the way there did answer).
  long proxyAnswer = 0;
  curl_easy_getinfo(h, CURLINFO_HTTP_CONNECTCODE, &proxyAnswer);
  if (rc != CURLE_OK && !progress.connected && proxyAnswer == 0) {
    long osErrno = 0;
    curl_easy_getinfo(h, CURLINFO_OS_ERRNO, &osErrno);
    end.what = address + u": " + ConnectFailure(rc, osErrno, limits.connectSeconds);
    return fail(POSTSTEP_SEND, rc, CString::Build(osErrno == ECONNREFUSED ? kRefused : kUnreachable, address, source, key));
  }
  if (progress.end == Progress::End::kSlow) {
    // Moving, but too slowly to wait for: not the service's silence.
    return failLogged(rc, CString::Build(kTooSlow, kind, POSTSTEP_SEND, limits.idleSeconds, int(kMinBytesPerSecond)));
  }
  // The body went out whole and no answer, or not all of it, came: the service
  // may have the data, so it is not said to be out of reach.
  if (rc != CURLE_OK && end.bodyOut && (!answer.headersDone || rc == CURLE_OPERATION_TIMEDOUT)) {
    const bool document = kind == REQKIND_DOCUMENT;
    const char16_t* went = document ? kDataSent : kRequestSent;
    CString text = rc == CURLE_OPERATION_TIMEDOUT
                       ? CString::Build(kNoAnswerInTime, kind, POSTSTEP_SEND, went, limits.idleSeconds)
                       : CString::Build(kNoAnswerClosed, kind, POSTSTEP_SEND, went);
    text += document ? kDocumentMayBeMade : kTryAgainLater;
    return failLogged(rc, text);
  }
  // A service silent for the limit fails the request with its message even
  // while the body arrives.
  if (rc != CURLE_OK && (!answer.headersDone || rc == CURLE_OPERATION_TIMEDOUT)) {
    if (rc == CURLE_OPERATION_TIMEDOUT)
      end.what = CString::Build(answer.answered ? u"%s: 応答が%d秒の間止まりました" : u"%s: %d秒の間、応答がありませんでした",
                                address, limits.idleSeconds);
    else
      end.what = address + (answer.answered ? u": 応答が途中で切れました（" : u": 応答のないまま接続が切れました（") +
                 CString(curl_easy_strerror(rc)) + u"）";
    fail(POSTSTEP_SEND, rc);
    m_NoServiceAnswer = !answer.answered;
    return std::nullopt;
  }
  m_LastError = rc;

  status = int(code);
  if (answer.hasLength && answer.length <= std::numeric_limits<uint32_t>::max()) contentLength = uint32_t(answer.length);
  if (kind == REQKIND_DOCUMENT) {
    const CString name = AnswerFileName(answer);
    m_DownloadName = name.IsEmpty() ? m_Request.m_DefaultName : name;
  }
  if (status != 200) {
    int serviceError = 0;
    if (const std::string* number = answer.Header("csvTabro-Error-Code")) {
      serviceError = TextToInt(CString(*number).View());
      errorCode = serviceError;
    }
    const CString said = ServiceErrorText(answer.body, serviceError);
    end.what = CString::Build(u"%s: HTTP %d", address, status) + (said.IsEmpty() ? CString() : u" " + said);
  }
  std::optional<std::string> whole = WholeBody(answer, rc);
  end.whole = whole.has_value();
  if (!end.whole && status == 200) end.what = CString::Build(u"%s: HTTP %d、応答が途中で切れました", address, status);
  return whole;
}
