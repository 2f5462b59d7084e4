// The main window driven as a user would, with the stand-in document service
// behind the web client: a dropped file becomes a saved document, the watch
// folder does the same unattended, and the window guards its own closing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/app_startup.h"
#include "app/tabro_client_dlg.h"
#include "app/ui/main_dlg_window.h"
#include "jobsheet/sheet/ui/edit_prop_sheet.h"
#include "platform/paths.h"
#include "platform/ui/modal_driver.h"
#include "platform/ui/ui_driver.h"
#include "res/main_dlg.h"
#include "res/main_filter.h"
#include "res/new_file_dlg.h"
#include "res/user_setting_dlg.h"
#include "support/temp_dir.h"
#include "tools/standin/standin_server.h"

namespace fs = std::filesystem;

namespace {

constexpr unsigned kSheet = 0;

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.IsListening());
    fs::create_directories(out());
    fs::create_directories(watch());
    theApp.m_ProgramFolder = FromFsPath(dir.path());
    theApp.m_TestModeOutTemp = FromFsPath(dir.path() / "TestModeOutTemp");
    theApp.m_InputKind = INPUT_NONE;
    theApp.m_LpexRoad = 0;
    dir.Write("TabroDeployment.ini", "ServerBaseUrl=" + server.BaseUrl() +
                                         "\r\nUserId=user\r\nPassword=pass\r\nAccessKey=KEY\r\n");
    dir.Write("TabroSystem.ini", "OperationMode=0\r\nProxyType=1\r\nTimeout=60\r\n");
    UserSettings("");
    WatchSettings(0);
  }
  void TearDown() override {
    theApp.m_InputKind = INPUT_NONE;
    theApp.m_WatchingMode = 0;
    theApp.m_Operation.m_ShowMessages = 0;
    theApp.ClearReuseCommands();
  }
  void UserSettings(const std::string& defaultCommand, int commandReuse = 0) {
    dir.Write("TabroUserSetting.ini", "SyokikidoGamen=0\r\nSaveDirectoryidx=0\r\nSaveDirectory=" +
                                          out().string() +
                                          "\r\nServerConnectMode=0\r\nCommandReUse=" +
                                          std::to_string(commandReuse) + "\r\n"
                                          "SameFileNameOverWrite=0\r\nShiftStartExcelListType=1\r\n"
                                          "DefaultCommand=" + defaultCommand + "\r\n");
  }
  void WatchSettings(int on) {
    dir.Write("TabroConnectInf.txt",
              "WatchingMode=" + std::to_string(on) + "\r\nWatching01=" + watch().string() + "\r\n");
  }
  fs::path out() const { return dir.path() / "out"; }
  fs::path watch() const { return dir.path() / "watch"; }
  std::vector<std::string> Documents() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(out())) names.push_back(e.path().filename().string());
    return names;
  }
  std::string UploadName() const {
    std::string name;
    for (const standin::Request& r : server.Requests()) {
      if (r.Path() == standin::kDocumentPath) name = r.Field("csvname");
    }
    return name;
  }
  // The data of each document request, in order.
  std::vector<std::string> Uploads() const {
    std::vector<std::string> data;
    for (const standin::Request& r : server.Requests())
      if (r.Path() == standin::kDocumentPath) data.push_back(r.Field("csvdata"));
    return data;
  }
  // How many boxes that held nothing up began with text.
  int ModelessBoxesSaying(const CString& text) const {
    int boxes = 0;
    for (const auto& e : modal.Transcript())
      boxes += e.kind == ScriptedModalDriver::Entry::Kind::Box && e.modeless && e.text.View().starts_with(text.View());
    return boxes;
  }
  // Lets the window work until done() holds or seconds have passed.
  static void PumpUntil(const std::function<bool()>& done, int seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      ui::ProcessEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  // Runs the main window with script; the window closes at the end.
  void RunWindow(std::function<void(CDialog&)> script) {
    modal.Queue(res::IDD_TABROCLIENT_DIALOG, std::move(script));
    CTabroClientDlgWnd::RunMainDialog(dlg, nullptr);
  }
  // Starts the program with input named on its command line; script runs in
  // its main window, met by driver.
  void StartWithArgument(const fs::path& input, ScriptedModalDriver& driver,
                         std::function<void(CDialog&)> script) {
    StartupSettings& in = StartupInputs();
    const StartupSettings saved = in;
    in.arguments = {input.string()};
    in.executablePath = dir.path() / "TabroConnect";
    in.lockFolder = dir.path();
    in.runMainDialog = [](CTabroClientDlg& main) { CTabroClientDlgWnd::RunMainDialog(main, nullptr); };
    driver.Queue(res::IDD_TABROCLIENT_DIALOG, std::move(script));
    theApp.InitInstance();
    in = saved;
  }

  testsupport::TempDir dir;
  standin::Server server;
  RecordingUiHooks hooks;
  ScriptedModalDriver modal;
  CTabroClientDlg dlg;
};

