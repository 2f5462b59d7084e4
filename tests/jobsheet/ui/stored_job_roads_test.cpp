// A stored job replayed on every road that replays it, on the file it was
// made for and on next month's file of another shape: each road sends what
// the chooser road sends for the same job and file, and the store stays as it
// was after the save dialog's default answer.
#include "jobsheet/sheet/computed_column_fit.h"
#include "stored_job_roads_fixture.h"
#include "res/sort_dlg.h"

#include <algorithm>
#include <cstring>

#include <functional>

#include "res/addcsv_view.h"
#include "res/reuse_mode.h"
#include "jobsheet/sheet/ui/command_prop_page.h"
#include "platform/ui/controls.h"
#include "res/tab_dlgs.h"

namespace {

const Shape kShapes[] = {
    {"same", kSalesList, "品名,数量,金額\r\nりんご,3,300\r\nみかん,5,250\r\n"},
    {"one column more at the end",
     "品名,数量,金額,開始,終了,備考\r\nりんご,3,300,9:00,17:30,a\r\nみかん,5,250,8:15,12:00,b\r\n",
     "品名,数量,金額,備考\r\nりんご,3,300,a\r\nみかん,5,250,b\r\n"},
    {"columns reordered", "品名,金額,数量,開始,終了\r\nりんご,300,3,9:00,17:30\r\nみかん,250,5,8:15,12:00\r\n",
     "品名,金額,数量\r\nりんご,300,3\r\nみかん,250,5\r\n"},
    {"a column missing", "品名,数量,金額,開始\r\nりんご,3,300,9:00\r\nみかん,5,250,8:15\r\n",
     "品名,数量\r\nりんご,3\r\nみかん,5\r\n"},
};

constexpr char kPivot[] =
    "@Pivot\nColms=5\nSumType=0\nSumStyl=0\nTotalFg=0\nNendMonth=4\nSumClmArryCount=1\nSumClmArry=0,2,1,0\n"
    "GrpClmArryCount=1\nGrpClmArry=0,0,1,0,1,0,0,0,0\n\n";
constexpr char kMacro[] =
    "@Macro\ncolms=3\nEditDatclms=3\nClmArry_Count=4\nClmArry=0,1,0,\"\",\"品名\"\nClmArry=1,2,0,\"\",\"数量\"\n"
    "ClmArry=2,3,0,\"\",\"金額\"\nClmArry=3,-1,1,\"Accumu([金額])\",\"累計\"\n\n";

const RoadJob kJobs[] = {
    {"filter", u"TypeL", "03-00/00-00/00-00/00-00/00-00", kFilter, false},
    {"sort", u"TypeL", "04-00/00-00/00-00/00-00/00-00", kSort, false},
    {"aggregation", u"TypeTX", "01-00/00-00/00-00/00-00/00-00", kPivot, false},
    {"join", u"TypeL", "02-00/00-00/00-00/00-00/00-00", "", true},
    {"macro column", u"TypeL", "05-00/00-00/00-00/00-00/00-00", kMacro, false},
    {"filter then sort", u"TypeL", "03-00/04-00/00-00/00-00/00-00", nullptr, false},
    {"time difference", u"TypeTX;Select=1~6;TimeSpan(時間差,終了,開始,30);FieldN=6[時間差]", "", "", false},
    {"row total", u"TypeTX;Select=1~6;SUM(横計,数量,金額);FieldN=6[横計]", "", "", false},
    {"row total without a column order", u"TypeTX;SUM(横計,数量,金額);FieldN=6[横計]", "", "", false},
    {"a total per column", u"TypeTX;Sum=金額;Grp=品名", "", "", false},
};

constexpr struct {
  Road road;
  const char* name;
} kRoads[] = {{Road::kFileName, "file-name command"},
              {Road::kWatch, "watch folder"},
              {Road::kWatchAfterQuestion, "watch folder after the new-job question"},
              {Road::kLocked, "locked job named with LPEX"},
              {Road::kCtrlAtStart, "Ctrl at a command-line start"}};

std::string RoadName(Road road) {
  for (const auto& r : kRoads) {
    if (r.road == road) return r.name;
  }
  return "chooser";
}

bool WithoutAPerson(Road road) {
  return road == Road::kWatch || road == Road::kLocked || road == Road::kCtrlAtStart;
}

TEST_F(StoredJobRoads, EveryRoadSendsWhatTheChooserSendsAndLeavesTheStoreAsItWas) {
  for (const RoadJob& job : kJobs) {
    for (const Shape& shape : kShapes) {
      SCOPED_TRACE(std::string(job.name) + " on " + shape.name);
      const Sent chooser = Replay(job, Road::kChooser, shape);
      if (shape.name == kShapes[0].name) {
        // The fixture's own check: the job runs, and its tools change the rows.
        ASSERT_TRUE(chooser.sent);
        if (*job.toolOrder != '\0') {
          EXPECT_NE(chooser.data, job.join ? shape.salesNoTimes : shape.sales);
        }
      }
      // A job stored without headings whose computed columns tell it was made
      // on five columns does not fit another width.
      const std::u16string_view stored(job.command);
      const bool computed = stored.find(u"SUM(") != std::u16string_view::npos ||
                            stored.find(u"TimeSpan(") != std::u16string_view::npos;
      const bool fiveColumns = std::count(shape.sales, shape.sales + std::strlen(shape.sales), ',') ==
                               4 * (std::count(shape.sales, shape.sales + std::strlen(shape.sales), '\n'));
      if (shape.name != kShapes[3].name && !(computed && !fiveColumns)) {
        ExpectStoreUnchanged();
      }
      for (const auto& r : kRoads) {
        // A file's name carries a command, never a chain of tools.
        if (r.road == Road::kFileName && *job.toolOrder != '\0') continue;
        SCOPED_TRACE(r.name);
        const Sent other = Replay(job, r.road, shape);
        // Stored without headings, its tools hold the columns by position
        // alone: until a person ran it once, nothing goes.
        const bool positionsAlone =
            job.join || std::strstr(job.toolOrder, "03-") != nullptr || std::strstr(job.toolOrder, "04-") != nullptr;
        if (WithoutAPerson(r.road) && positionsAlone) {
          EXPECT_FALSE(other.sent);
          EXPECT_TRUE(Told(u"以前のバージョンで見出しなしで保存された"));
          EXPECT_TRUE(inputKept);
          ExpectStoreUnchanged();
          continue;
        }
        if (WithoutAPerson(r.road) && *job.toolOrder == '\0' &&
            ((std::string(shape.name) == kShapes[3].name && stored.find(u"Select=") != std::u16string_view::npos) ||
             (computed && !fiveColumns))) {
          // The job's column order names a column the file lacks, or the job
          // stored without headings was made on five columns: without the
          // sheet to show it, nothing goes.
          EXPECT_FALSE(other.sent);
          EXPECT_TRUE(Told(u"送信しませんでした"));
          ExpectStoreUnchanged();
          continue;
        }
        EXPECT_EQ(other.sent, chooser.sent);
        // After the box that the job stored without headings does not fit, the
        // chooser's sheet showed the file's own columns; a command in a file's
        // name was written for that file.
        if (r.road == Road::kFileName && computed && !fiveColumns) continue;
        const std::u16string_view command(job.command);
        if (r.road == Road::kFileName && command.find(u"Select=") == std::u16string_view::npos &&
            command.find(u"FieldN=") != std::u16string_view::npos) {
          // A command in a file's name was written for that file: its field
          // names stay on the columns they name.
          EXPECT_EQ(other.command, SortedTokens(job.command));
          continue;
        }
        EXPECT_EQ(other.command, chooser.command);
        EXPECT_EQ(other.data, chooser.data);
        if (r.road != Road::kFileName) {
          ExpectStoreUnchanged();
        }
      }
    }
  }
}


// ---- Tool jobs on next month's columns -------------------------------------
// The tools' settings stored with the headings they were made on: on a file
// whose columns moved each tool finds its columns by heading; where one cannot
// be placed nothing is sent without a person, and with one the tool's dialog
// opens after a message naming the columns.

constexpr char kShopHeadings[] = "Heading=0,\"店舗\"\nHeading=1,\"品名\"\nHeading=2,\"数量\"\nHeading=3,\"金額\"\n";

struct ToolShape {
  const char* name;
  const char* list;
};

const ToolShape kToolShapes[] = {
    {"same", "店舗,品名,数量,金額\r\n東京,りんご,3,300\r\n大阪,みかん,1,250\r\n東京,ぶどう,2,900\r\n"},
    {"one column more at the end",
     "店舗,品名,数量,金額,備考\r\n東京,りんご,3,300,a\r\n大阪,みかん,1,250,b\r\n東京,ぶどう,2,900,c\r\n"},
    {"単価 inserted before 金額",
     "店舗,品名,数量,単価,金額\r\n東京,りんご,3,100,300\r\n大阪,みかん,1,250,250\r\n東京,ぶどう,2,450,900\r\n"},
    {"reordered with a memo column",
     "金額,メモ,品名,店舗,数量\r\n300,x,りんご,東京,3\r\n250,y,みかん,大阪,1\r\n900,z,ぶどう,東京,2\r\n"},
    {"金額 renamed 売上金額",
     "店舗,品名,数量,売上金額\r\n東京,りんご,3,300\r\n大阪,みかん,1,250\r\n東京,ぶどう,2,900\r\n"},
    {"金額 missing", "店舗,品名,数量\r\n東京,りんご,3\r\n大阪,みかん,1\r\n東京,ぶどう,2\r\n"},
};
constexpr size_t kShapeCount = std::size(kToolShapes);

// What the cross table, the aggregation and the macro layout send does not
// depend on where the columns stood.
constexpr char kShopTotals[] = "店舗,金額\r\n大阪,250\r\n東京,1200\r\n";
constexpr char kShopCross[] =
    "集計データ：,金額,,\r\n店舗＼品名,ぶどう,みかん,りんご\r\n大阪,0,250,0\r\n東京,900,0,300\r\n";
constexpr char kRunningTotals[] = "品名,金額,累計\r\nりんご,300,300\r\nみかん,250,550\r\nぶどう,900,1450\r\n";

struct ToolJob {
  const char* name;
  const char16_t* command;
  const char* toolOrder;
  std::string sections;     // "{origins}" stands for the path of 産地.csv
  unsigned dialog;          // the tool's dialog template
  const char16_t* tool;     // the tool as the message names it
  // The data sent for each shape; null where 金額 cannot be placed and nothing goes.
  const char* sent[kShapeCount];
};

const ToolJob kToolJobs[] = {
    {"sort by 金額 descending", u"TypeL", "04-00/00-00/00-00/00-00/00-00",
     std::string("@Sort\nsortCnt=1\nsortdata=0,3,1,1\n") + kShopHeadings + "\n", 130, u"ソート",
     {"店舗,品名,数量,金額\r\n東京,ぶどう,2,900\r\n東京,りんご,3,300\r\n大阪,みかん,1,250\r\n",
      "店舗,品名,数量,金額,備考\r\n東京,ぶどう,2,900,c\r\n東京,りんご,3,300,a\r\n大阪,みかん,1,250,b\r\n",
      "店舗,品名,数量,単価,金額\r\n東京,ぶどう,2,450,900\r\n東京,りんご,3,100,300\r\n大阪,みかん,1,250,250\r\n",
      "金額,メモ,品名,店舗,数量\r\n900,z,ぶどう,東京,2\r\n300,x,りんご,東京,3\r\n250,y,みかん,大阪,1\r\n", nullptr,
      nullptr}},
    {"filter 数量 = 1", u"TypeL", "03-00/00-00/00-00/00-00/00-00",
     std::string("@Filter\nFilterCnt=1\nItemCnt=1\nfilter=0,2,0,0,1\nfilterKey=0,0,\"1\"\n") + kShopHeadings + "\n",
     268, u"フィルタ",
     // It tests 数量 alone, which every shape still has.
     {"店舗,品名,数量,金額\r\n大阪,みかん,1,250\r\n", "店舗,品名,数量,金額,備考\r\n大阪,みかん,1,250,b\r\n",
      "店舗,品名,数量,単価,金額\r\n大阪,みかん,1,250,250\r\n", "金額,メモ,品名,店舗,数量\r\n250,y,みかん,大阪,1\r\n",
      "店舗,品名,数量,売上金額\r\n大阪,みかん,1,250\r\n", "店舗,品名,数量\r\n大阪,みかん,1\r\n"}},
    {"aggregation of 金額 by 店舗", u"TypeTX", "01-00/00-00/00-00/00-00/00-00",
     std::string("@Pivot\nColms=4\nSumType=0\nSumStyl=0\nTotalFg=0\nNendMonth=4\nSumClmArryCount=1\n"
                 "SumClmArry=0,3,1,0\nGrpClmArryCount=1\nGrpClmArry=0,0,1,0,1,0,0,0,0\n") +
         kShopHeadings + "\n",
     477, u"データ集計", {kShopTotals, kShopTotals, kShopTotals, kShopTotals, nullptr, nullptr}},
    {"cross table 店舗 x 品名 of 金額", u"TypeCross", "01-00/00-00/00-00/00-00/00-00",
     std::string("@Pivot\nColms=4\nSumType=1\nSumStyl=0\nTotalFg=0\nNendMonth=4\nSumClmArryCount=1\n"
                 "SumClmArry=0,3,1,0\nGrpClmArryCount=2\nGrpClmArry=0,0,1,0,1,0,0,0,0\n"
                 "GrpClmArry=1,1,2,1,4,0,0,0,0\n") +
         kShopHeadings + "\n",
     477, u"データ集計", {kShopCross, kShopCross, kShopCross, kShopCross, nullptr, nullptr}},
    {"macro column 累計 of 金額", u"TypeL", "05-00/00-00/00-00/00-00/00-00",
     std::string("@Macro\ncolms=3\nEditDatclms=4\nClmArry_Count=3\nClmArry=0,2,0,\"\",\"品名\"\n"
                 "ClmArry=1,4,0,\"\",\"金額\"\nClmArry=2,-1,1,\"Accumu([金額])\",\"累計\"\n") +
         kShopHeadings + "\n",
     277, u"並び替え・演算", {kRunningTotals, kRunningTotals, kRunningTotals, kRunningTotals, nullptr, nullptr}},
    {"join of 産地 by 品名", u"TypeL", "02-00/00-00/00-00/00-00/00-00",
     std::string("@AddCSV\nAddCSVFg=0\nSerealFg=0\nAddCsvCnt=1\nAddColms=0\nAddCsvUpdateFg=0\n"
                 "AddCsv=0,2,3,0,\"{origins}\",\"産地\"\nAdelSelect=0,0,0\nListPosition=0,0,0,0,0\n"
                 "ListPosition=1,0,0,0,0\nArrayCount=0,1\nAlignArry=0,0,0,1,1,0\nArrayCount=1,0\nArrayCount=2,0\n") +
         kShopHeadings + "\n",
     476, u"ファイル結合",
     // It links 品名 alone, which every shape still has.
     {"店舗,品名,数量,金額,産地\r\n東京,りんご,3,300,青森\r\n大阪,みかん,1,250,愛媛\r\n東京,ぶどう,2,900,山梨\r\n",
      "店舗,品名,数量,金額,備考,産地\r\n東京,りんご,3,300,a,青森\r\n大阪,みかん,1,250,b,愛媛\r\n東京,ぶどう,2,900,c,山梨\r\n",
      "店舗,品名,数量,単価,金額,産地\r\n東京,りんご,3,100,300,青森\r\n大阪,みかん,1,250,250,愛媛\r\n"
      "東京,ぶどう,2,450,900,山梨\r\n",
      "金額,メモ,品名,店舗,数量,産地\r\n300,x,りんご,東京,3,青森\r\n250,y,みかん,大阪,1,愛媛\r\n900,z,ぶどう,東京,2,山梨\r\n",
      "店舗,品名,数量,売上金額,産地\r\n東京,りんご,3,300,青森\r\n大阪,みかん,1,250,愛媛\r\n東京,ぶどう,2,900,山梨\r\n",
      "店舗,品名,数量,産地\r\n東京,りんご,3,青森\r\n大阪,みかん,1,愛媛\r\n東京,ぶどう,2,山梨\r\n"}},
};

constexpr struct {
  Road road;
  const char* name;
} kToolRoads[] = {{Road::kChooser, "chooser"},
                  {Road::kWatch, "watch folder"},
                  {Road::kLocked, "locked job named with LPEX"},
                  {Road::kCtrlAtStart, "Ctrl at a command-line start"}};

TEST_F(StoredJobRoads, ToolJobsFindTheirColumnsByHeadingOrSendNothingAndSayWhich) {
  const fs::path log = dir.path() / "Log.txt";
  // The join's additional CSV, and its copy in the watch folder's Sub that a
  // watched file joins.
  const char origins[] = "品名,産地\r\nりんご,青森\r\nみかん,愛媛\r\nぶどう,山梨\r\n";
  const fs::path originsPath = dir.Write("産地.csv", origins);
  fs::create_directories(dir.path() / "Sub");
  dir.Write("Sub/産地.csv", origins);
  for (const ToolJob& job : kToolJobs) {
    std::string sections = job.sections;
    if (const size_t at = sections.find("{origins}"); at != std::string::npos) {
      sections.replace(at, 9, originsPath.string());
    }
    const RoadJob stored{job.name, job.command, job.toolOrder, sections.c_str(), false};
    for (size_t s = 0; s < std::size(kToolShapes); ++s) {
      const ToolShape& shape = kToolShapes[s];
      const Shape file{shape.name, shape.list, shape.list};
      for (const auto& r : kToolRoads) {
        SCOPED_TRACE(std::string(job.name) + " on " + shape.name + ", " + r.name);
        fs::remove(log);
        const Sent sent = Replay(stored, r.road, file);
        ExpectStoreUnchanged();
        std::vector<CString> boxes;
        std::vector<unsigned> dialogs;
        for (const ScriptedModalDriver::Entry& e : transcript) {
          if (e.kind == ScriptedModalDriver::Entry::Kind::Box) boxes.push_back(e.text);
          if (e.kind == ScriptedModalDriver::Entry::Kind::Dialog) dialogs.push_back(e.id);
        }
        if (job.sent[s] != nullptr) {
          ASSERT_TRUE(sent.sent);
          EXPECT_EQ(sent.data, job.sent[s]);
          EXPECT_EQ(sent.command, SortedTokens(job.command));
          EXPECT_TRUE(boxes.empty()) << boxes.front().ToUtf8();
          continue;
        }
        EXPECT_FALSE(sent.sent);
        const CString why = CString::Build(u"CSVに%sが使う列「金額」がありません。", job.tool);
        ASSERT_EQ(boxes.size(), 1u);
        if (r.road == Road::kChooser) {
          // The person sees the tool's dialog (here closed unanswered) after the message.
          EXPECT_EQ(boxes[0], u"「売上.csv」では再利用ジョブ「集計」の列が合いません。\n" + why +
                                  u"\n設定画面で列を確かめてください。");
          EXPECT_NE(std::find(dialogs.begin(), dialogs.end(), job.dialog), dialogs.end());
          continue;
        }
        // The box names the file and says what to do; the log line says where it lies.
        const CString next = u"ファイルの見出しを確かめ、ジョブを選び直して設定画面で列を合わせてください。";
        const CString kept = u"このファイルは送信せず監視フォルダに残しました。";
        EXPECT_EQ(boxes[0], u"「売上.csv」は送信しませんでした（再利用ジョブ「集計」）。\n" + why + u"\n" + next +
                                (r.road == Road::kWatch ? u"\n" + kept : CString()));
        EXPECT_EQ(std::find(dialogs.begin(), dialogs.end(), job.dialog), dialogs.end());
        EXPECT_TRUE(inputKept);
        if (r.road == Road::kWatch) {
          EXPECT_TRUE(transcript.back().modeless);
          EXPECT_NE(watchLog.find("売上.csv] 再利用ジョブ「集計」: 送信しませんでした。" + (why + next + kept).ToUtf8() + "\n"),
                    std::string::npos)
              << watchLog;
        }
      }
    }
  }
}


TEST_F(StoredJobRoads, AnAggregationStoredWithoutHeadingsIsCheckedByItsColumnCount) {
  // kPivot stored five columns and no headings: on six it cannot tell where
  // its group (1) and value (3) columns went.
  const RoadJob& aggregation = kJobs[2];
  ASSERT_STREQ(aggregation.name, "aggregation");
  const Sent sent = Replay(aggregation, Road::kLocked, kShapes[1]);
  EXPECT_FALSE(sent.sent);
  ExpectStoreUnchanged();
  ASSERT_FALSE(transcript.empty());
  EXPECT_TRUE(Told(u"送信しませんでした（再利用ジョブ「集計」）。\n"
                   u"データ集計が使う列を決められません（列の数が作成時と違います）：「1列目」「3列目」"));
  // On the five columns it was made on it runs as it always did.
  EXPECT_TRUE(Replay(aggregation, Road::kLocked, kShapes[0]).sent);
}

TEST_F(StoredJobRoads, ASortDialogOpenedForTheJobShowsItsColumnWhereItNowStands) {
  // The sort by 金額 whose dialog opens at every run, on a file with 単価 before 金額.
  list = "\"売上\",\"TypeL\",\"PDF\",\"集計\",0,0,0,\"04-01/00-00/00-00/00-00/00-00\"\n";
  dir.Write("ReuseCommandFile.txt", list);
  fs::create_directories(dir.path() / "DataEditTool");
  tools = "@Header\nVersion=1.0\nEditInf=0,4,1\n\n" + kToolJobs[0].sections;
  dir.Write("DataEditTool/売上_集計.txt", tools);
  theApp.ClearReuseCommands();
  theApp.LoadReuseCommands();
  CString shown;
  modal.Queue(kChoiceDlg, [](CDialog& d) { ui::PressKey(d, kChoiceList, VK_RETURN); });
  modal.Queue(res::IDD_SORT_DLG, [&shown](CDialog& d) {
    const auto& column = *static_cast<CComboBox*>(d.GetDlgItem(res::IDC_SORT_COLUMN1));
    shown = column.GetLBText(column.GetCurSel());
    ui::Click(d, IDOK);
  });
  EXPECT_EQ(Run(FromFsPath(dir.Write("売上.csv", kToolShapes[2].list))), CsvRun::kDone);
  EXPECT_EQ(shown, u"金額");
  EXPECT_EQ(SentData(), kToolJobs[0].sent[2]);
  // The dialog left as it opened: the job merely placed is no change, so no
  // save is offered and the store stays as it was (the list, stored without
  // headings, takes the file's).
  EXPECT_EQ(SaveDialogsOpened(), 0);
  EXPECT_EQ(testsupport::TempDir::Read(dir.path() / "ReuseCommandFile.txt"),
            WithHeadingsTaken(list, FirstLine(kToolShapes[2].list)));
  EXPECT_EQ(testsupport::TempDir::Read(dir.path() / "DataEditTool" / "売上_集計.txt"), tools);
}

// A macro job whose dialog opens at every run (its "次回設定画面起動"), chosen
// for next month's file, its dialog and the job-save dialog (when it opens)
// answered with their defaults: the macro list each time, what the store holds
// afterwards.
class StoredMacroJob : public StoredJobRoads {
 protected:
  static constexpr unsigned kMacroDlg = 277;
  static constexpr char kMacroTools[] = "@Header\nVersion=1.0\nEditInf=0,5,1\n\n@Macro\ncolms=3\nEditDatclms=3\n"
                                        "ClmArry_Count=4\nClmArry=0,1,0,\"\",\"品名\"\nClmArry=1,2,0,\"\",\"数量\"\n"
                                        "ClmArry=2,3,0,\"\",\"金額\"\nClmArry=3,-1,1,\"Accumu([金額])\",\"累計\"\n\n";

