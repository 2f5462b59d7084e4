// Every kind of stored job (each tool, the CSV page's commands, a tool with
// commands), stored by this version or by the previous one (no headings),
// meets next month's shop list in each shape on each road that replays it:
// it sends the document it sends on its own shape, found by heading, or
// nothing, with one message naming the column (where nobody is there, the
// file is kept and the watch log says why).
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "stored_job_roads_fixture.h"

namespace {

constexpr char kHeadings[] = "店舗,品名,数量,金額";
constexpr char kHeadingLines[] =
    "Heading=0,\"店舗\"\nHeading=1,\"品名\"\nHeading=2,\"数量\"\nHeading=3,\"金額\"\n";
constexpr char kList[] = "店舗,品名,数量,金額\r\n東京,りんご,3,300\r\n大阪,みかん,1,250\r\n東京,ぶどう,2,900\r\n";

// The list at the grid's limit of 256 columns, its own four first: a column
// the job adds has no room.
std::string AtTheColumnLimit() {
  std::string out;
  const char* rows[] = {kHeadings, "東京,りんご,3,300", "大阪,みかん,1,250", "東京,ぶどう,2,900"};
  for (int r = 0; r < 4; ++r) {
    out += rows[r];
    for (int c = 1; c <= 252; ++c) out += r == 0 ? ",列" + std::to_string(c) : std::string(",x");
    out += "\r\n";
  }
  return out;
}

struct ListShape {
  const char* name;
  std::string list;
};

const ListShape kShapes[] = {
    {"same", kList},
    {"単価 inserted before 金額",
     "店舗,品名,数量,単価,金額\r\n東京,りんご,3,100,300\r\n大阪,みかん,1,250,250\r\n東京,ぶどう,2,450,900\r\n"},
    {"reordered", "品名,店舗,金額,数量\r\nりんご,東京,300,3\r\nみかん,大阪,250,1\r\nぶどう,東京,900,2\r\n"},
    {"金額 renamed 売上金額",
     "店舗,品名,数量,売上金額\r\n東京,りんご,3,300\r\n大阪,みかん,1,250\r\n東京,ぶどう,2,900\r\n"},
    {"品名 split into 品名 and 規格",
     "店舗,品名,規格,数量,金額\r\n東京,りんご,L,3,300\r\n大阪,みかん,M,1,250\r\n東京,ぶどう,S,2,900\r\n"},
    {"金額 twice", "店舗,品名,数量,金額,金額\r\n東京,りんご,3,300,30\r\n大阪,みかん,1,250,25\r\n東京,ぶどう,2,900,90\r\n"},
    {"no heading row", "東京,りんご,3,300\r\n大阪,みかん,1,250\r\n東京,ぶどう,2,900\r\n"},
    {"256 columns", AtTheColumnLimit()},
};
constexpr size_t kShapeCount = std::size(kShapes);

// What the run answers on a shape: the document (null), or part of the one
// message, naming the column or the case.
constexpr const char16_t* kFits = nullptr;
constexpr char16_t kNoHeadings[] = u"CSVに見出しの行がありません。";
// Said instead by the tool chain where a person is: the run ends there.
constexpr char16_t kChainNoHeadings[] = u"CSVにフィールド行が無いのでデータ編集はできません。";
constexpr char16_t kOverLimit[] = u"列数が上限の256列を超えます。";
constexpr char16_t kJoinOverLimit[] = u"CSVの256列とファイル結合の追加CSV「産地.csv」の2列を合わせると";
constexpr char16_t kAmountMissing[] = u"列「金額」がありません。";
constexpr char16_t kAmountTwice[] = u"CSVに列「金額」が複数あるため";
constexpr char16_t kRangeChanged[] = u"計算列「横計（「数量」～「金額」）」の範囲の列が";

constexpr char kSorted[] = "店舗,品名,数量,金額\r\n東京,ぶどう,2,900\r\n東京,りんご,3,300\r\n大阪,みかん,1,250\r\n";

// A kind's answers, one per shape in kShapes' order: a shape added without
// an answer in every kind does not build.
struct Answers {
  template <typename... Answer>
    requires(sizeof...(Answer) == kShapeCount)
  constexpr Answers(Answer... answers) : at{answers...} {}
  const char16_t* operator[](size_t shape) const { return at[shape]; }
  const char16_t* at[kShapeCount];
};

struct Kind {
  const char* name;
  const char16_t* command;
  const char* toolOrder;   // empty: the CSV page's commands alone
  std::string settings;    // the tool's settings without the headings they were made on
  const char* document;    // what it sends on the list it was made on
  Answers answer;
};

const Kind kKinds[] = {
    {"sort by 金額", u"TypeL", "04-00/00-00/00-00/00-00/00-00", "@Sort\nsortCnt=1\nsortdata=0,3,1,1\n", kSorted,
     {kFits, kFits, kFits, kAmountMissing, kFits, kAmountTwice, kNoHeadings, kFits}},
    {"filter 数量 = 1", u"TypeL", "03-00/00-00/00-00/00-00/00-00",
     "@Filter\nFilterCnt=1\nItemCnt=1\nfilter=0,2,0,0,1\nfilterKey=0,0,\"1\"\n",
     "店舗,品名,数量,金額\r\n大阪,みかん,1,250\r\n",
     {kFits, kFits, kFits, kFits, kFits, kFits, kNoHeadings, kFits}},
    {"aggregation of 金額 by 店舗", u"TypeTX", "01-00/00-00/00-00/00-00/00-00",
     "@Pivot\nColms=4\nSumType=0\nSumStyl=0\nTotalFg=0\nNendMonth=4\nSumClmArryCount=1\nSumClmArry=0,3,1,0\n"
     "GrpClmArryCount=1\nGrpClmArry=0,0,1,0,1,0,0,0,0\n",
     "店舗,金額\r\n大阪,250\r\n東京,1200\r\n",
     {kFits, kFits, kFits, kAmountMissing, kFits, kAmountTwice, kNoHeadings, kFits}},
    {"cross table 店舗 x 品名 of 金額", u"TypeCross", "01-00/00-00/00-00/00-00/00-00",
     "@Pivot\nColms=4\nSumType=1\nSumStyl=0\nTotalFg=0\nNendMonth=4\nSumClmArryCount=1\nSumClmArry=0,3,1,0\n"
     "GrpClmArryCount=2\nGrpClmArry=0,0,1,0,1,0,0,0,0\nGrpClmArry=1,1,2,1,4,0,0,0,0\n",
     "集計データ：,金額,,\r\n店舗＼品名,ぶどう,みかん,りんご\r\n大阪,0,250,0\r\n東京,900,0,300\r\n",
     {kFits, kFits, kFits, kAmountMissing, kFits, kAmountTwice, kNoHeadings, kFits}},
    {"join of 産地 by 品名", u"TypeL", "02-00/00-00/00-00/00-00/00-00",
     "@AddCSV\nAddCSVFg=0\nSerealFg=0\nAddCsvCnt=1\nAddColms=0\nAddCsvUpdateFg=0\n"
     "AddCsv=0,2,3,0,\"{origins}\",\"産地\"\nAdelSelect=0,0,0\nListPosition=0,0,0,0,0\n"
     "ListPosition=1,0,0,0,0\nArrayCount=0,1\nAlignArry=0,0,0,1,1,0\nArrayCount=1,0\nArrayCount=2,0\n",
     "店舗,品名,数量,金額,産地\r\n東京,りんご,3,300,青森\r\n大阪,みかん,1,250,愛媛\r\n東京,ぶどう,2,900,山梨\r\n",
     {kFits, kFits, kFits, kFits, kFits, kFits, kNoHeadings, kJoinOverLimit}},
    // The quote of its text is the language's ': a " in it quotes nothing.
    {"macro columns 累計 and 印 of 金額", u"TypeL", "05-00/00-00/00-00/00-00/00-00",
     "@Macro\ncolms=4\nEditDatclms=4\nClmArry_Count=4\nClmArry=0,2,0,\"\",\"品名\"\n"
     "ClmArry=1,4,0,\"\",\"金額\"\nClmArry=2,-1,1,\"Accumu([金額])\",\"累計\"\n"
     "ClmArry=3,-1,1,\"'\"'+[金額]\",\"印\"\n",
     "品名,金額,累計,印\r\nりんご,300,300,\"\"\"300\"\r\nみかん,250,550,\"\"\"250\"\r\n"
     "ぶどう,900,1450,\"\"\"900\"\r\n",
     {kFits, kFits, kFits, kAmountMissing, kFits, kAmountTwice, kNoHeadings, kFits}},
    {"row total over 数量..金額 in a column order", u"TypeTX;Select=1~5;SUM(横計,数量,金額);FieldN=5[横計]", "", "",
     kList, {kFits, kRangeChanged, kFits, kAmountMissing, kFits, kAmountTwice, kNoHeadings, kOverLimit}},
    {"names sent: Grp=店舗;Sum=金額", u"TypeTX;Grp=店舗;Sum=金額", "", "", kList,
     {kFits, kFits, kFits, kAmountMissing, kFits, kAmountTwice, kNoHeadings, kFits}},
    {"sort tool and a row total", u"TypeTX;Select=1~5;SUM(横計,数量,金額);FieldN=5[横計]",
     "04-00/00-00/00-00/00-00/00-00", "@Sort\nsortCnt=1\nsortdata=0,3,1,1\n", kSorted,
     {kFits, kRangeChanged, kFits, kAmountMissing, kFits, kAmountTwice, kNoHeadings, kOverLimit}},
};

// Kinds that hold the list's columns by position alone: nothing of them lets
// a file be checked.
bool PositionsAlone(const Kind& kind) {
  for (const char* name : {"sort by 金額", "filter 数量 = 1", "join of 産地 by 品名"}) {
    if (std::string(kind.name) == name) return true;
  }
  return false;
}

// Stored by this version with the headings it was made on, or by the previous
// one without them (it takes the list's in the month it was made on).
enum class Version { kThis, kPrevious };

constexpr struct {
  Road road;
  const char* name;
} kKindRoads[] = {{Road::kChooser, "chooser"},
                  {Road::kWatch, "watch folder"},
                  {Road::kLocked, "locked job named with LPEX"},
                  {Road::kCtrlAtStart, "Ctrl at a command-line start"}};

struct Row {
  std::string name;
  const Kind* kind;
  const ListShape* shape;
  const char16_t* answer;
  Version store;
  Road road;
};

// A row as a failure shows it: the kind, shape, version and road, and the answer.
std::ostream& operator<<(std::ostream& os, const Row& row) {
  os << row.name << "\n  expects ";
  if (row.answer == nullptr) return os << "the document it sends on the list it was made on";
  return os << "one message with " << CString(row.answer);
}

std::vector<Row> Rows() {
  std::vector<Row> rows;
  for (const Kind& kind : kKinds) {
    for (size_t s = 0; s < kShapeCount; ++s) {
      for (const Version store : {Version::kThis, Version::kPrevious}) {
        for (const auto& r : kKindRoads) {
          const bool chainSays = kind.answer[s] == kNoHeadings && *kind.toolOrder != '\0' && r.road == Road::kChooser;
          rows.push_back({std::string(kind.name) + " | " + kShapes[s].name + " | " +
                              (store == Version::kPrevious ? "previous version" : "this version") + " | " + r.name,
                          &kind, &kShapes[s], chainSays ? kChainNoHeadings : kind.answer[s], store, r.road});
        }
      }
    }
  }
  return rows;
}

std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  for (size_t at = 0;;) {
    const size_t comma = line.find(',', at);
    cells.push_back(line.substr(at, comma - at));
    if (comma == std::string::npos) return cells;
    at = comma + 1;
  }
}