TEST_F(MainWindowTest, ADroppedFileBecomesASavedDocumentThroughTheSheet) {
  const fs::path input = dir.Write("売上(#TypeL).csv", "品名,数量\r\nりんご,3\r\nみかん,5\r\n");
  RunWindow([&](CDialog& d) {
    EXPECT_EQ(ui::TextOf(d, res::IDC_MAIN_DROP_ZONE), CString(u"ここへCSVファイルをドロップ"));
    EXPECT_FALSE(ui::IsShown(d, res::IDC_MAIN_LAUNCH));
    modal.Queue(kSheet, [&](CDialog& sheet) {
      EXPECT_EQ(sheet.GetWindowText(), FromFsPath(input));
      ui::Click(sheet, IDC_SHEET_EXECUTE);
    });
    ASSERT_TRUE(ui::DropFiles(d, {FromFsPath(input)}));
    EXPECT_EQ(ui::TextOf(d, res::IDC_MAIN_DROP_ZONE), CString(u"ここへCSVファイルをドロップ"));
    // A new-file run stays loaded: "起動" runs it again.
    EXPECT_TRUE(ui::IsShown(d, res::IDC_MAIN_LAUNCH));
    ui::Click(d, IDOK);
  });
  EXPECT_EQ(UploadName(), "売上(#TypeL).csv");
  ASSERT_EQ(Documents().size(), 1u);
  EXPECT_EQ(fs::path(Documents()[0]).extension(), ".pdf");
  EXPECT_TRUE(fs::exists(input));  // kept: the delete option was off
}

TEST_F(MainWindowTest, ACommandLineFileGoesThroughTheSheetAndTheProgramEnds) {
  const fs::path input = dir.Write("請求(#TypeL).csv", "品名,金額\r\nりんご,300\r\n");
  StartWithArgument(input, modal, [&](CDialog& d) {
    modal.Queue(kSheet, [](CDialog& sheet) { ui::Click(sheet, IDC_SHEET_EXECUTE); });
    ASSERT_TRUE(ui::FireTimer(d, res::IDT_COMMAND_LINE_START));
    EXPECT_TRUE(static_cast<CDialog&>(d).HasEnded());  // the program ends after its file
  });
  EXPECT_EQ(UploadName(), "請求(#TypeL).csv");
  EXPECT_EQ(Documents().size(), 1u);
}

TEST_F(MainWindowTest, TheUserSettingsKeepTheWatchFolderAsTypedAndScanItExpanded) {
  setenv("TABRO_TEST_ROOT", dir.path().c_str(), 1);
  RunWindow([&](CDialog& d) {
    modal.QueueMenuCommand(res::ID_MENU_USER_SETTINGS);
    modal.Queue(res::IDD_USER_SETTING, [](CDialog& u) {
      ui::Click(u, res::IDC_US_WATCH_ON);
      ui::Type(u, res::IDC_US_WATCH_FOLDER, u"%TABRO_TEST_ROOT%/watch");
      ui::Click(u, IDOK);
    });
    ui::Click(d, res::IDC_MAIN_SETTINGS_MENU);
    modal.QueueBox(IDOK, u"監視機能が起動中です。監視機能は終了します。");
    ui::Click(d, IDOK);
  });
  unsetenv("TABRO_TEST_ROOT");
  EXPECT_EQ(theApp.m_WatchingMode, 1);
  EXPECT_EQ(theApp.m_WatchFolderRaw, CString(u"%TABRO_TEST_ROOT%/watch"));
  EXPECT_EQ(theApp.m_WatchFolder, FromFsPath(watch()));
  const std::string file = testsupport::TempDir::Read(dir.path() / "TabroConnectInf.txt");
  EXPECT_NE(file.find("Watching01=%TABRO_TEST_ROOT%/watch"), std::string::npos);
}

TEST_F(MainWindowTest, RefusedAndIgnoredDropsStartNothing) {
  RunWindow([&](CDialog& d) {
    modal.QueueBox(IDOK, u"同時に2つ以上のCSVファイルは処理できません。処理を中止しました。");
    ASSERT_TRUE(ui::DropFiles(d, {CString(u"C:\\a.csvC:\\b.csv")}));
    modal.QueueBox(IDOK, u"処理できるのはCSVファイルとTSVファイルだけです。Excelのブックは、CSV形式で保存してからドロップしてください。");
    ASSERT_TRUE(ui::DropFiles(d, {FromFsPath(dir.Write("memo.txt", "x"))}));
    EXPECT_EQ(ui::TextOf(d, res::IDC_MAIN_DROP_ZONE), CString(u"ここへCSVファイルをドロップ"));
    // Enter and Esc do not close the window.
    ui::PressKey(d, 0, VK_RETURN);
    ui::PressKey(d, 0, VK_ESCAPE);
    EXPECT_TRUE(d.IsWindowVisible());
    ui::Click(d, IDOK);
  });
  for (const standin::Request& r : server.Requests()) EXPECT_NE(r.Path(), standin::kDocumentPath);
}