  // saveOffered: the job-save dialog opens (and is answered with Return on its default).
  void RunOn(const char* data, const char16_t* boxBeforeDialog, bool saveOffered) {
    list = "\"売上\",\"TypeL\",\"PDF\",\"集計\",0,0,0,\"05-01/00-00/00-00/00-00/00-00\"\n";
    dir.Write("ReuseCommandFile.txt", list);
    fs::create_directories(dir.path() / "DataEditTool");
    tools = kMacroTools;
    dir.Write("DataEditTool/売上_集計.txt", tools);
    theApp.ClearReuseCommands();
    theApp.LoadReuseCommands();
    modal.Queue(kChoiceDlg, [](CDialog& d) { ui::PressKey(d, kChoiceList, VK_RETURN); });
    if (boxBeforeDialog) modal.QueueBox(IDOK, boxBeforeDialog);
    modal.Queue(kMacroDlg, [](CDialog& d) { ui::Click(d, IDOK); });
    ScriptedModalDriver::Script save = nullptr;
    if (saveOffered) save = [](CDialog& d) { ui::Click(d, IDOK); };
    EXPECT_EQ(Run(FromFsPath(dir.Write("売上.csv", data)), save), CsvRun::kDone);
    EXPECT_EQ(SaveDialogsOpened(), saveOffered ? 1 : 0);
  }
};

TEST_F(StoredMacroJob, OneMoreColumnKeepsTheMacroAndTheJobUnchangedIsNotOfferedForSaving) {
  RunOn("品名,数量,金額,備考\r\nりんご,3,300,a\r\nみかん,5,250,b\r\n", nullptr, false);
  EXPECT_EQ(SentData(), "品名,数量,金額,累計\r\nりんご,3,300,300\r\nみかん,5,250,550\r\n");
  // The macro's dialog left as it opened: the job as it was, its settings
  // untouched; the list, stored without headings, takes the file's.
  EXPECT_EQ(testsupport::TempDir::Read(dir.path() / "ReuseCommandFile.txt"), WithHeadingsTaken(list, "品名,数量,金額,備考"));
  EXPECT_EQ(testsupport::TempDir::Read(dir.path() / "DataEditTool" / "売上_集計.txt"), tools);
}

TEST_F(StoredMacroJob, SettingsTheFileNoLongerFitsAreNeverOverwrittenByTheDefaultAnswer) {
  RunOn("品名,数量,売上金額\r\nりんご,3,300\r\nみかん,5,250\r\n",
        u"「売上.csv」では再利用ジョブ「集計」の列が合いません。\nCSVに並び替え・演算が使う列「金額」がありません。"
        u"\n設定画面で列を確かめてください。",
        true);
  // The default answer keeps the run as a new job beside the stored one.
  EXPECT_EQ(testsupport::TempDir::Read(dir.path() / "DataEditTool" / "売上_集計.txt"), tools);
  const std::string now = testsupport::TempDir::Read(dir.path() / "ReuseCommandFile.txt");
  EXPECT_EQ(now.substr(0, list.size()), list);
  EXPECT_NE(now.find("\"売上\",\"TypeL\",\"PDF\",\"売上\""), std::string::npos) << now;
}

}  // namespace