// The document's columns under the given headings (by heading, the first of
// equal ones).
std::string Columns(const std::string& document, const std::vector<std::string>& want) {
  std::vector<std::string> lines;
  for (size_t at = 0; at < document.size();) {
    const size_t end = document.find("\r\n", at);
    lines.push_back(document.substr(at, end - at));
    at = end == std::string::npos ? document.size() : end + 2;
  }
  if (lines.empty()) return document;
  const std::vector<std::string> headings = Cells(lines[0]);
  std::string out;
  for (const std::string& line : lines) {
    const std::vector<std::string> cells = Cells(line);
    for (size_t i = 0; i < want.size(); ++i) {
      const size_t c = static_cast<size_t>(std::find(headings.begin(), headings.end(), want[i]) - headings.begin());
      out += (i == 0 ? "" : ",") + (c < cells.size() ? cells[c] : std::string("<none>"));
    }
    out += "\r\n";
  }
  return out;
}

// Whether sent is the document by heading: the same, or the columns of the
// document under headings the sent one has too, the same (a column of the
// file the job does not use may be renamed, or stand twice).
void ExpectSameByHeading(const std::string& sent, const std::string& document) {
  const std::vector<std::string> headings = Cells(FirstLine(document)), now = Cells(FirstLine(sent));
  if (headings == now) {
    EXPECT_EQ(sent, document);
    return;
  }
  std::vector<std::string> common;
  for (const std::string& h : headings) {
    if (std::find(now.begin(), now.end(), h) != now.end()) common.push_back(h);
  }
  EXPECT_FALSE(common.empty()) << sent;
  EXPECT_EQ(Columns(sent, common), Columns(document, common));
}

