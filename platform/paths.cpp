/*
 * Converts paths between CString text and the system's bytes, finds user folders from the
 * environment and the XDG config file, and writes, checks and removes files with care. ToFsPath
 * and FromFsPath are the only crossing points: a byte that is not valid UTF-8 becomes the lone
 * unit U+DC00 + byte on the way in and is written back raw on the way out. AtomicFileWriter runs
 * Begin (an O_EXCL temporary beside the target), Write, then Commit or CommitNew; its destructor
 * calls Discard. Most file operations first ask InjectedFileFault, which consults one process-wide
 * hook. RemoveFileIfSameAt compares a held descriptor's identity with the caller's and checks the
 * name again just before unlinking.
 */
#include "platform/paths.h"

#include "platform/code_point.h"
#include "platform/codepage.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <random>
#include <string>

namespace {

// Returns the raw bytes without conversion; nullopt keeps "unset" apart from "set but empty".
std::optional<std::string> RawEnv(const std::string& name) {
  const char* v = std::getenv(name.c_str());
  if (!v) return std::nullopt;
  return std::string(v);
}

// Trailing slashes are stripped but a lone "/" stays: "/home/u//" gives "/home/u". An unset HOME
// gives an empty text.
CString HomeFolder() {
  auto home = RawEnv("HOME");
  CString h = home ? CString::FromUtf8(*home) : CString();
  while (h.GetLength() > 1 && h[h.GetLength() - 1] == u'/') h.Truncate(h.GetLength() - 1);
  return h;
}

// The value of XDG_<key>_DIR in user-dirs.dirs, with "$HOME" expanded; empty if absent.
CString XdgUserDir(const char* key) {
  // An XDG_CONFIG_HOME that is set but empty is treated as unset, so $HOME/.config is read
  // instead.
  auto config = RawEnv("XDG_CONFIG_HOME");
  std::filesystem::path file;
  if (config && !config->empty()) {
    file = std::filesystem::path(*config) / "user-dirs.dirs";
  } else {
    auto home = RawEnv("HOME");
    if (!home) return CString();
    file = std::filesystem::path(*home) / ".config" / "user-dirs.dirs";
  }
  std::ifstream in(file);
  if (!in) return CString();
  const std::string prefix = std::string("XDG_") + key + "_DIR=";
  std::string line;
  while (std::getline(in, line)) {
    // Only a line that begins exactly with the prefix counts, so indented or commented lines are
    // skipped. The first matching line decides, even when its value is then rejected.
    if (line.compare(0, prefix.size(), prefix) != 0) continue;
    std::string value = line.substr(prefix.size());
    // Quotes are removed only when both ends have one: "\"$HOME/Desk\"" becomes $HOME/Desk.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    CString v = CString::FromUtf8(value);
    // "$HOME" is expanded only at the start: with HOME=/home/u, "$HOME/Bureau" gives
    // "/home/u/Bureau".
    if (v.Left(5) == u"$HOME") v = HomeFolder() + v.Mid(5);
    // An empty or relative value gives an empty text, which makes GetUserFolder use its fallback.
    if (v.IsEmpty() || v[0] != u'/') return CString();  // only absolute paths are valid
    while (v.GetLength() > 1 && v[v.GetLength() - 1] == u'/') v.Truncate(v.GetLength() - 1);
    return v;
  }
  return CString();
}

int LastSlash(const CString& path) { return path.ReverseFind(u'/'); }

// A byte of a name that is not UTF-8 is kept in the text as U+DC00 + byte. Only
// an unpaired unit is such a byte: U+DC80..U+DCFF is also the low half of many
// characters beyond U+FFFF (U+1F4CA, U+20089).
constexpr char16_t kKeptByteBase = 0xDC00;
// Units U+DC00..U+DC7F are never kept bytes, because bytes below 0x80 are ASCII and always decode.
// A unit in range that follows a high surrogate is the second half of a real character.
bool IsKeptByteAt(std::u16string_view text, size_t i) {
  const char16_t c = text[i];
  if (c < 0xDC80 || c > 0xDCFF) return false;
  return i == 0 || !IsHighSurrogate(text[i - 1]);
}
bool HoldsKeptByte(std::u16string_view text) {
  for (size_t i = 0; i < text.size(); ++i)
    if (IsKeptByteAt(text, i)) return true;
  return false;
}

// A function-local static, so the hook exists whenever it is first used; it is shared by the whole
// process.
FileFaultHook& FaultHook() {
  static FileFaultHook hook;
  return hook;
}

// Bytes of the target's name kept in a temporary file's name.
constexpr size_t kMaxBaseInTempName = 200;
// The tag and the number of digits that end every temporary name of this program.
constexpr std::string_view kWriterTempTag = ".tabroconnect-tmp";
constexpr size_t kWriterTempDigits = 6;

FileIdentity IdentityOfStat(const struct stat& st) {
  FileIdentity id;
  id.device = static_cast<unsigned long long>(st.st_dev);
  id.inode = static_cast<unsigned long long>(st.st_ino);
  id.size = static_cast<long long>(st.st_size);
  // Seconds and nanoseconds are combined into one count: 2 s and 5 ns give 2000000005.
  id.mtimeNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  return id;
}

// A lease that a writer breaks while it is held signals its holder with SIGIO,
// whose default ends the process; the lease is let go at once anyway.
void IgnoreLeaseBreakSignal() {
  static std::once_flag once;
  // Runs once per process and changes SIGIO only while it still has its default action, so a
  // handler the program installed is kept.
  std::call_once(once, [] {
    struct sigaction current {};
    if (::sigaction(SIGIO, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
      struct sigaction ignore {};
      ignore.sa_handler = SIG_IGN;
      sigemptyset(&ignore.sa_mask);
      ::sigaction(SIGIO, &ignore, nullptr);
    }
  });
}

}  // namespace

std::optional<CString> GetEnvVar(const CString& name) {
  // An empty name, or one holding "=", cannot name an environment variable and gives nullopt
  // without a lookup.
  if (name.IsEmpty() || name.Find(u'=') >= 0) return std::nullopt;
  auto v = RawEnv(name.ToUtf8());
  if (!v && name == u"USERPROFILE") v = RawEnv("HOME");
  if (!v) return std::nullopt;
  return CString::FromUtf8(*v);
}

// Trace of "50%%HOME%": the empty name "" is unknown, so "50%" is copied and the scan restarts at
// the second "%". That "%" then opens "%HOME%", which expands, giving "50%/home/u".
CString ExpandEnvNames(const CString& text) {
  CString out;
  int pos = 0;
  const int len = text.GetLength();
  while (pos < len) {
    int open = text.Find(u'%', pos);
    if (open < 0) break;
    int close = text.Find(u'%', open + 1);
    if (close < 0) break;
    auto value = GetEnvVar(text.Mid(open + 1, close - open - 1));
    if (value) {
      out += text.Mid(pos, open - pos);
      out += *value;
      pos = close + 1;
    } else {
      // Not a known name: keep the first "%" and look again from the second.
      out += text.Mid(pos, close - pos);
      // Restarting at the closing "%" lets it open the next reference.
      pos = close;
    }
  }
  out += text.Mid(pos);
  return out;
}

CString GetUserFolder(UserFolder which) {
  struct Entry {
    UserFolder kind;
    const char* key;
    const char16_t* fallback;
  };
  static constexpr Entry kFolders[] = {
      {UserFolder::kDesktop, "DESKTOP", u"Desktop"},
      {UserFolder::kDocuments, "DOCUMENTS", u"Documents"},
      {UserFolder::kDownloads, "DOWNLOAD", u"Downloads"},
  };
  // Fixes the table at three entries; adding a folder means changing the count too.
  static_assert(sizeof(kFolders) / sizeof(kFolders[0]) == 3);
  if (which == UserFolder::kHome) return HomeFolder();
  for (const Entry& e : kFolders) {
    if (e.kind != which) continue;
    CString dir = XdgUserDir(e.key);
    // With HOME empty, JoinPath returns just the bare fallback name, for example "Desktop".
    return dir.IsEmpty() ? JoinPath(HomeFolder(), e.fallback) : dir;
  }
  // A kind not found in the table gives the home folder.
  return HomeFolder();
}

CString GetExecutableFolder() {
  std::error_code ec;
  // On Linux, /proc/self/exe is a link to the running binary; if it cannot be read, the result is
  // an empty text.
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return CString();
  return FromFsPath(exe.parent_path());
}

// Trace: "/a//" and "/b" give "/a/b"; "/" and "b" give "/b". Only trailing slashes of the folder
// and leading slashes of the name are removed.
CString JoinPath(const CString& folder, const CString& name) {
  if (folder.IsEmpty()) return name;
  if (name.IsEmpty()) return folder;
  CString a = folder;
  while (a.GetLength() > 1 && a[a.GetLength() - 1] == u'/') a.Truncate(a.GetLength() - 1);
  int skip = 0;
  while (skip < name.GetLength() && name[skip] == u'/') ++skip;
  if (a == u"/") return a + name.Mid(skip);
  return a + u"/" + name.Mid(skip);
}

CString FileNameOf(const CString& path) {
  int slash = LastSlash(path);
  return slash < 0 ? path : path.Mid(slash + 1);
}

// "name" gives an empty text, "/x" gives "/", and "a/b/c" gives "a/b".
CString FolderOf(const CString& path) {
  int slash = LastSlash(path);
  if (slash < 0) return CString();
  if (slash == 0) return CString(u"/");
  return path.Left(slash);
}

CString ExtensionOf(const CString& path) {
  CString name = FileNameOf(path);
  int dot = name.ReverseFind(u'.');
  // A dot at index 0 or no dot at all means no extension, so ".profile" has none. Only the file
  // name is searched, so "dir.d/file" has none either.
  if (dot <= 0) return CString();
  return name.Mid(dot);
}

CString StemOf(const CString& path) {
  CString name = FileNameOf(path);
  CString ext = ExtensionOf(path);
  // "a.b.csv" gives "a.b".
  return name.Left(name.GetLength() - ext.GetLength());
}

bool HasExtension(const CString& path, const char16_t* ext) {
  CString mine = ExtensionOf(path);
  CString want(ext);
  // An empty extension never matches, even when ext is empty too.
  if (mine.GetLength() != want.GetLength() || mine.IsEmpty()) return false;
  for (int i = 0; i < mine.GetLength(); ++i) {
    char16_t a = mine[i], b = want[i];
    // Only ASCII letters are folded to lower case; every other unit must match exactly.
    if (a >= u'A' && a <= u'Z') a = static_cast<char16_t>(a + 32);
    if (b >= u'A' && b <= u'Z') b = static_cast<char16_t>(b + 32);
    if (a != b) return false;
  }
  return true;
}

// Runs of ordinary text go through AppendUtf8, and each kept byte is written raw. u"a", U+DCFF,
// u"b" gives the bytes 61 FF 62.
std::filesystem::path ToFsPath(const CString& path) {
  const std::u16string_view text = path.View();
  std::string bytes;
  bytes.reserve(text.size());
  size_t run = 0;  // start of the text not written yet
  for (size_t i = 0; i < text.size(); ++i) {
    if (!IsKeptByteAt(text, i)) continue;
    AppendUtf8(bytes, text.substr(run, i - run));
    bytes.push_back(static_cast<char>(text[i] - kKeptByteBase));
    run = i + 1;
  }
  AppendUtf8(bytes, text.substr(run));
  return std::filesystem::path(std::move(bytes));
}

// Valid UTF-8 accumulates from run onward. At each ill-formed step, that run is decoded first,
// then each byte of the step becomes U+DC00 + byte.
CString FromFsPath(const std::filesystem::path& path) {
  const std::string& bytes = path.native();
  std::u16string text;
  text.reserve(bytes.size());
  size_t run = 0;  // start of the valid UTF-8 not decoded yet
  for (size_t i = 0; i < bytes.size();) {
    const Utf8Step step = ReadUtf8Char(std::string_view(bytes).substr(i));
    if (step.kind == Utf8Step::kChar) {
      i += static_cast<size_t>(step.length);
      continue;
    }
    text += BytesToText(std::string_view(bytes).substr(run, i - run), CP_UTF8).View();
    // The bytes of an ill-formed sequence are all 80-FF: ASCII always reads.
    for (int k = 0; k < step.length; ++k, ++i)
      text.push_back(static_cast<char16_t>(kKeptByteBase + static_cast<unsigned char>(bytes[i])));
    run = i;
  }
  text += BytesToText(std::string_view(bytes).substr(run), CP_UTF8).View();
  return CString(std::u16string_view(text));
}

CString DisplayNameOf(const CString& path) {
  // A folder given with a final "/" and a name joined to it read "//".
  std::u16string collapsed(path.View());
  // The search restarts at the same position after each erase, so "a///b" collapses fully to
  // "a/b".
  for (size_t at = collapsed.find(u"//"); at != std::u16string::npos; at = collapsed.find(u"//", at))
    collapsed.erase(at, 1);
  const std::u16string_view text = collapsed;
  // A path without kept bytes is returned after collapsing, with no decoding.
  if (!HoldsKeptByte(text)) return CString(text);
  CString shown;
  size_t start = 0;
  for (;;) {
    const size_t slash = text.find(u'/', start);
    const std::u16string_view part = text.substr(start, slash == std::u16string_view::npos ? slash : slash - start);
    if (HoldsKeptByte(part)) {
      const std::string bytes = ToFsPath(CString(part)).native();
      // Each component holding kept bytes is turned back into its raw bytes and decoded as strict
      // Shift_JIS when that works, else as UTF-8.
      const std::optional<CString> sjis = DecodeBytes(bytes, CP_SJIS, ConvMode::kStrict);
      shown += sjis ? *sjis : BytesToText(bytes, CP_UTF8);
    } else {
      shown += CString(part);
    }
    if (slash == std::u16string_view::npos) break;
    shown += u"/";
    start = slash + 1;
  }
  return shown;
}

// An early return leaves the temporary file to the writer's destructor, which discards it.
bool WriteFileAtomic(const CString& path, std::string_view bytes) {
  AtomicFileWriter w;
  if (!w.Begin(path)) return false;
  if (!w.Write(bytes)) return false;
  return w.Commit();
}

void SetFileFaultHook(FileFaultHook hook) { FaultHook() = std::move(hook); }

int InjectedFileFault(FileOp op, const std::filesystem::path& path) {
  const FileFaultHook& hook = FaultHook();
  if (!hook) return 0;
  const int error = hook(op, path);
  // errno is set so that a caller reports an injected failure as it would a real one.
  if (error != 0) errno = error;
  return error;
}

bool RemoveFileIfPresent(const CString& path) {
  const std::filesystem::path file = ToFsPath(path);
  if (InjectedFileFault(FileOp::kRemove, file) != 0) return false;
  // A missing file counts as removed.
  return ::unlink(file.c_str()) == 0 || errno == ENOENT;
}

AtomicFileWriter::~AtomicFileWriter() { Discard(); }

bool AtomicFileWriter::Begin(const CString& target) {
  // Reusing a writer drops any temporary file it still held.
  Discard();
  target_ = ToFsPath(target);
  failed_ = false;
  // A target with no file name, such as "dir/", is refused.
  if (target_.filename().empty()) return false;
  // A folder is never replaced by a file, nor a read-only file by a new one.
  struct stat old {};
  if (::stat(target_.c_str(), &old) == 0) {
    if (S_ISDIR(old.st_mode)) {
      errno = EISDIR;
      return false;
    }
    if ((old.st_mode & 0222) == 0 || ::access(target_.c_str(), W_OK) != 0) {
      errno = EACCES;
      return false;
    }
  }
  if (InjectedFileFault(FileOp::kCreate, target_) != 0) return false;
  std::filesystem::path folder = target_.parent_path();
  // The temporary name must stay within the system's limit even for the longest names.
  std::string base = target_.filename().string();
  // A base longer than 200 bytes is dropped, leaving a name of just the tag and digits.
  if (base.size() > kMaxBaseInTempName) base.clear();
  std::random_device rd;
  // A few attempts with fresh names; O_EXCL never reuses another writer's file.
  for (int attempt = 0; attempt < 8; ++attempt) {
    // Up to eight random names are tried; only EEXIST leads to another try, and every other error
    // ends the loop.
    std::string name = WriterTempName(base, rd() % 1000000);
    temp_ = folder.empty() ? std::filesystem::path(name) : folder / name;
    // Mode 0644 is reduced by the umask; Commit later copies an existing target's mode over it.
    fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd_ >= 0) return true;
    if (errno != EEXIST) break;
  }
  temp_.clear();
  return false;
}

