#include "app/watched_input.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>

#include "grid/csv_file_kind.h"
#include "platform/ascii_text.h"

namespace {

const char16_t kSubName[] = u"Sub";
// The run's note of an input whose document is being put in place.
const char16_t kRunNoteName[] = u"WatchedRun.txt";
// The inputs whose document was made but which stayed in the folder.
const char16_t kMadeNoteName[] = u"WatchedMade.txt";

// A path as the hex of its bytes, so that any name (a line end, Shift_JIS) fits a line.
std::string HexOf(const CString& path) {
  const std::string bytes = ToFsPath(path).native();
  std::string hex;
  for (const unsigned char c : bytes) {
    hex += HexDigit(c >> 4, true);
    hex += HexDigit(c, true);
  }
  return hex;
}

// False when hex is not the hex of whole bytes.
bool PathOfHex(const std::string& hex, CString& path) {
  if (hex.size() % 2 != 0) return false;
  std::string bytes;
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int high = HexDigitValue(static_cast<unsigned char>(hex[i]));
    const int low = HexDigitValue(static_cast<unsigned char>(hex[i + 1]));
    if (high < 0 || low < 0) return false;
    bytes += static_cast<char>(high * 16 + low);
  }
  path = FromFsPath(std::filesystem::path(bytes));
  return true;
}

std::string IdentityText(const FileIdentity& id) {
  return std::to_string(id.device) + " " + std::to_string(id.inode) + " " + std::to_string(id.size) + " " +
         std::to_string(id.mtimeNs);
}

// Two lines of the hex of a path of at most PATH_MAX bytes and its identity.
constexpr long long kMaxRunNoteBytes = 65536;

enum class NoteRead { kMissing, kRead, kNotANote };

// The note's bytes: only a small regular file, opened without following a
// link and without waiting (a pipe in its place holds nothing up).
NoteRead ReadRunNoteBytes(const CString& notePath, std::string& bytes) {
  const int fd = OpenRegularFileNoFollow(notePath);
  if (fd < 0) return errno == ENOENT ? NoteRead::kMissing : NoteRead::kNotANote;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && st.st_size <= kMaxRunNoteBytes;
  char buffer[4096];
  while (ok) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    bytes.append(buffer, static_cast<size_t>(n));
    ok = static_cast<long long>(bytes.size()) <= kMaxRunNoteBytes;  // it grew meanwhile
  }
  ::close(fd);
  return ok ? NoteRead::kRead : NoteRead::kNotANote;
}