// The column order of a command named by the headings of the data sent with
// it (a computed column by its place after the data's); the other tokens as
// they are.
std::vector<CString> TokensByHeading(const std::vector<CString>& tokens, const std::string& data) {
  const std::vector<std::string> headings = Cells(FirstLine(data));
  std::vector<CString> out;
  for (const CString& t : tokens) {
    const std::u16string_view v = t.View();
    if (v.rfind(u"Select=", 0) != 0) {
      out.push_back(t);
      continue;
    }
    std::vector<int> items;
    for (const std::string& part : Cells(CString(v.substr(7)).ToUtf8())) {
      const size_t tilde = part.find('~');
      const int first = std::stoi(part.substr(0, tilde));
      const int last = tilde == std::string::npos ? first : std::stoi(part.substr(tilde + 1));
      for (int c = first; c <= last; ++c) items.push_back(c);
    }
    CString named = u"Select=";
    for (const int item : items) {
      named += item >= 1 && item <= static_cast<int>(headings.size())
                   ? CString::FromUtf8(headings[static_cast<size_t>(item - 1)])
                   : CString::Build(u"computed %d", item - static_cast<int>(headings.size()));
      named += u"|";
    }
    out.push_back(named);
  }
  return out;
}

class StoredJobKinds : public StoredJobRoads {
 protected:
  void SetUp() override {
    StoredJobRoads::SetUp();
    const char origins[] = "品名,産地\r\nりんご,青森\r\nみかん,愛媛\r\nぶどう,山梨\r\n";
    originsPath = dir.Write("産地.csv", origins);
    fs::create_directories(dir.path() / "Sub");
    dir.Write("Sub/産地.csv", origins);
  }

