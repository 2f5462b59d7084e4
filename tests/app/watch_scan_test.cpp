// What the watch thread sees in its folder and what it deletes after a run.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

#include "app/tabro_client_dlg.h"
#include "platform/paths.h"
#include "platform/ui_hooks.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

class WatchScanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    theApp.m_WatchFolder = FromFsPath(dir.path());
    theApp.m_WatchedInput.m_Now = [this] { return nowMs; };
  }
  void TearDown() override {
    theApp.m_WatchFolder.Empty();
    theApp.m_JoinDef.Clear();
    theApp.m_WatchedInput.ForgetSubReads();
  }
  // A scan some milliseconds after the previous one.
  void ScanAfter(long long ms) {
    nowMs += ms;
    dlg.ScanWatchFolder();
  }
  // Two scans well apart: a file is taken only when it stood still between them.
  CString ScanTwice() {
    ScanAfter(WatchedInput::kStillMs);
    ScanAfter(WatchedInput::kStillMs);
    return dlg.m_WatchPending;
  }
  // An additional CSV of the job, in the folder's "Sub", as the join read it.
  fs::path AdditionalCsv() {
    fs::create_directories(dir.path() / "Sub");
    const fs::path add = dir.Write("Sub/add.csv", "x\r\n");
    theApp.m_JoinDef.AddCsvCnt = 1;
    theApp.m_JoinDef.AddCsvPath[0] = FromFsPath(add);
    theApp.m_WatchedInput.RememberSubRead(FromFsPath(add), RegularFileIdentity(FromFsPath(add)));
    return add;
  }
  // The watch job took input, read it as it is now and saved its document; it
  // is the window's input too.
  void Took(const fs::path& input) {
    Saved(input);
    dlg.m_InputPath = FromFsPath(input);
  }
  static void Saved(const fs::path& input) {
    WatchedInput::Run& run = theApp.m_WatchedInput.Running();
    run.Take(FromFsPath(input.parent_path()), FromFsPath(input.filename()));
    run.NoteRead(RegularFileIdentity(FromFsPath(input)));
    run.NoteSend(SendEnd::kSaved);
  }
  testsupport::TempDir dir;
  CTabroClientDlg dlg;
  long long nowMs = 1000000;
};

TEST_F(WatchScanTest, TakesTheLastTsvBeforeAnyCsvAndIgnoresOtherFiles) {
  dir.Write("a.csv", "x\r\n");
  dir.Write("b.csv", "x\r\n");
  dir.Write("notes.txt", "x\r\n");
  EXPECT_EQ(ScanTwice(), CString(u"b.csv"));
  dir.Write("y.tsv", "x\r\n");
  ScanAfter(WatchedInput::kStillMs);
  EXPECT_EQ(dlg.m_WatchPending, CString(u"b.csv"));  // y.tsv is new: not yet
  ScanAfter(WatchedInput::kStillMs);
  EXPECT_EQ(dlg.m_WatchPending, CString(u"y.tsv"));
}

TEST_F(WatchScanTest, LeavesAFileAloneWhileItIsStillBeingWritten) {
  dir.Write("grow.csv", "a\r\n");
  ScanAfter(WatchedInput::kStillMs);
  EXPECT_TRUE(dlg.m_WatchPending.IsEmpty());
  dir.Write("grow.csv", "a\r\nb\r\n");
  ScanAfter(WatchedInput::kStillMs);
  EXPECT_TRUE(dlg.m_WatchPending.IsEmpty());
  ScanAfter(WatchedInput::kStillMs);
  EXPECT_EQ(dlg.m_WatchPending, CString(u"grow.csv"));
}