// A save killed part-way leaves its temporary file beside the job list or a
// settings file; the next start clears it, and nothing else.
TEST_F(MainWindowTest, TheStartClearsWhatKilledJobSavesLeft) {
  const fs::path left[] = {dir.Write(WriterTempName("ReuseCommandFile.txt", 123456), "half"),
                           dir.Write("DataEditTool/" + WriterTempName("sales.txt", 42), "half")};
  const fs::path kept = dir.Write("DataEditTool/sales.txt", "@Header\n");
  for (const fs::path& file : left) fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(1));
  RunWindow([&](CDialog& d) { ui::Click(d, IDOK); });
  for (const fs::path& file : left) EXPECT_FALSE(fs::exists(file)) << file;
  EXPECT_TRUE(fs::exists(kept));
}

TEST_F(MainWindowTest, ADropIsAnsweredBeforeTheSheetOpens) {
  const fs::path input = dir.Write("売上(#TypeL).csv", "品名,数量\r\nりんご,3\r\n");
  RunWindow([&](CDialog& d) {
    const size_t opened = modal.Openings().size();
    modal.QueueCancel(kSheet);
    // The drag source is answered while nothing of the job has run.
    ASSERT_TRUE(ui::DeliverDrop(d, {FromFsPath(input)}));
    EXPECT_EQ(modal.Openings().size(), opened);
    ui::ProcessEvents();
    ASSERT_EQ(modal.Openings().size(), opened + 1);
    EXPECT_EQ(modal.Openings().back().templateId, kSheet);
    ui::Click(d, IDOK);
  });
}

TEST_F(MainWindowTest, ShiftAtADropSendsAtOnceWithoutTheSheet) {
  const fs::path input = dir.Write("在庫.csv", "品名,数量\r\nりんご,3\r\n");
  RunWindow([&](CDialog& d) {
    hooks.SetKeyDown(UiKey::Shift, true);
    ASSERT_TRUE(ui::DropFiles(d, {FromFsPath(input)}));
    hooks.SetKeyDown(UiKey::Shift, false);
    ui::Click(d, IDOK);
  });
  EXPECT_EQ(UploadName(), "在庫(#TypeTX).csv");
  EXPECT_EQ(Documents().size(), 1u);
}

// Shift or Ctrl held sends without the sheet, but never cuts rows without a
// word: over the job's row limit the user is asked to narrow, as on the sheet's
// road but with the limit named; the filter's rows go, or nothing when the
// question is cancelled.
enum class HeldRoad { kShiftDrop, kCtrlDrop, kShiftChosen, kCtrlChosen, kShiftAtStart };

struct HeldKeyRowsCase {
  const char* name;
  HeldRoad road;
  int lines;            // the file's lines, the heading included
  int answer;           // to the narrowing question; 0: none asked
  int sentLines;        // lines of the data sent; 0: nothing sent
};

constexpr char16_t kNarrowQuestion[] =
    u"行数が3001で所定の行数3000を超えています。絞り込みますか？\n「OK」：絞り込み　「キャンセル」：終了";

const HeldKeyRowsCase kHeldKeyRowsCases[] = {
    {"Shift on a drop, at the limit", HeldRoad::kShiftDrop, 3000, 0, 3000},
    {"Shift on a drop, over it, narrowed", HeldRoad::kShiftDrop, 3001, IDOK, 1001},
    {"Shift on a drop, over it, cancelled", HeldRoad::kShiftDrop, 3001, IDCANCEL, 0},
    {"Ctrl on a drop, at the limit", HeldRoad::kCtrlDrop, 3000, 0, 3000},
    {"Ctrl on a drop, over it, narrowed", HeldRoad::kCtrlDrop, 3001, IDOK, 1001},
    {"Ctrl on a drop, over it, cancelled", HeldRoad::kCtrlDrop, 3001, IDCANCEL, 0},
    {"Shift on a chosen file, over it, narrowed", HeldRoad::kShiftChosen, 3001, IDOK, 1001},
    {"Ctrl on a chosen file, at the limit", HeldRoad::kCtrlChosen, 3000, 0, 3000},
    {"Ctrl on a chosen file, over it, cancelled", HeldRoad::kCtrlChosen, 3001, IDCANCEL, 0},
    {"Shift at a command-line start, at the limit", HeldRoad::kShiftAtStart, 3000, 0, 3000},
    {"Shift at a command-line start, over it, narrowed", HeldRoad::kShiftAtStart, 3001, IDOK, 1001},
    {"Shift at a command-line start, over it, cancelled", HeldRoad::kShiftAtStart, 3001, IDCANCEL, 0},
};