// ---- Command jobs on next month's file ---------------------------------------
// A job of commands alone meets a file of another shape: each column it names
// is found by its heading, or the user is told what does not fit; where nobody
// is there nothing goes. Rows are never cut without a word.
namespace commandside {

constexpr char16_t kRowTotal[] = u"TypeTX;Select=1~6;SUM(横計,数量,金額);FieldN=6[横計]";
constexpr char16_t kPerColumn[] = u"TypeTX;Sum=金額;Grp=品名";

constexpr char kMissing[] = "品名,数量,金額,開始\r\nりんご,3,300,9:00\r\nみかん,5,250,8:15\r\n";
constexpr char kOverLimit[] = "";   // stands for the list of 3001 rows

struct Row {
  const char* name;
  const char16_t* command;       // the job as stored
  const char* file;              // next month's file
  Road road;
  const char* sentData;          // null: nothing sent
  const char16_t* sentCommand;   // the command sent with it
  const char16_t* message;       // part of a box shown; null: no box
};

const Row kRows[] = {
    // Stored without headings: the sheet shows the file's four columns and the
    // total over its two named columns.
    {"order on a missing column, chooser: the sheet says so", kRowTotal, kMissing, Road::kChooser, kMissing,
     u"TypeTX;Select=1~5;SUM(横計,数量,金額);FieldN=5[横計]", u"CSV編集で列を確認してください"},
    {"order on a missing column, watch folder: not sent", kRowTotal, kMissing, Road::kWatch, nullptr, nullptr,
     u"送信しませんでした"},
    {"order on a missing column, LPEX: not sent", kRowTotal, kMissing, Road::kLocked, nullptr, nullptr,
     u"送信しませんでした"},
    {"order on a missing column, Ctrl at start: not sent", kRowTotal, kMissing, Road::kCtrlAtStart, nullptr,
     nullptr, u"送信しませんでした"},
    {"3001 rows, LPEX: refused with the limit", kPerColumn, kOverLimit, Road::kLocked, nullptr, nullptr,
     u"所定の行数3000を超えています"},
    {"3001 rows, Ctrl at start: refused with the limit", kPerColumn, kOverLimit, Road::kCtrlAtStart, nullptr,
     nullptr, u"所定の行数3000を超えています"},
    {"3001 rows, chooser: asked to narrow", kPerColumn, kOverLimit, Road::kChooser, nullptr, nullptr,
     u"絞り込みますか"},
    {"3001 rows, watch folder: asked to narrow", kPerColumn, kOverLimit, Road::kWatch, nullptr, nullptr,
     u"絞り込みますか"},
    {"row total on 3001 rows, LPEX", kRowTotal, kOverLimit, Road::kLocked, nullptr, nullptr,
     u"行数が3002で所定の行数3000を超えています。"},
    {"row total on 3001 rows, Ctrl at start", kRowTotal, kOverLimit, Road::kCtrlAtStart, nullptr, nullptr,
     u"行数が3002で所定の行数3000を超えています。"},
    {"time difference on 3001 rows, LPEX", u"TypeTX;Select=1~6;TimeSpan(時間差,終了,開始,30);FieldN=6[時間差]",
     kOverLimit, Road::kLocked, nullptr, nullptr, u"所定の行数3000を超えています"},
    {"chosen columns on 3001 rows, Ctrl at start", u"TypeTX;Select=1,3,5", kOverLimit, Road::kCtrlAtStart, nullptr,
     nullptr, u"所定の行数3000を超えています"},
};

// The job made on the sales list (品名,数量,金額,開始,終了) with its headings,
// on next month's file: the command that goes on every road with nobody to
// ask and with the chooser, or null when the job does not fit and why names
// the columns (the chooser's sheet then shows it and the job goes as stored;
// without a person nothing goes).
constexpr char kMadeOn[] = "品名,数量,金額,開始,終了";
constexpr char16_t kTimeDiff[] = u"TypeTX;Select=1~6;TimeSpan(時間差,終了,開始,30);FieldN=6[時間差]";
constexpr char16_t kChosen[] = u"TypeTX;Select=1,3,5";

constexpr char kOneMore[] = "品名,数量,金額,開始,終了,備考\r\nりんご,3,300,9:00,17:30,a\r\n";
constexpr char kInserted[] = "品名,数量,単価,金額,開始,終了\r\nりんご,3,100,300,9:00,17:30\r\n";
constexpr char kReordered[] = "品名,金額,数量,メモ,開始,終了\r\nりんご,300,3,m,9:00,17:30\r\n";
constexpr char kRenamed[] = "品名,数量,売上金額,開始,終了時刻\r\nりんご,3,300,9:00,17:30\r\n";

struct FitRow {
  const char* name;
  const char16_t* command;   // the job as stored
  const char* file;
  const char16_t* sent;      // null: does not fit
  const char16_t* why;       // what the message names when it does not fit
  // Does not fit: what the chooser's sheet sends when the user runs it as
  // shown (the file's own columns and the computed ones whose sources stand);
  // null: the stored command.
  const char16_t* shown = nullptr;
  const char* madeOn = kMadeOn;   // the headings stored with the job
};

constexpr char16_t kOtherWidthWhy[] =
    u"ジョブは見出しなしで保存されたもので、作成時の列数5とCSVの列数6が違うため、列を決められません。";

// A row total's result name put on a data column (the sheet writes such a
// command when the user renames the column): it stays where it stands.
constexpr char kMonths[] = "4月,5月,6月,備考";
constexpr char16_t kNameOnData[] = u"TypeTX;SUM(横計,4月,6月);FieldN=4[横計]";
constexpr char kMonthsFile[] = "4月,5月,6月,備考\r\n1,2,3,a\r\n";
constexpr char kMonthsOneMore[] = "4月,5月,6月,備考,メモ\r\n1,2,3,a,m\r\n";
// A row total made on five columns, named beyond them.
constexpr char16_t kNameBeyond[] = u"TypeTX;SUM(横計,数量,金額);FieldN=6[横計]";

const FitRow kFitRows[] = {
    {"row total, same", kRowTotal, kSalesList, kRowTotal, nullptr},
    {"row total, one more at the end", kRowTotal, kOneMore, u"TypeTX;Select=1~5,7;SUM(横計,数量,金額);FieldN=6[横計]",
     nullptr},
    {"row total, a column inside its range", kRowTotal, kInserted, nullptr,
     u"計算列「横計（「数量」～「金額」）」の範囲の列が、再利用ジョブを保存したときと変わっています。", u"TypeTX"},
    {"row total, reordered with a memo", kRowTotal, kReordered,
     u"TypeTX;Select=1,3,2,5~7;SUM(横計,数量,金額);FieldN=6[横計]", nullptr},
    {"row total, headings renamed", kRowTotal, kRenamed, nullptr, u"CSVにジョブの列「金額」「終了」がありません。",
     u"TypeTX"},
    {"row total, a column missing", kRowTotal, kMissing, nullptr, u"CSVにジョブの列「終了」がありません。",
     u"TypeTX;Select=1~5;SUM(横計,数量,金額);FieldN=5[横計]"},
    {"time difference, same", kTimeDiff, kSalesList, kTimeDiff, nullptr},
    {"time difference, one more at the end", kTimeDiff, kOneMore,
     u"TypeTX;Select=1~5,7;TimeSpan(時間差,終了,開始,30);FieldN=6[時間差]", nullptr},
    {"time difference, inserted in the middle", kTimeDiff, kInserted,
     u"TypeTX;Select=1,2,4~7;TimeSpan(時間差,終了,開始,30);FieldN=6[時間差]", nullptr},
    {"time difference, reordered with a memo", kTimeDiff, kReordered,
     u"TypeTX;Select=1,3,2,5~7;TimeSpan(時間差,終了,開始,30);FieldN=6[時間差]", nullptr},
    {"time difference, headings renamed", kTimeDiff, kRenamed, nullptr,
     u"CSVにジョブの列「金額」「終了」がありません。", u"TypeTX"},
    {"time difference, a column missing", kTimeDiff, kMissing, nullptr, u"CSVにジョブの列「終了」がありません。",
     u"TypeTX"},
    {"a total per column, same", kPerColumn, kSalesList, kPerColumn, nullptr},
    {"a total per column, one more at the end", kPerColumn, kOneMore, kPerColumn, nullptr},
    {"a total per column, inserted in the middle", kPerColumn, kInserted, kPerColumn, nullptr},
    {"a total per column, reordered with a memo", kPerColumn, kReordered, kPerColumn, nullptr},
    {"a total per column, heading renamed", kPerColumn, kRenamed, nullptr, u"CSVにジョブの列「金額」がありません。"},
    {"a total per column, a column it does not name missing", kPerColumn, kMissing, kPerColumn, nullptr},
    {"chosen columns, same", kChosen, kSalesList, kChosen, nullptr},
    {"chosen columns, one more at the end", kChosen, kOneMore, kChosen, nullptr},
    {"chosen columns, inserted in the middle", kChosen, kInserted, u"TypeTX;Select=1,4,6", nullptr},
    {"chosen columns, reordered with a memo", kChosen, kReordered, u"TypeTX;Select=1,2,6", nullptr},
    {"chosen columns, headings renamed", kChosen, kRenamed, nullptr, u"CSVにジョブの列「金額」「終了」がありません。",
     u"TypeTX"},
    {"chosen columns, a column missing", kChosen, kMissing, nullptr, u"CSVにジョブの列「終了」がありません。",
     u"TypeTX"},
    {"a sort key, inserted before it", u"TypeTX;Sort3D", kInserted, u"TypeTX;Sort4D", nullptr},
    {"a sort key, reordered with a memo", u"TypeTX;Sort3D,1", kReordered, u"TypeTX;Sort2D,1", nullptr},
    {"a sort key, its heading renamed", u"TypeTX;Sort3D", kRenamed, nullptr, u"CSVにジョブの列「金額」がありません。",
     u"TypeTX"},
    {"result name on a data column, same", kNameOnData, kMonthsFile, kNameOnData, nullptr, nullptr, kMonths},
    {"result name on a data column, one more at the end", kNameOnData, kMonthsOneMore, kNameOnData, nullptr,
     nullptr, kMonths},
    {"result name beyond the data, one more at the end", kNameBeyond, kOneMore,
     u"TypeTX;SUM(横計,数量,金額);FieldN=7[横計]", nullptr},
    {"result name beyond the data, inserted in its range", kNameBeyond, kInserted, nullptr,
     u"計算列「横計（「数量」～「金額」）」の範囲の列が、再利用ジョブを保存したときと変わっています。", u"TypeTX"},
    // Stored by the previous version, on a file of another width than its
    // command implies: the sheet shows the file's columns and only the
    // computed ones its named columns make; a sort key by position goes.
    {"stored without headings, time difference, one more at the end", kTimeDiff, kOneMore, nullptr,
     kOtherWidthWhy, u"TypeTX;Select=1~7;TimeSpan(時間差,終了,開始,30);FieldN=7[時間差]", ""},
    {"stored without headings, row total, one more at the end", kRowTotal, kOneMore, nullptr, kOtherWidthWhy,
     u"TypeTX;Select=1~7;SUM(横計,数量,金額);FieldN=7[横計]", ""},
    {"stored without headings, row total, a column inside its range", kRowTotal, kInserted, nullptr, kOtherWidthWhy,
     u"TypeTX", ""},
    {"stored without headings, time difference and a sort key, inserted",
     u"TypeTX;Select=1~6;TimeSpan(時間差,終了,開始,30);FieldN=6[時間差];Sort3D", kInserted, nullptr, kOtherWidthWhy,
     u"TypeTX;Select=1~7;TimeSpan(時間差,終了,開始,30);FieldN=7[時間差]", ""},
};

// A command in the file's name was written for that file; the save dialog's
// default answer stores it as a new job with the file's headings.
struct NameRow {
  const char* name;
  const char16_t* command;
  const char* file;
  const char16_t* message;  // the box before the sheet; null: none
  const char* headings;     // as stored with the new job
};

const NameRow kNameRows[] = {
    {"result name on a data column", u"SUM(総計,4月,6月);FieldN=5[総計]", "支店,4月,5月,6月,備考\r\nA,1,2,3,a\r\n",
     nullptr, "支店,4月,5月,6月,備考"},
    {"result name on a data column, one more", u"SUM(総計,4月,6月);FieldN=5[総計]",
     "支店,4月,5月,6月,備考,メモ\r\nA,1,2,3,a,m\r\n", nullptr, "支店,4月,5月,6月,備考,メモ"},
    {"a heading renamed", kPerColumn, kRenamed, u"CSVにジョブの列「金額」がありません。CSV編集で列を確認してください。",
     "品名,数量,売上金額,開始,終了時刻"},
    {"time difference on renamed headings", u"TypeTX;TimeSpan(時間差,終了,開始,30)", kRenamed,
     u"CSVにジョブの列「終了」がありません。CSV編集で列を確認してください。", "品名,数量,売上金額,開始,終了時刻"},
};

constexpr Road kJobRoads[] = {Road::kChooser, Road::kWatch, Road::kLocked, Road::kCtrlAtStart};

std::string OverLimitList() {
  std::string data = "品名,数量,金額,開始,終了\r\n";
  for (int i = 0; i < 3001; ++i) data += "りんご,3,300,9:00,17:30\r\n";
  return data;
}

}  // namespace commandside

