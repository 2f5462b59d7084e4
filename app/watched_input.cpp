#include "app/watched_input.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>

#include "grid/csv_file_kind.h"

namespace {

const char16_t kSubName[] = u"Sub";

// The watch folder's "Sub" opened as a folder, a link refused; -1 when it is
// not a real folder (errno ENOENT when it is missing).
int OpenWatchSub(const CString& watchFolder) {
  return ::open(ToFsPath(JoinPath(watchFolder, CString(kSubName))).c_str(),
                O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

WatchSubFile CheckInSub(int sub, const CString& name) {
  if (name.IsEmpty() || name.Find(u'/') >= 0) return WatchSubFile::kMissing;
  struct stat st {};
  if (::fstatat(sub, ToFsPath(name).c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return WatchSubFile::kMissing;
  return S_ISREG(st.st_mode) ? WatchSubFile::kUsable : WatchSubFile::kNotARegularFile;
}

template <typename Stamps>
auto FindByName(Stamps& stamps, const CString& name) {
  return std::find_if(stamps.begin(), stamps.end(), [&](const auto& p) { return p.first == name; });
}

// The file opens as a regular file (never a link), no writer holds it and it
// reads to its end: a writer that pauses is not cut short.
bool IsReadyToTake(const CString& path, const WriterCheck& writerHolds) {
  const int fd = OpenRegularFileNoFollow(path);
  if (fd < 0) return false;
  bool ready = !writerHolds(fd);
  char buffer[65536];
  for (ssize_t n = 1; ready && n != 0;) {
    n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno != EINTR) ready = false;
  }
  ::close(fd);
  return ready;
}

}  // namespace

WatchSubFile CheckWatchSubFile(const CString& watchFolder, const CString& name) {
  const int sub = OpenWatchSub(watchFolder);
  if (sub < 0) return errno == ENOENT ? WatchSubFile::kMissing : WatchSubFile::kSubNotAFolder;
  const WatchSubFile state = CheckInSub(sub, name);
  ::close(sub);
  return state;
}

long long WatchedInput::Now() {
  if (m_Now) return m_Now();
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The regular files of folder (of "Sub": through it as a real folder only),
// each with when its present state was first seen, sorted by name.
WatchedInput::Stamps WatchedInput::Listed(const CString& folder, bool sub, const Stamps& before, long long now) {
  Stamps listed;
  const int fd = ::open(ToFsPath(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | (sub ? O_NOFOLLOW : 0));
  if (fd < 0) return listed;
  DIR* dir = ::fdopendir(fd);
  if (dir == nullptr) {
    ::close(fd);
    return listed;
  }
  while (const struct dirent* entry = ::readdir(dir)) {
    const CString name = FromFsPath(std::filesystem::path(entry->d_name));
    if (name == u"." || name == u"..") continue;
    if (!sub && CsvFileKindOf(name) == CsvFileKind::kNone) continue;
    // Links are left alone: never read, sent or deleted.
    Stamp stamp;
    stamp.file = RegularFileIdentity(JoinPath(folder, name));
    if (!stamp.file.IsKnown()) continue;
    stamp.since = now;
    const auto seen = FindByName(before, name);
    if (seen != before.end() && seen->second.file == stamp.file) stamp.since = seen->second.since;
    listed.emplace_back(name, stamp);
  }
  ::closedir(dir);
  std::sort(listed.begin(), listed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return listed;
}

CString WatchedInput::Scan(const CString& folder) {
  const long long now = Now();
  const CString sub = JoinPath(folder, CString(kSubName));
  // Armed again at each scan on the folder the path denotes now.
  m_Writers.Watch(folder);
  m_SubWriters.Watch(sub, false);
  m_Seen = Listed(folder, false, m_Seen, now);
  m_SubSeen = Listed(sub, true, m_SubSeen, now);
  // Names of failed files that are gone are forgotten.
  std::erase_if(m_Failed, [&](const auto& f) { return FindByName(m_Seen, f.first) == m_Seen.end(); });
  CString lastCsv, lastTsv;
  for (const auto& [name, stamp] : m_Seen) {
    if (now - stamp.since < kStillMs) continue;
    const auto failed = FindByName(m_Failed, name);
    if (failed != m_Failed.end() && failed->second.file == stamp.file) continue;
    if (!IsReadyToTake(JoinPath(folder, name), WriterCheckFor(Place::kFolder, name))) continue;
    (CsvFileKindOf(name) == CsvFileKind::kTsv ? lastTsv : lastCsv) = name;
  }
  return !lastTsv.IsEmpty() ? lastTsv : lastCsv;
}

bool WatchedInput::TakeUnavailableNotice() {
  if (m_UnavailableTold || !m_Writers.Unavailable()) return false;
  m_UnavailableTold = true;
  return true;
}

bool WatchedInput::StoodStill(Place place, const CString& name, int fd, long long ms) {
  const Stamps& seen = place == Place::kSub ? m_SubSeen : m_Seen;
  const auto it = FindByName(seen, name);
  return it != seen.end() && it->second.file == IdentityOfOpenFile(fd) && Now() - it->second.since >= ms;
}

bool WatchedInput::WriterHolds(Place place, const CString& name, int fd) {
  const std::optional<bool> lease = m_Lease ? m_Lease(fd) : IsHeldForWriting(fd);
  if (lease) return *lease;
  switch (WritersOf(place).Seen(name)) {
    case WriterSeen::kWriting: return true;
    case WriterSeen::kClosed: return false;
    case WriterSeen::kNothingSeen: return !StoodStill(place, name, fd, kStillMs);
    case WriterSeen::kEventsLost: return !StoodStill(place, name, fd, kLongStillMs);
  }
  return true;
}

WriterCheck WatchedInput::WriterCheckFor(Place place, const CString& name) {
  return [this, place, name](int fd) { return WriterHolds(place, name, fd); };
}

void WatchedInput::GiveBack(const CString& name) {
  const auto seen = FindByName(m_Seen, name);
  if (seen != m_Seen.end()) seen->second.since = Now();
}

void WatchedInput::MarkFailed(const CString& name) {
  const auto seen = FindByName(m_Seen, name);
  if (seen != m_Seen.end()) m_Failed.push_back(*seen);
}

bool WatchedInput::WaitsUntilChanged(const CString& name) const {
  return FindByName(m_Failed, name) != m_Failed.end();
}

void WatchedInput::RememberSubRead(const CString& path, const FileIdentity& file) {
  const CString name = FileNameOf(path);
  const auto it = FindByName(m_SubReads, name);
  if (it == m_SubReads.end()) {
    m_SubReads.emplace_back(name, file);
  } else if (it->second != file) {
    it->second = FileIdentity{};
  }
}

RemoveOutcome WatchedInput::RemoveInput(const CString& path, const FileIdentity& id, bool watched) {
  if (!watched) return RemoveFileIfSame(path, id, [](int fd) { return IsHeldForWriting(fd) == true; });
  return RemoveFileIfSame(path, id, WriterCheckFor(Place::kFolder, FileNameOf(path)));
}

void WatchedInput::RemoveSubReads(const CString& watchFolder) {
  const auto reads = std::move(m_SubReads);
  m_SubReads.clear();
  // Removed through the folder that was opened, so a link put in place of
  // "Sub" meanwhile leads nowhere.
  const int sub = OpenWatchSub(watchFolder);
  if (sub < 0) return;
  for (const auto& [name, file] : reads) {
    if (name.IsEmpty() || name.Find(u'/') >= 0) continue;
    RemoveFileIfSameAt(sub, name, file, WriterCheckFor(Place::kSub, name));
  }
  ::close(sub);
}

void WatchedInput::Reset() {
  m_Writers.Stop();
  m_SubWriters.Stop();
  m_Writers.FailArmingWith(0);
  m_SubWriters.FailArmingWith(0);
  m_Seen.clear();
  m_SubSeen.clear();
  m_Failed.clear();
  m_SubReads.clear();
  m_UnavailableTold = false;
  m_Now = nullptr;
  m_Lease = nullptr;
}