TEST_F(MainWindowTest, HeldKeysOverTheRowLimitAskToNarrowAndSendWhatWasKept) {
  const char* const kinds[] = {"りんご", "みかん", "ぶどう"};
  for (const HeldKeyRowsCase& c : kHeldKeyRowsCases) {
    SCOPED_TRACE(c.name);
    std::string text = "品名,数量\r\n";
    for (int i = 1; i < c.lines; ++i) text += std::string(kinds[i % 3]) + "," + std::to_string(i) + "\r\n";
    const fs::path input = dir.Write("在庫.csv", text);
    const size_t before = Uploads().size();
    const bool shift = c.road == HeldRoad::kShiftDrop || c.road == HeldRoad::kShiftChosen ||
                       c.road == HeldRoad::kShiftAtStart;
    // Each row its own script: a row that fails leaves nothing to the next.
    ScriptedModalDriver run;
    CTabroClientDlg window;
    auto queueNarrowing = [&] {
      if (c.answer != 0) run.QueueBox(c.answer, kNarrowQuestion);
      if (c.answer != IDOK) return;
      // Keeps the first kind alone: a third of the rows.
      run.Queue(res::IDD_MAIN_FILTER, [](CDialog& f) {
        auto& list = *static_cast<CCheckListBox*>(f.GetDlgItem(res::IDC_MF_LIST1));
        CRect line;
        list.GetItemRect(0, &line);
        ui::ClickAt(list, CPoint(line.left + 10, line.CenterPoint().y));
        ui::Click(f, IDOK);
      });
    };
    hooks.SetKeyDown(shift ? UiKey::Shift : UiKey::Control, true);
    if (c.road == HeldRoad::kShiftAtStart) {
      StartWithArgument(input, run, [&](CDialog& d) {
        queueNarrowing();
        ASSERT_TRUE(ui::FireTimer(d, res::IDT_COMMAND_LINE_START));
      });
    } else {
      run.Queue(res::IDD_TABROCLIENT_DIALOG, [&](CDialog& d) {
        if (c.road == HeldRoad::kShiftDrop || c.road == HeldRoad::kCtrlDrop) {
          queueNarrowing();
          ASSERT_TRUE(ui::DropFiles(d, {FromFsPath(input)}));
        } else {
          run.QueueFile(FromFsPath(input));
          queueNarrowing();
          // The key held through the click on the chooser's button.
          ui::Click(d, res::IDC_MAIN_SELECT_FILE, shift ? ui::kShift : ui::kControl);
        }
        ui::Click(d, IDOK);
      });
      CTabroClientDlgWnd::RunMainDialog(window, nullptr);
    }
    hooks.SetKeyDown(shift ? UiKey::Shift : UiKey::Control, false);
    const std::vector<std::string> sent = Uploads();
    if (c.sentLines == 0) {
      EXPECT_EQ(sent.size(), before);
      continue;
    }
    ASSERT_EQ(sent.size(), before + 1);
    const std::string& data = sent.back();
    // The narrowing adds nothing to the road's command.
    EXPECT_EQ(UploadName(), !shift ? "在庫.csv"
                            : c.road == HeldRoad::kShiftAtStart ? "在庫(#TypeTX;ListDoc=TypeA).csv"
                                                                : "在庫(#TypeTX).csv");
    EXPECT_EQ(std::count(data.begin(), data.end(), '\n'), c.sentLines);
    if (c.answer == IDOK) {
      // The rows of one kind, each of them.
      const int kept = static_cast<int>(std::count_if(std::begin(kinds), std::end(kinds), [&](const char* k) {
        return data.find(k) != std::string::npos;
      }));
      EXPECT_EQ(kept, 1);
    } else {
      EXPECT_NE(data.find("," + std::to_string(c.lines - 1)), std::string::npos);   // the file's last row
    }
  }
}

// A clipboard without text (a table copied as HTML alone) holds no table: the
// button says so at once, asks for no title and opens no empty sheet.
TEST_F(MainWindowTest, AClipboardWithoutTextSaysItHoldsNoTable) {
  hooks.SetClipboard(u"");
  RunWindow([&](CDialog& d) {
    modal.QueueBox(IDOK, u"クリップボードに表のデータがありません。\n"
                         u"表をコピーしてから、もう一度「クリップボードから」を押してください。");
    ui::Click(d, res::IDC_MAIN_FROM_CLIPBOARD);
    EXPECT_EQ(ui::TextOf(d, res::IDC_MAIN_DROP_ZONE), CString(u"ここへCSVファイルをドロップ"));
    EXPECT_TRUE(ui::IsShown(d, res::IDC_MAIN_FROM_CLIPBOARD));
    ui::Click(d, IDOK);
  });
  EXPECT_EQ(modal.Unscripted(), 0);
  EXPECT_EQ(modal.Messages().size(), 1u);
  EXPECT_TRUE(Uploads().empty());
}

