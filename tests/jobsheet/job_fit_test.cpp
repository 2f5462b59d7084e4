// A stored job against next month's file: the one fit of its command and its
// tools, the rows the road tables do not reach.
#include "jobsheet/fit/job_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>

#include "jobsheet/command/command_parser.h"

namespace {

using Names = std::vector<CString>;
using Result = JobFit::Result;

const Names kSales = {u"品名", u"数量", u"金額", u"開始", u"終了"};
const Names kShops = {u"店舗", u"品名", u"数量", u"金額"};

Names Wide(int columns) {
  Names names;
  for (int c = 0; c < columns; ++c) names.push_back(CString::Build(u"列%d", c + 1));
  return names;
}

// A sort on 金額 descending, made on kShops.
void SortByAmount(JobTools& t) {
  t.order[0].toolKind = ToolKind::kSort;
  t.sort.sortCnt = 1;
  t.sort.column[0] = 3;
  t.sort.descending[0] = 1;
  t.sort.headings = kShops;
}

// A macro column over the names its text gives, made on kShops.
std::function<void(JobTools&)> MacroOf(const char16_t* text) {
  return [text](JobTools& t) {
    t.order[0].toolKind = ToolKind::kMacro;
    t.macro.EditDatclms = 4;
    t.macro.ClmArry = {MACROCOL{2, 0, CString(), u"品名"}, MACROCOL{-1, 1, text, u"計"}};
    t.macro.headings = kShops;
  };
}

// A join, then an aggregation set up on the joined columns; both stored, as
// before, without headings.
void JoinThenAggregation(JobTools& t) {
  t.order[0].toolKind = ToolKind::kAddCsv;
  t.order[1].toolKind = ToolKind::kPivot;
  t.join.AddCsvCnt = 1;
  t.join.AddCsvCols[0] = 2;
  t.join.AlignArry[0] = {ALIGN{0, 1, 0, 0}};
  t.pivot.Colms = 3;
  GRPCLM group;
  group.column = 0;
  SUMCLM sum;
  sum.column = 2;  // the joined column
  t.pivot.GrpClmArry = {group};
  t.pivot.SumClmArry = {sum};
}

// A join of 地域表 by 店舗 adding 地域, made on kShops.
void JoinAreasByShop(JobTools& t) {
  t.order[0].toolKind = ToolKind::kAddCsv;
  t.join.AddCsvCnt = 1;
  t.join.AddCsvCols[0] = 2;
  t.join.AlignArry[0] = {ALIGN{0, 1, 0, 0}};
  t.join.headings = kShops;
}

struct Case {
  const char* name;
  const char16_t* command;
  Names made;                   // empty: stored without headings
  Names now;                    // empty: no heading row
  Result result;
  const char16_t* out;          // kFitted: the command; kDoesNotFit: the why; else null
  std::function<void(JobTools&)> tools = nullptr;
  int columns = -1;             // the file's columns; -1: as many as now
};

// A case as a failure shows it: the job, the file and what the fit answers.
std::ostream& operator<<(std::ostream& os, const Case& c) {
  os << c.name << "\n  command " << CString(c.command) << ", made on "
     << (c.made.empty() ? CString(u"no headings") : QuotedColumnNames(c.made)) << ", file "
     << (c.now.empty() ? CString(u"without a heading row") : QuotedColumnNames(c.now)) << (c.tools ? ", with tools" : "")
     << "\n  expects " << c.result;
  if (c.out != nullptr) os << ": " << CString(c.out);
  return os;
}

const Case kCases[] = {
    {"an aggregation after a join, stored without headings, waits for its step", u"TypeTX", {},
     {u"品名", u"金額"}, Result::kAsStored, nullptr, JoinThenAggregation},
    {"a chosen heading found twice", u"TypeTX;Select=1,3", {u"品名", u"数量", u"金額"},
     {u"品名", u"金額", u"数量", u"金額"}, Result::kDoesNotFit,
     u"CSVに列「金額」が複数あるため、ジョブの列を決められません。"},
    {"equal headings as many as when made stay in their order", u"TypeTX;Select=1,2,4",
     {u"品名", u"備考", u"金額", u"備考"}, {u"品名", u"備考", u"金額", u"備考"}, Result::kAsStored, nullptr},
    {"equal headings moved take the k-th place", u"TypeTX;Select=1,2,4", {u"品名", u"備考", u"金額", u"備考"},
     {u"備考", u"品名", u"備考", u"金額"}, Result::kFitted, u"TypeTX;Select=2,1,3"},
    {"a name the command sends stands twice", u"TypeTX;Grp=店舗;Sum=金額", kShops,
     {u"店舗", u"品名", u"金額", u"数量", u"金額"}, Result::kDoesNotFit,
     u"CSVに列「金額」が複数あるため、ジョブの列を決められません。"},
    {"a heading with a leading blank is the job's heading", u"TypeTX;Grp=店舗;Sum=金額;Select=1,4", kShops,
     {u"店舗", u"品名", u"数量", u" 金額"}, Result::kAsStored, nullptr},
    {"blanks at both ends, full-width and tab, do not count", u"TypeTX;Grp=店舗;Sum=金額;Select=4,1", kShops,
     {u"\t店舗", u"品名", u"数量", u"\u3000金額 "}, Result::kAsStored, nullptr},
    {"a heading doubled, once with a leading blank, named as the file has it", u"TypeTX;Select=1,3",
     {u"品名", u"数量", u"金額"}, {u"品名", u" 金額", u"数量", u"金額"}, Result::kDoesNotFit,
     u"CSVに列「 金額」が複数あるため、ジョブの列を決められません。"},
    {"a doubled heading the job does not use", u"TypeTX;Grp=店舗;Sum=金額", kShops,
     {u"店舗", u"品名", u"数量", u"金額", u"品名"}, Result::kAsStored, nullptr},
    {"no heading row under a job made on headings", u"TypeTX;Sum=金額", kShops, {}, Result::kDoesNotFit,
     u"CSVに見出しの行がありません。ジョブは見出しのあるCSVで作られたため、列を見出しで決められません。", nullptr, 4},
    {"a command in the file's name on a file without headings", u"TypeTX;Sum=3", {}, {}, Result::kAsStored,
     nullptr, nullptr, 4},
    {"a column given by number is no heading", u"TypeTX;Sum=3", kSales, kSales, Result::kAsStored, nullptr},
    {"a field name without a column order follows its column", u"TypeTX;FieldN=2[個数]",
     {u"品名", u"数量", u"金額"}, {u"数量", u"品名", u"金額"}, Result::kFitted, u"TypeTX;FieldN=1[個数]"},
    {"a sort key moved is written as the command writer writes it", u"TypeTX;Sort3DN,1", kSales,
     {u"品名", u"数量", u"単価", u"金額", u"開始", u"終了"}, Result::kFitted, u"TypeTX;Sort4DN,1"},
    {"256 columns and a time difference", u"TypeTX;TimeSpan(時間差,列2,列1,30)", Wide(256), Wide(256),
     Result::kDoesNotFit, u"CSVの256列に計算列「時間差」を加えると、列数が上限の256列を超えます。"},
    {"255 columns and a time difference", u"TypeTX;TimeSpan(時間差,列2,列1,30)", Wide(255), Wide(255),
     Result::kAsStored, nullptr},
    {"a sort tool and a row total, 単価 inserted into its range", u"TypeTX;Select=1~5;SUM(横計,数量,金額)",
     kShops, {u"店舗", u"品名", u"数量", u"単価", u"金額"}, Result::kDoesNotFit,
     u"計算列「横計（「数量」～「金額」）」の範囲の列が、再利用ジョブを保存したときと変わっています。", SortByAmount},
    {"a sort tool and a row total, 数量 renamed", u"TypeTX;SUM(横計,数量,金額)", kShops,
     {u"店舗", u"品名", u"個数", u"金額"}, Result::kDoesNotFit, u"CSVにジョブの列「数量」がありません。",
     SortByAmount},
    {"a join and a row total, 単価 inserted into its range", u"TypeTX;Select=1~6;SUM(横計,数量,金額);FieldN=6[横計]",
     kShops, {u"店舗", u"品名", u"数量", u"単価", u"金額"}, Result::kDoesNotFit,
     u"計算列「横計（「数量」～「金額」）」の範囲の列が、再利用ジョブを保存したときと変わっています。", JoinAreasByShop},
    {"a join and a column order, 数量 renamed", u"TypeTX;Select=1~6;SUM(横計,数量,金額);FieldN=6[横計]", kShops,
     {u"店舗", u"品名", u"個数", u"金額"}, Result::kDoesNotFit, u"CSVにジョブの列「数量」がありません。",
     JoinAreasByShop},
    {"a join and a name sent, 金額 renamed", u"TypeTX;Grp=店舗;Sum=金額", kShops,
     {u"店舗", u"品名", u"数量", u"売上金額"}, Result::kDoesNotFit, u"CSVにジョブの列「金額」がありません。",
     JoinAreasByShop},
    {"a join and a name of the joined column", u"TypeTX;Grp=地域;Sum=金額", kShops, kShops, Result::kAsStored,
     nullptr, JoinAreasByShop},
    {"a sort tool, a column it does not use added at the end", u"TypeTX;Grp=店舗;Sum=金額", kShops,
     {u"店舗", u"品名", u"数量", u"金額", u"備考"}, Result::kAsStored, nullptr, SortByAmount},
    {"a sort tool, its key moved", u"TypeTX;Grp=店舗;Sum=金額", kShops, {u"店舗", u"金額", u"品名", u"数量"},
     Result::kFitted, u"TypeTX;Grp=店舗;Sum=金額", SortByAmount},
    {"a sort tool and a column order, reordered", u"TypeTX;Select=1,4,5;SUM(横計,数量,金額)", kShops,
     {u"品名", u"店舗", u"数量", u"金額"}, Result::kFitted, u"TypeTX;Select=2,4,5;SUM(横計,数量,金額)",
     SortByAmount},
    {"a quoted text in a macro names no field", u"TypeL", kShops, {u"店舗", u"品名", u"数量", u"売上"},
     Result::kAsStored, nullptr, MacroOf(u"repeatString('[金額]',1)")},
    {"a field after a quoted quote is still read", u"TypeL", kShops, {u"店舗", u"品名", u"個数", u"金額"},
     Result::kDoesNotFit,
     u"CSVに並び替え・演算が使う列「数量」がありません。", MacroOf(u"'\"'+[数量]")},
    {"a sort tool, 金額 now twice", u"TypeL", kShops, {u"店舗", u"品名", u"金額", u"金額"}, Result::kDoesNotFit,
     u"CSVに列「金額」が複数あるため、ソートが使う列を決められません。", SortByAmount},
    {"stored without headings, of the width its command implies",
     u"TypeTX;Select=1~6;TimeSpan(時間差,終了,開始,30);FieldN=6[時間差]", {}, kSales, Result::kAsStored, nullptr},
    {"stored without headings, a name on the first of two computed columns only",
     u"TypeTX;SUM(横計,数量,金額);TimeSpan(時間差,終了,開始,30);FieldN=6[横計]", {}, kSales, Result::kAsStored,
     nullptr},
    {"stored without headings, of another width", u"TypeTX;Select=1~6;TimeSpan(時間差,終了,開始,30);FieldN=6[時間差]",
     {}, {u"品名", u"数量", u"単価", u"金額", u"開始", u"終了"}, Result::kDoesNotFit,
     u"ジョブは見出しなしで保存されたもので、作成時の列数5とCSVの列数6が違うため、列を決められません。"},
};

TEST(JobFit, EachColumnOfTheJobByItsHeadingOrWhatDoesNotFit) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c);
    JobToFit in;
    ParseCommandText(in.job, CString(c.command));
    in.command = c.command;
    in.stored = true;
    in.made = c.made;
    if (c.tools) c.tools(in.tools);
    const int columns = c.columns >= 0 ? c.columns : static_cast<int>(c.now.size());
    const JobFit fit = FitJobToFile(in, FileToFit{c.now, columns});
    EXPECT_EQ(fit.result, c.result) << fit.why.ToUtf8();
    if (c.result == Result::kFitted) {
      EXPECT_EQ(fit.command, CString(c.out));
    }
    if (c.result == Result::kDoesNotFit) {
      EXPECT_EQ(fit.why, CString(c.out));
    }
  }
}

