#pragma once
// A job stored for 売上.csv (or a command in a file's name) run through the
// whole pipeline and the sheet against the stand-in service: what the CSV page
// shows, what the service receives, and what the store holds afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/tabro_client_dlg.h"
#include "jobsheet/reuse/reuse_rules.h"
#include "jobsheet/sheet/ui/csv_sheet_page.h"
#include "jobsheet/sheet/ui/edit_prop_sheet.h"
#include "platform/paths.h"
#include "platform/ui/dialog.h"
#include "platform/ui/modal_driver.h"
#include "platform/ui/ui_driver.h"
#include "sheet_fixture.h"
#include "support/temp_dir.h"
#include "tools/standin/standin_server.h"

namespace fs = std::filesystem;

constexpr unsigned kSheet = 0, kChoiceDlg = 270, kSaveDlg = 269;
constexpr int kChoiceList = 1205;
constexpr char kDocumentPath[] = "/csvTabro/webapi/document/v1_0/csvTabroDoc/";
// The sales list of the report, five columns, times in the last two.
constexpr char kSalesList[] = "品名,数量,金額,開始,終了\r\nりんご,3,300,9:00,17:30\r\nみかん,5,250,8:15,12:00\r\n";

inline std::vector<CString> SortedTokens(const CString& command) {
  std::vector<CString> tokens;
  SplitCommandTokens(tokens, command);
  std::sort(tokens.begin(), tokens.end(), [](const CString& a, const CString& b) { return a.View() < b.View(); });
  return tokens;
}

// The first line of a file's data: its headings as a store keeps them.
inline std::string FirstLine(const std::string& data) { return data.substr(0, data.find_first_of("\r\n")); }

// A job line of the list as the run leaves it when the job was stored without
// headings: the file's headings become its ninth field, nothing else changes.
inline std::string WithHeadingsTaken(const std::string& line, const std::string& headings) {
  return line.substr(0, line.size() - 1) + ",\"" + headings + "\"\n";
}

struct StoredCase {
  const char* name;
  const char16_t* command;
  int columns;              // the page's columns
  const char16_t* sixth;    // header of the page's column 6
};