  // The kind stored by the version: its tools' settings with or without the
  // headings, its line with or without them.
  void StoreKind(const Kind& kind, Version store, Road road) {
    sections = kind.settings;
    if (const size_t at = sections.find("{origins}"); at != std::string::npos) {
      sections.replace(at, 9, originsPath.string());
    }
    if (store == Version::kThis && !sections.empty()) sections += kHeadingLines;
    if (!sections.empty()) sections += "\n";
    madeOn = store == Version::kThis ? kHeadings : "";
    job = RoadJob{kind.name, kind.command, kind.toolOrder, sections.c_str(), false};
    Store(job, road == Road::kLocked);
  }

  fs::path originsPath;
  std::string sections;
  RoadJob job{};
};

TEST_F(StoredJobKinds, EachKindSendsItsDocumentByHeadingOrNothingNamingTheColumn) {
  for (const Row& row : Rows()) {
    SCOPED_TRACE(row);
    const Kind& kind = *row.kind;
    StoreKind(kind, row.store, row.road);
    if (row.store == Version::kPrevious && row.shape == &kShapes[0]) {
      // The month it was made on: the job takes the list's headings, and says
      // so; one that holds the columns by position alone, from a run a person saw.
      const Sent first = ReplayStored(job, PositionsAlone(kind) ? Road::kChooser : row.road, kList);
      EXPECT_EQ(first.data, kind.document);
      EXPECT_EQ(testsupport::TempDir::Read(dir.path() / "ReuseCommandFile.txt"), WithHeadingsTaken(list, kHeadings));
      EXPECT_NE(watchLog.find("見出しを記録しました"), std::string::npos) << watchLog;
      // A join also takes its additional CSV's headings; nothing else of its settings changes.
      if (!tools.empty()) {
        const std::string now = testsupport::TempDir::Read(dir.path() / "DataEditTool" / "売上_集計.txt");
        EXPECT_EQ(WithoutAddHeadings(now), WithoutAddHeadings(tools));
        tools = now;
      }
    }
    if (row.store == Version::kPrevious) {
      // Next month: its line holds the headings taken, its tools' settings none but a join's.
      list = WithHeadingsTaken(list, kHeadings);
      dir.Write("ReuseCommandFile.txt", list);
      madeOn = kHeadings;
      theApp.ClearReuseCommands();
      theApp.LoadReuseCommands();
    }
    const Sent sent = ReplayStored(job, row.road, row.shape->list);
    if (row.road != Road::kChooser) ExpectStoreUnchanged();
    if (row.answer == nullptr) {
      if (!sent.sent) {
        ADD_FAILURE() << "nothing sent; boxes: " << (messages.empty() ? std::string() : messages[0].ToUtf8());
        continue;
      }
      EXPECT_TRUE(messages.empty()) << messages[0].ToUtf8();
      ExpectSameByHeading(sent.data, kind.document);
      EXPECT_EQ(TokensByHeading(sent.command, sent.data), TokensByHeading(SortedTokens(kind.command), kList));
      continue;
    }
    std::string boxes;
    for (const CString& m : messages) boxes += m.ToUtf8() + " / ";
    if (messages.size() != 1u) {
      ADD_FAILURE() << messages.size() << " boxes: " << boxes << (sent.sent ? " and sent" : "");
      continue;
    }
    EXPECT_TRUE(Told(row.answer)) << boxes;
    // The person sees the sheet, or the tool's dialog (here closed unanswered).
    if (row.road == Road::kChooser && row.answer != kChainNoHeadings) continue;
    EXPECT_FALSE(sent.sent) << sent.data;
    if (row.road == Road::kChooser) continue;
    EXPECT_TRUE(Told(u"送信しませんでした"));
    EXPECT_TRUE(inputKept);
    if (row.road == Road::kWatch) {
      EXPECT_NE(watchLog.find(CString(row.answer).ToUtf8()), std::string::npos) << watchLog;
      EXPECT_NE(watchLog.find("このファイルは送信せず監視フォルダに残しました。"), std::string::npos) << watchLog;
    }
  }
  madeOn.clear();
}

