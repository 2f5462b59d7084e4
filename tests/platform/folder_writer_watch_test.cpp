// What inotify tells of the writers of a watched folder's files.
#include "platform/folder_writer_watch.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/paths.h"
#include "support/temp_dir.h"
#include "support/unnamed_file.h"

namespace fs = std::filesystem;

namespace {

using testsupport::TempDir;

enum class Writer {
  kHoldsItOpen,      // created and written, still open
  kCreatedEmpty,     // created, not written yet, still open
  kClosed,           // created, written and closed
  kRenamedIn,        // written elsewhere, renamed into the folder
  kLinkedIn,         // written elsewhere, hard-linked into the folder
  kOpensAnOldFile,   // an old file opened and written again, still open
  kUntouchedOldFile, // present before the watch began
  kDeleted,          // written and deleted
  kNamedWhole,       // written unnamed, given its name with linkat, closed
  kNamedThenWritten, // unnamed, given its name, then written, still open
};

struct Case {
  const char* name;
  Writer writer;
  WriterSeen seen;
};

const Case kCases[] = {
    {"a writer holds it open", Writer::kHoldsItOpen, WriterSeen::kWriting},
    {"created, its writer not begun", Writer::kCreatedEmpty, WriterSeen::kWriting},
    {"its writer closed it", Writer::kClosed, WriterSeen::kClosed},
    {"renamed in whole", Writer::kRenamedIn, WriterSeen::kClosed},
    {"linked in: its other name may still be written", Writer::kLinkedIn, WriterSeen::kEventsLost},
    {"an old file written again", Writer::kOpensAnOldFile, WriterSeen::kWriting},
    {"an old file: nothing seen", Writer::kUntouchedOldFile, WriterSeen::kNothingSeen},
    {"deleted: nothing seen", Writer::kDeleted, WriterSeen::kNothingSeen},
    // Its writes and close are reported under the unnamed file's own name.
    {"an unnamed file named whole: its writer unseen", Writer::kNamedWhole, WriterSeen::kEventsLost},
    {"an unnamed file named, then written", Writer::kNamedThenWritten, WriterSeen::kEventsLost},
};

TEST(FolderWriterWatch, TellsWhoseWriterStillHoldsTheFile) {
  for (const Case& c : kCases) {
    TempDir dir, elsewhere;
    const fs::path file = dir.path() / "data.csv";
    if (c.writer == Writer::kOpensAnOldFile || c.writer == Writer::kUntouchedOldFile) dir.Write("data.csv", "old\n");
    FolderWriterWatch watch;
    ASSERT_TRUE(watch.Watch(FromFsPath(dir.path()))) << c.name;
    int writer = -1;
    testsupport::UnnamedFileWriter unnamed(dir.path());
    switch (c.writer) {
      case Writer::kHoldsItOpen:
      case Writer::kCreatedEmpty:
      case Writer::kClosed:
      case Writer::kDeleted:
        writer = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        break;
      case Writer::kOpensAnOldFile: writer = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC); break;
      case Writer::kRenamedIn: fs::rename(elsewhere.Write("data.part", "a\n"), file); break;
      case Writer::kLinkedIn: fs::create_hard_link(elsewhere.Write("data.part", "a\n"), file); break;
      case Writer::kUntouchedOldFile: break;
      case Writer::kNamedWhole:
        ASSERT_TRUE(unnamed.IsOpen()) << c.name;
        ASSERT_TRUE(unnamed.Write("a\n") && unnamed.Name(file)) << c.name;
        unnamed.Close();
        break;
      case Writer::kNamedThenWritten:
        ASSERT_TRUE(unnamed.IsOpen()) << c.name;
        ASSERT_TRUE(unnamed.Name(file) && unnamed.Write("a\n")) << c.name;
        break;
    }
    const bool holds =
        c.writer == Writer::kHoldsItOpen || c.writer == Writer::kOpensAnOldFile || c.writer == Writer::kCreatedEmpty;
    if (writer >= 0) {
      if (c.writer != Writer::kCreatedEmpty) {
        ASSERT_EQ(::write(writer, "a\n", 2), 2) << c.name;
      }
      if (!holds) ::close(writer);
    }
    if (c.writer == Writer::kDeleted) fs::remove(file);
    EXPECT_EQ(watch.Seen(u"data.csv"), c.seen) << c.name;
    if (holds) {
      ::close(writer);
      EXPECT_EQ(watch.Seen(u"data.csv"), WriterSeen::kClosed) << c.name << ", then closed";
    }
    if (c.writer == Writer::kNamedThenWritten) {
      unnamed.Close();
      EXPECT_EQ(watch.Seen(u"data.csv"), WriterSeen::kEventsLost) << c.name << ", then closed unseen";
    }
  }
}