TEST(JobFit, AJobStoredWithoutHeadingsTakesThoseOfAFileOfItsWidthOnly) {
  JobToFit in;
  in.command = u"TypeTX;Select=1~6;SUM(横計,数量,金額);FieldN=6[横計]";
  ParseCommandText(in.job, in.command);
  in.stored = true;
  EXPECT_EQ(FitJobToFile(in, FileToFit{kSales, 5}).adopted, kSales);
  const Names wider = {u"品名", u"数量", u"金額", u"開始", u"終了", u"備考"};
  EXPECT_TRUE(FitJobToFile(in, FileToFit{wider, 6}).adopted.empty());
  // One with its headings, or a command written for this file, takes none.
  in.made = kSales;
  EXPECT_TRUE(FitJobToFile(in, FileToFit{kSales, 5}).adopted.empty());
  in.made.clear();
  in.stored = false;
  EXPECT_TRUE(FitJobToFile(in, FileToFit{kSales, 5}).adopted.empty());
}

// Which file may teach a job stored without headings its headings: one of the
// width its stored columns imply, or where each name it uses stands once;
// one holding columns by position alone, only a run a person saw.
TEST(JobFit, AJobStoredWithoutHeadingsLearnsOnlyWhatItCanCheck) {
  enum Learns { kChecked, kByPerson, kNothing };
  const struct {
    const char* name;
    const char16_t* command;
    std::function<void(JobTools&)> tools;
    Learns learns;
  } rows[] = {
      {"a column order alone", u"TypeTX;Select=2,1,3~5", nullptr, kByPerson},
      {"a sort key of the command", u"TypeTX;Sort3D", nullptr, kByPerson},
      {"a column order with a row total", u"TypeTX;Select=1~6;SUM(横計,数量,金額);FieldN=6[横計]", nullptr, kChecked},
      {"names alone", u"TypeTX;Grp=品名;Sum=金額", nullptr, kChecked},
      {"no column at all", u"TypeL", nullptr, kChecked},
      {"a sort tool stored without headings",
       u"TypeL",
       [](JobTools& t) {
         SortByAmount(t);
         t.sort.headings.clear();
       },
       kByPerson},
      {"an aggregation of its width",
       u"TypeTX",
       [](JobTools& t) {
         t.order[0].toolKind = ToolKind::kPivot;
         t.pivot.Colms = 5;
         t.pivot.SumClmArry.push_back(SUMCLM{});
       },
       kChecked},
      {"a macro layout whose named column moved",
       u"TypeL",
       [](JobTools& t) {
         t.order[0].toolKind = ToolKind::kMacro;
         t.macro.EditDatclms = 5;
         t.macro.ClmArry.push_back(MACROCOL{3, 0, CString(), CString(u"金額")});
       },
       kNothing},
  };
  const Names amountSecond = {u"品名", u"金額", u"数量", u"開始", u"終了"};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    JobToFit in;
    in.command = row.command;
    ParseCommandText(in.job, in.command);
    in.stored = true;
    if (row.tools) row.tools(in.tools);
    const JobFit fit = FitJobToFile(in, FileToFit{amountSecond, 5});
    EXPECT_NE(fit.result, Result::kDoesNotFit) << fit.why.ToUtf8();
    EXPECT_EQ(fit.adopted.empty(), row.learns == kNothing);
    EXPECT_EQ(fit.adoptedByPerson, row.learns == kByPerson);
  }
  // A name standing twice could be either: it does not fit, and teaches nothing.
  JobToFit in;
  in.command = u"TypeTX;Grp=品名;Sum=金額";
  ParseCommandText(in.job, in.command);
  in.stored = true;
  const JobFit twice = FitJobToFile(in, FileToFit{{u"品名", u"金額", u"金額"}, 3});
  EXPECT_EQ(twice.result, Result::kDoesNotFit);
  EXPECT_EQ(twice.why, CString(u"CSVに列「金額」が複数あるため、ジョブの列を決められません。"));
  EXPECT_TRUE(twice.adopted.empty());
}

