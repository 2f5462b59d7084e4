#pragma once
// A writer that publishes a file the modern atomic way: its bytes go into an
// unnamed file of the folder (O_TMPFILE), which is then given its name with
// linkat, and closed.

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace testsupport {

class UnnamedFileWriter {
 public:
  explicit UnnamedFileWriter(const std::filesystem::path& folder)
      : fd_(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644)) {}
  ~UnnamedFileWriter() { Close(); }
  UnnamedFileWriter(const UnnamedFileWriter&) = delete;
  UnnamedFileWriter& operator=(const UnnamedFileWriter&) = delete;

  // False where the file system has no unnamed files.
  bool IsOpen() const { return fd_ >= 0; }
  bool Write(const char* text) { return fd_ >= 0 && ::write(fd_, text, std::strlen(text)) > 0; }
  // Flushed to the disk, then given its name, as such writers do.
  bool Name(const std::filesystem::path& file) {
    if (fd_ < 0 || ::fsync(fd_) != 0) return false;
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, file.c_str(), AT_SYMLINK_FOLLOW) == 0;
  }
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

}  // namespace testsupport
