/*
 * Serves HTTP/1.1 on the loopback address, one connection at a time, from a background thread that
 * the constructor starts once the socket listens. Each connection is read whole (head, then
 * Content-Length bytes), recorded for Requests and TakeRequests unless a 503 outage is on, and
 * answered. The answer comes from a per-path queue of scripted replies, or else from the handler,
 * and then the connection is closed. One mutex guards the shared state, and one condition variable
 * carries the stop, outage changes and the timed waits that delay, drip or stall an answer, so
 * Stop ends any such wait at once. Outages are applied by the loop thread between connections, and
 * SetOutage blocks until the listening socket matches the requested state.
 */
#include "tools/standin/standin_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "platform/ascii_text.h"

namespace standin {

namespace {

// A client that stops sending for this long is given up (keeps the loop bounded).
constexpr int kReadIdleMs = 5000;
// Largest request accepted; the program's uploads are far smaller.
constexpr size_t kMaxRequest = 64u << 20;

// Strips spaces and tabs from both ends but a carriage return from the end only, so "  text/plain
// \r" gives "text/plain".
std::string Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
  return std::string(s.substr(b, e - b));
}

// -1 marks a character that is not a hex digit, which makes PercentDecodeForm copy the '%' as it
// stands.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads until the blank line and then Content-Length bytes of body. False when the
// client closed early, went idle, or sent something too large. With a pace, at
// most pace.bytes are read each pace.everyMs (a slow link), wait cut short by stop.
bool ReadRequest(int fd, Request& request, ReadPace pace, const std::function<bool(int)>& wait) {
  std::string data;
  size_t headEnd = std::string::npos;
  size_t need = 0;
  char buf[16384];
  // With a pace, each read is capped to pace.bytes (at least 1, at most the buffer), so with 1000
  // bytes every 100 ms at most 1000 bytes arrive before each pause.
  const size_t chunk = pace.everyMs > 0 ? std::min(sizeof buf, std::max<size_t>(1, pace.bytes)) : sizeof buf;
  size_t readSincePause = 0;
  while (true) {
    if (headEnd == std::string::npos) {
      headEnd = data.find("\r\n\r\n");
      if (headEnd != std::string::npos) {
        // The head keeps the CRLF of its last header line, so every line parsed below ends in CRLF
        // and the find for it never misses.
        request.head = data.substr(0, headEnd + 2);
        size_t lineEnd = request.head.find("\r\n");
        std::string first = request.head.substr(0, lineEnd);
        size_t sp1 = first.find(' ');
        size_t sp2 = first.find(' ', sp1 == std::string::npos ? 0 : sp1 + 1);
        // A first line without two spaces, such as "GET /", is rejected.
        if (sp1 == std::string::npos || sp2 == std::string::npos) return false;
        request.method = first.substr(0, sp1);
        request.target = first.substr(sp1 + 1, sp2 - sp1 - 1);
        size_t pos = lineEnd + 2;
        while (pos < request.head.size()) {
          size_t end = request.head.find("\r\n", pos);
          std::string line = request.head.substr(pos, end - pos);
          pos = end + 2;
          size_t colon = line.find(':');
          if (colon == std::string::npos) continue;
          request.headers.emplace_back(line.substr(0, colon), Trim(line.substr(colon + 1)));
        }
        // No Content-Length means no body, so a GET is complete as soon as its blank line is in.
        const std::string length = request.Header("Content-Length");
        need = length.empty() ? 0 : std::strtoull(length.c_str(), nullptr, 10);
        if (need > kMaxRequest) return false;
      }
    }
    // The body starts after the four bytes of the blank line, and bytes beyond Content-Length are
    // dropped; with the blank line at 40 and a length of 5, reading ends once data holds 49 bytes.
    if (headEnd != std::string::npos && data.size() - (headEnd + 4) >= need) {
      request.body = data.substr(headEnd + 4, need);
      return true;
    }
    // Bounds a head that never ends as well as an oversized body.
    if (data.size() > kMaxRequest) return false;
    if (pace.everyMs > 0 && readSincePause >= pace.bytes) {
      if (!wait(pace.everyMs)) return false;
      readSincePause = 0;
    }
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, kReadIdleMs) <= 0) return false;
    // Each recv asks only for what is left of this pause's allowance, so a pause falls after
    // exactly pace.bytes.
    ssize_t n = recv(fd, buf, std::min(chunk, pace.everyMs > 0 ? pace.bytes - readSincePause : chunk), 0);
    if (n <= 0) return false;
    readSincePause += size_t(n);
    data.append(buf, size_t(n));
  }
}