TEST_F(StoredJobRoads, CommandJobsOnNextMonthsFileFitByHeadingOrSayWhatDoesNotFit) {
  using namespace commandside;
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    const RoadJob job{row.name, row.command, "", "", false};
    const std::string data = *row.file == '\0' ? OverLimitList() : std::string(row.file);
    const Sent sent = Replay(job, row.road, data);
    EXPECT_EQ(sent.sent, row.sentData != nullptr);
    if (row.sentData != nullptr) {
      EXPECT_EQ(sent.data, row.sentData);
      EXPECT_EQ(sent.command, SortedTokens(row.sentCommand));
    }
    if (row.message != nullptr) {
      EXPECT_TRUE(Told(row.message)) << (messages.empty() ? std::string("no box") : messages[0].ToUtf8());
    } else {
      EXPECT_TRUE(messages.empty()) << messages[0].ToUtf8();
    }
    if (row.road == Road::kWatch && Told(u"送信しませんでした")) {
      // The log names the job, and the file waits in the folder.
      EXPECT_NE(watchLog.find("集計"), std::string::npos) << watchLog;
      EXPECT_NE(watchLog.find(CString(row.message).ToUtf8()), std::string::npos) << watchLog;
    }
    if (saveDialogs > 0) {
      // The save dialog's default answer adds the run as a new job, never changes the stored one.
      const std::string stored = testsupport::TempDir::Read(dir.path() / "ReuseCommandFile.txt");
      EXPECT_EQ(stored.substr(0, list.size()), list) << stored;
    } else {
      ExpectStoreUnchanged();
    }
  }
}

TEST_F(StoredJobRoads, CommandJobsWithTheirHeadingsFindEachColumnByItOrSendNothingWithoutAPerson) {
  using namespace commandside;
  for (const FitRow& row : kFitRows) {
    madeOn = row.madeOn;
    for (const Road road : kJobRoads) {
      SCOPED_TRACE(std::string(row.name) + " on the " + RoadName(road));
      const RoadJob job{row.name, row.command, "", "", false};
      const Sent sent = Replay(job, road, row.file);
      // A row that fails says so and the table goes on.
      if (row.sent != nullptr) {
        EXPECT_TRUE(sent.sent);
        EXPECT_EQ(sent.command, SortedTokens(row.sent));
        EXPECT_EQ(sent.data, row.file);
        EXPECT_TRUE(messages.empty()) << messages[0].ToUtf8();
      } else if (road == Road::kChooser) {
        // The sheet shows the columns, the word said; sent as the user left it.
        EXPECT_TRUE(sent.sent);
        EXPECT_EQ(sent.command, SortedTokens(row.shown ? row.shown : row.command));
        EXPECT_EQ(sent.data, row.file);
        EXPECT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages.empty() ? CString() : messages[0],
                  u"「売上.csv」では再利用ジョブ「集計」の列が合いません。\n" + CString(row.why) +
                      u"\nCSV編集で列を確認してください。");
        // The save dialog's default answer keeps the stored job as it was.
        const std::string stored = testsupport::TempDir::Read(dir.path() / "ReuseCommandFile.txt");
        EXPECT_EQ(stored.substr(0, list.size()), list) << stored;
        continue;
      } else {
        EXPECT_FALSE(sent.sent);
        EXPECT_EQ(messages.size(), 1u);
        EXPECT_TRUE(Told(u"送信しませんでした"));
        EXPECT_TRUE(Told(row.why)) << (messages.empty() ? std::string("no box") : messages[0].ToUtf8());
        if (road == Road::kWatch) {
          EXPECT_NE(watchLog.find("集計"), std::string::npos) << watchLog;
          EXPECT_NE(watchLog.find(CString(row.why).ToUtf8()), std::string::npos) << watchLog;
          EXPECT_TRUE(inputKept);
        }
      }
      ExpectStoreUnchanged();
    }
  }
  madeOn.clear();
}

// Each run is answered as its own road says, whatever road the program's run
// before it took: a refusal never leaves the next run unasked, nor a person
// the next run without one.
TEST_F(StoredJobRoads, EachRunIsAskedOrRefusedAsItsOwnRoadSaysWhateverRanBefore) {
  using namespace commandside;
  const struct {
    const char* name;
    Road before;
    Road road;
  } cases[] = {
      {"a watched refusal, then the chooser: asked", Road::kWatch, Road::kChooser},
      {"the chooser, then Ctrl at a command-line start: refused", Road::kChooser, Road::kCtrlAtStart},
      {"Ctrl at a command-line start, then a watched file after its question: asked", Road::kCtrlAtStart,
       Road::kWatchAfterQuestion},
  };
  madeOn = kMadeOn;
  const RoadJob job{"row total", kRowTotal, "", "", false};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Replay(job, c.before, kMissing);
    const Sent sent = Replay(job, c.road, kMissing);
    const bool asked = !WithoutAPerson(c.road);
    EXPECT_EQ(sent.sent, asked);
    EXPECT_EQ(Told(u"の列が合いません。"), asked) << (messages.empty() ? std::string("no box") : messages[0].ToUtf8());
    EXPECT_EQ(Told(u"送信しませんでした"), !asked);
  }
  madeOn.clear();
}

TEST_F(StoredJobRoads, ACommandInTheFileNameKeepsItsColumnsNamesWhatTheFileLacksAndIsStoredWithHeadings) {
  using namespace commandside;
  for (const NameRow& row : kNameRows) {
    SCOPED_TRACE(row.name);
    const RoadJob job{row.name, row.command, "", "", false};
    const Sent sent = Replay(job, Road::kFileName, row.file);
    EXPECT_TRUE(sent.sent);
    EXPECT_EQ(sent.command, SortedTokens(row.command));
    EXPECT_EQ(sent.data, row.file);
    if (row.message != nullptr) {
      EXPECT_EQ(messages.size(), 1u);
      EXPECT_EQ(messages.empty() ? CString() : messages[0], CString(row.message));
    } else {
      EXPECT_TRUE(messages.empty()) << messages[0].ToUtf8();
    }
    // The stored job as it was, and the new one (named and written by the
    // sheet) with the headings after its eight fields.
    const std::string stored = testsupport::TempDir::Read(dir.path() / "ReuseCommandFile.txt");
    if (stored.size() <= list.size()) {
      ADD_FAILURE() << "no job was stored";
      continue;
    }
    EXPECT_EQ(stored.substr(0, list.size()), list);
    const std::string added = stored.substr(list.size());
    const std::string tail = ",0,0,0,\"\",\"" + std::string(row.headings) + "\"\n";
    EXPECT_EQ(added.rfind("\"売上\",\"", 0), 0u) << added;
    EXPECT_TRUE(added.size() > tail.size() && added.substr(added.size() - tail.size()) == tail) << added;
    EXPECT_EQ(std::count(added.begin(), added.end(), '\n'), 1) << added;
  }
}

// Next month's additional CSV has another number of lines: the join is the
// same job, so the run is not offered for saving and the store stays as it was.
TEST_F(StoredJobRoads, AJoinWhoseAdditionalCsvHasMoreLinesIsNotOfferedForOverwrite) {
  // The join opens its editor at the next run, where it counts the file's lines.
  const RoadJob join{"join with its editor", u"TypeL", "02-01/00-00/00-00/00-00/00-00", "", true};
  timesFile = "品名,開始,終了\r\nりんご,9:00,17:30\r\nみかん,8:15,12:00\r\nぶどう,10:00,11:00\r\n";
  const std::string opensEditor = "EditInf=0,2,1\n";
  beforeSheet = [](ScriptedModalDriver& run) {
    run.Queue(res::IDD_ADDCSV_VIEW, [](CDialog& d) { ui::Click(d, IDOK); });
  };
  Store(join, false);
  tools.replace(tools.find("EditInf=0,2,0\n"), opensEditor.size(), opensEditor);
  // The editor's own picture of the join as it stores it after its OK.
  for (const auto& [was, is] : {std::pair<std::string, std::string>{"AdelSelect=0,0,0,0", "AdelSelect=0,1,0,0"},
                                {"ListPosition=0,0,0,0,0", "ListPosition=0,30,20,230,415"},
                                {"ListPosition=1,0,0,0,0", "ListPosition=1,250,20,535,122"}}) {
    tools.replace(tools.find(was), was.size(), is);
  }
  tools += "\n";
  dir.Write("DataEditTool/売上_集計.txt", tools);
  const std::string storedTools = tools;
  theApp.ClearReuseCommands();
  theApp.LoadReuseCommands();
  const Sent sent = ReplayStored(join, Road::kChooser, kShapes[0].salesNoTimes);
  timesFile.clear();
  beforeSheet = nullptr;
  tools = storedTools;
  EXPECT_TRUE(sent.sent);
  EXPECT_EQ(sent.data, kSalesList);
  EXPECT_EQ(saveDialogs, 0);
  ExpectStoreUnchanged();
}

// ---- One fit on every road ---------------------------------------------------
// A stored job meets next month's file once, before any step: its command and
// its tools are placed by the same headings and the same rule, and where they
// do not fit nothing goes without a person, with the case named.

