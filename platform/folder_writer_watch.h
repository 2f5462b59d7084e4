#pragma once
// Which files of one folder are still open for writing, as inotify tells it.
//
// A file created or changed while the folder is watched counts as open until
// its writer closes it; a file renamed into the folder arrived whole. Unlike a
// read lease this works for the files of every account. Files the watch saw
// nothing of (present before it began, or lost when the system dropped events)
// and folders inotify cannot watch are "cannot tell". Safe to call from any
// thread.

#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/cstring.h"

class FolderWriterWatch {
 public:
  FolderWriterWatch() = default;
  ~FolderWriterWatch();
  FolderWriterWatch(const FolderWriterWatch&) = delete;
  FolderWriterWatch& operator=(const FolderWriterWatch&) = delete;

  // Watches folder; the folder already watched keeps its watch and what it saw
  // (and takes in what happened since). false when inotify cannot watch it
  // (nothing can be told then).
  bool Watch(const CString& folder);
  // Ends the watch and forgets what it saw.
  void Stop();

  // Whether the file name (a bare name in the watched folder) is open for
  // writing: true from a creation or change seen until its writer closed it,
  // false once it was closed after writing or renamed in whole; nullopt when
  // the watch cannot tell.
  std::optional<bool> IsOpenForWriting(const CString& name);

 private:
  void StopLocked();
  void ReadEventsLocked();

  std::mutex lock_;
  int fd_ = -1;
  int wd_ = -1;
  CString folder_;
  std::unordered_map<std::string, bool> open_;  // by the name's bytes
};
