// The job pipeline on one input: which dialogs a user meets on the way to the
// sheet, which command the job gets, and the narrowing of large inputs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/tabro_client_dlg.h"
#include "jobsheet/sheet/ui/command_prop_page.h"
#include "jobsheet/sheet/ui/edit_prop_sheet.h"
#include "platform/paths.h"
#include "platform/ui/dialog.h"
#include "platform/ui/modal_driver.h"
#include "platform/ui/ui_driver.h"
#include "res/csv_prop_page.h"
#include "res/new_file_dlg.h"
#include "res/tab_dlgs.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

constexpr unsigned kSheet = 0, kNewFileDlg = 302, kChoiceDlg = 270, kOrderDlg = 274;
constexpr int kRunToolsCheck = 1250, kChoiceList = 1205;

class JobPipelineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    theApp.m_ProgramFolder = FromFsPath(dir.path());
    theApp.ClearReuseCommands();
    theApp.m_CommandReUse = 0;
    theApp.m_LpexRoad = 0;
    theApp.m_DefaultCommand = u"TypeTX";
    theApp.m_SyokikidoGamen = 0;
    theApp.m_Operation.m_ShowMessages = 0;
    theApp.m_PrintCountKnown = 0;
  }
  void TearDown() override {
    theApp.m_InputKind = INPUT_NONE;
    theApp.m_DefaultCommand.Empty();
    theApp.m_CommandReUse = 0;
    theApp.ClearReuseCommands();
    theApp.ResetToolSettings(TOOL_RESET_ALL);
  }
  // Names the input as the intake does and runs it.
  CsvRun Run(const CString& path, InputKind kind) {
    dlg.ResetInputState();
    dlg.m_InputPath = path;
    dlg.CheckFileName(path);
    theApp.m_InputKind = kind;
    return dlg.ProcessCsv(path, RUN_NEW_INPUT);
  }
  CString Csv(const std::string& name, int dataRows) {
    std::string text = "品名,数量\r\n";
    for (int i = 0; i < dataRows; ++i) text += "品" + std::to_string(i) + "," + std::to_string(i) + "\r\n";
    return FromFsPath(dir.Write(name, text));
  }

  testsupport::TempDir dir;
  RecordingUiHooks hooks;
  ScriptedModalDriver modal;
  CTabroClientDlg dlg;
};

struct CommandCase {
  const char* name;
  const char* file;
  InputKind kind;
  int reuse;
  bool newFileDialog;
  const char16_t* command;
  int docKind;
};

const CommandCase kCommandCases[] = {
    {"command in the name, jobs off", "売上(#TypeL).csv", INPUT_DROPPED, 0, false, u"TypeL", 2},
    {"command in the name, jobs on", "売上(#TypeL).csv", INPUT_FILE_DIALOG, 1, false, u"TypeL", 2},
    {"no command, jobs off: new file, default command", "売上.csv", INPUT_DROPPED, 0, true, u"TypeTX", 1},
    {"no command, jobs on, none stored: new file", "売上.csv", INPUT_DROPPED, 1, true, u"TypeTX", 1},
};

TEST_F(JobPipelineTest, TheCommandComesFromTheNameOrTheDefaultAfterTheNewFileDialog) {
  for (const CommandCase& c : kCommandCases) {
    SCOPED_TRACE(c.name);
    theApp.m_CommandReUse = c.reuse;
    const CString path = Csv(c.file, 2);
    if (c.newFileDialog) modal.Queue(kNewFileDlg, [](CDialog& d) { ui::Click(d, IDOK); });
    modal.QueueCancel(kSheet);
    EXPECT_EQ(Run(path, c.kind), CsvRun::kSheetClosed);
    EXPECT_EQ(dlg.m_Command, CString(c.command));
    EXPECT_EQ(dlg.m_JobSetting.m_DocKind, c.docKind);
    EXPECT_EQ(dlg.m_BaseName, CString(u"売上"));
    EXPECT_EQ(theApp.m_DataRows, 3);
  }
}