namespace onefit {

constexpr char kShops[] = "店舗,品名,数量,金額";
constexpr char16_t kTotalOverSort[] = u"TypeTX;Select=1~5;SUM(横計,数量,金額);FieldN=5[横計]";

std::string Wide(int columns, const char* last) {
  std::string line;
  for (int c = 1; c <= columns - 2; ++c) line += "列" + std::to_string(c) + ",";
  return line + last;
}

struct Row {
  const char* name;
  const char16_t* command;
  const char* toolOrder;     // empty: commands alone
  std::string sections;      // the tools' settings
  std::string madeOn;        // the headings stored with the job
  std::string file;
  Road road;
  const char16_t* sent;      // the command sent; null: nothing sent
  const char16_t* told;      // part of the one box shown; null: none
  // The join's additional CSV now, as 地域表.csv beside the file and in the
  // watch folder's Sub ("{areas}" in sections stands for its path); and the
  // data sent, when checked.
  std::string areas = {};
  const char* data = nullptr;
  // What the box (and on the watch road the log line) tells the user to do
  // next, when checked.
  const char16_t* next = nullptr;
  // The tool's dialog the person sees after the box (0: none checked).
  unsigned dialog = 0;
  // The headings of the tools' result the command was set up on, stored
  // after madeOn; empty: stored without them.
  std::string chainMadeOn = {};
};

// The file's headings are at fault, or the columns the data made.
constexpr char16_t kCheckHeadingsNext[] = u"ファイルの見出しを確かめ、ジョブを選び直して設定画面で列を合わせてください。";
constexpr char16_t kSetUpAgainNext[] =
    u"データ加工・集計の結果の列がジョブの作成時と変わったため、このデータでジョブを設定し直して保存し直してください。";

const std::string kSortSections = kToolJobs[0].sections;

// A join of 地域表 by 店舗 sending 地域, without the headings of either file.
constexpr char kAreaJoinBody[] =
    "@AddCSV\nAddCSVFg=0\nSerealFg=0\nAddCsvCnt=1\nAddColms=0\nAddCsvUpdateFg=0\n"
    "AddCsv=0,2,3,0,\"{areas}\",\"地域表\"\nAdelSelect=0,1,0\nListPosition=0,0,0,0,0\n"
    "ListPosition=1,0,0,0,0\nArrayCount=0,1\nAlignArry=0,0,0,1,0,0\nArrayCount=1,0\nArrayCount=2,0\n";
// The same join made on 店舗,地域.
const std::string kAreaJoin =
    std::string(kAreaJoinBody) + kShopHeadings + "AddHeading=0,0,\"店舗\"\nAddHeading=0,1,\"地域\"\n\n";
constexpr char kJoinOrder[] = "02-00/00-00/00-00/00-00/00-00";
constexpr char kAreasSent[] =
    "店舗,品名,数量,金額,地域\r\n東京,りんご,3,300,関東\r\n大阪,みかん,1,250,関西\r\n東京,ぶどう,2,900,関東\r\n";
// The aggregation of 金額 by 店舗, then the same join on its 店舗,金額.
const std::string kTotalsThenAreas =
    kToolJobs[2].sections + kAreaJoinBody +
    "Heading=0,\"店舗\"\nHeading=1,\"金額\"\nAddHeading=0,0,\"店舗\"\nAddHeading=0,1,\"地域\"\n\n";
constexpr char kTotalsThenJoinOrder[] = "01-00/02-00/00-00/00-00/00-00";
// A macro layout of 店舗 and 金額, then the same join.
const std::string kLayoutThenAreas =
    std::string("@Macro\ncolms=2\nEditDatclms=4\nClmArry_Count=2\nClmArry=0,1,0,\"\",\"店舗\"\n"
                "ClmArry=1,4,0,\"\",\"金額\"\n") +
    kShopHeadings + "\n" + kTotalsThenAreas.substr(kTotalsThenAreas.find("@AddCSV"));
constexpr char kLayoutThenJoinOrder[] = "05-00/02-00/00-00/00-00/00-00";
constexpr char kTotalsWithAreas[] = "店舗,金額,地域\r\n大阪,250,関西\r\n東京,1200,関東\r\n";
// The join as the previous version stored it: no headings of either file.
const std::string kAreaJoinWithoutHeadings = std::string(kAreaJoinBody) + "\n";
constexpr char kAreasWithCode[] = "店舗,コード,地域\r\n東京,T,関東\r\n大阪,O,関西\r\n";
constexpr char16_t kAreasOtherCountWhy[] =
    u"追加CSV「地域表.csv」の列数3がファイル結合の作成時の列数2と違います。"
    u"ジョブは追加CSVの見出しなしで保存されたもので、列を決められません。";
constexpr char16_t kAreaRenamedWhy[] =
    u"追加CSV「地域表.csv」で、ファイル結合が使う列を見出しで決められません（見出しが無いか、同じ見出しが複数あります）："
    u"「地域」";

// A cross table of 金額, 店舗 by 商品, with a row total over its products.
constexpr char16_t kTotalOverCross[] = u"TypeTX;Select=1~4;SUM(横計,みかん,りんご);FieldN=4[横計]";
constexpr char kAggregationOrder[] = "01-00/00-00/00-00/00-00/00-00";
constexpr char kCrossMadeOn[] = "店舗,担当,商品,金額,数量";
const std::string kCrossSections =
    "@Pivot\nColms=5\nSumType=1\nSumStyl=0\nTotalFg=0\nNendMonth=4\nSumClmArryCount=1\nSumClmArry=0,3,1,0\n"
    "GrpClmArryCount=2\nGrpClmArry=0,0,1,0,1,0,0,0,0\nGrpClmArry=1,2,2,1,4,0,0,0,0\n"
    "Heading=0,\"店舗\"\nHeading=1,\"担当\"\nHeading=2,\"商品\"\nHeading=3,\"金額\"\nHeading=4,\"数量\"\n\n";
constexpr char kCrossSameProducts[] =
    "店舗,担当,商品,金額,数量\r\n東京,佐藤,りんご,300,3\r\n大阪,鈴木,みかん,250,5\r\n東京,佐藤,みかん,100,2\r\n";
constexpr char kCrossNewProduct[] =
    "店舗,担当,商品,金額,数量\r\n東京,佐藤,りんご,300,3\r\n大阪,鈴木,みかん,250,5\r\n東京,佐藤,みかん,100,2\r\n"
    "大阪,鈴木,ぶどう,900,2\r\n";
// Sent as a cross table: the aggregation makes the document one.
constexpr char16_t kTotalOverCrossSent[] = u"TypeCross;Select=1~4;SUM(横計,みかん,りんご);FieldN=4[横計]";
constexpr char kCrossSent[] = "集計データ：,金額,\r\n店舗＼商品,みかん,りんご\r\n大阪,250,0\r\n東京,100,300\r\n";
constexpr char kCrossNewProductSent[] =
    "集計データ：,金額,,\r\n店舗＼商品,ぶどう,みかん,りんご\r\n大阪,900,250,0\r\n東京,0,100,300\r\n";
constexpr char16_t kCrossWiderWhy[] = u"データ集計の結果の列数4が、ジョブの作成時の列数3と違います。";
constexpr char kCrossWithoutApples[] = "店舗,担当,商品,金額,数量\r\n大阪,鈴木,みかん,250,5\r\n東京,佐藤,みかん,100,2\r\n";
constexpr char kCrossWithoutApplesSent[] = "集計データ：,金額\r\n店舗＼商品,みかん\r\n大阪,250\r\n東京,100\r\n";
constexpr char16_t kCrossWithoutApplesWhy[] =
    u"データ集計の結果にジョブの列「りんご」がありません。データ集計の結果の列数2が、ジョブの作成時の列数3と違います。";
// The same cross table, then a sort by its りんご column: where りんご is no
// longer sold the sort misses it in the cross table, not in the file.
constexpr char kCrossThenSortOrder[] = "01-00/04-00/00-00/00-00/00-00";
const std::string kCrossThenSortSections =
    kCrossSections +
    "@Sort\nsortCnt=1\nsortdata=0,2,1,1\nHeading=0,\"店舗＼商品\"\nHeading=1,\"みかん\"\nHeading=2,\"りんご\"\n\n";
constexpr char kCrossSortedSent[] = "集計データ：,金額,\r\n店舗＼商品,みかん,りんご\r\n東京,100,300\r\n大阪,250,0\r\n";
constexpr char16_t kSortMissesApplesWhy[] = u"データ集計の結果にソートが使う列「りんご」がありません。";
constexpr char16_t kCheckToolNext[] = u"設定画面で列を確かめてください。";
// A row total over three products of the cross table, stored with the
// cross table's headings; next month もも is sold in みかん's place, inside the
// range, and the cross table is as wide as it was.
constexpr char16_t kTotalOverThree[] = u"TypeTX;Select=1~5;SUM(横計,ぶどう,りんご);FieldN=5[横計]";
constexpr char kThreeProductsResult[] = "店舗＼商品,ぶどう,みかん,りんご";
constexpr char kThreeProducts[] =
    "店舗,担当,商品,金額,数量\r\n東京,佐藤,りんご,300,3\r\n大阪,鈴木,みかん,250,5\r\n東京,佐藤,ぶどう,100,2\r\n";
constexpr char kPeachForMikan[] =
    "店舗,担当,商品,金額,数量\r\n東京,佐藤,りんご,300,3\r\n大阪,鈴木,もも,250,5\r\n東京,佐藤,ぶどう,100,2\r\n";
constexpr char16_t kTotalOverThreeSent[] = u"TypeCross;Select=1~5;SUM(横計,ぶどう,りんご);FieldN=5[横計]";
constexpr char kThreeProductsSent[] =
    "集計データ：,金額,,\r\n店舗＼商品,ぶどう,みかん,りんご\r\n大阪,0,250,0\r\n東京,100,0,300\r\n";
constexpr char kPeachForMikanSent[] =
    "集計データ：,金額,,\r\n店舗＼商品,ぶどう,もも,りんご\r\n大阪,0,250,0\r\n東京,100,0,300\r\n";
constexpr char16_t kPeachInRangeWhy[] =
    u"計算列「横計（「ぶどう」～「りんご」）」の範囲の列が、再利用ジョブを保存したときと変わっています。";
const std::string k256File = Wide(256, "開始,終了") + "\r\n" + Wide(256, "9:00,17:30") + "\r\n";
const char* const k256Sent = k256File.c_str();

const Row kRows[] = {
    {"cross table and row total, もも for みかん inside the range, LPEX", kTotalOverThree, kAggregationOrder,
     kCrossSections, kCrossMadeOn, kPeachForMikan, Road::kLocked, nullptr, kPeachInRangeWhy, {}, nullptr,
     kSetUpAgainNext, 0, kThreeProductsResult},
    {"cross table and row total, もも for みかん inside the range, watch", kTotalOverThree, kAggregationOrder,
     kCrossSections, kCrossMadeOn, kPeachForMikan, Road::kWatch, nullptr, kPeachInRangeWhy, {}, nullptr,
     kSetUpAgainNext, 0, kThreeProductsResult},
    // The sheet showed the cross table under its own headings; the total
    // over a range that changed went.
    {"cross table and row total, もも for みかん inside the range, chooser", kTotalOverThree, kAggregationOrder,
     kCrossSections, kCrossMadeOn, kPeachForMikan, Road::kChooser, u"TypeCross", kPeachInRangeWhy, {},
     kPeachForMikanSent, kSetUpAgainNext, 0, kThreeProductsResult},
    {"cross table and row total over three products, the same products, watch", kTotalOverThree,
     kAggregationOrder, kCrossSections, kCrossMadeOn, kThreeProducts, Road::kWatch, kTotalOverThreeSent, nullptr, {},
     kThreeProductsSent, nullptr, 0, kThreeProductsResult},
    {"cross table and row total, a new product, LPEX", kTotalOverCross, kAggregationOrder, kCrossSections,
     kCrossMadeOn, kCrossNewProduct, Road::kLocked, nullptr, kCrossWiderWhy, {}, nullptr, kSetUpAgainNext},
    {"cross table and row total, a new product, watch", kTotalOverCross, kAggregationOrder, kCrossSections,
     kCrossMadeOn, kCrossNewProduct, Road::kWatch, nullptr, kCrossWiderWhy, {}, nullptr, kSetUpAgainNext},
    {"cross table and row total, a new product, Ctrl", kTotalOverCross, kAggregationOrder, kCrossSections,
     kCrossMadeOn, kCrossNewProduct, Road::kCtrlAtStart, nullptr, kCrossWiderWhy, {}, nullptr, kSetUpAgainNext},
    {"cross table and row total, a new product, chooser", kTotalOverCross, kAggregationOrder, kCrossSections,
     kCrossMadeOn, kCrossNewProduct, Road::kChooser,
     // The sheet showed the cross table's four columns and the total over the products it named.
     u"TypeCross;Select=1~5;SUM(横計,みかん,りんご);FieldN=5[横計]", kCrossWiderWhy, {}, kCrossNewProductSent,
     kSetUpAgainNext},
    {"cross table and row total, りんご no longer sold, watch", kTotalOverCross, kAggregationOrder, kCrossSections,
     kCrossMadeOn, kCrossWithoutApples, Road::kWatch, nullptr, kCrossWithoutApplesWhy, {}, nullptr, kSetUpAgainNext},
    {"cross table and row total, りんご no longer sold, chooser", kTotalOverCross, kAggregationOrder, kCrossSections,
     kCrossMadeOn, kCrossWithoutApples, Road::kChooser,
     // The sheet showed the cross table's columns; the total over りんご went.
     u"TypeCross", kCrossWithoutApplesWhy, {}, kCrossWithoutApplesSent, kSetUpAgainNext},
    {"cross table then sort by りんご, the same products, watch", u"TypeCross", kCrossThenSortOrder,
     kCrossThenSortSections, kCrossMadeOn, kCrossSameProducts, Road::kWatch, u"TypeCross", nullptr, {},
     kCrossSortedSent},
    {"cross table then sort by りんご, りんご no longer sold, watch", u"TypeCross", kCrossThenSortOrder,
     kCrossThenSortSections, kCrossMadeOn, kCrossWithoutApples, Road::kWatch, nullptr, kSortMissesApplesWhy, {},
     nullptr, kSetUpAgainNext},
    {"cross table then sort by りんご, りんご no longer sold, Ctrl", u"TypeCross", kCrossThenSortOrder,
     kCrossThenSortSections, kCrossMadeOn, kCrossWithoutApples, Road::kCtrlAtStart, nullptr, kSortMissesApplesWhy,
     {}, nullptr, kSetUpAgainNext},
    // The person sees the sort's dialog (here closed unanswered) after the box.
    {"cross table then sort by りんご, りんご no longer sold, chooser", u"TypeCross", kCrossThenSortOrder,
     kCrossThenSortSections, kCrossMadeOn, kCrossWithoutApples, Road::kChooser, nullptr, kSortMissesApplesWhy, {},
     nullptr, kCheckToolNext, res::IDD_SORT_DLG},
    // A sort on the file itself misses the column in the file.
    {"sort by 金額, 金額 renamed 売上金額, watch", u"TypeL", "04-00/00-00/00-00/00-00/00-00", kSortSections, kShops,
     kToolShapes[4].list, Road::kWatch, nullptr, u"CSVにソートが使う列「金額」がありません。", {}, nullptr,
     kCheckHeadingsNext},
    {"cross table and row total, the same products, LPEX", kTotalOverCross, kAggregationOrder, kCrossSections,
     kCrossMadeOn, kCrossSameProducts, Road::kLocked, kTotalOverCrossSent, nullptr, {}, kCrossSent},
    {"cross table and row total, the same products, watch", kTotalOverCross, kAggregationOrder, kCrossSections,
     kCrossMadeOn, kCrossSameProducts, Road::kWatch, kTotalOverCrossSent, nullptr, {}, kCrossSent},
    {"cross table and row total, the same products, chooser", kTotalOverCross, kAggregationOrder, kCrossSections,
     kCrossMadeOn, kCrossSameProducts, Road::kChooser, kTotalOverCrossSent, nullptr},
    {"aggregation by 店舗, a column order and a total over its output, LPEX",
     u"TypeTX;Select=1~3;SUM(合計,金額,金額);FieldN=3[合計]", kAggregationOrder, kToolJobs[2].sections, kShops,
     kToolShapes[0].list, Road::kLocked, u"TypeTX;Select=1~3;SUM(合計,金額,金額);FieldN=3[合計]", nullptr, {},
     kShopTotals},
    {"aggregation by 店舗, its columns reversed, watch", u"TypeTX;Select=2,1", kAggregationOrder, kToolJobs[2].sections,
     kShops, kToolShapes[0].list, Road::kWatch, u"TypeTX;Select=2,1", nullptr, {}, kShopTotals},
    {"sort tool and row total, 単価 inserted into the total's range, LPEX", kTotalOverSort,
     "04-00/00-00/00-00/00-00/00-00", kSortSections, kShops, kToolShapes[2].list, Road::kLocked, nullptr,
     u"計算列「横計（「数量」～「金額」）」の範囲の列が、再利用ジョブを保存したときと変わっています。"},
    {"sort tool and row total, 単価 inserted into the total's range, watch", kTotalOverSort,
     "04-00/00-00/00-00/00-00/00-00", kSortSections, kShops, kToolShapes[2].list, Road::kWatch, nullptr,
     u"計算列「横計（「数量」～「金額」）」の範囲の列が"},
    {"sort tool and row total, 数量 renamed 個数, Ctrl", kTotalOverSort, "04-00/00-00/00-00/00-00/00-00",
     kSortSections, kShops, "店舗,品名,個数,金額\r\n東京,りんご,3,300\r\n大阪,みかん,1,250\r\n", Road::kCtrlAtStart,
     nullptr, u"CSVにジョブの列「数量」がありません。", {}, nullptr, kCheckHeadingsNext},
    {"cross table and row total, 商品 renamed 品目, watch", kTotalOverCross, kAggregationOrder, kCrossSections,
     kCrossMadeOn, "店舗,担当,品目,金額,数量\r\n東京,佐藤,りんご,300,3\r\n大阪,鈴木,みかん,250,5\r\n", Road::kWatch,
     nullptr, u"CSVにデータ集計が使う列「商品」がありません。", {}, nullptr, kCheckHeadingsNext},
    {"names sent over a doubled heading, LPEX", u"TypeTX;Grp=店舗;Sum=金額", "", "", kShops,
     "店舗,品名,金額,数量,金額\r\n東京,りんご,300,3,1\r\n", Road::kLocked, nullptr,
     u"CSVに列「金額」が複数あるため、ジョブの列を決められません。"},
    {"a job made on two 備考, the same shape, LPEX", u"TypeTX;Select=1,2,4", "", "", "品名,備考,金額,備考",
     "品名,備考,金額,備考\r\nりんご,a,300,b\r\n", Road::kLocked, u"TypeTX;Select=1,2,4", nullptr},
    {"a job made on two 備考, reordered, watch", u"TypeTX;Select=1,2,4", "", "", "品名,備考,金額,備考",
     "備考,品名,備考,金額\r\na,りんご,b,300\r\n", Road::kWatch, u"TypeTX;Select=2,1,3", nullptr},
    {"no heading row, LPEX", u"TypeTX;Select=1,3", "", "", "品名,数量,金額", "1,2,3\r\n4,5,6\r\n", Road::kLocked,
     nullptr, u"CSVに見出しの行がありません。"},
    {"no heading row, watch", u"TypeTX;Select=1,3", "", "", "品名,数量,金額", "1,2,3\r\n4,5,6\r\n", Road::kWatch,
     nullptr, u"CSVに見出しの行がありません。"},
    {"256 columns and a time difference, LPEX", u"TypeTX;TimeSpan(時間差,終了,開始,30)", "", "",
     Wide(256, "開始,終了"), Wide(256, "開始,終了") + "\r\n" + Wide(256, "9:00,17:30").substr(0) + "\r\n",
     Road::kLocked, nullptr, u"列数が上限の256列を超えます。"},
    // After the box the sheet holds the file's 256 columns, the time difference left out.
    {"256 columns and a time difference, chooser", u"TypeTX;TimeSpan(時間差,終了,開始,30)", "", "",
     Wide(256, "開始,終了"), Wide(256, "開始,終了") + "\r\n" + Wide(256, "9:00,17:30") + "\r\n", Road::kChooser,
     u"TypeTX", u"列数が上限の256列を超えます。", {}, k256Sent},
    {"256 columns and a time difference, file name", u"TypeTX;TimeSpan(時間差,終了,開始,30)", "", "",
     Wide(256, "開始,終了"), Wide(256, "開始,終了") + "\r\n" + Wide(256, "9:00,17:30") + "\r\n", Road::kFileName,
     u"TypeTX", u"列数が上限の256列を超えます。", {}, k256Sent},
    {"stored without headings, made on five columns, six now, LPEX",
     u"TypeTX;Select=1~6;TimeSpan(時間差,終了,開始,30);FieldN=6[時間差]", "", "", "",
     "品名,数量,単価,金額,開始,終了\r\nりんご,3,100,300,9:00,17:30\r\n", Road::kLocked, nullptr,
     u"作成時の列数5とCSVの列数6が違うため"},
    {"join, コード inserted into the additional CSV, LPEX", u"TypeL", kJoinOrder, kAreaJoin, kShops,
     kToolShapes[0].list, Road::kLocked, u"TypeL", nullptr, "店舗,コード,地域\r\n東京,T,関東\r\n大阪,O,関西\r\n",
     kAreasSent},
    {"join, the additional CSV reordered, LPEX", u"TypeL", kJoinOrder, kAreaJoin, kShops, kToolShapes[0].list,
     Road::kLocked, u"TypeL", nullptr, "地域,店舗\r\n関東,東京\r\n関西,大阪\r\n", kAreasSent},
    {"join, the additional CSV reordered, watch", u"TypeL", kJoinOrder, kAreaJoin, kShops, kToolShapes[0].list,
     Road::kWatch, u"TypeL", nullptr, "地域,店舗\r\n関東,東京\r\n関西,大阪\r\n", kAreasSent},
    {"join, 地域 renamed in the additional CSV, LPEX", u"TypeL", kJoinOrder, kAreaJoin, kShops, kToolShapes[0].list,
     Road::kLocked, nullptr, kAreaRenamedWhy, "店舗,エリア\r\n東京,関東\r\n大阪,関西\r\n"},
    {"join, 地域 renamed in the additional CSV, watch", u"TypeL", kJoinOrder, kAreaJoin, kShops, kToolShapes[0].list,
     Road::kWatch, nullptr, kAreaRenamedWhy, "店舗,エリア\r\n東京,関東\r\n大阪,関西\r\n"},
    // After an aggregation the join's links into the totals wait for its step;
    // its additional CSV's columns are still found by their headings.
    {"aggregation then join, コード inserted into the additional CSV, LPEX", u"TypeTX", kTotalsThenJoinOrder,
     kTotalsThenAreas, kShops, kToolShapes[0].list, Road::kLocked, u"TypeTX", nullptr, kAreasWithCode,
     kTotalsWithAreas},
    {"aggregation then join, コード inserted into the additional CSV, Ctrl", u"TypeTX", kTotalsThenJoinOrder,
     kTotalsThenAreas, kShops, kToolShapes[0].list, Road::kCtrlAtStart, u"TypeTX", nullptr, kAreasWithCode,
     kTotalsWithAreas},
    {"aggregation then join, the additional CSV reordered, watch", u"TypeTX", kTotalsThenJoinOrder,
     kTotalsThenAreas, kShops, kToolShapes[0].list, Road::kWatch, u"TypeTX", nullptr,
     "地域,店舗\r\n関東,東京\r\n関西,大阪\r\n", kTotalsWithAreas},
    {"aggregation then join, the additional CSV reordered, chooser", u"TypeTX", kTotalsThenJoinOrder,
     kTotalsThenAreas, kShops, kToolShapes[0].list, Road::kChooser, u"TypeTX", nullptr,
     "地域,店舗\r\n関東,東京\r\n関西,大阪\r\n", kTotalsWithAreas},
    {"aggregation then join, the additional CSV reordered, LPEX", u"TypeTX", kTotalsThenJoinOrder,
     kTotalsThenAreas, kShops, kToolShapes[0].list, Road::kLocked, u"TypeTX", nullptr,
     "地域,店舗\r\n関東,東京\r\n関西,大阪\r\n", kTotalsWithAreas},
    {"macro layout then join, コード inserted into the additional CSV, watch", u"TypeL", kLayoutThenJoinOrder,
     kLayoutThenAreas, kShops, kToolShapes[0].list, Road::kWatch, u"TypeL", nullptr, kAreasWithCode,
     "店舗,金額,地域\r\n東京,300,関東\r\n大阪,250,関西\r\n東京,900,関東\r\n"},
    {"aggregation then join, 地域 renamed in the additional CSV, LPEX", u"TypeTX", kTotalsThenJoinOrder,
     kTotalsThenAreas, kShops, kToolShapes[0].list, Road::kLocked, nullptr, kAreaRenamedWhy,
     "店舗,エリア\r\n東京,関東\r\n大阪,関西\r\n"},
    {"aggregation then join, 地域 renamed in the additional CSV, watch", u"TypeTX", kTotalsThenJoinOrder,
     kTotalsThenAreas, kShops, kToolShapes[0].list, Road::kWatch, nullptr, kAreaRenamedWhy,
     "店舗,エリア\r\n東京,関東\r\n大阪,関西\r\n"},
    {"aggregation then join, 地域 twice in the additional CSV, watch", u"TypeTX", kTotalsThenJoinOrder,
     kTotalsThenAreas, kShops, kToolShapes[0].list, Road::kWatch, nullptr,
     u"追加CSV「地域表.csv」で、ファイル結合が使う列を見出しで決められません（見出しが無いか、同じ見出しが複数あります）："
     u"「地域」",
     "店舗,地域,地域\r\n東京,関東,x\r\n大阪,関西,y\r\n"},
    // A join of the previous version meets an additional CSV of another width
    // than it was set up on: it cannot tell which column it joined.
    {"previous-version join, the additional CSV one column wider, LPEX", u"TypeL", kJoinOrder,
     kAreaJoinWithoutHeadings, kShops, kToolShapes[0].list, Road::kLocked, nullptr, kAreasOtherCountWhy,
     kAreasWithCode},
    {"previous-version join, the additional CSV one column wider, watch", u"TypeL", kJoinOrder,
     kAreaJoinWithoutHeadings, kShops, kToolShapes[0].list, Road::kWatch, nullptr, kAreasOtherCountWhy,
     kAreasWithCode},
    {"previous-version join after an aggregation, the additional CSV one column wider, Ctrl", u"TypeTX",
     kTotalsThenJoinOrder, kToolJobs[2].sections + kAreaJoinWithoutHeadings, kShops, kToolShapes[0].list,
     Road::kCtrlAtStart, nullptr, kAreasOtherCountWhy, kAreasWithCode},
};

}  // namespace onefit

