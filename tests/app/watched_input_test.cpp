// When the watched input may be taken, read and deleted, where the writer
// checks lose their sight: events lost, inotify used up, a re-aimed folder link,
// and the additional CSVs in "Sub".
#include "app/watched_input.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <future>
#include <optional>
#include <string>

#include "platform/paths.h"
#include "support/temp_dir.h"
#include "support/unnamed_file.h"

namespace fs = std::filesystem;

namespace {

using Place = WatchedInput::Place;

// A writer of another account: the file stays open until Close.
class HeldWriter {
 public:
  explicit HeldWriter(const fs::path& file) : fd_(::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644)) {}
  ~HeldWriter() { Close(); }
  bool Write(const char* text) { return fd_ >= 0 && ::write(fd_, text, std::strlen(text)) > 0; }
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

class WatchedInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    watched.m_Now = [this] { return nowMs; };
    // The files are another account's: the lease cannot tell of them.
    watched.m_Lease = [](int) { return std::optional<bool>(); };
  }
  CString ScanAfter(long long ms, const fs::path& folder) {
    nowMs += ms;
    return watched.Scan(FromFsPath(folder));
  }
  CString ScanAfter(long long ms) { return ScanAfter(ms, dir.path()); }
  // Whether a writer holds the file, asked as a read asks it.
  bool WriterHolds(Place place, const fs::path& file) {
    const int fd = OpenRegularFileNoFollow(FromFsPath(file));
    EXPECT_GE(fd, 0);
    const bool held = watched.WriterHolds(place, FromFsPath(file.filename()), fd);
    ::close(fd);
    return held;
  }

  testsupport::TempDir dir;
  WatchedInput watched;
  long long nowMs = 1000000;
};

// Events the watch lost while a job ran (the queue overflowed), or no inotify
// at all: another account's file held open is not taken after the two seconds
// of stillness, only once its writer closed it (where that can be seen) or it
// stood still far longer than any writer's pause. The user's own file is told
// by the lease all the same.
TEST_F(WatchedInputTest, AnotherAccountsWriterIsWaitedForWhereInotifyLostSight) {
  enum class Blind { kOverflow, kNoInotify };
  struct Row {
    const char* name;
    Blind blind;
    bool ownFile;
    bool closes;
    long long takenAfterMs;  // of stillness
  };
  const Row rows[] = {
      {"overflow, writer still holds it", Blind::kOverflow, false, false, WatchedInput::kLongStillMs},
      {"overflow, then its writer closed it", Blind::kOverflow, false, true, 2 * WatchedInput::kStillMs},
      {"no inotify", Blind::kNoInotify, false, false, WatchedInput::kLongStillMs},
      {"no inotify, the user's own file", Blind::kNoInotify, true, true, WatchedInput::kStillMs},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    watched.Reset();
    SetUp();
    if (r.ownFile) watched.m_Lease = [](int fd) { return IsHeldForWriting(fd); };
    if (r.blind == Blind::kNoInotify) watched.WritersOf(Place::kFolder).FailArmingWith(EMFILE);
    const fs::path file = dir.path() / "report.csv";
    ASSERT_TRUE(ScanAfter(0).IsEmpty());  // the watch begins
    HeldWriter writer(file);
    ASSERT_TRUE(writer.Write("a,1\r\n"));
    if (r.blind == Blind::kOverflow) watched.WritersOf(Place::kFolder).InjectOverflow();
    ASSERT_TRUE(ScanAfter(0).IsEmpty());  // seen first: still from now on
    long long still = 0;
    for (; still + WatchedInput::kStillMs < r.takenAfterMs; still += WatchedInput::kStillMs) {
      EXPECT_TRUE(ScanAfter(WatchedInput::kStillMs).IsEmpty()) << "still " << still + WatchedInput::kStillMs;
    }
    if (r.closes) writer.Close();
    EXPECT_EQ(ScanAfter(WatchedInput::kStillMs), CString(u"report.csv"));
    writer.Close();
    fs::remove(file);
  }
}

