#include "platform/folder_writer_watch.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/paths.h"

namespace {

constexpr uint32_t kEvents = IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE |
                             IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

// The account's inotify instances or watches are used up (or the kernel's memory).
bool IsExhaustion(int err) { return err == EMFILE || err == ENFILE || err == ENOSPC || err == ENOMEM; }

}  // namespace

FolderWriterWatch::~FolderWriterWatch() { Stop(); }

bool FolderWriterWatch::Watch(const CString& folder, bool followLink) {
  const std::filesystem::path path = ToFsPath(folder);
  struct stat st {};
  const int statted = followLink ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st);
  {
    std::lock_guard<std::mutex> guard(lock_);
    // The events not read yet first: a folder removed and made again may have
    // its old inode number, and only its removal tells the two apart.
    ReadEventsLocked();
    if (fd_ >= 0 && wd_ >= 0 && statted == 0 && st.st_dev == dev_ && st.st_ino == ino_) return true;
  }
  EndReader();
  std::lock_guard<std::mutex> guard(lock_);
  StopLocked();
  const bool late = tried_;
  tried_ = true;
  if (statted != 0 || !S_ISDIR(st.st_mode)) return false;
  int err = armFault_;
  if (err == 0) {
    fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0) err = errno;
  }
  // Armed on the folder stated above: when the path is re-aimed meanwhile, the
  // next call sees another folder and arms again.
  if (err == 0) {
    wd_ = ::inotify_add_watch(fd_, path.c_str(), kEvents | (followLink ? 0 : IN_DONT_FOLLOW));
    if (wd_ < 0) err = errno;
  }
  if (err == 0 && ::pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) err = errno;
  if (err != 0) {
    StopLocked();
    unavailable_ = IsExhaustion(err);
    return false;
  }
  unavailable_ = false;
  // Armed again after a time without a watch: what was written meanwhile went unseen.
  lost_ = late;
  dev_ = st.st_dev;
  ino_ = st.st_ino;
  folder_ = folder;
  reader_ = std::thread([this] { ReadUntilStopped(); });
  return true;
}

void FolderWriterWatch::Stop() {
  EndReader();
  std::lock_guard<std::mutex> guard(lock_);
  StopLocked();
  tried_ = false;
}

void FolderWriterWatch::EndReader() {
  {
    std::lock_guard<std::mutex> guard(lock_);
    if (wake_[1] >= 0) {
      [[maybe_unused]] const ssize_t n = ::write(wake_[1], "x", 1);
    }
  }
  if (reader_.joinable()) reader_.join();
}

void FolderWriterWatch::StopLocked() {
  for (int* fd : {&fd_, &wake_[0], &wake_[1]}) {
    if (*fd >= 0) ::close(*fd);
    *fd = -1;
  }
  wd_ = -1;
  dev_ = 0;
  ino_ = 0;
  folder_.Empty();
  lost_ = false;
  open_.clear();
}

bool FolderWriterWatch::Unavailable() {
  std::lock_guard<std::mutex> guard(lock_);
  return unavailable_;
}

WriterSeen FolderWriterWatch::Seen(const CString& name) {
  std::lock_guard<std::mutex> guard(lock_);
  ReadEventsLocked();
  if (unavailable_) return WriterSeen::kEventsLost;
  if (wd_ < 0) return lost_ ? WriterSeen::kEventsLost : WriterSeen::kNothingSeen;
  const auto it = open_.find(ToFsPath(name).native());
  if (it == open_.end()) return lost_ ? WriterSeen::kEventsLost : WriterSeen::kNothingSeen;
  switch (it->second) {
    case Open::kWriting: return WriterSeen::kWriting;
    case Open::kClosed: return WriterSeen::kClosed;
    case Open::kCreated: return SeenCreatedLocked(it->first);
  }
  return WriterSeen::kEventsLost;
}

void FolderWriterWatch::InjectOverflow() {
  std::lock_guard<std::mutex> guard(lock_);
  ReadEventsLocked();
  ApplyLocked(IN_Q_OVERFLOW, std::string());
}

void FolderWriterWatch::FailArmingWith(int err) {
  std::lock_guard<std::mutex> guard(lock_);
  armFault_ = err;
}

void FolderWriterWatch::ReadUntilStopped() {
  for (;;) {
    int fd = -1, wake = -1;
    {
      std::lock_guard<std::mutex> guard(lock_);
      fd = fd_;
      wake = wake_[0];
    }
    if (fd < 0 || wake < 0) return;
    struct pollfd fds[2] = {{fd, POLLIN, 0}, {wake, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0 && errno != EINTR) return;
    if (fds[1].revents != 0) return;
    std::lock_guard<std::mutex> guard(lock_);
    ReadEventsLocked();
  }
}

void FolderWriterWatch::ReadEventsLocked() {
  if (fd_ < 0) return;
  alignas(struct inotify_event) char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(struct inotify_event)) <= n;) {
      struct inotify_event event;
      std::memcpy(&event, buffer + at, sizeof event);
      const char* rawName = buffer + at + sizeof event;
      at += static_cast<ssize_t>(sizeof event + event.len);
      if (event.len == 0 || (event.mask & IN_ISDIR)) {
        ApplyLocked(event.mask & ~IN_ISDIR, std::string());
        continue;
      }
      ApplyLocked(event.mask, std::string(rawName, ::strnlen(rawName, event.len)));
    }
  }
}

void FolderWriterWatch::ApplyLocked(uint32_t mask, const std::string& name) {
  if (mask & IN_Q_OVERFLOW) {
    // Events were dropped: any file may have been written unseen, until its
    // writer is seen closing it.
    open_.clear();
    lost_ = true;
    return;
  }
  if (mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF)) {
    // The folder went: a folder of the same name later is watched afresh,
    // and until then nothing written there is seen.
    wd_ = -1;
    dev_ = 0;
    ino_ = 0;
    open_.clear();
    lost_ = true;
    return;
  }
  if (name.empty()) return;
  if (mask & (IN_DELETE | IN_MOVED_FROM)) {
    open_.erase(name);
  } else if (mask & (IN_CLOSE_WRITE | IN_MOVED_TO)) {
    open_[name] = Open::kClosed;
  } else if (mask & IN_MODIFY) {
    open_[name] = Open::kWriting;
  } else if (mask & IN_CREATE) {
    // Only the name so far: whether its writer is one this watch sees is
    // told by the events that follow it (Seen).
    open_[name] = Open::kCreated;
  }
}

WriterSeen FolderWriterWatch::SeenCreatedLocked(const std::string& name) {
  // A writer that made the file through this name writes its bytes through
  // it too, so its first write is seen. Bytes there before any write seen
  // came through another name: a hard link, or an unnamed file given this
  // name (linkat), whose writes and close are reported under that other
  // name. Empty, it is a writer that has not begun.
  struct stat st {};
  const std::string path = ToFsPath(folder_).native() + "/" + name;
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return WriterSeen::kWriting;
  return st.st_nlink > 1 || st.st_size > 0 ? WriterSeen::kEventsLost : WriterSeen::kWriting;
}