TEST(FolderWriterWatch, AFolderThatCannotBeWatchedTellsNothing) {
  TempDir dir;
  FolderWriterWatch watch;
  EXPECT_FALSE(watch.Watch(FromFsPath(dir.path() / "missing")));
  EXPECT_FALSE(watch.Watch(FromFsPath(dir.Write("file.csv", "x"))));
  EXPECT_EQ(watch.Seen(u"file.csv"), WriterSeen::kNothingSeen);
}

// A folder removed and made again is watched afresh.
TEST(FolderWriterWatch, AFolderMadeAgainIsWatchedAgain) {
  TempDir dir;
  const fs::path folder = dir.path() / "drop";
  fs::create_directories(folder);
  FolderWriterWatch watch;
  ASSERT_TRUE(watch.Watch(FromFsPath(folder)));
  fs::remove_all(folder);
  EXPECT_EQ(watch.Seen(u"a.csv"), WriterSeen::kEventsLost);
  fs::create_directories(folder);
  ASSERT_TRUE(watch.Watch(FromFsPath(folder)));
  const int writer = ::open((folder / "a.csv").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(writer, 0);
  EXPECT_EQ(watch.Seen(u"a.csv"), WriterSeen::kWriting);
  ::close(writer);
}

// A watch folder set up as a link to a folder is watched as the folder it
// names, which is the one the scan lists.
TEST(FolderWriterWatch, AWatchFolderThatIsALinkIsWatched) {
  TempDir dir;
  fs::create_directories(dir.path() / "real");
  fs::create_directory_symlink(dir.path() / "real", dir.path() / "drop");
  FolderWriterWatch watch;
  ASSERT_TRUE(watch.Watch(FromFsPath(dir.path() / "drop")));
  const int writer = ::open((dir.path() / "real" / "a.csv").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(writer, 0);
  EXPECT_EQ(watch.Seen(u"a.csv"), WriterSeen::kWriting);
  ::close(writer);
  EXPECT_EQ(watch.Seen(u"a.csv"), WriterSeen::kClosed);
}

// Events the watch lost leave every file it has not seen since as lost sight
// of, until its writer is seen closing it; inotify used up leaves all of them.
TEST(FolderWriterWatch, LostEventsAreToldApartFromNothingSeen) {
  enum class Loss { kOverflow, kUsedUp };
  struct Row {
    const char* name;
    Loss loss;
    WriterSeen old, written, closedAfter;
  };
  const Row rows[] = {
      {"queue overflowed", Loss::kOverflow, WriterSeen::kEventsLost, WriterSeen::kEventsLost, WriterSeen::kClosed},
      {"inotify used up", Loss::kUsedUp, WriterSeen::kEventsLost, WriterSeen::kEventsLost,
       WriterSeen::kEventsLost},
  };
  for (const Row& r : rows) {
    TempDir dir;
    dir.Write("old.csv", "old\n");
    FolderWriterWatch watch;
    if (r.loss == Loss::kUsedUp) watch.FailArmingWith(ENOSPC);
    EXPECT_EQ(watch.Watch(FromFsPath(dir.path())), r.loss == Loss::kOverflow) << r.name;
    EXPECT_EQ(watch.Unavailable(), r.loss == Loss::kUsedUp) << r.name;
    const int writer = ::open((dir.path() / "new.csv").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(writer, 0) << r.name;
    ASSERT_EQ(::write(writer, "a\n", 2), 2) << r.name;
    if (r.loss == Loss::kOverflow) watch.InjectOverflow();
    EXPECT_EQ(watch.Seen(u"old.csv"), r.old) << r.name;
    EXPECT_EQ(watch.Seen(u"new.csv"), r.written) << r.name;
    ::close(writer);
    EXPECT_EQ(watch.Seen(u"new.csv"), r.closedAfter) << r.name << ", then closed";
  }
}

// Only the first arming takes the files already there as older than the
// watch; one armed again after a time without a watch lost sight of what was
// written meanwhile, until it sees the writer close the file.
TEST(FolderWriterWatch, AWatchArmedAgainHoldsTheFilesAlreadyThereAsLostSightOf) {
  enum class Gap { kNone, kUsedUp, kMadeAgain, kLinkReAimed, kCameLater, kStoppedBetween };
  struct Row {
    const char* name;
    Gap gap;
    WriterSeen seen;
  };
  const Row rows[] = {
      {"the first arming", Gap::kNone, WriterSeen::kNothingSeen},
      {"inotify free again after being used up", Gap::kUsedUp, WriterSeen::kEventsLost},
      {"the folder removed and made again", Gap::kMadeAgain, WriterSeen::kEventsLost},
      {"the link re-aimed", Gap::kLinkReAimed, WriterSeen::kEventsLost},
      {"the folder came after the first try", Gap::kCameLater, WriterSeen::kEventsLost},
      {"stopped in between: a first arming again", Gap::kStoppedBetween, WriterSeen::kNothingSeen},
  };
  for (const Row& r : rows) {
    TempDir dir;
    const fs::path link = dir.path() / "drop";
    fs::create_directories(dir.path() / "a");
    fs::create_directory_symlink(dir.path() / "a", link);
    FolderWriterWatch watch;
    if (r.gap == Gap::kUsedUp) watch.FailArmingWith(EMFILE);
    if (r.gap == Gap::kCameLater) fs::remove_all(dir.path() / "a");
    if (r.gap != Gap::kNone) {
      watch.Watch(FromFsPath(link));
      watch.FailArmingWith(0);
    }
    switch (r.gap) {
      case Gap::kMadeAgain: fs::remove_all(dir.path() / "a"); [[fallthrough]];
      case Gap::kCameLater: fs::create_directories(dir.path() / "a"); break;
      case Gap::kLinkReAimed:
        fs::create_directories(dir.path() / "b");
        fs::remove(link);
        fs::create_directory_symlink(dir.path() / "b", link);
        break;
      case Gap::kStoppedBetween: watch.Stop(); break;
      case Gap::kNone:
      case Gap::kUsedUp: break;
    }
    // Written before the watch is armed (again), its writer pausing.
    const int writer = ::open((link / "data.csv").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(writer, 0) << r.name;
    ASSERT_EQ(::write(writer, "a\n", 2), 2) << r.name;
    ASSERT_TRUE(watch.Watch(FromFsPath(link))) << r.name;
    EXPECT_EQ(watch.Seen(u"data.csv"), r.seen) << r.name;
    ::close(writer);
    EXPECT_EQ(watch.Seen(u"data.csv"), WriterSeen::kClosed) << r.name << ", then closed";
  }
}

// Nobody asks while a job runs: the watch reads the events itself, so a busy
// folder does not overflow the system's queue (16384 events by default) and
// make it forget a writer it saw.
TEST(FolderWriterWatch, ReadsTheEventsAsTheyComeWhileNobodyAsks) {
  TempDir dir;
  FolderWriterWatch watch;
  ASSERT_TRUE(watch.Watch(FromFsPath(dir.path())));
  const int held = ::open((dir.path() / "held.csv").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::write(held, "a\n", 2), 2);
  for (int i = 0; i < 8000; ++i) {
    const fs::path busy = dir.path() / ("busy" + std::to_string(i) + ".csv");
    const int fd = ::open(busy.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);
    ::unlink(busy.c_str());
  }
  EXPECT_EQ(watch.Seen(u"held.csv"), WriterSeen::kWriting);
  ::close(held);
}

// A watch folder that is a link re-aimed at another folder is watched where
// it points now, not where it pointed when the watch began.
TEST(FolderWriterWatch, ALinkReAimedIsWatchedWhereItPointsNow) {
  TempDir dir;
  fs::create_directories(dir.path() / "old");
  fs::create_directories(dir.path() / "new");
  const fs::path link = dir.path() / "drop";
  fs::create_directory_symlink(dir.path() / "old", link);
  FolderWriterWatch watch;
  ASSERT_TRUE(watch.Watch(FromFsPath(link)));
  fs::remove(link);
  fs::create_directory_symlink(dir.path() / "new", link);
  ASSERT_TRUE(watch.Watch(FromFsPath(link)));
  const int writer = ::open((dir.path() / "new" / "a.csv").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(writer, 0);
  EXPECT_EQ(watch.Seen(u"a.csv"), WriterSeen::kWriting);
  ::close(writer);
}

}  // namespace