// inotify used up is said once, tried again at every scan, and a watch armed
// later sees the writers again.
TEST_F(WatchedInputTest, InotifyUsedUpIsToldOnceAndTriedAgainAtEachScan) {
  FolderWriterWatch& writers = watched.WritersOf(Place::kFolder);
  writers.FailArmingWith(EMFILE);
  ScanAfter(0);
  EXPECT_TRUE(writers.Unavailable());
  EXPECT_TRUE(watched.TakeUnavailableNotice());
  ScanAfter(WatchedInput::kStillMs);
  EXPECT_FALSE(watched.TakeUnavailableNotice());
  writers.FailArmingWith(0);
  ScanAfter(WatchedInput::kStillMs);
  EXPECT_FALSE(writers.Unavailable());
  HeldWriter writer(dir.path() / "report.csv");
  ASSERT_TRUE(writer.Write("a,1\r\n"));
  for (int scan = 0; scan < 20; ++scan) EXPECT_TRUE(ScanAfter(WatchedInput::kLongStillMs).IsEmpty());
  writer.Close();
  EXPECT_EQ(ScanAfter(0), CString(u"report.csv"));
}

// The watch folder is a link the administrator re-aims at another folder: the
// folder a scan lists is the one watched, so another account's file held open
// there is not sent half.
TEST_F(WatchedInputTest, AReAimedFolderLinkIsWatchedWhereItPointsNow) {
  fs::create_directories(dir.path() / "old");
  fs::create_directories(dir.path() / "new");
  const fs::path link = dir.path() / "drop";
  fs::create_directory_symlink(dir.path() / "old", link);
  ScanAfter(0, link);
  fs::remove(link);
  fs::create_directory_symlink(dir.path() / "new", link);
  HeldWriter writer(dir.path() / "new" / "report.csv");
  ASSERT_TRUE(ScanAfter(0, link).IsEmpty());
  ASSERT_TRUE(writer.Write("a,1\r\n"));
  for (int scan = 0; scan < 3; ++scan) EXPECT_TRUE(ScanAfter(WatchedInput::kStillMs, link).IsEmpty());
  writer.Close();
  EXPECT_EQ(ScanAfter(0, link), CString(u"report.csv"));
}

// A watch armed again after a time without one takes the files it finds like
// the ones of a lost queue: another account's file written meanwhile and held
// open through a pause is neither taken nor read after the two seconds of
// stillness, only once its writer closed it or it stood still far longer.
TEST_F(WatchedInputTest, AWatchArmedAgainWaitsForAWriterItDidNotSeeBegin) {
  enum class Face { kInotifyFreedAgain, kFolderMadeAgain, kLinkReAimed, kSubCameLater };
  struct Row {
    const char* name;
    Face face;
  };
  const Row rows[] = {
      {"inotify free again after being used up", Face::kInotifyFreedAgain},
      {"the folder removed and made again with its file", Face::kFolderMadeAgain},
      {"the link re-aimed right before the file came", Face::kLinkReAimed},
      {"Sub made together with its first file", Face::kSubCameLater},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    testsupport::TempDir top;
    watched.Reset();
    SetUp();
    fs::create_directories(top.path() / "a");
    const fs::path link = top.path() / "drop";
    fs::create_directory_symlink(top.path() / "a", link);
    if (r.face == Face::kInotifyFreedAgain) watched.WritersOf(Place::kFolder).FailArmingWith(EMFILE);
    ASSERT_TRUE(ScanAfter(0, link).IsEmpty());  // the first watch
    switch (r.face) {
      case Face::kInotifyFreedAgain: watched.WritersOf(Place::kFolder).FailArmingWith(0); break;
      case Face::kFolderMadeAgain:
        fs::remove_all(top.path() / "a");
        fs::create_directories(top.path() / "a");
        break;
      case Face::kLinkReAimed:
        fs::create_directories(top.path() / "b");
        fs::remove(link);
        fs::create_directory_symlink(top.path() / "b", link);
        break;
      case Face::kSubCameLater: fs::create_directories(link / "Sub"); break;
    }
    const bool sub = r.face == Face::kSubCameLater;
    const fs::path file = sub ? link / "Sub" / "master.csv" : link / "report.csv";
    HeldWriter writer(file);
    ASSERT_TRUE(writer.Write("code,name\r\nA01,"));
    // The writer pauses; every scan meanwhile arms the watch again.
    for (long long still = WatchedInput::kStillMs; still < WatchedInput::kLongStillMs;
         still += WatchedInput::kStillMs) {
      EXPECT_TRUE(ScanAfter(WatchedInput::kStillMs, link).IsEmpty()) << "still " << still;
      EXPECT_TRUE(WriterHolds(sub ? Place::kSub : Place::kFolder, file)) << "still " << still;
    }
    ASSERT_TRUE(writer.Write("first\r\n"));
    writer.Close();
    if (!sub) {
      ASSERT_TRUE(ScanAfter(0, link).IsEmpty());  // seen changed: still from now on
      EXPECT_EQ(ScanAfter(WatchedInput::kStillMs, link), CString(u"report.csv"));
    }
    EXPECT_FALSE(WriterHolds(sub ? Place::kSub : Place::kFolder, file));
  }
}