TEST_F(StoredJobRoads, OneFitPlacesCommandAndToolsByHeadingOrNamesWhatDoesNotFit) {
  using namespace onefit;
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    madeOn = row.madeOn;
    chainMadeOn = row.chainMadeOn;
    std::string sections = row.sections;
    if (!row.areas.empty()) {
      const fs::path areas = dir.Write("地域表.csv", row.areas);
      fs::create_directories(dir.path() / "Sub");
      dir.Write("Sub/地域表.csv", row.areas);
      sections.replace(sections.find("{areas}"), 7, areas.string());
    }
    const RoadJob job{row.name, row.command, row.toolOrder, sections.c_str(), false};
    const Sent sent = Replay(job, row.road, row.file);
    EXPECT_EQ(sent.sent, row.sent != nullptr);
    if (row.sent != nullptr && sent.sent) {
      EXPECT_EQ(sent.command, SortedTokens(row.sent));
      if (row.data != nullptr) {
        EXPECT_EQ(sent.data, row.data);
      }
    }
    if (row.told == nullptr) {
      EXPECT_TRUE(messages.empty()) << messages[0].ToUtf8();
    } else {
      EXPECT_EQ(messages.size(), 1u);
      EXPECT_TRUE(Told(row.told)) << (messages.empty() ? std::string("no box") : messages[0].ToUtf8());
      if (row.sent == nullptr && row.road != Road::kChooser) {
        EXPECT_TRUE(Told(u"送信しませんでした"));
        EXPECT_TRUE(inputKept);
      }
      if (row.dialog != 0) {
        const auto box = std::find_if(transcript.begin(), transcript.end(), [](const auto& e) {
          return e.kind == ScriptedModalDriver::Entry::Kind::Box;
        });
        EXPECT_TRUE(std::any_of(box, transcript.end(), [&](const auto& e) {
          return e.kind == ScriptedModalDriver::Entry::Kind::Dialog && e.id == row.dialog;
        }));
      }
      if (row.road == Road::kWatch) {
        EXPECT_NE(watchLog.find(CString(row.told).ToUtf8()), std::string::npos) << watchLog;
      }
      if (row.next != nullptr) {
        // The why, then what to do about it.
        const CString said = CString(row.told) + u"\n" + row.next;
        EXPECT_TRUE(Told(said.GetString())) << (messages.empty() ? std::string("no box") : messages[0].ToUtf8());
        if (row.road == Road::kWatch) {
          EXPECT_NE(watchLog.find((CString(row.told) + row.next).ToUtf8()), std::string::npos) << watchLog;
        }
      }
    }
    // With a person there the save dialog's default answer may store the run.
    if (row.road != Road::kChooser && row.road != Road::kFileName) ExpectStoreUnchanged();
  }
  madeOn.clear();
  chainMadeOn.clear();
}

// A job saved from a run whose cross table the person saw keeps the cross
// table's headings after the file's, so that next month a range over its
// products is judged by what lay between its ends.
TEST_F(StoredJobRoads, AJobSavedAfterACrossTableKeepsTheHeadingsOfTheCrossTable) {
  using namespace onefit;
  madeOn = kCrossMadeOn;
  chainMadeOn = kThreeProductsResult;
  const RoadJob job{"row total over the cross table", kTotalOverThree, kAggregationOrder, kCrossSections.c_str(),
                    false};
  // After the box the save dialog's default answer stores the run as a new job.
  Replay(job, Road::kChooser, kPeachForMikan);
  madeOn.clear();
  chainMadeOn.clear();
  const std::string now = testsupport::TempDir::Read(dir.path() / "ReuseCommandFile.txt");
  ASSERT_EQ(now.rfind(list, 0), 0u) << now;
  const std::string saved = now.substr(list.size());
  EXPECT_NE(saved.find(",\"店舗,担当,商品,金額,数量\",\"店舗＼商品,ぶどう,もも,りんご\"\n"), std::string::npos) << saved;
}