bool AtomicFileWriter::Write(std::string_view bytes) {
  // Once a write has failed, every later Write and Commit fails without touching the file.
  if (fd_ < 0 || failed_) return false;
  if (!bytes.empty() && InjectedFileFault(FileOp::kWrite, target_) != 0) {
    failed_ = true;
    return false;
  }
  while (!bytes.empty()) {
    // Loops because write may take only part of the bytes.
    ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      failed_ = true;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

bool AtomicFileWriter::Commit() {
  if (fd_ < 0) return false;
  // fsync comes before the rename, so the target is never replaced by bytes not yet on disk. close
  // always runs, and its failure also fails the commit.
  bool ok = !failed_ && ::fsync(fd_) == 0;
  ok = (::close(fd_) == 0) && ok;
  fd_ = -1;
  if (ok) {
    // Keep the permissions of the file being replaced.
    struct stat old {};
    if (::stat(target_.c_str(), &old) == 0) ::chmod(temp_.c_str(), old.st_mode & 07777);
    // Runs after close and before the rename; the renamed target keeps the temporary file's inode,
    // so the identity passed stays valid.
    RunBeforeInPlace();
    ok = InjectedFileFault(FileOp::kRename, target_) == 0 && ::rename(temp_.c_str(), target_.c_str()) == 0;
  }
  // Only a failed commit still has a temporary file to remove; after a rename, its name is gone.
  if (!ok) ::unlink(temp_.c_str());
  temp_.clear();
  return ok;
}

bool AtomicFileWriter::CommitNew() {
  if (fd_ < 0) return false;
  bool ok = !failed_ && ::fsync(fd_) == 0;
  ok = (::close(fd_) == 0) && ok;
  fd_ = -1;
  // EIO is reported when the fsync or close failed, since errno from those may be overwritten
  // later.
  int error = EIO;
  if (ok) RunBeforeInPlace();
  // A hard link fails when the name is taken, so no file is ever written over.
  if (ok && (InjectedFileFault(FileOp::kRename, target_) != 0 || ::link(temp_.c_str(), target_.c_str()) != 0)) {
    ok = false;
    error = errno;
  }
  ::unlink(temp_.c_str());
  temp_.clear();
  // Restores the saved error, which the unlink above may have changed.
  if (!ok) errno = error;
  return ok;
}

void AtomicFileWriter::RunBeforeInPlace() {
  if (!beforeInPlace_) return;
  struct stat st {};
  if (::lstat(temp_.c_str(), &st) == 0) beforeInPlace_(IdentityOfStat(st));
}

std::string WriterTempName(std::string_view base, unsigned number) {
  // Numbers over 999999 wrap, and digits are zero-padded: base "r.csv" with 42 gives
  // ".r.csv.tabroconnect-tmp000042".
  std::string digits = std::to_string(number % 1000000);
  digits.insert(0, kWriterTempDigits - digits.size(), '0');
  return "." + std::string(base) + std::string(kWriterTempTag) + digits;
}

bool IsWriterTempName(std::string_view name) {
  const size_t tail = kWriterTempTag.size() + kWriterTempDigits;
  // Only the leading dot and the fixed-length tail are checked; the base between them may be
  // anything.
  if (name.size() < 1 + tail || name[0] != '.') return false;
  const std::string_view end = name.substr(name.size() - tail);
  return end.substr(0, kWriterTempTag.size()) == kWriterTempTag &&
         end.substr(kWriterTempTag.size()).find_first_not_of("0123456789") == std::string_view::npos;
}

void RemoveStaleWriterFiles(const CString& folder, int minAgeSeconds) {
  const auto oldest = std::filesystem::file_time_type::clock::now() - std::chrono::seconds(minAgeSeconds);
  std::error_code ec;
  std::filesystem::directory_iterator it(ToFsPath(folder), ec);
  for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    if (!IsWriterTempName(it->path().filename().string())) continue;
    std::error_code fec;
    // symlink_status does not follow links, so only real regular files pass.
    if (!std::filesystem::is_regular_file(it->symlink_status(fec)) || fec) continue;
    // Files newer than the cutoff, and any entry that gives an error, are skipped.
    if (it->last_write_time(fec) > oldest || fec) continue;
    std::filesystem::remove(it->path(), fec);
  }
}

FileIdentity IdentityOfOpenFile(int fd) {
  struct stat st {};
  // A failed fstat gives the default identity, whose size of -1 makes IsKnown false.
  if (::fstat(fd, &st) != 0) return FileIdentity{};
  return IdentityOfStat(st);
}

FileIdentity RegularFileIdentity(const CString& path) {
  struct stat st {};
  if (::lstat(ToFsPath(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return FileIdentity{};
  return IdentityOfStat(st);
}

RemoveOutcome RemoveFileIfSame(const CString& path, const FileIdentity& id, const WriterCheck& heldForWriting) {
  return RemoveFileIfSameAt(AT_FDCWD, path, id, heldForWriting);
}

RemoveOutcome RemoveFileIfSameAt(int folderFd, const CString& name, const FileIdentity& id,
                                 const WriterCheck& heldForWriting) {
  const std::filesystem::path file = ToFsPath(name);
  // The name itself, never what a link points to; opened for reading (without
  // waiting on a pipe) only when a writer is to be asked about.
  const int flags = heldForWriting ? O_RDONLY | O_NONBLOCK | O_NOCTTY : O_PATH;
  const int fd = ::openat(folderFd, file.c_str(), flags | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return RemoveOutcome::kGone;
    // With O_NOFOLLOW, ELOOP means the name is a link, which is reported as replaced.
    return errno == ELOOP ? RemoveOutcome::kReplaced : RemoveOutcome::kFailed;
  }
  struct stat held {};
  const bool known = ::fstat(fd, &held) == 0;
  RemoveOutcome outcome = RemoveOutcome::kFailed;
  // An unknown id never matches, so a caller without an identity never removes anything.
  if (known && (!S_ISREG(held.st_mode) || !id.IsKnown() || IdentityOfStat(held) != id)) {
    outcome = RemoveOutcome::kReplaced;
  } else if (known && heldForWriting && heldForWriting(fd)) {
    // A writer that paused leaves size and time as they were read: the rest
    // would go into an unlinked file.
    outcome = RemoveOutcome::kInUse;
  } else if (known && InjectedFileFault(FileOp::kRemove, file) == 0) {
    // Right before the unlink: the name must still denote the file held open.
    struct stat now {};
    // Checking device and inode is enough here: size and time were compared on the held descriptor
    // above.
    if (::fstatat(folderFd, file.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0) {
      outcome = errno == ENOENT ? RemoveOutcome::kGone : RemoveOutcome::kFailed;
    } else if (now.st_dev != held.st_dev || now.st_ino != held.st_ino) {
      outcome = RemoveOutcome::kReplaced;
    } else if (::unlinkat(folderFd, file.c_str(), 0) == 0) {
      outcome = RemoveOutcome::kRemoved;
    } else if (errno == ENOENT) {
      outcome = RemoveOutcome::kGone;
    }
  }
  ::close(fd);
  return outcome;
}

int OpenRegularFileNoFollow(const CString& path) {
  const std::filesystem::path file = ToFsPath(path);
  if (InjectedFileFault(FileOp::kOpenRead, file) != 0) return -1;
  // Without waiting, so a pipe never blocks the caller.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return -1;
  struct stat st {};
  // Anything that is not a regular file is closed again and reported as EINVAL.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    errno = EINVAL;
    return -1;
  }
  return fd;
}

int ReadableFileError(const CString& path) {
  const std::filesystem::path file = ToFsPath(path);
  struct stat st {};
  // stat follows links. The checks run in order: existence, then file type, then the hook, then a
  // real open.
  if (::stat(file.c_str(), &st) != 0) return errno;
  if (!S_ISREG(st.st_mode)) return EINVAL;
  if (const int injected = InjectedFileFault(FileOp::kOpenRead, file)) return injected;
  // Asked by opening: a security module may refuse what the rights allow.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return errno;
  ::close(fd);
  return 0;
}

std::optional<bool> IsHeldForWriting(int fd) {
  // The signal is ignored before any lease is taken.
  IgnoreLeaseBreakSignal();
  // The read lease is granted only while no process has the file open for writing, and it is
  // dropped at once. EAGAIN means a writer; any other error is reported as unknown.
  if (::fcntl(fd, F_SETLEASE, F_RDLCK) == 0) {
    ::fcntl(fd, F_SETLEASE, F_UNLCK);
    return false;
  }
  if (errno == EAGAIN) return true;
  return std::nullopt;
}

void AtomicFileWriter::Discard() {
  // Both fields are reset, so a second call finds nothing left to do.
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!temp_.empty()) {
    ::unlink(temp_.c_str());
    temp_.clear();
  }
}

bool HasForbiddenNameChar(const CString& name) {
  // Nine characters are refused: the colon, slash, asterisk, question mark, angle brackets,
  // vertical bar, backslash and double quote.
  return name.View().find_first_of(std::u16string_view(u":/*?<>|\\\"")) != std::u16string_view::npos;
}
