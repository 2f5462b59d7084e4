// A stored job or a file-name command that holds a computed column (a time
// difference or a row total), its result beyond the data's columns or on no
// column at all: run again unchanged through the whole pipeline and the sheet,
// it sends the command it holds, also where the page cannot place every name
// it gives; a chosen job is not offered for overwrite.
#include "jobsheet/sheet/computed_column_fit.h"
#include "stored_job_fixture.h"

namespace {

class StoredComputedColumns : public StoredJobRun {};

const StoredCase kStoredCases[] = {
    {"time difference alone", u"TypeTX;Select=1~6;TimeSpan(時間差,終了,開始,30);FieldN=6[時間差]", 6, u"時間差"},
    {"time difference with totals and a group",
     u"TypeTX;Select=1~6;Sum=金額;Grp=品名;TimeSpan(時間差,終了,開始,30);FieldN=6[時間差]", 6, u"時間差"},
    {"row total alone", u"TypeTX;Select=1~6;SUM(横計,数量,金額);FieldN=6[横計]", 6, u"横計"},
    {"row total with a total", u"TypeTX;Select=1~6;Sum=金額;SUM(横計,数量,金額);FieldN=6[横計]", 6, u"横計"},
    {"row total beside its columns", u"TypeTX;Select=1~3,6,4,5;SUM(横計,数量,金額);FieldN=4[横計]", 6, u"終了"},
    {"row total and time difference",
     u"TypeTX;Select=1~7;SUM(横計,数量,金額);TimeSpan(時間差,終了,開始,0);FieldN=6[横計],7[時間差]", 7, u"横計"},
    // Without a column order the page shows the data's columns: the result has
    // no column of its own, and its name is kept all the same.
    {"time difference without a column order", u"TypeTX;TimeSpan(時間差,終了,開始,30)", 5, u""},
    {"row total without a column order, with a total", u"TypeTX;Sum=金額;SUM(横計,数量,金額)", 5, u""},
    {"row total named beyond the data's columns", u"TypeTX;SUM(横計,数量,金額);FieldN=6[横計]", 5, u""},
    {"time difference whose result column has no name", u"TypeTX;Select=1~6;TimeSpan(時間差,終了,開始,30)", 6, u""},
    // Typed by hand in another order than the columns'.
    {"row total over its columns from right to left", u"TypeTX;Select=1~6;SUM(横計,金額,数量);FieldN=6[横計]", 6,
     u"横計"},
    {"time difference from a start right of its end",
     u"TypeTX;Select=1~6;TimeSpan(時間差,開始,終了,30);FieldN=6[時間差]", 6, u"時間差"},
};

// A file that lacks a column the job's definition names: the user is told
// that the job does not fit the file; a command in the file's name goes out
// as written, a stored job as the sheet shows the file. Never a definition
// over other columns.
struct ShortFileCase {
  StoredCase run;
  const char* data;
  const char16_t* why;  // the column the file lacks, as the box before the sheet says
};

const ShortFileCase kShortFileCases[] = {
    {{"time difference without its end", u"TypeTX;Select=1~6;TimeSpan(時間差,終了,開始,30);FieldN=6[時間差]", 6,
      u"時間差"},
     "品名,数量,金額,開始\r\nりんご,3,300,9:00\r\n",
     u"CSVにジョブの列「終了」がありません。"},
    {{"row total without its last column", u"TypeTX;Select=1~6;SUM(横計,数量,金額);FieldN=6[横計]", 6, u"横計"},
     "品名,数量,開始,終了\r\nりんご,3,9:00,17:30\r\n",
     u"CSVにジョブの列「金額」がありません。"},
};

TEST_F(StoredComputedColumns, AChosenJobRunUnchangedSendsItsCommandAndIsNotOfferedForOverwrite) {
  for (const StoredCase& c : kStoredCases) {
    SCOPED_TRACE(c.name);
    ExpectChosenJobSendsItsCommand(c, "", Sales("売上.csv"));
  }
}

// A join stored without the headings of 時刻.csv takes them at its first run:
// its heading lines alone are added to its settings.
constexpr char kTimesHeadingsTaken[] = "AddHeading=0,0,\"品名\"\nAddHeading=0,1,\"開始\"\nAddHeading=0,2,\"終了\"\n";

// The job's chain joins the times to the data: the page takes the joined
// columns, and a computed column after them stays.
TEST_F(StoredComputedColumns, AChosenJobWithAJoinRunUnchangedSendsItsCommandAndIsNotOfferedForOverwrite) {
  const std::string tools = JoinOfTimes();
  fs::create_directories(dir.path() / "DataEditTool");
  const fs::path toolFile = dir.Write("DataEditTool/売上_集計.txt", tools);
  for (const StoredCase& c : kStoredCases) {
    SCOPED_TRACE(c.name);
    ExpectChosenJobSendsItsCommand(c, "02-00/00-00/00-00/00-00/00-00", SalesWithoutTimes("売上.csv"));
    EXPECT_EQ(testsupport::TempDir::Read(toolFile), tools + kTimesHeadingsTaken);
  }
}

// No job stands behind a file-name command, so the run is offered as a new
// job; the default answer keeps the command that was sent.
TEST_F(StoredComputedColumns, AFileNameCommandRunUnchangedSendsItselfAndIsKeptWhole) {
  for (const StoredCase& c : kStoredCases) {
    SCOPED_TRACE(c.name);
    ExpectFileNameCommandSendsItself(c, kSalesList);
  }
}

// LPEX on the command line sends a locked job without the sheet: the file's
// data with the job's command as stored.
TEST_F(StoredComputedColumns, ALockedJobFromTheCommandLineSendsItsCommandUnchanged) {
  for (const StoredCase& c : kStoredCases) {
    SCOPED_TRACE(c.name);
    const std::string list =
        "\"売上\",\"" + CString(c.command).ToUtf8() + "\",\"PDF\",\"集計\",0,1,0,\"\"\n";
    dir.Write("ReuseCommandFile.txt", list);
    theApp.ClearReuseCommands();
    theApp.LoadReuseCommands();
    const CString path = Sales("売上.csv");
    dlg.ResetJobSettings(RESET_JOB_AND_GRIDS);
    dlg.ResetInputState();
    dlg.m_InputPath = path;
    dlg.CheckFileName(path);
    theApp.m_InputKind = INPUT_COMMAND_LINE;
    theApp.m_LpexRoad = 1;
    modal.Queue(kChoiceDlg, [](CDialog& d) { ui::PressKey(d, kChoiceList, VK_RETURN); });
    EXPECT_EQ(dlg.ProcessCsv(path, RUN_NEW_INPUT), CsvRun::kDone);
    EXPECT_EQ(SortedTokens(CString::FromUtf8(SentCommand())), SortedTokens(c.command)) << SentCommand();
    EXPECT_EQ(SentData(), kSalesList);
    // Stored without headings, the job takes those of the file it ran on.
    EXPECT_EQ(testsupport::TempDir::Read(dir.path() / "ReuseCommandFile.txt"), WithHeadingsTaken(list, FirstLine(kSalesList)));
  }
}

// A chosen job stored with its headings: after the box the sheet shows the
// file's own four columns, no computed column over other sources, and sends
// that; the save dialog's cancel leaves the store as it was.
TEST_F(StoredComputedColumns, AChosenJobOnAFileThatLacksANamedColumnShowsAndSendsTheFilesColumns) {
  for (const ShortFileCase& c : kShortFileCases) {
    SCOPED_TRACE(c.run.name);
    fs::remove(dir.path() / "売上.csv");
    const std::string list = WithHeadingsTaken(
        "\"売上\",\"" + CString(c.run.command).ToUtf8() + "\",\"PDF\",\"集計\",0,0,0,\"\"\n", "品名,数量,金額,開始,終了");
    dir.Write("ReuseCommandFile.txt", list);
    theApp.ClearReuseCommands();
    theApp.LoadReuseCommands();
    modal.Queue(kChoiceDlg, [](CDialog& d) { ui::PressKey(d, kChoiceList, VK_RETURN); });
    // The box names the file and the job.
    const CString box =
        u"「売上.csv」では再利用ジョブ「集計」の列が合いません。\n" + CString(c.why) + u"\nCSV編集で列を確認してください。";
    EXPECT_EQ(Run(FromFsPath(dir.Write("売上.csv", c.data)), [](CDialog& d) { ui::Click(d, IDCANCEL); }, box.GetString()),
              CsvRun::kDone);
    EXPECT_EQ(shownColumns, 4);
    EXPECT_EQ(sixthName, CString());
    EXPECT_EQ(SentCommand(), "TypeTX");
    EXPECT_EQ(SentData(), c.data);
    EXPECT_EQ(testsupport::TempDir::Read(dir.path() / "ReuseCommandFile.txt"), list);
  }
}

TEST_F(StoredComputedColumns, AFileNameCommandOnAFileThatLacksANamedColumnSendsItselfUnchanged) {
  for (const ShortFileCase& c : kShortFileCases) {
    SCOPED_TRACE(c.run.name);
    // No stored job stands behind the command to name.
    const CString box = CString(c.why) + u"CSV編集で列を確認してください。";
    ExpectFileNameCommandSendsItself(c.run, c.data, box.GetString());
  }
}

// Next month's export gains 備考 at the end of the columns the job was stored
// with (店舗 to 終了). The job's computed column stays
// beyond the data's columns (its number in the column order follows the data's
// width), 備考 keeps its own name, and the job is neither offered for saving
// nor rewritten.
struct WiderFileCase {
  const char* name;
  const char16_t* stored;
  const char16_t* sent;
  int computedColumn;   // the page's column of the result; -1: none of its own
  const char16_t* result;
};

const WiderFileCase kWiderFileCases[] = {
    {"time difference", u"TypeTX;Select=1~7;TimeSpan(時間差,終了,開始,30);FieldN=7[時間差]",
     u"TypeTX;Select=1~6,8;TimeSpan(時間差,終了,開始,30);FieldN=7[時間差]", 6, u"時間差"},
    {"row total between the columns", u"TypeTX;Select=1~4,7,5,6;SUM(横計,数量,金額);FieldN=5[横計]",
     u"TypeTX;Select=1~4,8,5,6;SUM(横計,数量,金額);FieldN=5[横計]", 4, u"横計"},
    // Without a column order the result is known by its name in FieldN=: the
    // page shows the data's columns, and the name moves beyond them.
    {"row total without a column order", u"TypeTX;SUM(横計,数量,金額);FieldN=7[横計]",
     u"TypeTX;SUM(横計,数量,金額);FieldN=8[横計]", -1, u"横計"},
    {"time difference without a column order", u"TypeTX;TimeSpan(時間差,終了,開始,30);FieldN=7[時間差]",
     u"TypeTX;TimeSpan(時間差,終了,開始,30);FieldN=8[時間差]", -1, u"時間差"},
};

TEST_F(StoredComputedColumns, AJobOnAFileWithOneColumnMoreKeepsItsComputedColumnBeyondTheData) {
  const std::string file =
      "店舗,品名,数量,金額,開始,終了,備考\r\n本店,りんご,3,300,9:00,17:30,特売\r\n本店,みかん,5,250,8:15,12:00,\r\n";
  for (const WiderFileCase& c : kWiderFileCases) {
    SCOPED_TRACE(c.name);
    const std::string list = "\"売上\",\"" + CString(c.stored).ToUtf8() +
                             "\",\"PDF\",\"集計\",0,0,0,\"\",\"店舗,品名,数量,金額,開始,終了\"\n";
    dir.Write("ReuseCommandFile.txt", list);
    theApp.ClearReuseCommands();
    theApp.LoadReuseCommands();
    CString computedName, remarkName;
    modal.Queue(kChoiceDlg, [](CDialog& d) { ui::PressKey(d, kChoiceList, VK_RETURN); });
    dlg.ResetJobSettings(RESET_JOB_AND_GRIDS);
    dlg.ResetInputState();
    const CString path = FromFsPath(dir.Write("売上.csv", file));
    dlg.m_InputPath = path;
    dlg.CheckFileName(path);
    theApp.m_InputKind = INPUT_DROPPED;
    modal.Queue(kSheet, [&](CDialog& d) {
      auto& sheet = static_cast<CEditPropSheet&>(d);
      const CCsvPropPage& page = sheet.m_CsvPage->Page();
      if (c.computedColumn >= 0) computedName = page.GetColumnName(c.computedColumn);
      for (int i = 0; i < page.m_ColCount; ++i) {
        if ((page.m_ColumnsChanged ? page.m_ColumnMap[i] : i + 1) == 7) remarkName = page.GetColumnName(i);
      }
      ui::Click(sheet, IDC_SHEET_EXECUTE);
    });
    const int saveDialogsBefore = SaveDialogsOpened();
    EXPECT_EQ(dlg.ProcessCsv(path, RUN_NEW_INPUT), CsvRun::kDone);
    if (c.computedColumn >= 0) {
      EXPECT_EQ(computedName, CString(c.result));
    }
    // Where the page shows 備考 (the column order may leave it out), it keeps its name.
    EXPECT_TRUE(remarkName.IsEmpty() || remarkName == u"備考") << remarkName.ToUtf8();
    EXPECT_EQ(SortedTokens(CString::FromUtf8(SentCommand())), SortedTokens(c.sent)) << SentCommand();
    EXPECT_EQ(SaveDialogsOpened(), saveDialogsBefore);
    EXPECT_EQ(testsupport::TempDir::Read(dir.path() / "ReuseCommandFile.txt"), list);
  }
}

// The join's editor opens for the job ("open next time") and is confirmed as
// it stands: nothing changed, so nothing is offered or rewritten. The
// additional CSV counts its lines as it holds them, title row included, also
// a line that no row of the list matches (ぶどう).
TEST_F(StoredComputedColumns, AJoinJobConfirmedUnchangedInItsEditorIsNotOfferedForOverwrite) {
  // As the editor stores the join: the key column flagged, the lists placed.
  std::string tools = JoinOfTimes();
  dir.Write("時刻.csv", "品名,開始,終了\r\nりんご,9:00,17:30\r\nぶどう,7:00,9:00\r\nみかん,8:15,12:00\r\n");
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"EditInf=0,2,0", "EditInf=0,2,1"},
                                 {"AddCsv=0,3,3,", "AddCsv=0,3,4,"},
                                 {"AdelSelect=0,0,0,0", "AdelSelect=0,1,0,0"},
                                 {"ListPosition=0,0,0,0,0", "ListPosition=0,30,20,230,415"},
                                 {"ListPosition=1,0,0,0,0", "ListPosition=1,250,20,535,122"}}) {
    tools.replace(tools.find(from), from.size(), to);
  }
  fs::create_directories(dir.path() / "DataEditTool");
  const fs::path toolFile = dir.Write("DataEditTool/売上_集計.txt", tools);
  const std::string list = "\"売上\",\"TypeL\",\"PDF\",\"集計\",0,0,0,\"02-01/00-00/00-00/00-00/00-00\"\n";
  dir.Write("ReuseCommandFile.txt", list);
  theApp.ClearReuseCommands();
  theApp.LoadReuseCommands();
  modal.Queue(kChoiceDlg, [](CDialog& d) { ui::PressKey(d, kChoiceList, VK_RETURN); });
  modal.Queue(476, [](CDialog& d) { ui::Click(d, IDOK); });
  const int saveDialogsBefore = SaveDialogsOpened();
  EXPECT_EQ(Run(SalesWithoutTimes("売上.csv")), CsvRun::kDone);
  EXPECT_EQ(SaveDialogsOpened(), saveDialogsBefore);
  EXPECT_EQ(testsupport::TempDir::Read(toolFile), tools + kTimesHeadingsTaken);
  EXPECT_EQ(testsupport::TempDir::Read(dir.path() / "ReuseCommandFile.txt"), WithHeadingsTaken(list, "品名,数量,金額"));
}

}  // namespace