// Scans come every few hundred milliseconds: two unchanged scans are not enough
// for a writer that pauses, only two seconds of stillness are.
TEST_F(WatchScanTest, AWriterThatPausesIsNotCutShort) {
  dir.Write("slow.csv", "a\r\n");
  for (int scan = 0; scan < 6; ++scan) {
    ScanAfter(300);
    EXPECT_TRUE(dlg.m_WatchPending.IsEmpty()) << "scan " << scan;   // 1.8 s still at most
  }
  dir.Write("slow.csv", "a\r\nb\r\n");   // the writer goes on after its pause
  ScanAfter(300);
  ScanAfter(1900);
  EXPECT_TRUE(dlg.m_WatchPending.IsEmpty());
  ScanAfter(100);
  EXPECT_EQ(dlg.m_WatchPending, CString(u"slow.csv"));
}

TEST_F(WatchScanTest, AFileThatCannotBeReadIsNotTaken) {
  if (::geteuid() == 0) {
    // Root reads any file; a folder named like a CSV stands for an unreadable entry.
    fs::create_directories(dir.path() / "locked.csv");
  } else {
    dir.Write("locked.csv", "a\r\n");
    fs::permissions(dir.path() / "locked.csv", fs::perms::none);
  }
  EXPECT_TRUE(ScanTwice().IsEmpty());
}

// Each time it fails: a file changed and refused again is not taken at every
// scan (a box each, and the names before it never taken).
TEST_F(WatchScanTest, AFailedFileWaitsUntilItChanges) {
  dir.Write("bad.csv", "a\r\n");
  ASSERT_EQ(ScanTwice(), CString(u"bad.csv"));
  theApp.m_WatchedInput.MarkFailed(u"bad.csv");
  EXPECT_TRUE(ScanTwice().IsEmpty());
  dir.Write("bad.csv", "a\r\nfixed\r\n");
  EXPECT_EQ(ScanTwice(), CString(u"bad.csv"));
  theApp.m_WatchedInput.MarkFailed(u"bad.csv");
  dir.Write("another.csv", "b\r\n");
  EXPECT_EQ(ScanTwice(), CString(u"another.csv"));
  dir.Write("bad.csv", "a\r\nfixed again\r\n");
  EXPECT_EQ(ScanTwice(), CString(u"bad.csv"));
}

// inotify used up (a desktop full of file managers): the user is told once, in
// the folder's log and in a box that holds nothing up, while every scan tries
// again.
TEST_F(WatchScanTest, InotifyUsedUpIsSaidOnceInTheLogAndABox) {
  RecordingUiHooks hooks;
  theApp.m_WatchedInput.WritersOf(WatchedInput::Place::kFolder).FailArmingWith(EMFILE);
  dir.Write("a.csv", "x\r\n");
  for (int scan = 0; scan < 3; ++scan) ScanTwice();
  const CString said =
      u"監視フォルダの書き込みを監視できません(inotifyの上限)。他のアカウントが書き込むファイルは、30秒間変化がなくなってから処理します。";
  const auto boxes = hooks.Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].modeless);
  EXPECT_EQ(boxes[0].text, said);
  const std::string log = testsupport::TempDir::Read(dir.path() / "Log.txt");
  const std::string line = said.ToUtf8() + "\n";
  ASSERT_NE(log.find(line), std::string::npos);
  EXPECT_EQ(log.find(line), log.size() - line.size());   // one line only
}

TEST_F(WatchScanTest, AMissingFolderYieldsNothingAndKeepsTheCurrentFolder) {
  const fs::path here = fs::current_path();
  theApp.m_WatchFolder = FromFsPath(dir.path() / "gone");
  EXPECT_TRUE(ScanTwice().IsEmpty());
  EXPECT_EQ(fs::current_path(), here);
}

TEST_F(WatchScanTest, DeletesTheInputAndItsAdditionalCsvsFromSub) {
  const fs::path input = dir.Write("in.csv", "x\r\n");
  Took(input);
  const fs::path add = AdditionalCsv();
  const fs::path other = dir.Write("Sub/other.csv", "x\r\n");
  EXPECT_EQ(dlg.DeleteProcessedWatchFiles(), WatchRunEnd::kDeleted);
  EXPECT_FALSE(fs::exists(input));
  EXPECT_FALSE(fs::exists(add));
  EXPECT_TRUE(fs::exists(other));
  EXPECT_TRUE(dlg.m_InputPath.IsEmpty());
}

