#pragma once
// How a stored job meets a file.
//
// A stored job knows the headings of the data it was made on. Before any step
// of a run, FitJobToFile looks for every column the job uses in the file by
// its heading: the command's column order, sort keys, field names, row totals,
// time differences and the names it sends (Grp=, Sum=, ...); each tool's stored
// columns; the fields a macro reads; a join's links into the loaded CSV and
// into each additional CSV, by that CSV's headings. It
// answers the job placed on the file, or what does not fit, named. The steps
// then run on the placed job and place nothing themselves.
//
// Equal headings (PlaceHeadings): the k-th of equal headings goes to the k-th
// of them while the file holds as many of them as the data the job was made
// on; only a column the job uses whose heading stands another number of times
// (or not at all) does not fit.
//
// A job made on a headed file does not fit a file without a heading row, and
// none fits when its columns and computed columns pass the grid's limit.
//
// A job stored without headings (an older store) takes the headings of a file
// it can check (adopted): its stored columns imply a width and the file has it
// (on another count it does not fit), or every column it uses is a name that
// stands once in the file (a name standing twice does not fit). A job that
// also holds columns by position alone cannot check the file: it takes the
// headings only from a run a person saw (adoptedByPerson). Headings under
// which a stored column would stand elsewhere than it does now (a macro
// layout's named columns) are never taken. A join stored without its
// additional CSVs' headings takes each CSV's by the width it was set up on.
//
// A join's own columns in its additional CSVs are placed here wherever the
// join stands; its links into the data it joins to, after an aggregation or a
// macro layout, at its step. After those the command is judged on the chain's
// output once it ran (CommandOnChainOutput), before anything is sent.

#include <iosfwd>
#include <vector>

#include "edittools/chain/tool_order_records.h"
#include "edittools/filter/filter_records.h"
#include "edittools/join/join_records.h"
#include "edittools/pivot/pivot_records.h"
#include "edittools/sort/sort_records.h"
#include "jobsheet/command/job_setting.h"
#include "macro/macro_setting.h"
#include "platform/cstring.h"

// The tools of a job and their settings; each kind runs at most once, in order.
struct JobTools {
  TOOLORDER order{};
  SORTKEYS sort;
  FILTERSETTING filter;
  PIVOTSETTING pivot;
  MACROSETTING macro;
  JOINDEF join;
};

// Everything of a job that names a column.
struct JobToFit {
  JOBSETTING job;              // the command, parsed
  CString command;             // as stored (or as the file's name gives it)
  bool stored = false;         // a stored job, not a command written for this file
  std::vector<CString> made;   // the headings it was made on; empty: stored without them
  JobTools tools;
};

// The file the job meets.
struct FileToFit {
  std::vector<CString> headings;  // its heading row; empty when it has none
  int columns = 0;                // its data columns
  // The heading row of each additional CSV of the job's join, and the name its
  // file is known by; empty when not read (its columns are then taken as stored).
  std::vector<CString> addHeadings[JOIN_MAX_ADDCSV] = {};
  CString addFiles[JOIN_MAX_ADDCSV] = {};
};

struct JobFit {
  enum class Result {
    kAsStored,    // every column stands where the job has it
    kFitted,      // columns moved: job, command and tools are the placed job
    kDoesNotFit,  // why names what does not fit; the placed job keeps what does
  };
  Result result = Result::kAsStored;
  JOBSETTING job;
  CString command;
  JobTools tools;
  // The tool kinds whose columns do not all fit (a person sets them up again).
  std::vector<ToolKind> unfitTools;
  // The tools after an aggregation or a macro layout: they meet columns that
  // exist only once those ran, and are placed at their step (PlaceToolAtItsStep).
  std::vector<ToolKind> placedAtStep;
  CString why;
  // The command's own columns all fit (why then names tools alone).
  bool commandFits = true;
  // The last tool that makes its own columns (kNone: none): the command is
  // judged on what the chain produced, once it ran (CommandOnChainOutput).
  ToolKind commandAfter = ToolKind::kNone;
  // The file has no heading row and the job has tools: the tool chain refuses
  // the file itself, and with a person there its word is the one said.
  bool chainRefuses = false;
  // A job stored without headings takes these (empty: nothing to store).
  std::vector<CString> adopted;
  // The job holds columns by position that nothing of it lets the file be
  // checked by: adopted (and addAdopted) are stored only after a person saw
  // the run; where nobody is there the job is not run.
  bool adoptedByPerson = false;
  // A join stored without an additional CSV's headings takes these, its
  // columns as they stood (empty: nothing to store for that CSV).
  std::vector<CString> addAdopted[JOIN_MAX_ADDCSV];
};