// A join of 地域表 by 店舗, made on 店舗,地域 and sending 地域; after: it
// stands after an aggregation by 店舗 of 金額.
JobTools JoinOfAreas(bool after = false) {
  JobTools t;
  t.order[0].toolKind = ToolKind::kAddCsv;
  if (after) {
    t.order[0].toolKind = ToolKind::kPivot;
    t.order[1].toolKind = ToolKind::kAddCsv;
    t.pivot.Colms = 4;
    GRPCLM group;
    group.column = 0;
    SUMCLM sum;
    sum.column = 3;
    t.pivot.GrpClmArry = {group};
    t.pivot.SumClmArry = {sum};
    t.pivot.headings = kShops;
  }
  t.join.AddCsvCnt = 1;
  t.join.AddCsvCols[0] = 2;
  t.join.AdelSelect[0][0] = ADDCOL_KEY;
  t.join.AdelSelect[0][1] = ADDCOL_OUTPUT;
  t.join.AddCsvTitle[0] = u"地域表";
  t.join.AlignArry[0] = {ALIGN{0, 1, 0, 0}};
  t.join.headings = kShops;
  t.join.addHeadings[0] = {u"店舗", u"地域"};
  return t;
}

struct JoinCase {
  const char* name;
  Names addNow;                 // the additional CSV's headings now
  Result result;
  int key;                      // kFitted: the link's column in the CSV now
  std::vector<int> output;      // kFitted: the columns sent, in order
  const char16_t* why;          // kDoesNotFit
};