// The user dropped or picked another file after the watched job ended: the
// deletion takes the watched file and never the window's input.
TEST_F(WatchScanTest, DeletesTheWatchedFileNotTheWindowsNewInput) {
  const fs::path watched = dir.Write("watched.csv", "x\r\n");
  testsupport::TempDir elsewhere;
  const fs::path dropped = elsewhere.Write("dropped.csv", "x\r\n");
  Saved(watched);
  dlg.m_InputPath = FromFsPath(dropped);
  EXPECT_EQ(dlg.DeleteProcessedWatchFiles(), WatchRunEnd::kDeleted);
  EXPECT_FALSE(fs::exists(watched));
  EXPECT_TRUE(fs::exists(dropped));
  EXPECT_EQ(dlg.m_InputPath, FromFsPath(dropped));
  // Nothing taken: nothing is left to delete, and the window's input stays.
  EXPECT_EQ(dlg.DeleteProcessedWatchFiles(), WatchRunEnd::kDeleted);
  EXPECT_TRUE(fs::exists(dropped));
}


TEST_F(WatchScanTest, AnInputThatCannotBeDeletedKeepsItsAdditionalCsvs) {
  const fs::path busy = dir.Write("busy.csv", "x\r\n");
  Took(busy);
  const fs::path add = AdditionalCsv();
  SetFileFaultHook([](FileOp op, const fs::path&) { return op == FileOp::kRemove ? EACCES : 0; });
  EXPECT_EQ(dlg.DeleteProcessedWatchFiles(), WatchRunEnd::kDeleteFailed);
  SetFileFaultHook({});
  EXPECT_TRUE(fs::exists(busy));
  EXPECT_TRUE(fs::exists(add));
  EXPECT_FALSE(dlg.m_InputPath.IsEmpty());
}

// A report generator renamed a new version over the watched file while its
// previous version was being sent: the new version is not deleted unsent, and
// neither are the additional CSVs it may need. It is then a new input.
TEST_F(WatchScanTest, AFileRenamedOverTheWatchedOneStaysWithItsAdditionalCsvs) {
  const fs::path input = dir.Write("daily(#TypeL).csv", "day,1\r\n");
  Took(input);
  const fs::path add = AdditionalCsv();
  fs::rename(dir.Write("daily.part", "day,2\r\n"), input);
  EXPECT_EQ(dlg.DeleteProcessedWatchFiles(), WatchRunEnd::kDeleted);   // the job is over
  EXPECT_EQ(dir.Read(input), "day,2\r\n");
  EXPECT_TRUE(fs::exists(add));
  EXPECT_FALSE(theApp.m_WatchedInput.Running().IsTaken());
  EXPECT_EQ(ScanTwice(), CString(u"daily(#TypeL).csv"));
}

// Links in the watch folder, to files and folders outside it, are never taken.
TEST_F(WatchScanTest, ALinkIsNeverTaken) {
  testsupport::TempDir outside;
  const fs::path secret = outside.Write("secret.csv", "a\r\n");
  fs::create_directories(outside.path() / "folder");
  fs::create_symlink(secret, dir.path() / "leak(#TypeL).csv");
  fs::create_symlink(outside.path() / "folder", dir.path() / "folder.csv");
  EXPECT_TRUE(ScanTwice().IsEmpty());
  dir.Write("real.csv", "a\r\n");
  EXPECT_EQ(ScanTwice(), CString(u"real.csv"));
}

