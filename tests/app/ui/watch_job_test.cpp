// What a watched job takes while the window is busy with its own input.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include <sys/stat.h>

#include "app/app_startup.h"
#include "app/tabro_client_dlg.h"
#include "platform/paths.h"
#include "platform/ui_hooks.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

class WatchJobTest : public ::testing::Test {
 protected:
  void SetUp() override { theApp.m_WatchFolder = FromFsPath(dir.path()); }
  void TearDown() override { theApp.m_WatchFolder.Empty(); }
  testsupport::TempDir dir;
  CTabroClientDlg dlg;
};

TEST_F(WatchJobTest, AJobStartedWhileAWindowInputIsBusyTakesNothing) {
  const fs::path watched = dir.Write("watched.csv", "x\r\n");
  dlg.m_WatchRun = true;
  dlg.m_InputBusy = true;
  dlg.m_InputPath = u"/somewhere/chosen.csv";
  theApp.m_CsvPath = dlg.m_InputPath;
  EXPECT_EQ(dlg.ProcessWatchFile(u"watched.csv"), WatchRunEnd::kGivenBack);
  EXPECT_EQ(dlg.m_InputPath, CString(u"/somewhere/chosen.csv"));
  EXPECT_EQ(theApp.m_CsvPath, CString(u"/somewhere/chosen.csv"));
  EXPECT_FALSE(theApp.m_WatchedInput.Running().IsTaken());
  EXPECT_FALSE(theApp.m_WatchedInput.WaitsUntilChanged(u"watched.csv"));   // not a failure: taken again later
  EXPECT_TRUE(fs::exists(watched));
  dlg.m_InputBusy = false;
}

// Nobody answers a watched file's refusal: its box holds nothing up (the
// folder's next file is taken while it stands) and Log.txt names the file.
TEST_F(WatchJobTest, ARefusedFileIsToldByABoxThatHoldsNothingUpAndALogLine) {
  const std::string longName = std::string(201, 'a') + "(#TypeL).csv";
  struct Row {
    const char* name;
    std::string file;
    std::u16string message;  // what the box and the log line say
    std::u16string alsoSays;  // what the box says besides
  } rows[] = {
      {"name too long", longName, u"ファイル名は200文字以内にしてください。", u""},
      {"empty file", "empty(#TypeL).csv", u"該当のファイルは空のため読み込みはできません",
       u"このファイルは送信せず監視フォルダに残しました。"},
  };
  CMainDlgScope scope(dlg);
  dlg.m_WatchRun = true;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    RecordingUiHooks hooks;
    fs::remove(dir.path() / "Log.txt");
    const fs::path file = dir.Write(r.file, r.name == std::string("empty file") ? "" : "x\r\n");
    EXPECT_EQ(dlg.ProcessWatchFile(CString::FromUtf8(r.file)), WatchRunEnd::kFailedUntilChanged);
    ASSERT_EQ(hooks.Boxes().size(), 1u);
    EXPECT_TRUE(hooks.Boxes()[0].modeless);
    for (const std::u16string& part : {r.message, r.alsoSays})
      EXPECT_NE(hooks.Boxes()[0].text.View().find(part), std::u16string_view::npos) << hooks.Boxes()[0].text.ToUtf8();
    const std::string log = fs::exists(dir.path() / "Log.txt") ? testsupport::TempDir::Read(dir.path() / "Log.txt") : "";
    EXPECT_NE(log.find(r.file), std::string::npos) << log;
    EXPECT_NE(log.find(CString(r.message).ToUtf8()), std::string::npos) << log;
    EXPECT_TRUE(fs::exists(file));
    EXPECT_FALSE(dlg.m_InputBusy);
  }
}

// A folder of refused files does not stack a box for each: while the first
// box stands the others are told in Log.txt alone; once it is closed, the
// next refusal has its box again.
TEST_F(WatchJobTest, RefusalsWhileTheirBoxStandsAreLoggedWithoutAnotherBox) {
  CMainDlgScope scope(dlg);
  dlg.m_WatchRun = true;
  RecordingUiHooks hooks;
  const char* files[] = {"one(#TypeL).csv", "two(#TypeL).csv", "three(#TypeL).csv"};
  for (const char* f : files) dir.Write(f, "");
  dlg.ProcessWatchFile(CString::FromUtf8(files[0]));
  dlg.ProcessWatchFile(CString::FromUtf8(files[1]));
  ASSERT_EQ(hooks.Boxes().size(), 1u);
  EXPECT_NE(hooks.Boxes()[0].text.ToUtf8().find(files[0]), std::string::npos);
  hooks.CloseModelessBoxes();
  dlg.ProcessWatchFile(CString::FromUtf8(files[2]));
  ASSERT_EQ(hooks.Boxes().size(), 2u);
  EXPECT_NE(hooks.Boxes()[1].text.ToUtf8().find(files[2]), std::string::npos);
  const std::string log = testsupport::TempDir::Read(dir.path() / "Log.txt");
  for (const char* f : files) EXPECT_NE(log.find(f), std::string::npos) << f << "\n" << log;
}

}  // namespace

namespace {

// Regression: a pipe dropped on the window blocked it while it was read.
// The folder the thread scans is rewritten by the user-settings dialog on the
// window's thread; run under ThreadSanitizer this must report nothing.
TEST_F(WatchJobTest, TheFolderChangesWhileTheThreadScans) {
  const fs::path other = dir.path() / "other";
  fs::create_directories(other);
  theApp.m_WatchingMode = 1;
  ASSERT_EQ(dlg.StartWatchThread(), 0);
  for (int i = 0; i < 400; ++i) {
    dlg.SetWatchFolder(FromFsPath(i % 2 ? other : dir.path()));
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  dlg.StopWatchThread();
  theApp.m_WatchingMode = 0;
  EXPECT_EQ(dlg.WatchFolder(), FromFsPath(other));
}

TEST(DroppedInput, APipeIsRefusedWithTheFileMessage) {
  testsupport::TempDir dir;
  const fs::path fifo = dir.path() / "pipe.csv";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  RecordingUiHooks hooks;
  CTabroClientDlg dlg;
  dlg.OnDropFiles({FromFsPath(fifo)});
  ASSERT_EQ(hooks.Boxes().size(), 1u);
  EXPECT_EQ(hooks.Boxes()[0].text, CString(u"CSVファイルにアクセスできません。処理を中止しました。"));
  EXPECT_TRUE(dlg.m_InputPath.IsEmpty());
  EXPECT_FALSE(dlg.m_InputBusy);
}

}  // namespace
