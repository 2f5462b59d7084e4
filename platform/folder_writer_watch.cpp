#include "platform/folder_writer_watch.h"

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/paths.h"

namespace {

// The folder itself may be a link the user chose: the scan lists what it names, so
// the watch follows it too.
constexpr uint32_t kEvents = IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE |
                             IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

}  // namespace

FolderWriterWatch::~FolderWriterWatch() { Stop(); }

bool FolderWriterWatch::Watch(const CString& folder) {
  std::lock_guard<std::mutex> guard(lock_);
  if (fd_ >= 0 && wd_ >= 0 && folder == folder_) {
    // Read at every call, so a busy folder does not overflow the queue unread.
    ReadEventsLocked();
    if (wd_ >= 0) return true;
  }
  StopLocked();
  fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd_ < 0) return false;
  wd_ = ::inotify_add_watch(fd_, ToFsPath(folder).c_str(), kEvents);
  if (wd_ < 0) {
    StopLocked();
    return false;
  }
  folder_ = folder;
  return true;
}

void FolderWriterWatch::Stop() {
  std::lock_guard<std::mutex> guard(lock_);
  StopLocked();
}

void FolderWriterWatch::StopLocked() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = wd_ = -1;
  folder_.Empty();
  open_.clear();
}

std::optional<bool> FolderWriterWatch::IsOpenForWriting(const CString& name) {
  std::lock_guard<std::mutex> guard(lock_);
  ReadEventsLocked();
  if (wd_ < 0) return std::nullopt;
  const auto it = open_.find(ToFsPath(name).native());
  if (it == open_.end()) return std::nullopt;
  return it->second;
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
      if (event.mask & IN_Q_OVERFLOW) {
        // Events were dropped: nothing seen so far can be trusted.
        open_.clear();
        continue;
      }
      if (event.mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF)) {
        // The folder went: a folder of the same name later is watched afresh.
        wd_ = -1;
        folder_.Empty();
        open_.clear();
        continue;
      }
      if (event.len == 0 || (event.mask & IN_ISDIR)) continue;
      const std::string name(rawName, ::strnlen(rawName, event.len));
      if (event.mask & (IN_DELETE | IN_MOVED_FROM)) {
        open_.erase(name);
      } else if (event.mask & (IN_CLOSE_WRITE | IN_MOVED_TO)) {
        open_[name] = false;
      } else if (event.mask & IN_MODIFY) {
        open_[name] = true;
      } else if (event.mask & IN_CREATE) {
        // A hard link made here arrives whole, and no close would follow.
        struct stat st {};
        const std::string path = ToFsPath(folder_).native() + "/" + name;
        open_[name] = !(::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink > 1);
      }
    }
  }
}