// False when the peer is gone.
bool SendAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // MSG_NOSIGNAL turns a closed peer into an error return, so SIGPIPE does not end the process.
    ssize_t n = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n <= 0) return false;
    bytes.remove_prefix(size_t(n));
  }
  return true;
}

const char* ReasonOf(int status) {
  switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    // An unlisted status still gets a reason phrase, so the status line keeps its three parts.
    default: return "Status";
  }
}

}  // namespace

// ---- Request ----

std::string Request::Header(std::string_view name) const {
  // Names compare without regard to ASCII case and the first match wins; an absent header and an
  // empty one both give an empty string.
  for (const auto& [k, v] : headers)
    if (EqualsNoCaseAscii(k, name)) return v;
  return {};
}

std::string Request::Path() const {
  size_t scheme = target.find("://");
  if (scheme == std::string::npos) return target;
  size_t slash = target.find('/', scheme + 3);
  return slash == std::string::npos ? "/" : target.substr(slash);
}

std::vector<std::pair<std::string, std::string>> Request::Form() const {
  std::vector<std::pair<std::string, std::string>> fields;
  size_t pos = 0;
  std::string_view b = body;
  // The program's bodies end with the zero of their text; it is not part of a value.
  while (!b.empty() && b.back() == '\0') b.remove_suffix(1);
  // Every '&' ends an item, so "a=1&" gives ("a","1") and then ("",""), and a name without '='
  // gets an empty value.
  while (pos <= b.size() && !b.empty()) {
    size_t amp = b.find('&', pos);
    std::string_view item = b.substr(pos, amp == std::string_view::npos ? b.npos : amp - pos);
    size_t eq = item.find('=');
    if (eq == std::string_view::npos)
      fields.emplace_back(PercentDecodeForm(item), "");
    else
      fields.emplace_back(PercentDecodeForm(item.substr(0, eq)), PercentDecodeForm(item.substr(eq + 1)));
    if (amp == std::string_view::npos) break;
    pos = amp + 1;
  }
  return fields;
}

std::string Request::Field(std::string_view name) const {
  // Only the asked value is decoded: the data field of a large upload is megabytes.
  std::string_view b = body;
  while (!b.empty() && b.back() == '\0') b.remove_suffix(1);
  // Names are compared after decoding, so "user%49d" matches "userId"; the first match wins.
  while (!b.empty()) {
    const size_t amp = b.find('&');
    const std::string_view item = b.substr(0, amp);
    const size_t eq = item.find('=');
    // An item without '=' is compared whole as the name and yields an empty value.
    if (PercentDecodeForm(item.substr(0, eq)) == name)
      return eq == std::string_view::npos ? std::string() : PercentDecodeForm(item.substr(eq + 1));
    if (amp == std::string_view::npos) break;
    b.remove_prefix(amp + 1);
  }
  return {};
}

// ---- Server ----

Server::Server(Handler handler, int port) : handler_(std::move(handler)) {
  // The loop thread starts only on a listening socket, so after a failed Listen nothing runs.
  if (!Listen(port)) return;
  thread_ = std::thread([this] { Loop(); });
}

bool Server::Listen(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int one = 1;
  // SO_REUSEADDR lets the loop bind the same port again right after an outage closed it.
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 asks the system for a free port; getsockname then reads the chosen one into port_,
  // which reopening after an outage uses again.
  addr.sin_port = htons(static_cast<uint16_t>(port));
  socklen_t len = sizeof addr;
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, 16) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    if (fd >= 0) close(fd);
    std::lock_guard<std::mutex> lock(mu_);
    listenFailed_ = true;
    return false;
  }
  std::lock_guard<std::mutex> lock(mu_);
  listenFailed_ = false;
  listenFd_ = fd;
  port_ = ntohs(addr.sin_port);
  return true;
}