// A writer that holds the file open and pauses far longer than the stillness
// rule's two seconds: the file is not taken until the writer closes it.
TEST_F(WatchScanTest, AFileHeldOpenForWritingIsNotTakenHoweverLongItStaysStill) {
  const fs::path file = dir.Write("half.csv", "a\r\n");
  const int writer = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  for (int scan = 0; scan < 5; ++scan) {
    ScanAfter(WatchedInput::kStillMs);
    EXPECT_TRUE(dlg.m_WatchPending.IsEmpty()) << "scan " << scan;
  }
  ::close(writer);
  ScanAfter(300);
  EXPECT_EQ(dlg.m_WatchPending, CString(u"half.csv"));
}

// Additional CSVs are deleted only from a real "Sub" folder: a "Sub" that links
// to the master data elsewhere, or a link inside "Sub", leaves everything.
TEST_F(WatchScanTest, AdditionalCsvsBehindALinkAreNeverDeleted) {
  struct Row {
    const char* name;
    bool subIsLink;
  };
  for (const Row& r : {Row{"Sub a link", true}, Row{"a link in Sub", false}}) {
    testsupport::TempDir watch, master;
    theApp.m_WatchFolder = FromFsPath(watch.path());
    const fs::path kept = master.Write("add.csv", "master\r\n");
    if (r.subIsLink) {
      fs::create_directory_symlink(master.path(), watch.path() / "Sub");
    } else {
      fs::create_directories(watch.path() / "Sub");
      fs::create_symlink(kept, watch.path() / "Sub" / "add.csv");
    }
    theApp.m_JoinDef.AddCsvCnt = 1;
    theApp.m_JoinDef.AddCsvPath[0] = FromFsPath(watch.path() / "Sub" / "add.csv");
    const fs::path input = watch.Write("in.csv", "x\r\n");
    Saved(input);
    // As a read through the link would have found it.
    theApp.m_WatchedInput.RememberSubRead(u"add.csv", RegularFileIdentity(FromFsPath(kept)));
    EXPECT_EQ(dlg.DeleteProcessedWatchFiles(), WatchRunEnd::kDeleted) << r.name;
    EXPECT_FALSE(fs::exists(input)) << r.name;
    EXPECT_EQ(testsupport::TempDir::Read(kept), "master\r\n") << r.name;
    EXPECT_TRUE(fs::exists(fs::symlink_status(watch.path() / "Sub" / "add.csv"))) << r.name;
  }
}

// A report server of another account writes into a shared drop folder: the
// lease cannot tell of its files, inotify can. A file written while the
// folder is watched waits for its writer however long it pauses; one that
// was there before watching began has only the stillness rule.
TEST_F(WatchScanTest, AnotherAccountsWriterIsWaitedForThroughInotify) {
  theApp.m_WatchedInput.m_Lease = [](int) { return std::optional<bool>(); };
  struct Row {
    const char* name;
    bool beforeWatching;
    bool taken;
  };
  for (const Row& r : {Row{"written while watched", false, false}, Row{"there before watching", true, true}}) {
    const fs::path file = dir.path() / "report.csv";
    if (r.beforeWatching) dir.Write("report.csv", "a\r\n");
    ScanAfter(0);   // the watch begins
    const int writer = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(writer, 0) << r.name;
    if (!r.beforeWatching) {
      ASSERT_EQ(::write(writer, "a\r\n", 3), 3) << r.name;
    }
    for (int scan = 0; scan < 3; ++scan) ScanAfter(WatchedInput::kStillMs);
    EXPECT_EQ(dlg.m_WatchPending, r.taken ? CString(u"report.csv") : CString()) << r.name;
    ::close(writer);
    ScanAfter(300);
    EXPECT_EQ(dlg.m_WatchPending, CString(u"report.csv")) << r.name << ", closed";
    fs::remove(file);
    theApp.m_WatchedInput.WritersOf(WatchedInput::Place::kFolder).Stop();   // the next row's watch begins afresh
  }
}

