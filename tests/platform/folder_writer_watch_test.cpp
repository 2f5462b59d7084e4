// What inotify tells of the writers of a watched folder's files.
#include "platform/folder_writer_watch.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "platform/paths.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

using testsupport::TempDir;

enum class Writer {
  kHoldsItOpen,      // created and written, still open
  kClosed,           // created, written and closed
  kRenamedIn,        // written elsewhere, renamed into the folder
  kLinkedIn,         // written elsewhere, hard-linked into the folder
  kOpensAnOldFile,   // an old file opened and written again, still open
  kUntouchedOldFile, // present before the watch began
  kDeleted,          // written and deleted
};

struct Case {
  const char* name;
  Writer writer;
  std::optional<bool> open;
};

const Case kCases[] = {
    {"a writer holds it open", Writer::kHoldsItOpen, true},
    {"its writer closed it", Writer::kClosed, false},
    {"renamed in whole", Writer::kRenamedIn, false},
    {"linked in whole", Writer::kLinkedIn, false},
    {"an old file written again", Writer::kOpensAnOldFile, true},
    {"an old file: cannot tell", Writer::kUntouchedOldFile, std::nullopt},
    {"deleted: cannot tell", Writer::kDeleted, std::nullopt},
};

TEST(FolderWriterWatch, TellsWhoseWriterStillHoldsTheFile) {
  for (const Case& c : kCases) {
    TempDir dir, elsewhere;
    const fs::path file = dir.path() / "data.csv";
    if (c.writer == Writer::kOpensAnOldFile || c.writer == Writer::kUntouchedOldFile) dir.Write("data.csv", "old\n");
    FolderWriterWatch watch;
    ASSERT_TRUE(watch.Watch(FromFsPath(dir.path()))) << c.name;
    int writer = -1;
    switch (c.writer) {
      case Writer::kHoldsItOpen:
      case Writer::kClosed:
      case Writer::kDeleted:
        writer = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        break;
      case Writer::kOpensAnOldFile: writer = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC); break;
      case Writer::kRenamedIn: fs::rename(elsewhere.Write("data.part", "a\n"), file); break;
      case Writer::kLinkedIn: fs::create_hard_link(elsewhere.Write("data.part", "a\n"), file); break;
      case Writer::kUntouchedOldFile: break;
    }
    if (writer >= 0) {
      ASSERT_EQ(::write(writer, "a\n", 2), 2) << c.name;
      if (c.writer != Writer::kHoldsItOpen && c.writer != Writer::kOpensAnOldFile) ::close(writer);
    }
    if (c.writer == Writer::kDeleted) fs::remove(file);
    EXPECT_EQ(watch.IsOpenForWriting(u"data.csv"), c.open) << c.name;
    if (c.writer == Writer::kHoldsItOpen || c.writer == Writer::kOpensAnOldFile) {
      ::close(writer);
      EXPECT_EQ(watch.IsOpenForWriting(u"data.csv"), std::optional<bool>(false)) << c.name << ", then closed";
    }
  }
}

TEST(FolderWriterWatch, AFolderThatCannotBeWatchedTellsNothing) {
  TempDir dir;
  FolderWriterWatch watch;
  EXPECT_FALSE(watch.Watch(FromFsPath(dir.path() / "missing")));
  EXPECT_FALSE(watch.Watch(FromFsPath(dir.Write("file.csv", "x"))));
  EXPECT_EQ(watch.IsOpenForWriting(u"file.csv"), std::nullopt);
}

// A folder removed and made again is watched afresh.
TEST(FolderWriterWatch, AFolderMadeAgainIsWatchedAgain) {
  TempDir dir;
  const fs::path folder = dir.path() / "drop";
  fs::create_directories(folder);
  FolderWriterWatch watch;
  ASSERT_TRUE(watch.Watch(FromFsPath(folder)));
  fs::remove_all(folder);
  EXPECT_EQ(watch.IsOpenForWriting(u"a.csv"), std::nullopt);
  fs::create_directories(folder);
  ASSERT_TRUE(watch.Watch(FromFsPath(folder)));
  const int writer = ::open((folder / "a.csv").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(writer, 0);
  EXPECT_EQ(watch.IsOpenForWriting(u"a.csv"), std::optional<bool>(true));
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
  EXPECT_EQ(watch.IsOpenForWriting(u"a.csv"), std::optional<bool>(true));
  ::close(writer);
  EXPECT_EQ(watch.IsOpenForWriting(u"a.csv"), std::optional<bool>(false));
}

}  // namespace