// Several files may wait for the new-file question (the watch folder takes four
// at once): each question names its own file.
TEST_F(JobPipelineTest, TheNewFileQuestionNamesItsFile) {
  struct Case {
    const char* name;
    const char* file;
    InputKind kind;
    int reuse;
  };
  const Case cases[] = {
      {"dropped, jobs off", "売上.csv", INPUT_DROPPED, 0},
      {"chosen, jobs on, none stored", "顧客.csv", INPUT_FILE_DIALOG, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    theApp.m_CommandReUse = c.reuse;
    const CString path = Csv(c.file, 2);
    CString shown;
    modal.Queue(kNewFileDlg, [&](CDialog& d) {
      shown = ui::TextOf(d, res::IDC_NEWFILE_NAME);
      ui::Click(d, IDOK);
    });
    modal.QueueCancel(kSheet);
    Run(path, c.kind);
    EXPECT_EQ(shown, CString::FromUtf8(c.file));
  }
}

// Regression: with reusable jobs on, the output name of one input stayed for
// the next, which was then uploaded and saved under the first one's name.
TEST_F(JobPipelineTest, EachInputStartsWithItsOwnOutputName) {
  theApp.m_CommandReUse = 1;
  dlg.m_OutputName = u"月次A";   // left by the previous input
  modal.QueueCancel(kSheet);
  EXPECT_EQ(Run(Csv("在庫一覧(#TypeL).csv", 2), INPUT_DROPPED), CsvRun::kSheetClosed);
  EXPECT_EQ(dlg.m_OutputName, CString(u"在庫一覧"));
}

TEST_F(JobPipelineTest, ClipboardInputNeverAsksForANewFile) {
  hooks.SetClipboard(u"品名\t数量\r\nりんご\t3\r\n");
  modal.QueueCancel(kSheet);
  EXPECT_EQ(Run(CString(u"貼り付け"), INPUT_CLIPBOARD), CsvRun::kSheetClosed);
  EXPECT_EQ(dlg.m_NewFileMode, NewFileMode::kNormal);
}

TEST_F(JobPipelineTest, ClipboardInputOpensTheCsvPageInEditModeWithoutTheTotalRows) {
  hooks.SetClipboard(u"品名\t数量\r\nりんご\t3\r\n");
  CString count;
  modal.Queue(kSheet, [&](CDialog& d) {
    auto& sheet = static_cast<CPropertySheet&>(d);
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    if (CPropertyPage* page = sheet.GetActivePage()) count = ui::TextOf(*page, res::IDC_CSV_COUNTTEXT);
    ui::Click(sheet, IDCANCEL);
  });
  EXPECT_EQ(Run(CString(u"貼り付け"), INPUT_CLIPBOARD), CsvRun::kSheetClosed);
  EXPECT_EQ(count, CString(u" 表示 最大列数 256 最大行数 3000"));
  EXPECT_EQ(theApp.m_EditModeEntered, 1);
}

// A pasted table reaches the sheet as the user copied it: a cell's own line
// break keeps it one cell, and a table over the limits is pasted up to them
// after one box (it was shown twice, and nothing was pasted).
TEST_F(JobPipelineTest, APastedTableReachesTheSheetWithOneBoxAtMost) {
  CString big = u"品名\t数量\r\n";
  for (int i = 1; i < 3500; ++i) big += CString::Build(u"品%d\t%d\r\n", i, i);
  struct Case {
    const char* name;
    CString text;
    const char16_t* box;  // nullptr: none
    int rows;
    const char16_t* lastCell;  // the last row's second cell
  };
  const Case cases[] = {
      {"a cell with a line break", u"品名\t備考\r\nりんご\t\"改行\nあり\"\r\nみかん\t甘い\r\n", nullptr, 3, u"甘い"},
      {"a cell with a line break last", u"品名\t備考\r\nりんご\t\"改行\nあり\"\r\n", nullptr, 2, u"改行\nあり"},
      {"3500 rows",
       big,
       u"列数または行数が規定値を超えています。\n列数：256列\n行数：3000行\n"
       u"貼り付けられるデータは上記の範囲までとなります。",
       3000, u"2999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hooks.SetClipboard(c.text);
    if (c.box != nullptr) modal.QueueBox(IDOK, c.box);
    modal.QueueCancel(kSheet);
    EXPECT_EQ(Run(CString(u"貼り付け"), INPUT_CLIPBOARD), CsvRun::kSheetClosed);
    EXPECT_EQ(theApp.m_EditRows, c.rows);
    EXPECT_EQ(theApp.m_EditGrid.GetAt(c.rows - 1, 1), CString(c.lastCell));
    EXPECT_TRUE(hooks.GetClipboardText().IsEmpty());
  }
}

// The numbering the detailed page ticks is the one the CSV page's subject
// button reads and the one the job carries: the pages share one state.
TEST_F(JobPipelineTest, NumberingTickedOnTheDetailedPageTurnsTheSubjectButtonOff) {
  bool offeredBefore = false, offeredAfter = true;
  modal.Queue(kSheet, [&](CDialog& d) {
    auto& sheet = static_cast<CPropertySheet&>(d);
    ASSERT_TRUE(ui::ClickTab(sheet, AFX_IDC_TAB_CONTROL, 1));
    offeredBefore = ui::IsEnabled(*sheet.GetActivePage(), res::IDC_CSV_SUBJECT);
    ASSERT_TRUE(ui::ClickTab(sheet, AFX_IDC_TAB_CONTROL, 2));
    auto& detailed = static_cast<CCommandPropPage&>(*sheet.GetActivePage());
    ui::Click(*detailed.m_TabDlg1, res::IDC_TAB1_NUMBERING);
    ASSERT_TRUE(ui::ClickTab(sheet, AFX_IDC_TAB_CONTROL, 1));
    offeredAfter = ui::IsEnabled(*sheet.GetActivePage(), res::IDC_CSV_SUBJECT);
    ui::Click(sheet, IDCANCEL);
  });
  EXPECT_EQ(Run(Csv("売上(#TypeTX).csv", 2), INPUT_DROPPED), CsvRun::kSheetClosed);
  EXPECT_TRUE(offeredBefore);
  EXPECT_FALSE(offeredAfter);
  EXPECT_NE(dlg.BuildCommandText().Find(u"Numbering"), -1) << dlg.BuildCommandText().ToUtf8();
}

// The subject button follows the numbering the sheet holds from the moment
// it opens: a job that numbers holds it off before the detailed page is
// shown, and 全設定クリア, which drops the numbering, offers it again at once.
TEST_F(JobPipelineTest, TheSubjectButtonFollowsTheNumberingFromTheSheetsOpening) {
  const struct {
    const char* name;
    const char* file;
    bool tickAndClearAll;
    bool offered;
  } cases[] = {
      {"a job that numbers, the detailed page not shown", "売上(#TypeTX;Numbering).csv", false, false},
      {"numbering ticked, then 全設定クリア on the CSV page", "売上(#TypeTX).csv", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bool offered = !c.offered;
    modal.Queue(kSheet, [&](CDialog& d) {
      auto& sheet = static_cast<CPropertySheet&>(d);
      if (c.tickAndClearAll) {
        ASSERT_TRUE(ui::ClickTab(sheet, AFX_IDC_TAB_CONTROL, 2));
        ui::Click(*static_cast<CCommandPropPage&>(*sheet.GetActivePage()).m_TabDlg1, res::IDC_TAB1_NUMBERING);
      }
      ASSERT_TRUE(ui::ClickTab(sheet, AFX_IDC_TAB_CONTROL, 1));
      if (c.tickAndClearAll) ui::Click(sheet, IDC_SHEET_CLEARALL);
      offered = ui::IsEnabled(*sheet.GetActivePage(), res::IDC_CSV_SUBJECT);
      ui::Click(sheet, IDCANCEL);
    });
    EXPECT_EQ(Run(Csv(c.file, 2), INPUT_DROPPED), CsvRun::kSheetClosed);
    EXPECT_EQ(offered, c.offered);
  }
}

TEST_F(JobPipelineTest, MoreThanThreeThousandRowsAskToNarrow) {
  // 3000 rows with the field-name row go straight to the sheet.
  modal.QueueCancel(kSheet);
  EXPECT_EQ(Run(Csv("ok(#TypeL).csv", 2999), INPUT_DROPPED), CsvRun::kSheetClosed);
  // One more asks; declining ends the run without the sheet.
  modal.QueueBox(IDCANCEL,
                 u"行数が 3001 で所定の行数を超えています。絞り込みますか？\n「OK」：絞り込み　「キャンセル」：終了");
  EXPECT_EQ(Run(Csv("big(#TypeL).csv", 3000), INPUT_DROPPED), CsvRun::kCancelled);
}

TEST_F(JobPipelineTest, ToolsAskedForOnDataWithoutFieldNamesStopBeforeTheSheet) {
  const CString path = FromFsPath(dir.Write("数値.csv", "1,2\r\n3,4\r\n"));
  modal.Queue(kNewFileDlg, [](CDialog& d) {
    ui::Click(d, 1250);  // "データ加工・集計ツールを起動"
    ui::Click(d, IDOK);
  });
  modal.QueueBox(IDOK, u"CSVにフィールド行が無いのでデータ編集はできません。");
  EXPECT_EQ(Run(path, INPUT_DROPPED), CsvRun::kStopped);
  EXPECT_EQ(dlg.m_NewFileMode, NewFileMode::kWithTools);
}

// Regression: a job chosen after an earlier input had ticked the new-file
// dialog's box opened the order dialog and every tool blank, as for a new
// set-up, and its stored settings were overwritten on saving.
TEST_F(JobPipelineTest, AJobChosenAfterAnInputThatSetUpToolsIsReplayedAsStored) {
  theApp.m_CommandReUse = 1;
  // The job 売上/月次 sorts by 数量, descending, without showing the sort.
  theApp.m_ToolOrder[0] = TOOLSLOT{ToolKind::kSort, 0};
  theApp.m_SortSetting = SORTKEYS{1, {1}, {SORT_AS_NUMBER}, {1}};
  theApp.SaveEditSettings(u"売上", u"月次", SETTINGSMODE_FILE);
  REUSECOMMAND job;
  job.csvFile = u"売上";
  job.jobName = u"月次";
  job.command = u"TypeL";
  job.outputKind = u"PDF";
  job.toolOrder = theApp.FormatToolOrder();
  theApp.m_ReuseCommands.push_back(job);
  theApp.ResetToolSettings(TOOL_RESET_ALL);
  const fs::path stored = dir.path() / "DataEditTool";
  ASSERT_TRUE(fs::is_directory(stored));
  const fs::path file = fs::directory_iterator(stored)->path();
  const std::string storedText = testsupport::TempDir::Read(file);

  // First input: a new file whose tools are to be set up; the user leaves at the order.
  modal.Queue(kNewFileDlg, [](CDialog& d) {
    ui::Click(d, kRunToolsCheck);
    ui::Click(d, IDOK);
  });
  modal.QueueCancel(kOrderDlg);
  EXPECT_EQ(Run(Csv("仕入.csv", 2), INPUT_DROPPED), CsvRun::kStopped);

  // Second input: the stored job is chosen; the sort runs silently, as stored.
  modal.Queue(kChoiceDlg, [](CDialog& d) { ui::PressKey(d, kChoiceList, VK_RETURN); });
  modal.QueueCancel(kSheet);
  EXPECT_EQ(Run(Csv("売上.csv", 3), INPUT_DROPPED), CsvRun::kSheetClosed);
  EXPECT_EQ(dlg.m_NewFileMode, NewFileMode::kNormal);
  EXPECT_EQ(dlg.m_OutputName, CString(u"月次"));
  EXPECT_EQ(theApp.m_ToolOrder[0].toolKind, ToolKind::kSort);
  EXPECT_EQ(theApp.m_SortSetting.sortCnt, 1);
  EXPECT_EQ(theApp.m_DataGrid.GetAt(1, 1), CString(u"2"));
  EXPECT_EQ(theApp.m_DataGrid.GetAt(3, 1), CString(u"0"));
  EXPECT_EQ(testsupport::TempDir::Read(file), storedText);
}

TEST_F(JobPipelineTest, AnInputThatCannotBeReadStopsBeforeTheSheet) {
  modal.QueueBox(IDOK);
  EXPECT_EQ(Run(FromFsPath(dir.path() / "gone(#TypeL).csv"), INPUT_DROPPED), CsvRun::kStopped);
}

constexpr char16_t kDecodeErrorMessage[] =
    u"文字コードを正しく読み取れない文字があります。\n内容を確認してから実行してください。";
// UTF-8 with one byte that starts no character.
constexpr char kBadUtf8[] = "品名,数量\nり\xFFんご,3\n";

TEST_F(JobPipelineTest, AnInputWithUnreadableBytesWarnsOnceAndStillOpensTheSheet) {
  const CString path = FromFsPath(dir.Write("売上(#TypeL).csv", kBadUtf8));
  for (const InputKind kind : {INPUT_DROPPED, INPUT_FILE_DIALOG, INPUT_COMMAND_LINE}) {
    SCOPED_TRACE(kind);
    const size_t before = modal.Messages().size();
    modal.QueueBox(IDOK, kDecodeErrorMessage);
    modal.QueueCancel(kSheet);
    EXPECT_EQ(Run(path, kind), CsvRun::kSheetClosed);
    EXPECT_EQ(modal.Messages().size(), before + 1);
    EXPECT_EQ(theApp.m_DataRows, 2);
  }
  modal.QueueCancel(kSheet);  // a clean input shows no box
  EXPECT_EQ(Run(Csv("clean(#TypeL).csv", 2), INPUT_DROPPED), CsvRun::kSheetClosed);
}

TEST_F(JobPipelineTest, AWatchedInputWithUnreadableBytesStaysUnsentAndIsLoggedEachVersion) {
  theApp.m_WatchFolder = FromFsPath(dir.path());
  const fs::path watched = dir.Write("売上(#TypeL).csv", kBadUtf8);
  long long nowMs = 1000000;
  theApp.m_WatchedInput.m_Now = [&nowMs] { return nowMs; };
  auto scanTwice = [&] {
    for (int i = 0; i < 2; ++i) {
      nowMs += WatchedInput::kStillMs;
      dlg.ScanWatchFolder();
    }
    return dlg.m_WatchPending;
  };
  dlg.m_WatchRun = 1;
  ASSERT_EQ(scanTwice(), CString(u"売上(#TypeL).csv"));
  // No step is queued: a box that waited for an answer would fail the test, as
  // would the sheet or a send.
  EXPECT_EQ(dlg.ProcessWatchFile(dlg.m_WatchPending), WatchRunEnd::kFailedUntilChanged);
  dlg.m_WatchPending.Empty();
  EXPECT_EQ(dlg.m_LastSendResult, SendEnd::kNotSent);
  EXPECT_TRUE(fs::exists(watched));
  const auto transcript = modal.Transcript();
  ASSERT_EQ(transcript.size(), 1u);
  EXPECT_TRUE(transcript[0].modeless);
  EXPECT_EQ(transcript[0].text,
            u"文字コードを正しく読み取れない文字があるため、このファイルは送信せず監視フォルダに残しました。\n" +
                FromFsPath(watched));
  // The folder's log names the file and that it stays.
  const fs::path log = dir.path() / "Log.txt";
  const std::string kept = "[" + FromFsPath(watched).ToUtf8() +
                           "] 文字コードを正しく読み取れない文字があるため、このファイルは送信せず監視フォルダに残しました。\n";
  ASSERT_TRUE(fs::exists(log));
  EXPECT_TRUE(testsupport::TempDir::Read(log).ends_with(kept));
  // The unchanged file is not taken again, so it warns no more.
  EXPECT_TRUE(scanTwice().IsEmpty());
  EXPECT_EQ(modal.Transcript().size(), 1u);
  // Changed and still unreadable, it is kept again, and the log says so again.
  fs::remove(log);
  dir.Write("売上(#TypeL).csv", std::string(kBadUtf8) + "みかん,2\n");
  ASSERT_EQ(scanTwice(), CString(u"売上(#TypeL).csv"));
  EXPECT_EQ(dlg.ProcessWatchFile(dlg.m_WatchPending), WatchRunEnd::kFailedUntilChanged);
  dlg.m_WatchPending.Empty();
  ASSERT_TRUE(fs::exists(log));
  EXPECT_TRUE(testsupport::TempDir::Read(log).ends_with(kept));
  dlg.m_WatchRun = 0;
  theApp.m_WatchFolder.Empty();
}

// Regression: a watched file the loader refuses held the folder's next file
// behind a box that waited for somebody at the desk.
TEST_F(JobPipelineTest, AWatchedFileTheLoaderRefusesWaitsForNobody) {
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"empty", ""},
      {"too many fields", [] {
         std::string line = "x";
         for (int i = 0; i < 256; ++i) line += ",x";
         return line + "\r\n";
       }()},
  };
  theApp.m_WatchFolder = FromFsPath(dir.path());
  long long nowMs = 1000000;
  theApp.m_WatchedInput.m_Now = [&nowMs] { return nowMs; };
  dlg.m_WatchRun = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path watched = dir.Write(std::string(c.name) + "(#TypeL).csv", c.text);
    for (int i = 0; i < 2; ++i) {
      nowMs += WatchedInput::kStillMs;
      dlg.ScanWatchFolder();
    }
    ASSERT_EQ(dlg.m_WatchPending, FromFsPath(watched.filename()));
    const size_t before = modal.Transcript().size();
    // No step is queued: a modal box would fail the test.
    EXPECT_EQ(dlg.ProcessWatchFile(dlg.m_WatchPending), WatchRunEnd::kFailedUntilChanged);
    dlg.m_WatchPending.Empty();
    EXPECT_TRUE(fs::exists(watched));
    const auto transcript = modal.Transcript();
    ASSERT_EQ(transcript.size(), before + 1);
    EXPECT_TRUE(transcript.back().modeless);
    fs::remove(watched);
  }
  dlg.m_WatchRun = 0;
  theApp.m_WatchFolder.Empty();
}

}  // namespace