TEST_F(MainWindowTest, AnAutomationClientKeepsTheWindowAliveWhenClosed) {
  RunWindow([&](CDialog& d) {
    dlg.m_pAutoProxy = reinterpret_cast<CTabroClientDlgAutoProxy*>(&dlg);
    ui::Click(d, IDOK);
    EXPECT_FALSE(d.IsWindowVisible());
    EXPECT_TRUE(d.IsModalRunning());
    dlg.m_pAutoProxy = nullptr;
  });
}

TEST_F(MainWindowTest, TheWatchFolderTurnsAFileIntoADocumentAndDeletesIt) {
  WatchSettings(1);
  fs::create_directories(watch() / "Sub");
  const fs::path input = watch() / "納品(#TypeL).csv";
  std::filesystem::copy_file(dir.Write("seed.csv", "品名,数量\r\nりんご,3\r\n"), input);
  RunWindow([&](CDialog& d) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (fs::exists(input) && std::chrono::steady_clock::now() < deadline) {
      ui::ProcessEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_FALSE(fs::exists(input));
    modal.QueueBox(IDOK, u"監視機能が起動中です。監視機能は終了します。");
    ui::Click(d, IDOK);
  });
  EXPECT_EQ(UploadName(), "納品(#TypeL).csv");
  EXPECT_EQ(Documents().size(), 1u);
}