// The previous version's store meets a moved list the first time it runs
// after the upgrade.
enum class FirstMeeting {
  kByPerson,       // nothing to check the list by: refused where nobody is there,
                   // learned once a person confirmed the sheet
  kSentNotLearned, // placed by its names; the list's headings would move a stored column
  kTwice,          // a name it uses stands twice: which one cannot be told
};

struct MovedFirstRow {
  std::string name;
  const Kind* kind;
  const ListShape* shape;
  FirstMeeting meets;
  Road road;
};

const Kind& KindNamed(const char* name) {
  for (const Kind& kind : kKinds) {
    if (std::string(kind.name) == name) return kind;
  }
  throw std::logic_error(name);
}

std::vector<MovedFirstRow> MovedFirstRows() {
  const ListShape* inserted = &kShapes[1];
  const ListShape* reordered = &kShapes[2];
  const ListShape* twice = &kShapes[5];
  const struct {
    const char* kind;
    std::vector<const ListShape*> shapes;
    FirstMeeting meets;
  } cases[] = {
      {"sort by 金額", {inserted, reordered, twice}, FirstMeeting::kByPerson},
      {"filter 数量 = 1", {inserted, reordered, twice}, FirstMeeting::kByPerson},
      {"join of 産地 by 品名", {inserted, reordered, twice}, FirstMeeting::kByPerson},
      {"macro columns 累計 and 印 of 金額", {inserted, reordered}, FirstMeeting::kSentNotLearned},
      {"names sent: Grp=店舗;Sum=金額", {twice}, FirstMeeting::kTwice},
  };
  std::vector<MovedFirstRow> rows;
  for (const auto& c : cases) {
    for (const ListShape* shape : c.shapes) {
      for (const auto& r : kKindRoads) {
        rows.push_back({std::string(c.kind) + " | " + shape->name + " | " + r.name, &KindNamed(c.kind), shape,
                        c.meets, r.road});
      }
    }
  }
  return rows;
}

constexpr char16_t kRunOnceByHand[] = u"以前のバージョンで見出しなしで保存されたもので";
constexpr char16_t kChosenByHand[] = u"一度「ファイル選択」でこのファイルを選んでジョブを実行し";