std::ostream& operator<<(std::ostream& os, const JoinCase& c) {
  os << c.name << "\n  additional CSV " << QuotedColumnNames(c.addNow) << "\n  expects " << c.result;
  if (c.result == Result::kFitted) os << ": the link on column " << c.key << ", sending " << testing::PrintToString(c.output);
  if (c.why != nullptr) os << ": " << CString(c.why);
  return os;
}

const JoinCase kJoinCases[] = {
    {"コード inserted before 地域", {u"店舗", u"コード", u"地域"}, Result::kFitted, 0, {2}, nullptr},
    {"its columns reordered", {u"地域", u"店舗"}, Result::kFitted, 1, {0}, nullptr},
    {"地域 renamed", {u"店舗", u"エリア"}, Result::kDoesNotFit, 0, {},
     u"追加CSV「地域表.csv」で、ファイル結合が使う列を見出しで決められません（見出しが無いか、同じ見出しが複数あります）："
     u"「地域」"},
    {"the key 店舗 twice", {u"店舗", u"地域", u"店舗"}, Result::kDoesNotFit, 0, {},
     u"追加CSV「地域表.csv」で、ファイル結合が使う列を見出しで決められません（見出しが無いか、同じ見出しが複数あります）："
     u"「店舗」"},
};

TEST(JobFit, AJoinFindsTheColumnsOfItsAdditionalCsvByTheirHeadings) {
  for (const bool after : {false, true}) {
  for (const JoinCase& c : kJoinCases) {
    SCOPED_TRACE(testing::Message() << c << (after ? "\n  after an aggregation" : ""));
    JobToFit in;
    in.command = u"TypeL";
    ParseCommandText(in.job, in.command);
    in.stored = true;
    in.made = kShops;
    in.tools = JoinOfAreas(after);
    FileToFit file{kShops, 4};
    file.addHeadings[0] = c.addNow;
    file.addFiles[0] = u"地域表.csv";
    const JobFit fit = FitJobToFile(in, file);
    EXPECT_EQ(fit.result, c.result) << fit.why.ToUtf8();
    // Its links into the aggregated data are placed at its step.
    EXPECT_EQ(fit.placedAtStep, after ? std::vector<ToolKind>{ToolKind::kAddCsv} : std::vector<ToolKind>{});
    if (c.result == Result::kDoesNotFit) {
      EXPECT_EQ(fit.why, CString(c.why));
      EXPECT_EQ(fit.unfitTools, std::vector<ToolKind>{ToolKind::kAddCsv});
      continue;
    }
    const JOINDEF& join = fit.tools.join;
    ASSERT_EQ(join.AlignArry[0].size(), 1u);
    EXPECT_EQ(join.AlignArry[0][0].itemA, 0);
    EXPECT_EQ(join.AlignArry[0][0].itemB, c.key);
    EXPECT_EQ(join.addOutput[0], c.output);
    EXPECT_EQ(join.AddCsvCols[0], static_cast<int>(c.addNow.size()));
    // A column the job never saw is not sent.
    for (int col = 0; col < join.AddCsvCols[0]; ++col) {
      const bool sent = std::find(c.output.begin(), c.output.end(), col) != c.output.end();
      EXPECT_EQ(join.AdelSelect[0][col] == ADDCOL_OUTPUT, sent) << col;
    }
  }
  }
}