// A result by its name ("kFitted"), so that a failed test says which.
std::ostream& operator<<(std::ostream& os, JobFit::Result result);

JobFit FitJobToFile(const JobToFit& job, const FileToFit& file);

// The command as the sheet shows it after it did not fit (placed: the placed
// job, made: the headings it was made on, empty for a job stored without
// them): the file's own columns under their own headings and, after them, the
// computed columns whose sources the file names (a range over the columns it
// had; without made, over its two ends alone), none where they would pass the
// grid's columns; a sort key on a column the job could not place goes, and
// without made every one.
JOBSETTING JobShownOnFile(const JOBSETTING& job, const JOBSETTING& placed, const std::vector<CString>& made,
                          const std::vector<CString>& now);

// The command kept within the grid's columns on a file of dataCols data
// columns: where its computed columns would pass them, they go (as the box
// said), with the column order's items, names and sort keys past the data;
// otherwise the command as it is.
JOBSETTING JobWithinGridColumns(const JOBSETTING& job, int dataCols);

// The last tool before kind in order that makes its own columns (kNone:
// none): kind meets that tool's result, not the file.
ToolKind ColumnsMadeBefore(const TOOLORDER& order, ToolKind kind);

// A tool of placedAtStep laid, by the same rule, on the columns its step
// meets (now; fields: the names a macro there sees). The why of what does not
// fit, empty when all fits; it names the result of the tool that made those
// columns (ColumnsMadeBefore), where there is one.
CString PlaceToolAtItsStep(JobTools& tools, ToolKind kind, const std::vector<CString>& now,
                           const std::vector<CString>& fields);

// The command of a job whose tools make its columns (madeBy: the last that
// does), judged on the headings the chain produced (out): each name it gives
// stands there, the columns between a row total's or time difference's ends
// are those of the result it was set up on (made; empty for a job stored
// without them: its ends alone are judged), and its column numbers are
// trusted only on the width they imply. The why of what does not fit, empty
// when it fits.
CString CommandOnChainOutput(const JOBSETTING& job, ToolKind madeBy, const std::vector<CString>& made,
                             const std::vector<CString>& out);

// Whether two headings are the same heading: the one comparison of the fit.
// Blanks (half-width and full-width spaces, tabs) at either end do not count,
// as the file's loader keeps a cell's leading blanks but not its trailing ones.
bool SameHeading(const CString& a, const CString& b);

// name added to names unless the same heading stands there already.
void AddHeadingOnce(std::vector<CString>& names, const CString& name);

// Where each stored heading stands in now, or -1 when it cannot be placed (the
// rule for equal headings above).
std::vector<int> PlaceHeadings(const std::vector<CString>& stored, const std::vector<CString>& now);

// The names joined for a message: 「金額」「終了」.
CString QuotedColumnNames(const std::vector<CString>& names);

// Said after the why where nobody is there: what the user does next.
inline constexpr char16_t kRefitJobNext[] =
    u"ファイルの見出しを確かめ、ジョブを選び直して設定画面で列を合わせてください。";
// Said after CommandOnChainOutput's why on every road, and where nobody is
// there after the why of a tool that meets such a result: the file's headings
// are fine, but the columns the tools made from its data differ from the job's.
inline constexpr char16_t kChainOutputChangedNext[] =
    u"データ加工・集計の結果の列がジョブの作成時と変わったため、このデータでジョブを設定し直して保存し直してください。";
// Said after the command's why with a person: the sheet shows the columns.
inline constexpr char16_t kCheckColumnsInSheet[] = u"CSV編集で列を確認してください。";
// Said after a tool's why with a person: its dialog opens on what still fits.
inline constexpr char16_t kCheckToolColumns[] = u"設定画面で列を確かめてください。";