bool Server::SetOutage(Outage outage) {
  std::unique_lock<std::mutex> lock(mu_);
  // port_ stays 0 until a Listen succeeds, so an outage cannot be set on a server that never
  // listened.
  if (port_ <= 0) return false;
  outage_ = outage;
  stopCv_.notify_all();  // a silent answer ends with the outage
  // The loop closes or opens the port between connections; a stop ends the wait.
  stopCv_.wait(lock, [this] { return stop_ || listenFailed_ || (listenFd_ < 0) == (outage_ == Outage::kPortClosed); });
  // False when the server stopped, or reopening failed, while this call waited.
  return !stop_ && !listenFailed_;
}

Server::~Server() {
  // Stop comes before the join, because the loop thread leaves only once stop_ is set.
  Stop();
  if (thread_.joinable()) thread_.join();
  if (listenFd_ >= 0) close(listenFd_);
}

std::string Server::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

void Server::Script(const std::string& path, Reply reply) {
  std::lock_guard<std::mutex> lock(mu_);
  // Scripted replies queue per path and go out first in, first out, ahead of the handler.
  scripted_[path].push_back(std::move(reply));
}

std::vector<Request> Server::Requests() const {
  std::lock_guard<std::mutex> lock(mu_);
  return requests_;
}

std::vector<Request> Server::TakeRequests() {
  std::lock_guard<std::mutex> lock(mu_);
  std::vector<Request> taken;
  // Swapping hands over the list and leaves the server's empty, so each request is taken once;
  // Requests copies it instead.
  taken.swap(requests_);
  return taken;
}

void Server::Stop() {
  int listening = -1;
  {
    std::lock_guard<std::mutex> lock(mu_);
    // stop_ is set under the lock, so a waiter on stopCv_ cannot miss it between its check and its
    // wait.
    stop_ = true;
    listening = listenFd_;
  }
  stopCv_.notify_all();
  if (listening >= 0) shutdown(listening, SHUT_RDWR);  // wakes the accept loop at once
}

void Server::WaitFor(int ms) {
  std::unique_lock<std::mutex> lock(mu_);
  stopCv_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stop_.load(); });
}

void Server::Loop() {
  // Connections are served one after another on this thread, so a slow or silent answer holds up
  // the next connection.
  while (!stop_) {
    // The port closes for an outage and opens again after it, here only, so
    // that nothing polls a closed socket.
    int listening = -1;
    Outage outage = Outage::kNone;
    {
      std::lock_guard<std::mutex> lock(mu_);
      listening = listenFd_;
      outage = outage_;
    }
    if (outage == Outage::kPortClosed && listening >= 0) {
      close(listening);
      std::lock_guard<std::mutex> lock(mu_);
      listenFd_ = -1;
      // Wakes SetOutage, whose wait ends once the socket is closed for a kPortClosed outage.
      stopCv_.notify_all();
      continue;
    }
    if (outage != Outage::kPortClosed && listening < 0) {
      // Reopens on the port recorded at the first listen, so the written settings stay valid; on
      // failure it retries every 50 ms.
      const bool listens = Listen(port_);
      stopCv_.notify_all();
      if (!listens) WaitFor(50);
      continue;
    }
    if (listening < 0) {
      WaitFor(20);
      continue;
    }
    pollfd p{listening, POLLIN, 0};
    // A 50 ms poll lets outage changes and stop be seen promptly even with no client.
    if (poll(&p, 1, 50) <= 0) continue;
    int fd = accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    Serve(fd);
    close(fd);
  }
}

Reply Server::Answer(const Request& request) {
  {
    std::lock_guard<std::mutex> lock(mu_);
    // Scripted replies are matched on the path alone, query included, not on the method.
    auto it = scripted_.find(request.Path());
    if (it != scripted_.end() && !it->second.empty()) {
      Reply r = std::move(it->second.front());
      it->second.pop_front();
      return r;
    }
  }
  return handler_ ? handler_(request) : DocumentServiceReply(request);
}

void Server::PaceReads(ReadPace pace) {
  std::lock_guard<std::mutex> lock(mu_);
  pace_ = pace;
  // A small receive buffer, set before connections are accepted: the client's
  // sending then follows the pace rather than filling a large window at once.
  if (pace.everyMs > 0) {
    // The buffer is at least 64 KiB, and a larger pace.bytes widens it to that.
    const int buffer = int(std::max<size_t>(65536, pace.bytes));
    setsockopt(listenFd_, SOL_SOCKET, SO_RCVBUF, &buffer, sizeof buffer);
  }
}