// A join stored without its additional CSV's headings takes those of a CSV of
// the width it was set up on, its columns where they stood; on another width
// it does not fit, wherever it stands.
TEST(JobFit, AJoinStoredWithoutItsAdditionalCsvsHeadingsTakesThoseOfItsWidthOnly) {
  for (const bool after : {false, true}) {
    SCOPED_TRACE(after ? "after an aggregation" : "first");
    JobToFit in;
    in.command = u"TypeL";
    ParseCommandText(in.job, in.command);
    in.stored = true;
    in.made = kShops;
    in.tools = JoinOfAreas(after);
    in.tools.join.addHeadings[0].clear();
    FileToFit file{kShops, 4};
    file.addFiles[0] = u"地域表.csv";
    file.addHeadings[0] = {u"店舗", u"エリア"};
    JobFit fit = FitJobToFile(in, file);
    EXPECT_EQ(fit.result, Result::kAsStored) << fit.why.ToUtf8();
    EXPECT_EQ(fit.addAdopted[0], file.addHeadings[0]);
    EXPECT_TRUE(fit.addAdopted[1].empty());
    EXPECT_TRUE(fit.tools.join.addOutput[0].empty());
    EXPECT_EQ(fit.tools.join.AlignArry[0][0].itemB, 0);

    file.addHeadings[0] = {u"店舗", u"コード", u"地域"};
    fit = FitJobToFile(in, file);
    EXPECT_EQ(fit.result, Result::kDoesNotFit);
    EXPECT_EQ(fit.why, CString(u"追加CSV「地域表.csv」の列数3がファイル結合の作成時の列数2と違います。"
                               u"ジョブは追加CSVの見出しなしで保存されたもので、列を決められません。"));
    EXPECT_EQ(fit.unfitTools, std::vector<ToolKind>{ToolKind::kAddCsv});
    EXPECT_TRUE(fit.addAdopted[0].empty());

    // A job that does not fit for another reason takes nothing.
    file.addHeadings[0] = {u"店舗", u"地域"};
    FileToFit renamed = file;
    renamed.headings = {u"店", u"品名", u"数量", u"金額"};
    EXPECT_TRUE(FitJobToFile(in, renamed).addAdopted[0].empty());
    // Nor does a join that is not a stored job's.
    in.stored = false;
    EXPECT_TRUE(FitJobToFile(in, file).addAdopted[0].empty());
  }
}