// A hard link made into the folder while its writer goes on through the
// other name: the watch never sees that writer, so the file is not taken after
// the two seconds of stillness, only once it stood still far longer.
TEST_F(WatchedInputTest, AFileLinkedInWhileItsWriterWritesIsNotTakenHalf) {
  testsupport::TempDir outside;
  ASSERT_TRUE(ScanAfter(0).IsEmpty());  // the watch begins
  HeldWriter writer(outside.path() / "report.part");
  ASSERT_TRUE(writer.Write("code,name\r\nA01,"));
  fs::create_hard_link(outside.path() / "report.part", dir.path() / "report.csv");
  ASSERT_TRUE(ScanAfter(0).IsEmpty());  // seen first: still from now on
  for (long long still = WatchedInput::kStillMs; still < WatchedInput::kLongStillMs;
       still += WatchedInput::kStillMs) {
    EXPECT_TRUE(ScanAfter(WatchedInput::kStillMs).IsEmpty()) << "still " << still;
  }
  EXPECT_EQ(ScanAfter(WatchedInput::kStillMs), CString(u"report.csv"));
}

// Another account publishes the modern atomic way: the bytes go into an
// unnamed file, which gets its name with linkat and is closed. Its writes and
// close are reported under the unnamed file's own name, so the watch never
// sees this name's writer: the file, an input or an additional CSV in "Sub",
// is taken once it stood still as long as a hard link must, never after the
// two seconds of stillness, and never waits without an end.
TEST_F(WatchedInputTest, AnUnnamedFileGivenItsNameIsTakenAfterTheStillnessRule) {
  struct Row {
    const char* name;
    bool sub;
    bool writesAfterNaming;  // named first, then written and held open
  };
  const Row rows[] = {
      {"an input named whole", false, false},
      {"an input named, then written", false, true},
      {"an additional CSV named whole", true, false},
      {"an additional CSV named, then written", true, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    testsupport::TempDir watch;
    watched.Reset();
    SetUp();
    fs::create_directories(watch.path() / "Sub");
    const fs::path folder = r.sub ? watch.path() / "Sub" : watch.path();
    const fs::path file = folder / "report.csv";
    ASSERT_TRUE(ScanAfter(0, watch.path()).IsEmpty());  // the watch begins
    testsupport::UnnamedFileWriter writer(folder);
    ASSERT_TRUE(writer.IsOpen());
    if (r.writesAfterNaming) {
      ASSERT_TRUE(writer.Name(file));
      ASSERT_TRUE(writer.Write("code,name\r\nA01,"));  // and pauses, still open
    } else {
      ASSERT_TRUE(writer.Write("code,name\r\nA01,first\r\n"));
      ASSERT_TRUE(writer.Name(file));
      writer.Close();
    }
    const Place place = r.sub ? Place::kSub : Place::kFolder;
    ASSERT_TRUE(ScanAfter(0, watch.path()).IsEmpty());  // seen first: still from now on
    for (long long still = WatchedInput::kStillMs; still < WatchedInput::kLongStillMs;
         still += WatchedInput::kStillMs) {
      EXPECT_TRUE(ScanAfter(WatchedInput::kStillMs, watch.path()).IsEmpty()) << "still " << still;
      EXPECT_TRUE(WriterHolds(place, file)) << "still " << still;
    }
    const CString taken = ScanAfter(WatchedInput::kStillMs, watch.path());
    EXPECT_EQ(taken, r.sub ? CString() : CString(u"report.csv"));
    EXPECT_FALSE(WriterHolds(place, file));
  }
}

// An additional CSV in "Sub" gets the input's guards: another account's file
// paused mid-write is neither read nor deleted; once its writer closed it, or
// when it was there before the watch and stood still, it is.
TEST_F(WatchedInputTest, AnotherAccountsSubFileIsNeitherReadNorDeletedWhileWritten) {
  enum class Writer { kHoldsIt, kClosedIt, kOlderAndStill, kOlderJustChanged };
  struct Row {
    const char* name;
    Writer writer;
    bool held;
  };
  const Row rows[] = {
      {"a writer holds it", Writer::kHoldsIt, true},
      {"its writer closed it", Writer::kClosedIt, false},
      {"older than the watch, still", Writer::kOlderAndStill, false},
      {"older than the watch, seen changed only now", Writer::kOlderJustChanged, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    testsupport::TempDir watch;
    watched.Reset();
    SetUp();
    fs::create_directories(watch.path() / "Sub");
    const fs::path add = watch.path() / "Sub" / "price.csv";
    const bool older = r.writer == Writer::kOlderAndStill || r.writer == Writer::kOlderJustChanged;
    if (older) watch.Write("Sub/price.csv", "code,price\n");
    ScanAfter(0, watch.path());
    std::optional<HeldWriter> writer;
    if (!older) {
      writer.emplace(add);
      ASSERT_TRUE(writer->Write("code,price\n"));
      if (r.writer == Writer::kClosedIt) writer->Close();
    }
    ScanAfter(WatchedInput::kStillMs, watch.path());
    if (r.writer == Writer::kOlderJustChanged) {
      // Written without inotify seeing it (a network share): only the
      // stillness tells, and the scan saw it changed just now.
      watched.WritersOf(Place::kSub).Stop();
      watch.Write("Sub/price.csv", "code,price\nA01,100\n");
      ScanAfter(WatchedInput::kStillMs / 2, watch.path());
    }
    EXPECT_EQ(WriterHolds(Place::kSub, add), r.held);
    watched.RememberSubRead(FromFsPath(add), RegularFileIdentity(FromFsPath(add)));
    watched.RemoveSubReads(FromFsPath(watch.path()));
    EXPECT_EQ(fs::exists(add), r.held);
    EXPECT_TRUE(watched.SubReads().empty());
  }
}

}  // namespace

namespace {

// The job's end answers what happens to the watched file in one named result,
// from what its load found and how its send ended.
TEST_F(WatchedInputTest, TheRunEndsWithWhatItLeavesOfTheFile) {
  using Stop = CsvLoadGuard::Stop;
  struct Row {
    const char* name;
    Stop load;
    SendEnd send;
    bool removeFails;
    WatchRunEnd end;
    bool stays;
    bool waitsUntilChanged;
  };
  const Row rows[] = {
      {"saved", Stop::kNone, SendEnd::kSaved, false, WatchRunEnd::kDeleted, false, false},
      {"saved, the deletion failed", Stop::kNone, SendEnd::kSaved, true, WatchRunEnd::kDeleteFailed, true, false},
      {"sent, nothing saved", Stop::kNone, SendEnd::kNotSaved, false, WatchRunEnd::kFailedUntilChanged, true, true},
      {"stopped before the send", Stop::kNone, SendEnd::kNotSent, false, WatchRunEnd::kFailedUntilChanged, true,
       true},
      {"a writer held it at the load", Stop::kHeld, SendEnd::kNotSent, false, WatchRunEnd::kGivenBack, true, false},
      {"gone at the load", Stop::kGone, SendEnd::kNotSent, false, WatchRunEnd::kGone, true, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    watched.Reset();
    SetUp();
    const fs::path file = dir.Write("report.csv", "a,1\r\n");
    nowMs += WatchedInput::kLongStillMs;
    ASSERT_TRUE(ScanAfter(0).IsEmpty());
    ASSERT_EQ(ScanAfter(WatchedInput::kStillMs), CString(u"report.csv"));
    WatchedInput::Run& run = watched.Running();
    run.Take(FromFsPath(dir.path()), u"report.csv");
    run.NoteLoad(r.load);
    run.NoteRead(RegularFileIdentity(FromFsPath(file)));
    run.NoteSend(r.send);
    if (r.removeFails) SetFileFaultHook([](FileOp op, const fs::path&) { return op == FileOp::kRemove ? EACCES : 0; });
    EXPECT_EQ(run.End(), r.end);
    SetFileFaultHook({});
    EXPECT_EQ(fs::exists(file), r.stays);
    EXPECT_EQ(watched.WaitsUntilChanged(u"report.csv"), r.waitsUntilChanged);
    // Given back: it waits the stillness again, as if it had just come. One
    // whose document was made is never given again.
    EXPECT_EQ(ScanAfter(0).IsEmpty(), r.end == WatchRunEnd::kGivenBack || r.waitsUntilChanged || !r.stays ||
                                          r.end == WatchRunEnd::kDeleteFailed);
    // Only a failed deletion keeps the file as the run's, to be asked again.
    EXPECT_EQ(run.IsTaken(), r.end == WatchRunEnd::kDeleteFailed);
    if (run.IsTaken()) {
      EXPECT_EQ(run.Delete(), WatchRunEnd::kDeleted);
      EXPECT_FALSE(fs::exists(file));
    }
    fs::remove(file);
  }
}

}  // namespace

namespace {

// A run killed (SIGKILL) between its document being put in place and the
// input's deletion does not send the input again at the next start: the input
// is deleted then, as the run would have. Killed before the document was in
// place, the input stays and is sent as usual.
TEST_F(WatchedInputTest, ARunKilledAfterItsDocumentWasPutInPlaceIsNotSentAgain) {
  struct Row {
    const char* name;
    FileOp killAt;
    const char* killedOn;
    bool inputStays;
  };
  const Row rows[] = {
      {"killed before the input's deletion", FileOp::kRemove, "report.csv", false},
      {"killed before the document's rename", FileOp::kRename, "report.pdf", true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    watched.Reset();
    SetUp();
    testsupport::TempDir watch, program, out;
    const fs::path input = watch.Write("report.csv", "a,1\r\n");
    const fs::path document = out.path() / "report.pdf";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      WatchedInput run;
      run.SettleInterruptedRun(FromFsPath(program.path()), FromFsPath(watch.path()));
      WatchedInput::Run& job = run.Running();
      job.Take(FromFsPath(watch.path()), u"report.csv");
      job.NoteRead(RegularFileIdentity(FromFsPath(input)));
      SetFileFaultHook([&r](FileOp op, const fs::path& path) {
        if (op == r.killAt && path.filename() == r.killedOn) ::raise(SIGKILL);
        return 0;
      });
      AtomicFileWriter writer;
      if (!writer.Begin(FromFsPath(document)) || !writer.Write("%PDF-1.4")) ::_exit(2);
      writer.BeforeInPlace([&](const FileIdentity& whole) { job.NoteDocumentComing(FromFsPath(document), whole); });
      if (!writer.CommitNew()) ::_exit(3);
      job.NoteSend(SendEnd::kSaved);
      job.End();
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(fs::exists(document), !r.inputStays);
    ASSERT_TRUE(fs::exists(input));
    // The next start.
    watched.SettleInterruptedRun(FromFsPath(program.path()), FromFsPath(watch.path()));
    EXPECT_EQ(fs::exists(input), r.inputStays);
    EXPECT_TRUE(fs::is_empty(program.path()));
    nowMs += WatchedInput::kLongStillMs;
    ASSERT_TRUE(ScanAfter(0, watch.path()).IsEmpty());
    EXPECT_EQ(ScanAfter(WatchedInput::kStillMs, watch.path()), r.inputStays ? CString(u"report.csv") : CString());
  }
}

}  // namespace

namespace {

// The run's note is the program's own, but anyone who may write the program's
// folder may put something else there: it only ever leads to deleting a
// watched input of the watch folder reached without a link, and whatever
// stands in its place, the start goes on.
TEST(RunNote, OnlyEverDeletesAWatchedInputOfTheFolderAndNeverHoldsTheStart) {
  enum class Note { kFromTheRun, kOutsideTheFolder, kThroughAFolderLink, kALinkInTheFolder, kNotACsv, kInSub,
                    kAPipe, kHuge, kALinkToANote, kGarbage };
  struct Row {
    const char* name;
    Note note;
    RunNoteEnd end;
    bool victimGoes;  // the file the note names
  };
  const Row rows[] = {
      {"the run's own note: its input goes", Note::kFromTheRun, RunNoteEnd::kDeleted, true},
      {"a file outside the folder", Note::kOutsideTheFolder, RunNoteEnd::kNotAWatchedInput, false},
      {"a file reached through a folder link", Note::kThroughAFolderLink, RunNoteEnd::kNotAWatchedInput, false},
      {"a link in the folder to a file outside", Note::kALinkInTheFolder, RunNoteEnd::kNotAWatchedInput, false},
      {"a file of the folder not named as a CSV", Note::kNotACsv, RunNoteEnd::kNotAWatchedInput, false},
      {"an additional CSV in Sub", Note::kInSub, RunNoteEnd::kNotAWatchedInput, false},
      {"a named pipe as the note", Note::kAPipe, RunNoteEnd::kNotANote, false},
      {"a note far larger than any run writes", Note::kHuge, RunNoteEnd::kNotANote, false},
      {"a link as the note", Note::kALinkToANote, RunNoteEnd::kNotANote, false},
      {"a note that is no note", Note::kGarbage, RunNoteEnd::kNotANote, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    testsupport::TempDir watch, program, outside, out, elsewhere;
    fs::create_directories(watch.path() / "Sub");
    fs::create_directory_symlink(outside.path(), watch.path() / "shared");
    fs::create_symlink(outside.path() / "secret.csv", watch.path() / "leak.csv");
    const fs::path secret = outside.Write("secret.csv", "secret\r\n");
    fs::path victim = watch.Write("report.csv", "a,1\r\n");
    switch (r.note) {
      case Note::kOutsideTheFolder: victim = secret; break;
      case Note::kThroughAFolderLink: victim = watch.path() / "shared" / "secret.csv"; break;
      case Note::kALinkInTheFolder: victim = watch.path() / "leak.csv"; break;
      case Note::kNotACsv: victim = watch.Write("notes.txt", "keep\r\n"); break;
      case Note::kInSub: victim = watch.Write("Sub/price.csv", "code,price\r\n"); break;
      default: break;
    }
    // The note as a run writes it, just before its document is put in place.
    const fs::path document = out.Write("report.pdf", "%PDF-1.4");
    {
      WatchedInput writer;
      const bool elsewhereNote = r.note == Note::kALinkToANote;
      writer.SettleInterruptedRun(FromFsPath(elsewhereNote ? elsewhere.path() : program.path()), CString());
      WatchedInput::Run& run = writer.Running();
      run.Take(FromFsPath(victim.parent_path()), FromFsPath(victim.filename()));
      run.NoteRead(RegularFileIdentity(FromFsPath(victim)));
      if (r.note == Note::kALinkInTheFolder) run.NoteRead(RegularFileIdentity(FromFsPath(secret)));
      run.NoteDocumentComing(FromFsPath(document), RegularFileIdentity(FromFsPath(document)));
    }
    const fs::path note = program.path() / "WatchedRun.txt";
    switch (r.note) {
      case Note::kAPipe:
        fs::remove(note);
        ASSERT_EQ(::mkfifo(note.c_str(), 0600), 0);
        break;
      case Note::kHuge: {
        std::string text = testsupport::TempDir::Read(note);
        text.append(1 << 20, '\n');
        program.Write("WatchedRun.txt", text);
        break;
      }
      case Note::kALinkToANote: fs::create_symlink(elsewhere.path() / "WatchedRun.txt", note); break;
      case Note::kGarbage: program.Write("WatchedRun.txt", "zz 1 2 3\n"); break;
      default: break;
    }
    ASSERT_TRUE(fs::exists(fs::symlink_status(note)));
    const std::string victimBytes = testsupport::TempDir::Read(victim);
    // The next start, which must go on whatever stands there.
    WatchedInput start;
    auto settled = std::async(std::launch::async, [&] {
      return start.SettleInterruptedRun(FromFsPath(program.path()), FromFsPath(watch.path()));
    });
    if (settled.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
      ADD_FAILURE() << "the start waits on the note";
      ::close(::open(note.c_str(), O_WRONLY | O_NONBLOCK));  // lets a reader of the pipe go
    }
    EXPECT_EQ(settled.get().end, r.end);
    EXPECT_EQ(!fs::exists(fs::symlink_status(victim)), r.victimGoes);
    if (!r.victimGoes) {
      EXPECT_EQ(testsupport::TempDir::Read(victim), victimBytes);
    }
    EXPECT_EQ(testsupport::TempDir::Read(secret), "secret\r\n");
    EXPECT_FALSE(fs::exists(fs::symlink_status(note)));  // the note went, whatever it was
    if (r.note == Note::kALinkToANote) {
      EXPECT_TRUE(fs::exists(elsewhere.path() / "WatchedRun.txt"));
    }
  }
}

}  // namespace