// A job of the previous version (eight fields, no headings) takes the
// headings of the first file of the width it implies, with a log line; next
// month it finds its columns by them.
TEST_F(StoredJobRoads, AJobStoredWithoutHeadingsTakesThemFromItsFirstFileAndFitsByThemNextMonth) {
  const RoadJob job{"time difference", u"TypeTX;Select=1~6;TimeSpan(時間差,終了,開始,30);FieldN=6[時間差]", "", "",
                    false};
  Store(job, false);
  const std::string legacy = list;
  ASSERT_TRUE(ReplayStored(job, Road::kWatch, kSalesList).sent);
  EXPECT_EQ(testsupport::TempDir::Read(dir.path() / "ReuseCommandFile.txt"),
            WithHeadingsTaken(legacy, "品名,数量,金額,開始,終了"));
  EXPECT_EQ(std::count(watchLog.begin(), watchLog.end(), '\n'), 1) << watchLog;
  EXPECT_NE(watchLog.find("見出しを記録しました"), std::string::npos) << watchLog;
  theApp.ClearReuseCommands();
  theApp.LoadReuseCommands();
  // Next month 単価 stands before 金額: 終了 and 時間差 keep their places.
  const Sent next = ReplayStored(job, Road::kWatch, "品名,数量,単価,金額,開始,終了\r\nりんご,3,100,300,9:00,17:30\r\n");
  ASSERT_TRUE(next.sent);
  EXPECT_EQ(next.command, SortedTokens(u"TypeTX;Select=1,2,4~7;TimeSpan(時間差,終了,開始,30);FieldN=6[時間差]"));
  EXPECT_EQ(testsupport::TempDir::Read(dir.path() / "ReuseCommandFile.txt"),
            WithHeadingsTaken(legacy, "品名,数量,金額,開始,終了"));
  EXPECT_TRUE(watchLog.empty()) << watchLog;
}

// A join of the previous version (no headings of its additional CSV), run
// once by hand, takes those of the first CSV of the width it was set up on:
// only its heading lines are added to its settings, with one log line; next
// month the watch folder finds its columns by them. On another width a person
// sees why and the join's dialog.
TEST_F(StoredJobRoads, AJoinStoredWithoutItsAdditionalCsvsHeadingsTakesThemAndFitsByThemNextMonth) {
  using namespace onefit;
  const char areas[] = "店舗,地域\r\n東京,関東\r\n大阪,関西\r\n";
  const fs::path areasPath = dir.Write("地域表.csv", areas);
  fs::create_directories(dir.path() / "Sub");
  dir.Write("Sub/地域表.csv", areas);
  std::string sections = kAreaJoinWithoutHeadings;
  sections.replace(sections.find("{areas}"), 7, areasPath.string());
  const RoadJob job{"previous-version join", u"TypeL", kJoinOrder, sections.c_str(), false};
  Store(job, false);
  const std::string legacyList = list, legacyTools = tools;
  const fs::path toolFile = dir.path() / "DataEditTool" / "売上_集計.txt";

  // Its links into the list are by position: the watch folder waits for a person.
  Sent sent = ReplayStored(job, Road::kWatch, kToolShapes[0].list);
  EXPECT_FALSE(sent.sent);
  EXPECT_EQ(testsupport::TempDir::Read(toolFile), legacyTools);
  sent = ReplayStored(job, Road::kChooser, kToolShapes[0].list);
  ASSERT_TRUE(sent.sent);
  EXPECT_EQ(sent.data, kAreasSent);
  std::string taken = legacyTools;
  taken.replace(taken.find("ArrayCount=2,0\n\n"), 16,
                "ArrayCount=2,0\nAddHeading=0,0,\"店舗\"\nAddHeading=0,1,\"地域\"\n\n");
  EXPECT_EQ(testsupport::TempDir::Read(toolFile), taken);
  EXPECT_EQ(testsupport::TempDir::Read(dir.path() / "ReuseCommandFile.txt"),
            WithHeadingsTaken(legacyList, FirstLine(kToolShapes[0].list)));
  EXPECT_EQ(std::count(watchLog.begin(), watchLog.end(), '\n'), 1) << watchLog;
  EXPECT_NE(watchLog.find("見出しの無いジョブにこのファイルと追加CSV「地域表.csv」の見出しを記録しました。"),
            std::string::npos)
      << watchLog;

  // Next month コード stands before 地域: 地域 is still what goes.
  dir.Write("地域表.csv", kAreasWithCode);
  dir.Write("Sub/地域表.csv", kAreasWithCode);
  theApp.ClearReuseCommands();
  theApp.LoadReuseCommands();
  sent = ReplayStored(job, Road::kWatch, kToolShapes[0].list);
  ASSERT_TRUE(sent.sent);
  EXPECT_EQ(sent.data, kAreasSent);
  EXPECT_EQ(testsupport::TempDir::Read(toolFile), taken);
  EXPECT_TRUE(watchLog.empty()) << watchLog;
  EXPECT_TRUE(messages.empty()) << messages[0].ToUtf8();

  // Stored without them again, on a CSV of another width with a person there.
  Store(job, false);
  sent = ReplayStored(job, Road::kChooser, kToolShapes[0].list);
  EXPECT_TRUE(Told(kAreasOtherCountWhy)) << (messages.empty() ? std::string("no box") : messages[0].ToUtf8());
  const auto joinDialog = std::find_if(transcript.begin(), transcript.end(), [](const ScriptedModalDriver::Entry& e) {
    return e.kind == ScriptedModalDriver::Entry::Kind::Dialog && e.id == 476;
  });
  EXPECT_NE(joinDialog, transcript.end());
  EXPECT_EQ(testsupport::TempDir::Read(toolFile), legacyTools);
}

// After the box that a chosen job does not fit, the sheet shows the file's own
// columns under their own headings and the computed columns whose sources the
// file has; 実行 sends what it shows.
namespace shownafter {

struct Row {
  const char* name;
  const char16_t* command;
  const char* file;
  const char16_t* why;
  // The heading and the first row's cell of each shown column (a computed one is
  // filled when the page runs its steps).
  std::vector<const char*> shown;
  const char16_t* sent;
  const char* madeOn = commandside::kMadeOn;  // empty: stored by the previous version, without them
};

// Stored by the previous version on 店舗 to 終了; next month's file has 備考 after them.
constexpr char kWithRemark[] = "店舗,品名,数量,金額,開始,終了,備考\r\n本店,りんご,3,300,9:00,17:30,特売\r\n";
constexpr char16_t kSixOfSevenWhy[] =
    u"ジョブは見出しなしで保存されたもので、作成時の列数6とCSVの列数7が違うため、列を決められません。";

const Row kRows[] = {
    {"time difference, 終了 renamed and 単価 inserted", commandside::kTimeDiff,
     "品名,数量,単価,金額,開始,終了時刻\r\nりんご,3,100,300,9:00,17:30\r\n", u"CSVにジョブの列「終了」がありません。",
     {"品名", "りんご", "数量", "3", "単価", "100", "金額", "300", "開始", "9:00", "終了時刻", "17:30"}, u"TypeTX"},
    {"row total and 終了 renamed: the total's sources stand", commandside::kRowTotal,
     "品名,数量,金額,開始,終了時刻,備考\r\nりんご,3,300,9:00,17:30,a\r\n", u"CSVにジョブの列「終了」がありません。",
     {"品名", "りんご", "数量", "3", "金額", "300", "開始", "9:00", "終了時刻", "17:30", "備考", "a", "横計", ""},
     u"TypeTX;Select=1~7;SUM(横計,数量,金額);FieldN=7[横計]"},
    {"stored without headings, time difference, 備考 added",
     u"TypeTX;Select=1~7;TimeSpan(時間差,終了,開始,30);FieldN=7[時間差]", kWithRemark, kSixOfSevenWhy,
     {"店舗", "本店", "品名", "りんご", "数量", "3", "金額", "300", "開始", "9:00", "終了", "17:30", "備考", "特売",
      "時間差", ""},
     u"TypeTX;Select=1~8;TimeSpan(時間差,終了,開始,30);FieldN=8[時間差]", ""},
    {"stored without headings, row total between the columns, 備考 added",
     u"TypeTX;Select=1~4,7,5,6;SUM(横計,数量,金額);FieldN=5[横計]", kWithRemark, kSixOfSevenWhy,
     {"店舗", "本店", "品名", "りんご", "数量", "3", "金額", "300", "開始", "9:00", "終了", "17:30", "備考", "特売",
      "横計", ""},
     u"TypeTX;Select=1~8;SUM(横計,数量,金額);FieldN=8[横計]", ""},
    {"stored without headings, time difference on 終了 twice",
     u"TypeTX;Select=1~7;TimeSpan(時間差,終了,開始,30);FieldN=7[時間差]",
     "店舗,品名,数量,金額,開始,終了,終了\r\n本店,りんご,3,300,9:00,17:30,18:00\r\n", kSixOfSevenWhy,
     {"店舗", "本店", "品名", "りんご", "数量", "3", "金額", "300", "開始", "9:00", "終了", "17:30", "終了", "18:00"},
     u"TypeTX", ""},
};

}  // namespace shownafter

TEST_F(StoredJobRoads, AfterADoesNotFitBoxTheSheetShowsTheFilesColumnsUnderTheirOwnHeadings) {
  using namespace shownafter;
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    madeOn = row.madeOn;
    Store(RoadJob{row.name, row.command, "", "", false}, false);
    std::vector<std::string> shown;
    modal.Queue(kChoiceDlg, [](CDialog& d) { ui::PressKey(d, kChoiceList, VK_RETURN); });
    modal.QueueBox(IDOK, u"「売上.csv」では再利用ジョブ「集計」の列が合いません。\n" + CString(row.why) +
                             u"\nCSV編集で列を確認してください。");
    modal.Queue(kSheet, [&shown](CDialog& d) {
      auto& sheet = static_cast<CEditPropSheet&>(d);
      sheet.GetTabControl()->SelectAsUser(1);
      const CCsvPropPage& page = sheet.m_CsvPage->Page();
      for (int c = 0; c < page.m_ColCount; ++c) {
        shown.push_back(page.GetColumnName(c).ToUtf8());
        shown.push_back(theApp.m_EditGrid.GetAt(1, c).ToUtf8());
      }
      ui::Click(sheet, IDC_SHEET_EXECUTE);
    });
    modal.Queue(kSaveDlg, [](CDialog& d) { ui::Click(d, IDCANCEL); });
    dlg.ResetJobSettings(RESET_JOB_AND_GRIDS);
    dlg.ResetInputState();
    const CString path = FromFsPath(dir.Write("売上.csv", row.file));
    dlg.m_InputPath = path;
    dlg.CheckFileName(path);
    theApp.m_InputKind = INPUT_DROPPED;
    dlg.ProcessCsv(path, RUN_NEW_INPUT);
    std::string seen;
    for (const std::string& cell : shown) seen += cell + "|";
    EXPECT_EQ(shown, std::vector<std::string>(row.shown.begin(), row.shown.end())) << seen;
    EXPECT_EQ(SortedTokens(CString::FromUtf8(SentCommand())), SortedTokens(row.sent)) << SentCommand();
    EXPECT_EQ(SentData(), row.file);
    // The store as it was: the job did not run as stored, nothing was learnt.
    EXPECT_EQ(testsupport::TempDir::Read(dir.path() / "ReuseCommandFile.txt"), list);
    theApp.ResetToolSettings(TOOL_RESET_ALL);
  }
  madeOn.clear();
}

// A watched file the loader refuses stays in the folder, and the log says why.
TEST_F(StoredJobRoads, AWatchedFileOfTooManyColumnsStaysAndTheLogSaysWhy) {
  const RoadJob job{"a total per column", u"TypeTX;Sum=金額;Grp=品名", "", "", false};
  const Sent sent = Replay(job, Road::kWatch, onefit::Wide(257, "品名,金額") + "\r\n" + onefit::Wide(257, "a,1") + "\r\n");
  EXPECT_FALSE(sent.sent);
  EXPECT_TRUE(inputKept);
  EXPECT_TRUE(Told(u"CSVデータの列数は256以内にしてください。"));
  EXPECT_NE(watchLog.find("売上.csv] 1行目 CSVデータの列数は256以内にしてください。 このファイルは送信せず監視フォルダに残しました。\n"),
            std::string::npos)
      << watchLog;
  ExpectStoreUnchanged();
}

// A command in the file's name stored by the save dialog's default answer
// beside a job of that input already named as the file: a second name.
TEST_F(StoredJobRoads, TheFileNameRoadProposesANameNoJobOfTheInputHas) {
  list = "\"売上\",\"TypeTX;Sum=金額;Grp=品名\",\"PDF\",\"売上\",0,0,0,\"\"\n";
  dir.Write("ReuseCommandFile.txt", list);
  theApp.ClearReuseCommands();
  theApp.LoadReuseCommands();
  const RoadJob job{"chosen columns", u"TypeTX;Select=1,3", "", "", false};
  EXPECT_TRUE(ReplayStored(job, Road::kFileName, kSalesList).sent);
  const std::string stored = testsupport::TempDir::Read(dir.path() / "ReuseCommandFile.txt");
  ASSERT_GT(stored.size(), list.size()) << stored;
  EXPECT_EQ(stored.substr(0, list.size()), list);
  const std::string added = stored.substr(list.size());
  EXPECT_EQ(added.rfind("\"売上\",\"", 0), 0u) << added;
  EXPECT_NE(added.find(",\"売上_1\","), std::string::npos) << added;
  EXPECT_EQ(std::count(added.begin(), added.end(), '\n'), 1) << added;
}