// A report generator renamed a new version over the watched file while the
// service was still answering for the previous one: the new version is not
// deleted unsent; it is sent in its turn, and deleted only then.
TEST_F(MainWindowTest, AWatchedFileRenamedOverWhileItIsSentIsSentInItsTurn) {
  WatchSettings(1);
  const fs::path input = watch() / "daily(#TypeL).csv";
  fs::copy_file(dir.Write("seed.csv", "item,qty\r\napple,3\r\n"), input);
  standin::Reply slow;
  slow.body = standin::MakeOnePagePdf("first");
  slow.headers = {{"Content-Type", "application/pdf"}, {"AttchFileName", "daily"}};
  slow.delayMs = 1500;
  server.Script(standin::kDocumentPath, slow);
  auto uploads = [&] {
    std::vector<std::string> data;
    for (const standin::Request& r : server.Requests())
      if (r.Path() == standin::kDocumentPath) data.push_back(r.Field("csvdata"));
    return data;
  };
  // The window's thread is busy with the job: the generator is another thread.
  std::thread generator([&] {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (uploads().empty() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    fs::rename(dir.Write("next.part", "item,qty\r\nlemon,5\r\n"), input);
  });
  RunWindow([&](CDialog& d) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while ((uploads().size() < 2 || fs::exists(input)) && std::chrono::steady_clock::now() < deadline) {
      ui::ProcessEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    modal.QueueBox(IDOK, u"監視機能が起動中です。監視機能は終了します。");
    ui::Click(d, IDOK);
  });
  generator.join();
  const std::vector<std::string> sent = uploads();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_NE(sent[0].find("apple"), std::string::npos);
  EXPECT_NE(sent[1].find("lemon"), std::string::npos);
  EXPECT_FALSE(fs::exists(input));
}

// Watched documents that no program opens: one notice that waits for nobody,
// and the next watched file goes out without anyone at the desk.
TEST_F(MainWindowTest, WatchedDocumentsWithoutAViewerNeverHoldTheWatchRoad) {
  WatchSettings(1);
  theApp.m_Operation.m_NoViewerNoticeShown = false;
  hooks.SetOpenDocumentResult(false);
  const fs::path inputs[] = {watch() / "a(#TypeL).csv", watch() / "b(#TypeL).csv"};
  for (const fs::path& input : inputs) fs::copy_file(dir.Write("seed.csv", "item,qty\r\napple,3\r\n"), input);
  RunWindow([&](CDialog& d) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while ((fs::exists(inputs[0]) || fs::exists(inputs[1])) && std::chrono::steady_clock::now() < deadline) {
      ui::ProcessEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    modal.QueueBox(IDOK, u"監視機能が起動中です。監視機能は終了します。");
    ui::Click(d, IDOK);
  });
  EXPECT_FALSE(fs::exists(inputs[0]));
  EXPECT_FALSE(fs::exists(inputs[1]));
  int notices = 0;
  for (const auto& e : modal.Transcript()) {
    if (e.kind != ScriptedModalDriver::Entry::Kind::Box) continue;
    if (e.text.Find(u"開くプログラムが見つかりませんでした") < 0) continue;
    ++notices;
    EXPECT_TRUE(e.modeless);
  }
  EXPECT_EQ(notices, 1);
}

// The service refused the document: the file stays until it changes, told in
// a box that holds nothing up and a Log.txt line with the service's answer.
TEST_F(MainWindowTest, AWatchedFileWhoseDocumentFailedStaysInPlace) {
  WatchSettings(1);
  const fs::path input = watch() / "失敗(#TypeL).csv";
  std::filesystem::copy_file(dir.Write("seed.csv", "品名,数量\r\nりんご,3\r\n"), input);
  standin::Reply refused;
  refused.status = 500;
  server.Script(standin::kDocumentPath, refused);
  RunWindow([&](CDialog& d) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (UploadName().empty() && std::chrono::steady_clock::now() < deadline) {
      ui::ProcessEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Scans after the failure leave the unchanged file alone.
    for (int i = 0; i < 50; ++i) {
      ui::ProcessEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    modal.QueueBox(IDOK, u"監視機能が起動中です。監視機能は終了します。");
    ui::Click(d, IDOK);
  });
  EXPECT_TRUE(fs::exists(input));
  int sends = 0;
  for (const standin::Request& r : server.Requests()) sends += r.Path() == standin::kDocumentPath;
  EXPECT_EQ(sends, 1);
  EXPECT_EQ(ModelessBoxesSaying(u"ドキュメントの作成に失敗しました"), 1);
  const std::string log = fs::exists(watch() / "Log.txt") ? testsupport::TempDir::Read(watch() / "Log.txt") : "";
  EXPECT_NE(log.find("失敗(#TypeL).csv] " + server.BaseUrl() +
                     ": HTTP 500。サービスが受け付けませんでした。ファイルは監視フォルダに残し、変更されたときに送り直します。"),
            std::string::npos)
      << log;
}

// A watched file whose document could not be saved (its folder is a file
// here) stays, told in a box that holds nothing up and a Log.txt line that
// names the folder.
TEST_F(MainWindowTest, AWatchedFileWhoseDocumentWasNotSavedIsLogged) {
  WatchSettings(1);
  fs::remove_all(out());
  dir.Write("out", "x");
  const fs::path input = watch() / "保存(#TypeL).csv";
  std::filesystem::copy_file(dir.Write("seed.csv", "品名,数量\r\nりんご,3\r\n"), input);
  RunWindow([&](CDialog& d) {
    PumpUntil([&] { return fs::exists(watch() / "Log.txt"); }, 30);
    modal.QueueBox(IDOK, u"監視機能が起動中です。監視機能は終了します。");
    ui::Click(d, IDOK);
  });
  EXPECT_TRUE(fs::exists(input));
  EXPECT_EQ(ModelessBoxesSaying(u"ドキュメントを保存できませんでした"), 1);
  const std::string log = fs::exists(watch() / "Log.txt") ? testsupport::TempDir::Read(watch() / "Log.txt") : "";
  // One line: the failure, its folder, and what becomes of the file.
  const size_t start = log.find("保存(#TypeL).csv] ドキュメントを保存できませんでした");
  ASSERT_NE(start, std::string::npos) << log;
  const std::string line = log.substr(start, log.find('\n', start) - start);
  EXPECT_NE(line.find(out().string()), std::string::npos) << log;
  EXPECT_NE(line.find("ファイルは監視フォルダに残し、変更されたときに送り直します。"), std::string::npos) << log;
}

// Regression: a watched file whose document came back slowly was cut with
// "サービスに接続できません。(2-5)" and no line in the folder's log. The box and
// the log say the transfer was too slow; the file stays for another try.
TEST_F(MainWindowTest, AWatchedFileWhoseAnswerTricklesIsLoggedAsTooSlow) {
  WatchSettings(1);
  dir.Write("TabroSystem.ini", "OperationMode=0\r\nProxyType=1\r\nTimeout=1\r\n");
  const fs::path input = watch() / "遅い(#TypeL).csv";
  std::filesystem::copy_file(dir.Write("seed.csv", "品名,数量\r\nりんご,3\r\n"), input);
  standin::Reply trickle;
  trickle.body = standin::MakeOnePagePdf("slow");
  trickle.dripMs = 300;  // a byte at a time: the whole would take minutes
  server.Script(standin::kDocumentPath, trickle);
  const CString tooSlow =
      u"サービスとの通信が遅すぎるため、中断しました。(2-5)\n\n"
      u"1秒の間、転送が毎秒1024バイトに届きませんでした。ネットワークの状態を確認してください。";
  RunWindow([&](CDialog& d) {
    PumpUntil([&] { return fs::exists(watch() / "Log.txt"); }, 30);
    for (int i = 0; i < 25; ++i) {
      ui::ProcessEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    modal.QueueBox(IDOK, u"監視機能が起動中です。監視機能は終了します。");
    ui::Click(d, IDOK);
  });
  EXPECT_TRUE(fs::exists(input));
  const std::string log = fs::exists(watch() / "Log.txt") ? testsupport::TempDir::Read(watch() / "Log.txt") : "";
  CString line = tooSlow;
  line.Replace(u"\n\n", u" ");
  // The document was coming: the service got the data, and the file is not sent again by itself.
  EXPECT_NE(log.find("遅い(#TypeL).csv] " + server.BaseUrl() + ": " + line.ToUtf8() +
                     "サービスはデータを受け取りましたが、ドキュメントを返しませんでした"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("自動では送り直しません。送り直すときは、ファイルを更新するか、監視フォルダにコピーし直してください。"),
            std::string::npos)
      << log;
  EXPECT_EQ(ModelessBoxesSaying(tooSlow), 1);
}

// Regression: a service outage held the watch road at a modal box until
// somebody came, and the file that met it was never sent again. With nobody
// at the desk, the file that met the outage waits (the files after it behind
// it), and once the service is back every file goes by itself, each once, the
// first one included, in the folder's order.
TEST_F(MainWindowTest, AnOutageWithNobodyAtTheDeskSendsEveryFileOnceItIsOver) {
  WatchSettings(1);
  std::atomic<long long> now{0};
  dlg.m_OutageRetry.m_Now = [&now] { return now.load(); };
  const fs::path first = watch() / "b(#TypeL).csv";
  const fs::path second = watch() / "a(#TypeL).csv";
  RunWindow([&](CDialog& d) {
    ASSERT_TRUE(server.SetOutage(standin::Outage::kPortClosed));
    fs::copy_file(dir.Write("seed1.csv", "品名,数量\r\nFIRST,1\r\n"), first);
    fs::copy_file(dir.Write("seed2.csv", "品名,数量\r\nSECOND,2\r\n"), second);
    PumpUntil([&] { return fs::exists(watch() / "Log.txt"); }, 30);
    // Back again, but the first file's wait is not over: nothing goes yet.
    ASSERT_TRUE(server.SetOutage(standin::Outage::kNone));
    PumpUntil([] { return false; }, 1);
    EXPECT_TRUE(Uploads().empty());
    EXPECT_TRUE(fs::exists(first));
    EXPECT_TRUE(fs::exists(second));
    now += 30'000;
    PumpUntil([&] { return !fs::exists(first) && !fs::exists(second); }, 30);
    modal.QueueBox(IDOK, u"監視機能が起動中です。監視機能は終了します。");
    ui::Click(d, IDOK);
  });
  EXPECT_FALSE(fs::exists(first));
  EXPECT_FALSE(fs::exists(second));
  ASSERT_EQ(Uploads().size(), 2u);
  EXPECT_NE(Uploads()[0].find("FIRST"), std::string::npos);
  EXPECT_NE(Uploads()[1].find("SECOND"), std::string::npos);
  const std::string log = testsupport::TempDir::Read(watch() / "Log.txt");
  EXPECT_NE(log.find("b(#TypeL).csv] " + server.BaseUrl() +
                     ": 接続を拒否されました。サービスはこのファイルを受け取っていません。ファイルは監視フォルダに残し、"
                     "30秒後に自動で送り直します"),
            std::string::npos)
      << log;
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
  EXPECT_EQ(ModelessBoxesSaying(u"サービスに接続できません。(1-5)"), 1);
}

// A watched file without a command waits in the new-file question: asked by
// the watch road itself, or by the reusable-job choice when reuse is on (the
// file then runs through the sheet). Either way it is a watched file up to its
// deletion.
class WatchedFileInTheDialog : public MainWindowTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    WatchSettings(1);
    UserSettings("TypeL", GetParam());
  }
  bool Reuse() const { return GetParam() != 0; }
  // The new-file question answered; with reuse on the sheet follows and runs.
  void QueueNewFileRun(const std::function<void(CDialog&)>& whileAsked = nullptr) {
    modal.Queue(res::IDD_NEW_FILE_DLG, [this, whileAsked](CDialog& ask) {
      if (whileAsked) whileAsked(ask);
      if (Reuse()) modal.Queue(kSheet, [](CDialog& sheet) { ui::Click(sheet, IDC_SHEET_EXECUTE); });
      ui::Click(ask, IDOK);
    });
  }
  static std::string Rows(int from, int to) {
    std::string text;
    for (int i = from; i <= to; ++i) text += "row" + std::to_string(i) + "," + std::to_string(i) + "\r\n";
    return text;
  }
  static void Write(int fd, const std::string& text) {
    ASSERT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }
  // A scheduled export rewrites the file while it waits in the dialog and holds
  // it open for pauseSeconds: nothing half is sent and the file stays; once the
  // writer closed it, it is taken again and sent whole.
  void RewrittenWhileAsked(const std::function<void()>& beforeWriting, int pauseSeconds) {
    const fs::path input = watch() / "nocmd.csv";
    fs::copy_file(dir.Write("seed.csv", "item,qty\r\nold,1\r\n"), input);
    int writer = -1;
    RunWindow([&](CDialog& d) {
      modal.Queue(res::IDD_NEW_FILE_DLG, [&](CDialog& ask) {
        if (beforeWriting) beforeWriting();
        writer = ::open(input.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        ASSERT_GE(writer, 0);
        Write(writer, "item,qty\r\n" + Rows(1, 100));
        ui::Click(ask, IDOK);
      });
      PumpUntil([&] { return writer >= 0; }, 20);
      ASSERT_GE(writer, 0);
      PumpUntil([] { return false; }, pauseSeconds);
      EXPECT_TRUE(Uploads().empty());
      EXPECT_TRUE(fs::exists(input));
      Write(writer, Rows(101, 200));
      ::close(writer);
      QueueNewFileRun();
      PumpUntil([&] { return !fs::exists(input); }, 20);
      modal.QueueBox(IDOK, u"監視機能が起動中です。監視機能は終了します。");
      ui::Click(d, IDOK);
    });
    const std::vector<std::string> sent = Uploads();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find("row1,"), std::string::npos);
    EXPECT_NE(sent[0].find("row200,"), std::string::npos);
    EXPECT_EQ(sent[0].find("old"), std::string::npos);
    EXPECT_FALSE(fs::exists(input));
  }
};

// The writer pauses longer than the stillness rule.
TEST_P(WatchedFileInTheDialog, RewrittenThereIsSentWholeAfterItsWriter) { RewrittenWhileAsked(nullptr, 3); }

// Where neither the lease nor inotify can tell (another account's file on a
// folder inotify does not see), a file changed since the scan found it still
// is not read at its load. Stillness is the only rule there, so the writer
// pauses less than it.
TEST_P(WatchedFileInTheDialog, RewrittenWhereNoWriterCheckTellsIsNotReadHalf) {
  theApp.m_WatchedInput.m_Lease = [](int) { return std::optional<bool>(); };
  RewrittenWhileAsked([this] { theApp.m_WatchedInput.WritersOf(WatchedInput::Place::kFolder).Stop(); }, 1);
}

// Someone deleted the file while it waited: no box holds the watch road, a line
// in the folder's log says so, and the next file is taken.
TEST_P(WatchedFileInTheDialog, DeletedThereIsNoJob) {
  const fs::path gone = watch() / "z.csv";   // taken first: the last name
  const fs::path next = watch() / "b(#TypeL).csv";
  fs::copy_file(dir.Write("seed.csv", "item,qty\r\napple,3\r\n"), gone);
  fs::copy_file(dir.path() / "seed.csv", next);
  RunWindow([&](CDialog& d) {
    modal.Queue(res::IDD_NEW_FILE_DLG, [&](CDialog& ask) {
      fs::remove(gone);
      ui::Click(ask, IDOK);
    });
    PumpUntil([&] { return !fs::exists(next); }, 20);
    modal.QueueBox(IDOK, u"監視機能が起動中です。監視機能は終了します。");
    ui::Click(d, IDOK);
  });
  EXPECT_FALSE(fs::exists(next));
  EXPECT_EQ(UploadName(), "b(#TypeL).csv");
  EXPECT_EQ(Uploads().size(), 1u);
  const std::string log = testsupport::TempDir::Read(watch() / "Log.txt");
  EXPECT_NE(log.find("z.csv] 該当のファイルはありません"), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(ReuseOffAndOn, WatchedFileInTheDialog, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return info.param ? std::string("JobChoice") : std::string("WatchRoad");
                         });

// A name in Shift_JIS bytes (an old archive, a share mounted with another
// character set) is taken, sent under its name as read in Shift_JIS, and deleted.
TEST_F(MainWindowTest, AWatchedFileNamedInShiftJisIsSentUnderItsNameAndDeleted) {
  WatchSettings(1);
  const fs::path input = watch() / "\x94\x84\x8f\xe3(#TypeL).csv";   // 売上(#TypeL).csv
  fs::copy_file(dir.Write("seed.csv", "item,qty\r\napple,3\r\n"), input);
  RunWindow([&](CDialog& d) {
    PumpUntil([&] { return !fs::exists(input); }, 20);
    modal.QueueBox(IDOK, u"監視機能が起動中です。監視機能は終了します。");
    ui::Click(d, IDOK);
  });
  EXPECT_FALSE(fs::exists(input));
  EXPECT_EQ(UploadName(), "売上(#TypeL).csv");
  EXPECT_EQ(Documents().size(), 1u);
}

}  // namespace
