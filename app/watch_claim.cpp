#include "app/watch_claim.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <chrono>
#include <random>
#include <string>

namespace {

constexpr char16_t kClaimTag[] = u".tabroconnect-claim";
constexpr size_t kMaxNameBytes = 255;

std::string PathBytes(const CString& folder, const CString& name) { return ToFsPath(JoinPath(folder, name)).native(); }

// The claim's text: who holds it, then, once the input's document is in
// place, "made" and the input's identity.
std::string ClaimText(const FileIdentity* made) {
  char host[256] = "";
  ::gethostname(host, sizeof host - 1);
  std::string text = std::string(host) + " " + std::to_string(::getpid()) + "\n";
  if (made != nullptr) {
    text += "made " + std::to_string(made->device) + " " + std::to_string(made->inode) + " " +
            std::to_string(made->size) + " " + std::to_string(made->mtimeNs) + "\n";
  }
  return text;
}

// The input a claim file says was made; unknown when it says none. Read as a
// small regular file only.
FileIdentity MadeIn(const std::string& path) {
  FileIdentity made;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return made;
  char buffer[1024];
  const ssize_t n = ::read(fd, buffer, sizeof buffer - 1);
  ::close(fd);
  if (n <= 0) return made;
  buffer[n] = 0;
  const char* line = std::strstr(buffer, "\nmade ");
  if (line == nullptr ||
      std::sscanf(line, "\nmade %llu %llu %lld %lld", &made.device, &made.inode, &made.size, &made.mtimeNs) != 4) {
    return FileIdentity{};
  }
  return made;
}

// Moves the claim aside under a temporary name of this program's and removes
// it when it is the very claim judged stale; one that changed meanwhile (its
// holder touched it, or another program took it back and claimed anew) is put
// back. True when no claim of that name stands from before; made: the input
// the claim says was made.
bool TakeAside(const CString& folder, const CString& claimName, const FileIdentity& stale, FileIdentity* made) {
  const std::string claim = PathBytes(folder, claimName);
  std::random_device rd;
  const std::string aside =
      ToFsPath(JoinPath(folder, FromFsPath(WriterTempName(ToFsPath(claimName).native(), rd())))).native();
  if (::rename(claim.c_str(), aside.c_str()) != 0) return errno == ENOENT;
  struct stat st {};
  const bool same = ::lstat(aside.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
                    RegularFileIdentity(FromFsPath(std::filesystem::path(aside))) == stale;
  if (same && made != nullptr) *made = MadeIn(aside);
  // Put back without replacing a claim made meanwhile.
  if (!same) (void)::link(aside.c_str(), claim.c_str());
  ::unlink(aside.c_str());
  return same;
}

}  // namespace

WatchClaim::~WatchClaim() { Release(); }

CString WatchClaim::ClaimNameOf(const CString& name) {
  const CString claim = u"." + name + kClaimTag;
  const std::string bytes = ToFsPath(name).native();
  if (ToFsPath(claim).native().size() <= kMaxNameBytes) return claim;
  // FNV-1a of the name's bytes: the same for every program.
  unsigned long long hash = 14695981039346656037ULL;
  for (const unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ULL;
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", hash);
  return u"." + CString(hex) + kClaimTag;
}

bool WatchClaim::IsClaimName(const CString& name) {
  const CString tag(kClaimTag);
  return name.GetLength() > tag.GetLength() + 1 && name[0] == u'.' && name.Right(tag.GetLength()) == tag;
}

WatchClaim::Outcome WatchClaim::Take(const CString& folder, const CString& name, const FileIdentity& stale,
                                     const FileIdentity& input) {
  Release();
  const CString claimName = ClaimNameOf(name);
  if (stale.IsKnown()) {
    FileIdentity made;
    if (!TakeAside(folder, claimName, stale, &made)) return Outcome::kHeld;
    if (made.IsKnown() && made == input) return Outcome::kMade;
  }
  const std::string path = PathBytes(folder, claimName);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return errno == EEXIST ? Outcome::kHeld : Outcome::kFailed;
  // Who holds it, for a person who looks.
  const std::string holder = ClaimText(nullptr);
  [[maybe_unused]] const ssize_t written = ::write(fd, holder.data(), holder.size());
  m_Folder = folder;
  m_Name = name;
  m_Fd = fd;
  m_Stop = false;
  m_Refresh = std::thread([this] {
    std::unique_lock<std::mutex> guard(m_Lock);
    while (!m_Wake.wait_for(guard, std::chrono::milliseconds(kRefreshMs), [this] { return m_Stop; })) {
      ::futimens(m_Fd, nullptr);
    }
  });
  return Outcome::kTaken;
}

void WatchClaim::MarkMade(const FileIdentity& input) {
  if (m_Fd < 0 || !input.IsKnown()) return;
  const std::string text = ClaimText(&input);
  // Only grows: a reader meets the holder's line, then the whole mark or none.
  std::lock_guard<std::mutex> guard(m_Lock);
  [[maybe_unused]] const ssize_t written = ::pwrite(m_Fd, text.data(), text.size(), 0);
}

bool WatchClaim::StillHeld() const {
  if (m_Fd < 0) return false;
  struct stat mine {}, there {};
  return ::fstat(m_Fd, &mine) == 0 && ::lstat(PathBytes(m_Folder, ClaimNameOf(m_Name)).c_str(), &there) == 0 &&
         mine.st_dev == there.st_dev && mine.st_ino == there.st_ino;
}

void WatchClaim::StopRefresh() {
  {
    std::lock_guard<std::mutex> guard(m_Lock);
    m_Stop = true;
  }
  m_Wake.notify_all();
  if (m_Refresh.joinable()) m_Refresh.join();
}

void WatchClaim::Release() {
  if (m_Fd < 0) return;
  StopRefresh();
  // Another program's claim in its place (this one taken back) stays.
  if (StillHeld()) ::unlink(PathBytes(m_Folder, ClaimNameOf(m_Name)).c_str());
  Abandon();
}

void WatchClaim::Abandon() {
  if (m_Fd < 0) return;
  StopRefresh();
  ::close(m_Fd);
  m_Fd = -1;
  m_Folder.Empty();
  m_Name.Empty();
}

bool WatchClaim::RemoveStale(const CString& folder, const CString& claimName, const FileIdentity& stale) {
  return TakeAside(folder, claimName, stale, nullptr);
}
