#pragma once
// What inotify saw of the writers of one folder's files.
//
// A file created or changed while the folder is watched is being written until
// its writer closes it; a file renamed into the folder arrived whole. A name
// whose bytes came through another name, which the watch cannot see (a hard
// link, or an unnamed file given its name with linkat), may still be written
// there: its writer is never seen closing it. Only the first arming may take the files already there as older
// than the watch: a watch armed again after a time without one (inotify used
// up, the folder made again or a link re-aimed, a folder that came later) has
// lost what happened meanwhile. Unlike a read lease this works for the files
// of every account. A thread of the watch
// reads the events as they come, so the system's queue does not wait for the
// caller. Safe to call from any thread.

#include <sys/types.h>

#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include "platform/cstring.h"

// What the watch saw of one file's writer.
enum class WriterSeen {
  kWriting,      // changed, or created and still empty, and not closed since
  kClosed,       // closed after writing, or renamed in whole
  kNothingSeen,  // nothing since the first watch began (the file is older), or no watch
  kEventsLost,   // the watch lost events it would have seen (the queue overflowed,
                 // inotify is used up, the watch was armed again after a time
                 // without one, or the file's bytes came through another name:
                 // hard-linked in, or an unnamed file given its name) and has
                 // seen it neither written nor closed since
};

class FolderWriterWatch {
 public:
  FolderWriterWatch() = default;
  ~FolderWriterWatch();
  FolderWriterWatch(const FolderWriterWatch&) = delete;
  FolderWriterWatch& operator=(const FolderWriterWatch&) = delete;

  // Watches the folder the path denotes now (a link as the path is followed
  // unless followLink is false). The very folder already watched (same device
  // and inode) keeps its watch and what it saw; a path that denotes another
  // folder since (a link re-aimed, a folder made again) is watched afresh.
  // false when it cannot be watched; Unavailable() then tells whether inotify
  // itself is used up (instances or watches), which the next call tries again.
  // Every call after the first that arms afresh holds the files already there
  // as kEventsLost.
  bool Watch(const CString& folder, bool followLink = true);
  // Ends the watch and forgets what it saw, also that it was ever armed: the
  // next Watch is a first one again.
  void Stop();
  // The last Watch failed because the account's inotify instances or watches
  // are used up: every file is kEventsLost until a Watch succeeds.
  bool Unavailable();

  // What the watch saw of the file name (a bare name in the watched folder).
  WriterSeen Seen(const CString& name);

  // Test seams: the system's queue overflowing, and inotify used up (errno
  // err for the next arming, 0 for none).
  void InjectOverflow();
  void FailArmingWith(int err);

 private:
  void EndReader();
  void StopLocked();
  void ReadEventsLocked();
  void ApplyLocked(uint32_t mask, const std::string& name);
  void ReadUntilStopped();
  WriterSeen SeenCreatedLocked(const std::string& name);

  std::mutex lock_;
  int fd_ = -1;
  int wd_ = -1;
  int wake_[2] = {-1, -1};  // a byte here ends the reader
  std::thread reader_;
  dev_t dev_ = 0;
  ino_t ino_ = 0;
  CString folder_;
  bool lost_ = false;         // events were lost: names not seen since are kEventsLost
  bool unavailable_ = false;  // inotify used up at the last arming
  bool tried_ = false;        // Watch was called since the start or the last Stop
  int armFault_ = 0;
  // What the watch saw of a name, by its bytes.
  enum class Open { kWriting, kClosed, kCreated };
  std::unordered_map<std::string, Open> open_;
};