// The note: the input's path and identity, then the document's; false when it
// does not read as one.
bool ParseRunNote(const std::string& note, CString& input, FileIdentity& read, CString& document,
                  FileIdentity& whole) {
  std::istringstream in(note);
  std::string inputHex, documentHex;
  if (!(in >> inputHex >> read.device >> read.inode >> read.size >> read.mtimeNs)) return false;
  if (!(in >> documentHex >> whole.device >> whole.inode >> whole.size >> whole.mtimeNs)) return false;
  return PathOfHex(inputHex, input) && PathOfHex(documentHex, document) && read.IsKnown() && whole.IsKnown();
}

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
WatchedInput::Stamps WatchedInput::Listed(const CString& folder, bool sub, const Stamps& before, long long now,
                                          Stamps* claims, const Stamps& claimsBefore) {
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
    if (claims != nullptr && WatchClaim::IsClaimName(name)) {
      // A claim's state: when it was first seen unchanged (its holder touches it).
      Stamp stamp{RegularFileIdentity(JoinPath(folder, name)), now};
      if (!stamp.file.IsKnown()) continue;
      const auto seen = FindByName(claimsBefore, name);
      if (seen != claimsBefore.end() && seen->second.file == stamp.file) stamp.since = seen->second.since;
      claims->emplace_back(name, stamp);
      continue;
    }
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

bool WatchedInput::MayCleanIn(const CString& folder) {
  const int fd = ::open(ToFsPath(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  // In a sticky folder of another account, only one's own files may be deleted.
  bool may = ::fstat(fd, &st) == 0 && (!(st.st_mode & S_ISVTX) || st.st_uid == ::geteuid() || ::geteuid() == 0);
  std::random_device rd;
  for (int tries = 0; may && tries < 5; ++tries) {
    const std::string probe = WriterTempName("cleanable", rd());
    const int made = InjectedFileFault(FileOp::kCreate, ToFsPath(JoinPath(folder, FromFsPath(probe))))
                         ? -1
                         : ::openat(fd, probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (made < 0 && errno == EEXIST) continue;
    may = made >= 0;
    if (!may) break;
    ::close(made);
    may = InjectedFileFault(FileOp::kRemove, ToFsPath(JoinPath(folder, FromFsPath(probe)))) == 0 &&
          ::unlinkat(fd, probe.c_str(), 0) == 0;
    break;
  }
  ::close(fd);
  return may;
}

// Asked at the first scan that finds the folder, and "Sub" at the first that
// finds it a real folder: where the program may not delete, its inputs would
// be sent again and again, so nothing there is served.
bool WatchedInput::FolderServed(const CString& folder) {
  // Another folder chosen meanwhile is asked anew.
  if (folder != m_CleanableFolder) {
    m_CleanableFolder = folder;
    m_FolderCleanable.reset();
    m_SubCleanable.reset();
    m_NotCleanableTold = false;
  }
  struct stat st {};
  if (!m_FolderCleanable && ::stat(ToFsPath(folder).c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    m_FolderCleanable = MayCleanIn(folder);
  }
  const CString sub = JoinPath(folder, CString(kSubName));
  if (!m_SubCleanable && ::lstat(ToFsPath(sub).c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    m_SubCleanable = MayCleanIn(sub);
  }
  return m_FolderCleanable != false && m_SubCleanable != false;
}

WatchedInput::NotCleanable WatchedInput::TakeNotCleanableNotice() {
  if (m_NotCleanableTold) return NotCleanable::kNone;
  const NotCleanable found = m_FolderCleanable == false ? NotCleanable::kFolder
                             : m_SubCleanable == false  ? NotCleanable::kSub
                                                        : NotCleanable::kNone;
  m_NotCleanableTold = found != NotCleanable::kNone;
  return found;
}

bool WatchedInput::TakeOtherProgramNotice() {
  std::lock_guard<std::mutex> guard(m_Lock);
  if (m_OtherProgramTold || !m_OtherProgramSeen) return false;
  m_OtherProgramTold = true;
  return true;
}

CString WatchedInput::Scan(const CString& folder) {
  // A claim whose hand-over ran nothing goes; the file is claimed again when taken.
  if (m_Claim.IsHeld() && !(m_Run.IsTaken() && m_Run.m_Name == m_Claim.Name())) m_Claim.Release();
  if (!FolderServed(folder)) return CString();
  const long long now = Now();
  const CString sub = JoinPath(folder, CString(kSubName));
  // Armed again at each scan on the folder the path denotes now.
  m_Writers.Watch(folder);
  m_SubWriters.Watch(sub, false);
  // Each name that may be taken, with the claim on it judged a killed program's.
  std::vector<std::pair<CString, FileIdentity>> still;
  Stamps orphans;
  {
    std::unique_lock<std::mutex> guard(m_Lock);
    Stamps seen = m_Seen, subSeen = m_SubSeen, claimsBefore = m_Claims, claims;
    guard.unlock();
    seen = Listed(folder, false, seen, now, &claims, claimsBefore);
    subSeen = Listed(sub, true, subSeen, now);
    guard.lock();
    m_Seen = std::move(seen);
    m_SubSeen = std::move(subSeen);
    // A claim that came while this program watched is another program's.
    for (const auto& claim : claims) {
      if (m_ClaimsListed && FindByName(m_Claims, claim.first) == m_Claims.end()) m_OtherProgramSeen = true;
    }
    m_Claims = std::move(claims);
    m_ClaimsListed = true;
    // Names of failed files that are gone are forgotten.
    std::erase_if(m_Failed, [&](const auto& f) { return FindByName(m_Seen, f.first) == m_Seen.end(); });
    std::vector<CString> claimed;
    for (const auto& [name, stamp] : m_Seen) {
      const CString claimName = WatchClaim::ClaimNameOf(name);
      claimed.push_back(claimName);
      if (now - stamp.since < kStillMs) continue;
      const auto failed = FindByName(m_Failed, name);
      if (failed != m_Failed.end() && failed->second.file == stamp.file) continue;
      FileIdentity stale;
      const auto claim = FindByName(m_Claims, claimName);
      if (claim != m_Claims.end()) {
        if (now - claim->second.since < WatchClaim::kStaleMs) continue;  // another program's
        stale = claim->second.file;
      }
      still.emplace_back(name, stale);
    }
    for (const auto& claim : m_Claims) {
      if (now - claim.second.since >= WatchClaim::kStaleMs &&
          std::find(claimed.begin(), claimed.end(), claim.first) == claimed.end()) {
        orphans.push_back(claim);
      }
    }
  }
  // A killed program's claim on a file that has gone is removed.
  for (const auto& [claimName, stamp] : orphans) WatchClaim::RemoveStale(folder, claimName, stamp.file);
  // Read to the end outside the lock: the writer check takes it itself. The
  // last TSV goes first, else the last CSV; one another program claimed first
  // is passed over.
  std::vector<std::pair<CString, FileIdentity>> ready;
  for (const auto& [name, stale] : still) {
    const CString path = JoinPath(folder, name);
    if (IsMade(path, RegularFileIdentity(path))) continue;
    if (!IsReadyToTake(path, WriterCheckFor(Place::kFolder, name))) continue;
    ready.emplace_back(name, stale);
  }
  std::stable_partition(ready.rbegin(), ready.rend(),
                        [](const auto& r) { return CsvFileKindOf(r.first) == CsvFileKind::kTsv; });
  for (auto it = ready.rbegin(); it != ready.rend(); ++it) {
    const CString path = JoinPath(folder, it->first);
    const FileIdentity input = RegularFileIdentity(path);
    switch (m_Claim.Take(folder, it->first, it->second, input)) {
      case WatchClaim::Outcome::kMade:
        // A program killed after its document was in place: its input goes as
        // that run's end would have deleted it, or is never sent again.
        switch (RemoveInput(path, input, true)) {
          case RemoveOutcome::kRemoved:
          case RemoveOutcome::kGone:
          case RemoveOutcome::kReplaced: break;
          case RemoveOutcome::kInUse:
          case RemoveOutcome::kFailed: NoteMade(path, input); break;
        }
        break;
      case WatchClaim::Outcome::kTaken: return it->first;
      case WatchClaim::Outcome::kHeld: {
        std::lock_guard<std::mutex> guard(m_Lock);
        m_OtherProgramSeen = true;
        break;
      }
      case WatchClaim::Outcome::kFailed: break;
    }
  }
  return CString();
}

bool WatchedInput::TakeUnavailableNotice() {
  if (m_UnavailableTold || !m_Writers.Unavailable()) return false;
  m_UnavailableTold = true;
  return true;
}

bool WatchedInput::StoodStill(Place place, const CString& name, int fd, long long ms) {
  const FileIdentity file = IdentityOfOpenFile(fd);
  const long long now = Now();
  std::lock_guard<std::mutex> guard(m_Lock);
  const Stamps& seen = place == Place::kSub ? m_SubSeen : m_Seen;
  const auto it = FindByName(seen, name);
  return it != seen.end() && it->second.file == file && now - it->second.since >= ms;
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
  const long long now = Now();
  std::lock_guard<std::mutex> guard(m_Lock);
  const auto seen = FindByName(m_Seen, name);
  if (seen != m_Seen.end()) seen->second.since = now;
}

void WatchedInput::MarkFailed(const CString& name) {
  std::lock_guard<std::mutex> guard(m_Lock);
  const auto seen = FindByName(m_Seen, name);
  if (seen == m_Seen.end()) return;
  // The file as it failed last: an earlier version's entry would let it be
  // taken again at every scan.
  const auto failed = FindByName(m_Failed, name);
  if (failed != m_Failed.end()) {
    failed->second = seen->second;
  } else {
    m_Failed.push_back(*seen);
  }
}

bool WatchedInput::WaitsUntilChanged(const CString& name) {
  std::lock_guard<std::mutex> guard(m_Lock);
  return FindByName(m_Failed, name) != m_Failed.end();
}

void WatchedInput::RememberSubRead(const CString& path, const FileIdentity& file) {
  const CString name = FileNameOf(path);
  std::lock_guard<std::mutex> guard(m_Lock);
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

void WatchedInput::ForgetSubReads() {
  std::lock_guard<std::mutex> guard(m_Lock);
  m_SubReads.clear();
}

std::vector<std::pair<CString, FileIdentity>> WatchedInput::SubReads() {
  std::lock_guard<std::mutex> guard(m_Lock);
  return m_SubReads;
}

void WatchedInput::RemoveSubReads(const CString& watchFolder) {
  std::vector<std::pair<CString, FileIdentity>> reads;
  {
    std::lock_guard<std::mutex> guard(m_Lock);
    reads.swap(m_SubReads);
  }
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
  // A file whose document was made but which could not be deleted keeps its
  // claim, which says so to any other program.
  if (m_Run.IsTaken() && m_Run.m_Send == SendEnd::kSaved) m_Claim.Abandon();
  m_Run.Forget();
  m_Claim.Release();
  m_NotePath.Empty();
  std::lock_guard<std::mutex> guard(m_Lock);
  m_Seen.clear();
  m_SubSeen.clear();
  m_Failed.clear();
  m_SubReads.clear();
  m_UnavailableTold = false;
  m_Claims.clear();
  m_ClaimsListed = m_OtherProgramSeen = m_OtherProgramTold = false;
  m_FolderCleanable.reset();
  m_SubCleanable.reset();
  m_NotCleanableTold = false;
  m_CleanableFolder.Empty();
  m_Made.clear();
  m_MadePath.Empty();
  m_Now = nullptr;
  m_Lease = nullptr;
}

void WatchedInput::Run::Take(const CString& folder, const CString& name) {
  Forget();
  m_Owner.ForgetSubReads();
  m_Folder = folder;
  m_Name = name;
  m_Path = JoinPath(folder, name);
}

void WatchedInput::Run::Forget() {
  DropNote();
  if (!m_Name.IsEmpty() && m_Owner.m_Claim.Name() == m_Name) m_Owner.m_Claim.Release();
  m_Folder.Empty();
  m_Name.Empty();
  m_Path.Empty();
  m_Read = FileIdentity{};
  m_Load = CsvLoadGuard::Stop::kNone;
  m_Send = SendEnd::kNotSent;
}

void WatchedInput::Run::NoteDocumentComing(const CString& document, const FileIdentity& whole) {
  if (!IsTaken() || !m_Read.IsKnown() || m_Owner.m_NotePath.IsEmpty()) return;
  const std::string note = HexOf(m_Path) + " " + IdentityText(m_Read) + "\n" + HexOf(document) + " " +
                           IdentityText(whole) + "\n";
  // Written through a temporary file and a rename, as the settings are; a note
  // that cannot be written leaves the input to be sent again after a kill.
  m_Noted = WriteFileAtomic(m_Owner.m_NotePath, note) || m_Noted;
}

void WatchedInput::Run::DropNote() {
  if (!m_Noted) return;
  m_Noted = false;
  RemoveFileIfPresent(m_Owner.m_NotePath);
}

CsvLoadGuard WatchedInput::Run::LoadGuard() {
  CsvLoadGuard guard;
  // A claim another program took back meanwhile holds the file as a writer
  // would: it is given back untouched.
  guard.heldForWriting = [this, writer = m_Owner.WriterCheckFor(Place::kFolder, m_Name)](int fd) {
    return (m_Owner.m_Claim.IsHeld() && m_Owner.m_Claim.Name() == m_Name && !m_Owner.m_Claim.StillHeld()) ||
           writer(fd);
  };
  return guard;
}

WatchRunEnd WatchedInput::Run::End() {
  if (!IsTaken()) return WatchRunEnd::kGivenBack;
  switch (m_Send) {
    case SendEnd::kSaved:
      // Another program that takes the claim back after a kill deletes the
      // input rather than send it again.
      if (m_Owner.m_Claim.Name() == m_Name) m_Owner.m_Claim.MarkMade(m_Read);
      return Delete();
    case SendEnd::kNotSent:
    case SendEnd::kNotSaved: break;
  }
  // Only a saved document lets its input go; the rest stays in the folder.
  const CString name = m_Name;
  const CsvLoadGuard::Stop load = m_Load;
  Forget();
  switch (load) {
    case CsvLoadGuard::Stop::kGone: return WatchRunEnd::kGone;
    case CsvLoadGuard::Stop::kHeld:
      // Waits as if it had just come, rather than being run again at every scan.
      m_Owner.GiveBack(name);
      return WatchRunEnd::kGivenBack;
    case CsvLoadGuard::Stop::kNone:
      // Remembered as it is now: taken again only once it changed.
      m_Owner.MarkFailed(name);
      return WatchRunEnd::kFailedUntilChanged;
  }
  return WatchRunEnd::kFailedUntilChanged;
}

WatchRunEnd WatchedInput::Run::Delete() {
  if (!IsTaken()) return WatchRunEnd::kDeleted;
  // Only the very file that was read goes; one renamed over it since is a new
  // input and stays, and so do the additional CSVs it may need. Already gone
  // (the job's own deletion after the save) counts as deleted. A writer that
  // holds it again is not cut short either: the file stays, a new input.
  const RemoveOutcome outcome = m_Owner.RemoveInput(m_Path, m_Read, true);
  switch (outcome) {
    case RemoveOutcome::kFailed:
      // Its document is made: a restart must not send it again.
      m_Owner.NoteMade(m_Path, m_Read);
      return WatchRunEnd::kDeleteFailed;
    case RemoveOutcome::kReplaced:
    case RemoveOutcome::kInUse: m_Owner.ForgetSubReads(); break;
    case RemoveOutcome::kRemoved:
    case RemoveOutcome::kGone:
      m_Owner.ForgetMade(m_Path);
      // Only the additional CSVs the job read, each while it is the very file
      // read and no writer holds it; one that stays is no failure of the job.
      m_Owner.RemoveSubReads(m_Folder);
      break;
  }
  Forget();
  return WatchRunEnd::kDeleted;
}

RunNoteSettled WatchedInput::SettleInterruptedRun(const CString& noteFolder, const CString& watchFolder) {
  m_NotePath = noteFolder.IsEmpty() ? CString() : JoinPath(noteFolder, CString(kRunNoteName));
  m_MadePath = noteFolder.IsEmpty() ? CString() : JoinPath(noteFolder, CString(kMadeNoteName));
  LoadMade();
  RunNoteSettled settled;
  if (m_NotePath.IsEmpty()) return settled;
  std::string note;
  CString document;
  FileIdentity read, whole;
  const NoteRead state = ReadRunNoteBytes(m_NotePath, note);
  if (state == NoteRead::kMissing) return settled;
  if (state == NoteRead::kRead && ParseRunNote(note, settled.named, read, document, whole)) {
    settled.end = SettleNotedInput(settled.named, read, watchFolder, document, whole);
    if (settled.end == RunNoteEnd::kMadeKept) NoteMade(settled.named, read);
  } else {
    settled.end = RunNoteEnd::kNotANote;
    settled.named = m_NotePath;
  }
  // Whatever stands there goes (a link itself, never its target), so the
  // next run's note can take its place.
  RemoveFileIfPresent(m_NotePath);
  return settled;
}

RunNoteEnd WatchedInput::SettleNotedInput(const CString& input, const FileIdentity& read, const CString& watchFolder,
                                          const CString& document, const FileIdentity& whole) {
  // Only a name the watch folder's scan could have given: a bare CSV or TSV
  // name right in the folder, no other path.
  const CString name = FileNameOf(input);
  if (watchFolder.IsEmpty() || name.IsEmpty() || name == u"." || name == u".." ||
      CsvFileKindOf(name) == CsvFileKind::kNone || JoinPath(watchFolder, name) != input) {
    return RunNoteEnd::kNotAWatchedInput;
  }
  // The folder as the scan opens it; the name in it never through a link.
  const int folder = ::open(ToFsPath(watchFolder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return RunNoteEnd::kNotAWatchedInput;
  RunNoteEnd end = RunNoteEnd::kSentAgain;
  struct stat st {};
  if (::fstatat(folder, ToFsPath(name).c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    end = errno == ENOENT ? RunNoteEnd::kDeleted : RunNoteEnd::kNotAWatchedInput;
  } else if (!S_ISREG(st.st_mode)) {
    end = RunNoteEnd::kNotAWatchedInput;
  } else if (RegularFileIdentity(document) == whole) {
    // The document is in place: the run was over but for the deletion. No
    // watch is armed yet, so only the lease is asked.
    switch (RemoveFileIfSameAt(folder, name, read, [](int fd) { return IsHeldForWriting(fd) == true; })) {
      case RemoveOutcome::kRemoved:
      case RemoveOutcome::kGone: end = RunNoteEnd::kDeleted; break;
      case RemoveOutcome::kReplaced: end = RunNoteEnd::kInputKept; break;
      case RemoveOutcome::kInUse:
      case RemoveOutcome::kFailed: end = RunNoteEnd::kMadeKept; break;
    }
  }
  ::close(folder);
  return end;
}

// The made note: a line per input, the hex of its path and its identity, as
// the run's note writes them; read only as a small regular file.
void WatchedInput::LoadMade() {
  m_Made.clear();
  std::string bytes;
  if (m_MadePath.IsEmpty() || ReadRunNoteBytes(m_MadePath, bytes) != NoteRead::kRead) return;
  std::istringstream in(bytes);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string hex;
    FileIdentity file;
    CString path;
    if (!(fields >> hex >> file.device >> file.inode >> file.size >> file.mtimeNs)) continue;
    if (!PathOfHex(hex, path) || !file.IsKnown()) continue;
    // Kept while the name is still that very file; one gone or changed is forgotten.
    struct stat st {};
    if (::lstat(ToFsPath(path).c_str(), &st) != 0 && errno == ENOENT) continue;
    if (RegularFileIdentity(path).IsKnown() && RegularFileIdentity(path) != file) continue;
    m_Made.emplace_back(path, file);
  }
}

void WatchedInput::SaveMade() {
  if (m_MadePath.IsEmpty()) return;
  if (m_Made.empty()) {
    RemoveFileIfPresent(m_MadePath);
    return;
  }
  std::string note;
  for (const auto& [path, file] : m_Made) note += HexOf(path) + " " + IdentityText(file) + "\n";
  WriteFileAtomic(m_MadePath, note);
}

void WatchedInput::NoteMade(const CString& path, const FileIdentity& file) {
  std::lock_guard<std::mutex> guard(m_Lock);
  if (!file.IsKnown()) return;
  std::erase_if(m_Made, [&](const auto& made) { return made.first == path; });
  m_Made.emplace_back(path, file);
  SaveMade();
}

void WatchedInput::ForgetMade(const CString& path) {
  std::lock_guard<std::mutex> guard(m_Lock);
  if (std::erase_if(m_Made, [&](const auto& made) { return made.first == path; }) > 0) SaveMade();
}

bool WatchedInput::IsMade(const CString& path, const FileIdentity& file) {
  std::lock_guard<std::mutex> guard(m_Lock);
  return std::any_of(m_Made.begin(), m_Made.end(),
                     [&](const auto& made) { return made.first == path && made.second == file; });
}