class StoredJobRun : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.IsListening());
    theApp.ClearReuseCommands();
    UseFolderAndStandIn(dir.path(), server);
    theApp.m_CommandReUse = 1;
    theApp.m_LpexRoad = 0;
    theApp.m_DefaultCommand = u"TypeTX";
    theApp.m_SyokikidoGamen = 0;
    theApp.ResetToolSettings(TOOL_RESET_ALL);
  }
  void TearDown() override {
    theApp.m_InputKind = INPUT_NONE;
    theApp.m_DefaultCommand.Empty();
    theApp.m_CommandReUse = 0;
    theApp.ClearReuseCommands();
    theApp.m_PrintCountKnown = 0;
    theApp.ResetToolSettings(TOOL_RESET_ALL);   // a chosen job's chain stays behind
  }

  CString Sales(const std::string& name) { return FromFsPath(dir.Write(name, kSalesList)); }

  // The same list without the times, which a job's join adds from 時刻.csv by 品名.
  CString SalesWithoutTimes(const std::string& name) {
    return FromFsPath(dir.Write(name, "品名,数量,金額\r\nりんご,3,300\r\nみかん,5,250\r\n"));
  }
  // Writes 時刻.csv; the tool settings of a chain that holds that join alone.
  std::string JoinOfTimes() {
    const fs::path times = dir.Write("時刻.csv", "品名,開始,終了\r\nりんご,9:00,17:30\r\nみかん,8:15,12:00\r\n");
    return "@Header\nVersion=1.0\nEditInf=0,2,0\n\n@AddCSV\nAddCSVFg=0\nSerealFg=0\nAddCsvCnt=1\nAddColms=0\n"
           "AddCsvUpdateFg=0\nAddCsv=0,3,3,0,\"" + times.string() + "\",\"時刻\"\nAdelSelect=0,0,0,0\n"
           "ListPosition=0,0,0,0,0\nListPosition=1,0,0,0,0\nArrayCount=0,1\nAlignArry=0,0,0,1,0,0\n"
           "ArrayCount=1,0\nArrayCount=2,0\n";
  }

  // Runs the input as a dropped file, as the intake does; in the sheet the CSV
  // page is looked at (its columns, the header of column 6, the data columns
  // taken out) and 実行 clicked; afterSheet, when given, answers the job-save dialog.
  // boxBeforeSheet: the text of a box expected before the sheet opens.
  CsvRun Run(const CString& path, ScriptedModalDriver::Script afterSheet = nullptr,
             const char16_t* boxBeforeSheet = nullptr) {
    dlg.ResetJobSettings(RESET_JOB_AND_GRIDS);
    dlg.ResetInputState();
    dlg.m_InputPath = path;
    dlg.CheckFileName(path);
    theApp.m_InputKind = INPUT_DROPPED;
    if (boxBeforeSheet) modal.QueueBox(IDOK, boxBeforeSheet);
    modal.Queue(kSheet, [this](CDialog& d) {
      auto& sheet = static_cast<CEditPropSheet&>(d);
      sheet.GetTabControl()->SelectAsUser(1);
      const CCsvPropPage& page = sheet.m_CsvPage->Page();
      shownColumns = page.m_ColCount;
      sixthName = page.GetColumnName(5);
      omittedColumns = static_cast<int>(page.m_OmittedColumns.size());
      ui::Click(sheet, IDC_SHEET_EXECUTE);
    });
    if (afterSheet) modal.Queue(kSaveDlg, afterSheet);
    return dlg.ProcessCsv(path, RUN_NEW_INPUT);
  }

  // The command of the last document request, from its upload name.
  std::string SentCommand() const {
    std::string name;
    for (const standin::Request& r : server.Requests())
      if (r.Path() == kDocumentPath) name = r.Field("csvname");
    const size_t open = name.find("(#");
    const size_t close = name.rfind(").");
    if (open == std::string::npos || close == std::string::npos || close < open) return std::string();
    return name.substr(open + 2, close - open - 2);
  }

  // The data of the last document request.
  std::string SentData() const {
    std::string data;
    for (const standin::Request& r : server.Requests())
      if (r.Path() == kDocumentPath) data = r.Field("csvdata");
    return data;
  }

  int SaveDialogsOpened() const {
    int n = 0;
    for (const ScriptedModalDriver::Opening& o : modal.Openings()) n += o.templateId == kSaveDlg ? 1 : 0;
    return n;
  }

  // The case's command stored as the job 売上/集計 with the tool order (and
  // the headings madeOn, when given), chosen for the input, run unchanged:
  // what the page shows, what is sent, and the store as it was.
  void ExpectChosenJobSendsItsCommand(const StoredCase& c, const std::string& toolOrder, const CString& input,
                                      const char16_t* boxBeforeSheet = nullptr, const char* madeOn = nullptr) {
    std::string list = "\"売上\",\"" + CString(c.command).ToUtf8() + "\",\"PDF\",\"集計\",0,0,0,\"" + toolOrder + "\"\n";
    if (madeOn != nullptr) list = WithHeadingsTaken(list, madeOn);
    dir.Write("ReuseCommandFile.txt", list);
    theApp.ClearReuseCommands();
    theApp.LoadReuseCommands();
    modal.Queue(kChoiceDlg, [](CDialog& d) { ui::PressKey(d, kChoiceList, VK_RETURN); });
    const int saveDialogsBefore = SaveDialogsOpened();
    const std::string headings = madeOn ? "" : FirstLine(testsupport::TempDir::Read(ToFsPath(input)));
    EXPECT_EQ(Run(input, nullptr, boxBeforeSheet), CsvRun::kDone);
    EXPECT_EQ(shownColumns, c.columns);
    EXPECT_EQ(sixthName, CString(c.sixth));
    EXPECT_EQ(omittedColumns, 0);
    EXPECT_EQ(SortedTokens(CString::FromUtf8(SentCommand())), SortedTokens(c.command)) << SentCommand();
    EXPECT_EQ(SaveDialogsOpened(), saveDialogsBefore);
    // Stored without headings, the job takes those of the file it ran on.
    EXPECT_EQ(testsupport::TempDir::Read(dir.path() / "ReuseCommandFile.txt"),
              madeOn ? list : WithHeadingsTaken(list, headings));
  }

  // The case's command in the name of a file holding data, run unchanged:
  // what the page shows, what is sent, and the job the save dialog's default
  // answer stores.
  void ExpectFileNameCommandSendsItself(const StoredCase& c, const char* data,
                                        const char16_t* boxBeforeSheet = nullptr) {
    theApp.ClearReuseCommands();
    fs::remove(dir.path() / "ReuseCommandFile.txt");
    const std::string file = "合計(#" + CString(c.command).ToUtf8() + ").csv";
    EXPECT_EQ(Run(FromFsPath(dir.Write(file, data)), [](CDialog& d) { ui::Click(d, IDOK); }, boxBeforeSheet),
              CsvRun::kDone);
    EXPECT_EQ(shownColumns, c.columns);
    EXPECT_EQ(sixthName, CString(c.sixth));
    EXPECT_EQ(omittedColumns, 0);
    EXPECT_EQ(SortedTokens(CString::FromUtf8(SentCommand())), SortedTokens(c.command)) << SentCommand();
    ASSERT_EQ(theApp.m_ReuseCommands.size(), 1u);
    EXPECT_EQ(SortedTokens(theApp.m_ReuseCommands[0].command), SortedTokens(c.command));
    fs::remove(dir.path() / file);
  }

  testsupport::TempDir dir;
  RecordingUiHooks hooks;
  standin::Server server;
  ScriptedModalDriver modal;
  CTabroClientDlg dlg;
  int shownColumns = 0;
  CString sixthName;
  int omittedColumns = -1;   // data columns the page counts as taken out
};