// The writer paused right after the file was read, size and time unchanged:
// right before the unlink it is asked again, and the file stays to be taken
// again once its writer closed it.
TEST_F(WatchScanTest, AFileAWriterHoldsAgainAfterTheReadIsNotDeleted) {
  const fs::path input = dir.Write("daily(#TypeL).csv", "day,1\r\n");
  Took(input);
  const fs::path add = AdditionalCsv();
  const int writer = ::open(input.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  EXPECT_EQ(dlg.DeleteProcessedWatchFiles(), WatchRunEnd::kDeleted);   // the job is over
  EXPECT_TRUE(fs::exists(input));
  EXPECT_TRUE(fs::exists(add));
  EXPECT_FALSE(theApp.m_WatchedInput.Running().IsTaken());
  ::close(writer);
  EXPECT_EQ(ScanTwice(), CString(u"daily(#TypeL).csv"));
}

// At start, a run note the program did not write, or one whose input stays,
// is said in one line of the folder's Log.txt naming the file; the run's own
// note, settled, says nothing.
TEST_F(WatchScanTest, ARunNoteThatIsIgnoredIsSaidInOneLogLine) {
  enum class Note { kFromTheRun, kOutsideTheFolder, kAPipe };
  struct Row {
    const char* name;
    Note note;
    const char* line;  // after the file's name; none when empty
  };
  const Row rows[] = {
      {"the run's own note", Note::kFromTheRun, ""},
      {"a file outside the folder",
       Note::kOutsideTheFolder, "] 監視フォルダの入力ではないため、前回の処理の記録(WatchedRun.txt)にあっても削除しません。\n"},
      {"a named pipe as the note", Note::kAPipe, "] 前回の処理の記録として読めないため、無視しました。\n"},
  };
  const CString programFolder = theApp.m_ProgramFolder;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    testsupport::TempDir program, outside, out;
    theApp.m_ProgramFolder = FromFsPath(program.path());
    fs::remove(dir.path() / "Log.txt");
    const fs::path input = r.note == Note::kOutsideTheFolder ? outside.Write("secret.csv", "a\r\n")
                                                              : dir.Write("report.csv", "a\r\n");
    const fs::path document = out.Write("report.pdf", "%PDF-1.4");
    {
      WatchedInput writer;
      writer.SettleInterruptedRun(theApp.m_ProgramFolder, CString());
      WatchedInput::Run& run = writer.Running();
      run.Take(FromFsPath(input.parent_path()), FromFsPath(input.filename()));
      run.NoteRead(RegularFileIdentity(FromFsPath(input)));
      run.NoteDocumentComing(FromFsPath(document), RegularFileIdentity(FromFsPath(document)));
    }
    const fs::path note = program.path() / "WatchedRun.txt";
    if (r.note == Note::kAPipe) {
      fs::remove(note);
      ASSERT_EQ(::mkfifo(note.c_str(), 0600), 0);
    }
    dlg.SettleInterruptedWatchRun();
    EXPECT_EQ(fs::exists(input), r.note != Note::kFromTheRun);
    const std::string log = testsupport::TempDir::Read(dir.path() / "Log.txt");
    if (*r.line == 0) {
      EXPECT_EQ(log, "");
      continue;
    }
    const fs::path named = r.note == Note::kAPipe ? note : input;
    const std::string said = "[" + named.string() + r.line;
    ASSERT_GE(log.size(), said.size());
    EXPECT_EQ(log.substr(log.size() - said.size()), said);
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1);
  }
  theApp.m_ProgramFolder = programFolder;
}

// A name in Shift_JIS bytes is listed by a path that names the file again.
TEST_F(WatchScanTest, ANameInShiftJisBytesIsTaken) {
  const fs::path file = dir.Write("\x94\x84\x8f\xe3(#TypeL).csv", "a\r\n");
  const CString pending = ScanTwice();
  ASSERT_FALSE(pending.IsEmpty());
  EXPECT_EQ(ToFsPath(JoinPath(theApp.m_WatchFolder, pending)), file);
}

}  // namespace