// A watched file whose join finds no additional CSV in the watch folder's Sub:
// box and log line name the job and say that the file stays, as the fit's
// refusals do.
TEST_F(StoredJobRoads, AWatchedJoinWithoutItsCsvInSubNamesTheJobAndKeepsTheFile) {
  using namespace onefit;
  madeOn = kShops;
  std::string sections = kAreaJoin;
  sections.replace(sections.find("{areas}"), 7, dir.Write("地域表.csv", kAreasWithCode).string());
  const RoadJob job{"join without its CSV in Sub", u"TypeL", kJoinOrder, sections.c_str(), false};
  const Sent sent = Replay(job, Road::kWatch, kToolShapes[0].list);
  EXPECT_FALSE(sent.sent);
  EXPECT_TRUE(inputKept);
  EXPECT_TRUE(Told(u"「売上.csv」は送信しませんでした（再利用ジョブ「集計」）。\n追加CSVが存在しません。"))
      << (messages.empty() ? std::string("no box") : messages[0].ToUtf8());
  EXPECT_TRUE(Told(u"追加CSVを監視フォルダのSubに通常のファイルとして置いてください。\nこのファイルは送信せず監視フォルダに残しました。"));
  EXPECT_NE(watchLog.find("再利用ジョブ「集計」: 送信しませんでした。追加CSVが存在しません。"), std::string::npos)
      << watchLog;
  EXPECT_NE(watchLog.find("追加CSVを監視フォルダのSubに通常のファイルとして置いてください。このファイルは送信せず監視フォルダに残しました。"),
            std::string::npos)
      << watchLog;
  ExpectStoreUnchanged();
  madeOn.clear();
}

// A tool job whose settings file is gone (not copied with the list, deleted)
// would send its file untouched: nothing goes where nobody is there, and the
// person is told before the sheet, the stored job kept by the default answer.
TEST_F(StoredJobRoads, AToolJobWithoutItsSettingsFileSendsNothingUnseenAndKeepsTheJob) {
  const RoadJob job{"sort by 金額", u"TypeL", kToolJobs[0].toolOrder, kToolJobs[0].sections.c_str(), false};
  const struct {
    const char* name;
    bool unreadable;   // there but its read fails; else gone
    const char16_t* why;
  } cases[] = {
      {"gone", false, u"再利用ジョブのデータ加工・集計ツールの設定ファイル「売上_集計.txt」がありません。"},
      {"unreadable", true, u"再利用ジョブのデータ加工・集計ツールの設定ファイル「売上_集計.txt」を読めません。"},
  };
  madeOn = "店舗,品名,数量,金額";
  for (const auto& c : cases) {
    for (const Road road : {Road::kLocked, Road::kWatch, Road::kCtrlAtStart, Road::kChooser}) {
      SCOPED_TRACE(std::string(c.name) + ", road " + std::to_string(static_cast<int>(road)));
      const char16_t* why = c.why;
      Store(job, road == Road::kLocked);
      if (c.unreadable) {
        // Read through the file layer's seam: root reads any file.
        SetFileFaultHook([](FileOp op, const fs::path& path) {
          return op == FileOp::kOpenRead && path.filename() == "売上_集計.txt" ? EACCES : 0;
        });
      } else {
        fs::remove(dir.path() / "DataEditTool" / "売上_集計.txt");
        tools.clear();
      }
      const Sent sent = ReplayStored(job, road, kToolShapes[0].list);
      SetFileFaultHook(nullptr);
      EXPECT_TRUE(Told(why)) << (messages.empty() ? std::string("no box") : messages[0].ToUtf8());
      if (road == Road::kChooser) {
        // The default answer stores the run as a new job; the stored one keeps its tools.
        const std::string now = testsupport::TempDir::Read(dir.path() / "ReuseCommandFile.txt");
        EXPECT_EQ(now.substr(0, list.size()), list) << now;
        continue;
      }
      ExpectStoreUnchanged();
      EXPECT_FALSE(sent.sent) << sent.data;
      EXPECT_TRUE(inputKept);
      if (road == Road::kWatch) {
        EXPECT_NE(watchLog.find(CString(why).ToUtf8()), std::string::npos) << watchLog;
      }
    }
  }
  madeOn.clear();
}

// A job named with CMD(LPEX) that is not locked shows the sheet: a person is
// there, and the box before it names the file and the job as the chooser's
// does, so that the user knows which job to set up again.
TEST_F(StoredJobRoads, WithAPersonOnTheLpexRoadTheBoxOfACommandThatDoesNotFitNamesTheFileAndTheJob) {
  madeOn = commandside::kMadeOn;
  Store(RoadJob{"row total", commandside::kRowTotal, "", "", false}, false);
  modal.Queue(kChoiceDlg, [](CDialog& d) { ui::PressKey(d, kChoiceList, VK_RETURN); });
  modal.QueueBox(IDOK, u"「売上.csv」では再利用ジョブ「集計」の列が合いません。\nCSVにジョブの列「終了」がありません。"
                       u"\nCSV編集で列を確認してください。");
  modal.Queue(kSheet, [](CDialog& d) { ui::Click(d, IDC_SHEET_EXECUTE); });
  dlg.ResetJobSettings(RESET_JOB_AND_GRIDS);
  dlg.ResetInputState();
  const CString path = FromFsPath(dir.Write("売上.csv", commandside::kMissing));
  dlg.m_InputPath = path;
  dlg.CheckFileName(path);
  theApp.m_InputKind = INPUT_COMMAND_LINE;
  theApp.m_RunVariant = RunVariant::kPlain;
  theApp.m_LpexRoad = 1;
  EXPECT_EQ(dlg.ProcessCsv(path, RUN_NEW_INPUT), CsvRun::kDone);
  theApp.m_LpexRoad = 0;
  EXPECT_EQ(SentData(), commandside::kMissing);
  EXPECT_EQ(SaveDialogsOpened(), 0);
  ExpectStoreUnchanged();
  madeOn.clear();
}

// ---- The save dialog after a job met a file of another shape ---------------
// A chosen job whose columns moved ran placed on them: a change the user made
// is offered first as a new job, so that Return keeps the stored one as it was
// and the new one gets its own settings file; the job run as it stands
// (placed, or on its own shape) is not offered at all.
namespace savedialog {

constexpr char kSortWithItsDialog[] = "04-01/00-00/00-00/00-00/00-00";
constexpr char kMacroWithItsDialog[] = "05-01/00-00/00-00/00-00/00-00";

struct Row {
  const char* name;
  const char16_t* command;
  const char* toolOrder;                // empty: commands alone
  std::string sections;                 // the tools' settings
  std::string madeOn;                   // the headings stored with the job
  const char* file;
  unsigned dialog;                      // the tool's dialog that opens at each run; 0: none
  std::function<void(CDialog&)> tool;   // what the user does there before OK
  bool sheetChange;                     // the user ticks 帯背景色 in the sheet
  // The save dialog opens, on 新規作成; false: it does not open.
  bool offered;
  // A join's additional CSV, as 地域表.csv ("{areas}" in sections stands for its path).
  std::string areas = {};
};

const std::string kSortOn4 = kToolJobs[0].sections;
const std::string kMacroOn4 = kToolJobs[4].sections;
constexpr char kShopsMadeOn[] = "店舗,品名,数量,金額";

void Ascending(CDialog& d) { ui::Choose(d, res::IDC_SORT_ORDER1, 0); }

const Row kRows[] = {
    {"sort tool, 単価 inserted, its order changed in its dialog", u"TypeL", kSortWithItsDialog, kSortOn4, kShopsMadeOn,
     kToolShapes[2].list, res::IDD_SORT_DLG, Ascending, false, true},
    {"chosen columns, 単価 inserted, 帯背景色 ticked in the sheet", commandside::kChosen, "", "", commandside::kMadeOn,
     commandside::kInserted, 0, nullptr, true, true},
    {"sort tool, 単価 inserted, its dialog left as it opened", u"TypeL", kSortWithItsDialog, kSortOn4, kShopsMadeOn,
     kToolShapes[2].list, res::IDD_SORT_DLG, nullptr, false, false},
    {"macro column, reordered, its dialog left as it opened", u"TypeL", kMacroWithItsDialog, kMacroOn4, kShopsMadeOn,
     kToolShapes[3].list, 277, nullptr, false, false},
    {"macro column, one column more at the end, its dialog left as it opened", u"TypeL", kMacroWithItsDialog,
     kMacroOn4, kShopsMadeOn, kToolShapes[1].list, 277, nullptr, false, false},
    {"macro column on its own shape, its dialog left as it opened", u"TypeL", kMacroWithItsDialog, kMacroOn4,
     kShopsMadeOn, kToolShapes[0].list, 277, nullptr, false, false},
    {"join, its master reordered, its dialog left as it opened", u"TypeL", "02-01/00-00/00-00/00-00/00-00",
     onefit::kAreaJoin, kShopsMadeOn, kToolShapes[0].list, 476, nullptr, false, false,
     "地域,店舗\r\n関東,東京\r\n関西,大阪\r\n"},
    {"join, コード inserted into its master, its dialog left as it opened", u"TypeL", "02-01/00-00/00-00/00-00/00-00",
     onefit::kAreaJoin, kShopsMadeOn, kToolShapes[0].list, 476, nullptr, false, false, onefit::kAreasWithCode},
};

}  // namespace savedialog

TEST_F(StoredJobRoads, AChangedRunOfAJobWhoseColumnsMovedIsOfferedAsANewJobAndAnUnchangedOneNotAtAll) {
  using namespace savedialog;
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    madeOn = row.madeOn;
    std::string sections = row.sections;
    if (!row.areas.empty()) {
      sections.replace(sections.find("{areas}"), 7, dir.Write("地域表.csv", row.areas).string());
      // Where the editor drew its lists for the join made on 店舗,地域.
      for (const auto& [from, to] : {std::pair<std::string, std::string>{"ListPosition=0,0,0,0,0", "ListPosition=0,30,20,230,415"},
                                     {"ListPosition=1,0,0,0,0", "ListPosition=1,250,20,535,102"}}) {
        sections.replace(sections.find(from), from.size(), to);
      }
    }
    Store(RoadJob{row.name, row.command, row.toolOrder, sections.c_str(), false}, false);
    // The tool's dialog opens at each run.
    if (*row.toolOrder != '\0') {
      const std::string auto0 = "EditInf=0," + std::string(row.toolOrder).substr(1, 1) + ",0\n";
      tools.replace(tools.find(auto0), auto0.size(), auto0.substr(0, auto0.size() - 2) + "1\n");
      dir.Write("DataEditTool/売上_集計.txt", tools);
    }
    fs::remove(dir.path() / "DataEditTool" / "売上.txt");
    theApp.ClearReuseCommands();
    theApp.LoadReuseCommands();
    const std::string storedTools = tools;

    bool startedOnNew = false;
    modal.Queue(kChoiceDlg, [](CDialog& d) { ui::PressKey(d, kChoiceList, VK_RETURN); });
    if (row.dialog != 0) {
      modal.Queue(row.dialog, [&row](CDialog& d) {
        if (row.tool) row.tool(d);
        ui::Click(d, IDOK);
      });
    }
    modal.Queue(kSheet, [&row](CDialog& d) {
      auto& sheet = static_cast<CEditPropSheet&>(d);
      if (row.sheetChange) {
        sheet.GetTabControl()->SelectAsUser(2);
        ui::Click(*sheet.m_CommandPage->m_TabDlg1, res::IDC_TAB1_GRAYBAND);
      }
      ui::Click(sheet, IDC_SHEET_EXECUTE);
    });
    if (row.offered) {
      modal.Queue(kSaveDlg, [&startedOnNew](CDialog& d) {
        startedOnNew = static_cast<CButton*>(d.GetDlgItem(res::IDC_REUSEMODE_NEW))->GetCheck() == BST_CHECKED &&
                       ui::IsEnabled(d, res::IDC_REUSEMODE_NEWNAME);
        ui::PressKey(d, res::IDC_REUSEMODE_NEWNAME, VK_RETURN);
      });
    }
    const int before = SaveDialogsOpened();
    dlg.ResetJobSettings(RESET_JOB_AND_GRIDS);
    dlg.ResetInputState();
    const CString path = FromFsPath(dir.Write("売上.csv", row.file));
    dlg.m_InputPath = path;
    dlg.CheckFileName(path);
    theApp.m_InputKind = INPUT_DROPPED;
    EXPECT_EQ(dlg.ProcessCsv(path, RUN_NEW_INPUT), CsvRun::kDone);
    theApp.ResetToolSettings(TOOL_RESET_ALL);

    // The stored job as it was, whatever the answer.
    const std::string now = testsupport::TempDir::Read(dir.path() / "ReuseCommandFile.txt");
    EXPECT_EQ(now.substr(0, list.size()), list) << now;
    if (*row.toolOrder != '\0') {
      EXPECT_EQ(testsupport::TempDir::Read(dir.path() / "DataEditTool" / "売上_集計.txt"), storedTools);
    }
    if (!row.offered) {
      EXPECT_EQ(SaveDialogsOpened(), before);
      EXPECT_EQ(now, list);
      EXPECT_FALSE(fs::exists(dir.path() / "DataEditTool" / "売上.txt"));
      continue;
    }
    EXPECT_EQ(SaveDialogsOpened(), before + 1);
    EXPECT_TRUE(startedOnNew);
    // Return kept the run as the new job 売上, made on this file's columns,
    // with its tools' settings beside it.
    const std::string added = now.size() > list.size() ? now.substr(list.size()) : std::string();
    EXPECT_EQ(added.rfind("\"売上\",\"", 0), 0u) << added;
    EXPECT_NE(added.find(",\"売上\",0,0,0,\"" + std::string(row.toolOrder) + "\",\"" + FirstLine(row.file) + "\"\n"),
              std::string::npos)
        << added;
    if (*row.toolOrder != '\0') {
      const fs::path settings = dir.path() / "DataEditTool" / "売上.txt";
      if (!fs::exists(settings)) {
        ADD_FAILURE() << "the new job has no settings file";
        continue;
      }
      const std::string written = testsupport::TempDir::Read(settings);
      EXPECT_NE(written.find("EditInf=0,4,1\n"), std::string::npos) << written;
      EXPECT_NE(written.find("sortdata=0,4,"), std::string::npos) << written;
    }
  }
  madeOn.clear();
}