// The command over what a cross table or a macro layout made, once the chain
// ran: a row total's or time difference's range holds the columns of the
// result it was set up on, as a range over the file's own columns does.
TEST(JobFit, ARangeOverTheChainsResultHoldsTheColumnsItWasSetUpOn) {
  constexpr char16_t kTotalOverProducts[] = u"TypeCross;Select=1~5;SUM(横計,ぶどう,りんご);FieldN=5[横計]";
  const Names products = {u"店舗＼商品", u"ぶどう", u"みかん", u"りんご"};
  const Names mikanReplaced = {u"店舗＼商品", u"ぶどう", u"もも", u"りんご"};
  constexpr char16_t kSpanOverLayout[] = u"TypeTX;Select=1~4;TimeSpan(時間差,終了,開始,30);FieldN=4[時間差]";
  const Names layout = {u"開始", u"休憩", u"終了"};
  const struct {
    const char* name;
    const char16_t* command;
    ToolKind madeBy;
    Names made;  // the result's headings stored with the job; empty: stored without them
    Names out;
    const char16_t* why;
  } rows[] = {
      {"the same products", kTotalOverProducts, ToolKind::kPivot, products, products, u""},
      {"a product inside the range replaced, the same width", kTotalOverProducts, ToolKind::kPivot, products,
       mikanReplaced, u"計算列「横計（「ぶどう」～「りんご」）」の範囲の列が、再利用ジョブを保存したときと変わっています。"},
      {"the same, stored without the result's headings: its ends alone", kTotalOverProducts, ToolKind::kPivot, {},
       mikanReplaced, u""},
      {"a product after the range: the width alone", kTotalOverProducts, ToolKind::kPivot, products,
       {u"店舗＼商品", u"ぶどう", u"みかん", u"りんご", u"れもん"},
       u"データ集計の結果の列数5が、ジョブの作成時の列数4と違います。"},
      {"a macro layout's column between a time difference's ends renamed", kSpanOverLayout, ToolKind::kMacro, layout,
       {u"開始", u"備考", u"終了"},
       u"計算列「時間差（「開始」～「終了」）」の範囲の列が、再利用ジョブを保存したときと変わっています。"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    JOBSETTING job;
    ParseCommandText(job, CString(row.command));
    EXPECT_EQ(CommandOnChainOutput(job, row.madeBy, row.made, row.out), CString(row.why));
  }
}

}  // namespace