TEST_F(StoredJobKinds, APreviousStoreMeetingAMovedListFirstNeverLearnsItWrong) {
  for (const MovedFirstRow& row : MovedFirstRows()) {
    SCOPED_TRACE(row.name);
    StoreKind(*row.kind, Version::kPrevious, row.road);
    const std::string& data = row.shape->list;
    if (row.meets == FirstMeeting::kByPerson && row.road == Road::kChooser) {
      // A sheet closed without 実行 confirmed nothing.
      closeSheet = true;
      ReplayStored(job, row.road, data);
      closeSheet = false;
      EXPECT_EQ(testsupport::TempDir::Read(dir.path() / "ReuseCommandFile.txt"), list);
      // The person ran it: what they saw is the job from now on.
      ReplayStored(job, row.road, data);
      EXPECT_EQ(testsupport::TempDir::Read(dir.path() / "ReuseCommandFile.txt"),
                WithHeadingsTaken(list, FirstLine(data)));
      continue;
    }
    const Sent sent = ReplayStored(job, row.road, data);
    // Nothing learned from this list.
    EXPECT_EQ(testsupport::TempDir::Read(dir.path() / "ReuseCommandFile.txt"), list);
    std::string boxes;
    for (const CString& m : messages) boxes += m.ToUtf8() + " / ";
    if (row.meets == FirstMeeting::kSentNotLearned) {
      EXPECT_TRUE(messages.empty()) << boxes;
      EXPECT_TRUE(sent.sent);
      if (sent.sent) ExpectSameByHeading(sent.data, row.kind->document);
      continue;
    }
    if (messages.size() != 1u) {
      ADD_FAILURE() << messages.size() << " boxes: " << boxes << (sent.sent ? " and sent" : "");
      continue;
    }
    if (row.meets == FirstMeeting::kTwice) {
      EXPECT_TRUE(Told(kAmountTwice)) << boxes;
    } else {
      EXPECT_TRUE(Told(kRunOnceByHand)) << boxes;
      EXPECT_TRUE(Told(kChosenByHand)) << boxes;
    }
    if (row.road == Road::kChooser) continue;
    EXPECT_FALSE(sent.sent) << sent.data;
    EXPECT_TRUE(inputKept);
    if (row.road == Road::kWatch) {
      EXPECT_NE(watchLog.find(CString(row.meets == FirstMeeting::kTwice ? kAmountTwice : kChosenByHand).ToUtf8()),
                std::string::npos)
          << watchLog;
      EXPECT_NE(watchLog.find("このファイルは送信せず監視フォルダに残しました。"), std::string::npos) << watchLog;
    }
  }
}

// Learning the headings writes the job's own line's ninth field and leaves
// every other byte of the list as it was read: a line a person wrote in
// Shift_JIS, lines of too few or too many fields, CR LF ends. Where nobody is
// there such a list is left as it is.
TEST_F(StoredJobKinds, LearnedHeadingsWriteTheirFieldAloneEveryOtherByteAsRead) {
  const std::string sjis = "\"\x8d\xdd\x8c\xc9\",\"TypeL\",\"PDF\",\"\x8d\xdd\x8c\xc9\",0,0,0,\"\"\r\n";  // 在庫
  const std::string fewFields = "\"仕入\",\"TypeL\",\"PDF\"\r\n";
  const std::string manyFields = "\"仕入\",\"TypeL\",\"PDF\",\"月次\",0,0,0,\"\",\"a\",\"b\",\"c\"\r\n";
  const std::string blank = "\r\n";
  const std::string last = "\"仕入\",\"TypeS\",\"PDF\",\"週次\",0,0,0,\"\",\"%E5%93%81\"";
  for (const auto& r : kKindRoads) {
    SCOPED_TRACE(r.name);
    const std::string own = std::string("\"売上\",\"TypeTX;Grp=店舗;Sum=金額\",\"PDF\",\"集計\",0,") +
                            (r.road == Road::kLocked ? "1" : "0") + ",0,\"\"";
    const std::string before = sjis + fewFields + own + "\r\n" + manyFields + blank + last;
    StoreKind(KindNamed("names sent: Grp=店舗;Sum=金額"), Version::kPrevious, r.road);
    dir.Write("ReuseCommandFile.txt", before);
    theApp.ClearReuseCommands();
    theApp.LoadReuseCommands();
    const Sent sent = ReplayStored(job, r.road, kList);
    EXPECT_TRUE(sent.sent);
    const std::string after = testsupport::TempDir::Read(dir.path() / "ReuseCommandFile.txt");
    if (r.road == Road::kChooser) {
      EXPECT_EQ(after, sjis + fewFields + own + ",\"" + kHeadings + "\"\r\n" + manyFields + blank + last);
    } else {
      EXPECT_EQ(after, before);
    }
  }
}

}  // namespace