void Server::Serve(int fd) {
  Request request;
  ReadPace pace;
  {
    std::lock_guard<std::mutex> lock(mu_);
    pace = pace_;
  }
  const auto readStart = std::chrono::steady_clock::now();
  // A pause cut short by Stop ends the read.
  if (!ReadRequest(fd, request, pace, [this](int ms) {
        WaitFor(ms);
        return !stop_;
      }))
    return;
  Outage outage = Outage::kNone;
  {
    std::lock_guard<std::mutex> lock(mu_);
    outage = outage_;
    // During a 503 outage requests are not recorded, as a front server turns them away before the
    // service sees them.
    if (outage != Outage::kUnavailable) requests_.push_back(request);
  }
  // Only the document path goes silent; the token and other paths are answered as usual.
  if (outage == Outage::kSilent && request.Path() == kDocumentPath) {
    // The body is in; the answer never comes. Given up when the outage ends.
    std::unique_lock<std::mutex> lock(mu_);
    stopCv_.wait(lock, [this] { return stop_ || outage_ != Outage::kSilent; });
    return;
  }
  Reply reply;
  if (outage == Outage::kUnavailable) {
    reply.status = 503;
    reply.body = "<html><body>Service Unavailable</body></html>";
  } else {
    reply = Answer(request);
  }
  // The wait scales with how long the upload took: a share of 2 after a 300 ms read waits 600 ms.
  if (reply.forwardShare > 0) {
    const auto reading = std::chrono::steady_clock::now() - readStart;
    WaitFor(int(std::chrono::duration_cast<std::chrono::milliseconds>(reading).count() * reply.forwardShare));
  }
  if (reply.delayMs > 0) WaitFor(reply.delayMs);
  // drop closes without any answer.
  if (reply.drop || stop_) return;
  std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + ReasonOf(reply.status) + "\r\n";
  for (const auto& [k, v] : reply.headers) out += k + ": " + v + "\r\n";
  switch (reply.length) {
    case Reply::Length::kExact: out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n"; break;
    // kAnnounce states a length that can differ from the body sent.
    case Reply::Length::kAnnounce: out += "Content-Length: " + std::to_string(reply.announced) + "\r\n"; break;
    case Reply::Length::kAbsent: break;
  }
  // Connection: close and the write shutdown at the end mark the body's end, which is its only end
  // when no length is sent.
  out += "Connection: close\r\n\r\n";
  if (reply.dripMs > 0) {
    // The head at once, then the body a few bytes at a time; a send that fails
    // (the client gave up) ends the answer.
    SendAll(fd, out);
    // Each step waits dripMs, then sends dripBytes, so 512 bytes every 200 ms is about 2.5 KiB/s.
    const size_t step = std::max<size_t>(1, reply.dripBytes);
    for (size_t i = 0; i < reply.body.size() && !stop_; i += step) {
      WaitFor(reply.dripMs);
      if (!SendAll(fd, std::string_view(reply.body).substr(i, step))) return;
    }
  } else if (reply.stallMs > 0) {
    // The first half goes with the head; the answer then stalls stallMs before the rest, and Stop
    // during the stall leaves it cut off.
    const size_t half = reply.body.size() / 2;
    SendAll(fd, out + reply.body.substr(0, half));
    WaitFor(reply.stallMs);
    if (stop_) return;
    SendAll(fd, reply.body.substr(half));
  } else {
    out += reply.body;
    SendAll(fd, out);
  }
  shutdown(fd, SHUT_WR);
}

// ---- percent coding ----

std::string PercentDecodeForm(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // A '%' needs two hex digits after it, so "%4" and "%zz" are copied literally; '+' is not
    // turned into a space.
    if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      out.push_back(char(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

std::string PercentEncodeAll(std::string_view bytes) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    // Only ASCII letters and digits pass; every other byte becomes %XY in upper case, so '='
    // becomes "%3D" and a space "%20".
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
      out.push_back(char(c));
    } else {
      out.push_back('%');
      out.push_back(hex[c >> 4]);
      out.push_back(hex[c & 15]);
    }
  }
  return out;
}

}  // namespace standin
