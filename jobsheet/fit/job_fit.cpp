#include "jobsheet/fit/job_fit.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <ostream>

#include "edittools/chain/tool_kinds.h"
#include "grid/grid_store.h"
#include "jobsheet/command/command_writer.h"
#include "jobsheet/fit/tool_column_fit.h"
#include "jobsheet/sheet/computed_column_fit.h"

namespace {

using Names = std::vector<CString>;

constexpr std::u16string_view kBlanks = u" \u3000\t";

std::u16string_view TrimBlanks(std::u16string_view v) {
  const size_t first = v.find_first_not_of(kBlanks);
  if (first == std::u16string_view::npos) return {};
  return v.substr(first, v.find_last_not_of(kBlanks) - first + 1);
}

auto SameAs(const CString& name) {
  return [&name](const CString& other) { return SameHeading(other, name); };
}

int Count(const Names& list, const CString& name) {
  return static_cast<int>(std::count_if(list.begin(), list.end(), SameAs(name)));
}

int CountBefore(const Names& list, const CString& name, size_t before) {
  return static_cast<int>(
      std::count_if(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(before), SameAs(name)));
}

Names::const_iterator Find(const Names& list, const CString& name) {
  return std::find_if(list.begin(), list.end(), SameAs(name));
}

// A heading as the file has it (its blanks kept), for a why that names it.
const CString& AsFileHasIt(const Names& now, const CString& name) {
  const auto found = Find(now, name);
  return found == now.end() ? name : *found;
}

bool SameHeadings(const Names& a, const Names& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), SameHeading);
}

bool IsNumber(const CString& text) {
  const std::u16string_view v = text.View();
  return !v.empty() && std::all_of(v.begin(), v.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

constexpr char16_t kMissingWhy[] = u"CSVにジョブの列%sがありません。";
constexpr char16_t kTwiceWhy[] = u"CSVに列%sが複数あるため、ジョブの列を決められません。";
constexpr char16_t kRangeWhy[] = u"計算列%sの範囲の列が、再利用ジョブを保存したときと変わっています。";
constexpr char16_t kNoHeadingRowWhy[] =
    u"CSVに見出しの行がありません。ジョブは見出しのあるCSVで作られたため、列を見出しで決められません。";
constexpr char16_t kColumnLimitWhy[] = u"CSVの%d列に計算列%sを加えると、列数が上限の%d列を超えます。";
constexpr char16_t kOtherCountWhy[] =
    u"ジョブは見出しなしで保存されたもので、作成時の列数%dとCSVの列数%dが違うため、列を決められません。";
constexpr char16_t kToolMissingWhy[] = u"CSVに%sが使う列%sがありません。";
constexpr char16_t kToolTwiceWhy[] = u"CSVに列%sが複数あるため、%sが使う列を決められません。";
// A tool after an aggregation, a cross table or a macro layout meets its result.
constexpr char16_t kToolMissingInResultWhy[] = u"%sの結果に%sが使う列%sがありません。";
constexpr char16_t kToolTwiceInResultWhy[] = u"%sの結果に列%sが複数あるため、%sが使う列を決められません。";
constexpr char16_t kAddCsvColumnsWhy[] =
    u"追加CSV「%s」で、%sが使う列を見出しで決められません（見出しが無いか、同じ見出しが複数あります）：%s";
constexpr char16_t kAddCsvOtherCountWhy[] =
    u"追加CSV「%s」の列数%dが%sの作成時の列数%dと違います。ジョブは追加CSVの見出しなしで保存されたもので、列を決められません。";
constexpr char16_t kJoinColumnLimitWhy[] =
    u"CSVの%d列と%sの追加CSV%sの%d列を合わせると、列数が%d列までの上限を超えます。";
// The command over what an aggregation, a cross table or a macro layout made.
constexpr char16_t kChainMissingWhy[] = u"%sの結果にジョブの列%sがありません。";
constexpr char16_t kChainWidthWhy[] = u"%sの結果の列数%dが、ジョブの作成時の列数%dと違います。";
constexpr char16_t kChainNumbersWhy[] = u"%sの結果の列数%dでは、ジョブの列の番号%sに当たる列がありません。";
// Settings stored before the headings were, on a file of another width.
constexpr char16_t kToolWidthWhy[] = u"%sが使う列を決められません（列の数が作成時と違います）：%s";

// The command's columns placed from the headings it was made on to those of now.
class CommandPlacer {
 public:
  CommandPlacer(const Names& made, const Names& now)
      : m_made(made), m_now(now), m_places(PlaceHeadings(made, now)) {}

  // The 1-based column of the file for the job's column old (1-based): a data
  // column by its heading, a computed one (or one a join adds) beyond the
  // file's data. 0 when it cannot be placed (noted).
  int Map(int old) {
    const int madeCols = static_cast<int>(m_made.size());
    if (old > madeCols) return old + static_cast<int>(m_now.size()) - madeCols;
    if (old < 1) return old;
    const int to = m_places[static_cast<size_t>(old - 1)];
    if (to >= 0) return to + 1;
    const CString& heading = m_made[static_cast<size_t>(old - 1)];
    if (Count(m_now, heading) == 0) {
      AddHeadingOnce(missing, heading);
    } else {
      AddHeadingOnce(twice, AsFileHasIt(m_now, heading));
    }
    return 0;
  }

  // A name the command gives: in the file as often as where the job was made,
  // or made by the command itself.
  void Need(const CString& name, const Names& ownNames) {
    if (name.IsEmpty() || IsNumber(name) || Count(ownNames, name) > 0) return;
    const int now = Count(m_now, name);
    if (now == 0) {
      AddHeadingOnce(missing, name);
    } else if (now > 1 && !m_made.empty() && Count(m_made, name) != now) {
      AddHeadingOnce(twice, AsFileHasIt(m_now, name));
    }
  }

  // A computed column's range from first to last: the columns between must be
  // those it had when the job was made.
  void CheckRange(const CString& result, const CString& first, const CString& last) {
    if (m_made.empty() || first.IsEmpty() || last.IsEmpty()) return;
    auto between = [&](const Names& list, Names& out) {
      const auto a = Find(list, first);
      const auto b = Find(list, last);
      if (a == list.end() || b == list.end()) return false;
      out.assign(std::min(a, b), std::max(a, b) + 1);
      std::sort(out.begin(), out.end(),
                [](const CString& x, const CString& y) { return TrimBlanks(x.View()) < TrimBlanks(y.View()); });
      return true;
    };
    Names then, now;
    if (between(m_made, then) && between(m_now, now) && !SameHeadings(then, now)) {
      AddHeadingOnce(ranges, result + u"（「" + first + u"」～「" + last + u"」）");
    }
  }

  Names missing, twice, ranges;

 private:
  const Names& m_made;
  const Names& m_now;
  std::vector<int> m_places;
};

// Whether the sheet may keep a computed column on now: each of its sources
// stands there once (or as often as in made, the equal-heading rule) and the
// columns between its ends are those it had. Without made (a job stored
// without headings) what lay between is unknown: a row total is kept only
// over its two named ends, side by side.
bool SourcesNamedIn(const HORIZONSUM& item, bool rowTotal, const Names& made, const Names& now) {
  for (const CString& name : item.m_Columns) {
    if (name.IsEmpty()) continue;
    const int n = Count(now, name);
    if (n == 0 || (n > 1 && Count(made, name) != n)) return false;
  }
  const CString& first = item.m_Columns[0];
  const CString& last = item.m_Columns[1];
  if (first.IsEmpty() || last.IsEmpty()) return true;
  if (made.empty()) {
    if (!rowTotal) return true;
    const auto a = Find(now, first);
    const auto b = Find(now, last);
    return std::abs(a - b) <= 1;
  }
  CommandPlacer f(made, now);
  f.CheckRange(item.m_Result, first, last);
  return f.ranges.empty();
}

// The names the command gives its own columns.
Names OwnNames(const JOBSETTING& job) {
  Names own;
  for (const auto* list : {&job.m_RowSums, &job.m_TimeSpans}) {
    for (const HORIZONSUM& item : *list) own.push_back(item.m_Result);
  }
  for (const FIELDNAME& n : job.m_FieldNames) own.push_back(n.m_Name);
  return own;
}

// Each column the command names (a computed column's range ends, the names it
// sends), in the order a message lists them.
template <typename F>
void ForEachNameGiven(const JOBSETTING& job, F need) {
  for (const auto* list : {&job.m_RowSums, &job.m_TimeSpans}) {
    for (const HORIZONSUM& item : *list) {
      need(item.m_Columns[0]);
      need(item.m_Columns[1]);
    }
  }
  for (int i = 0; i < kJobNameSlots; ++i) {
    for (const CString* name : {&job.m_Sum[i], &job.m_Counts[i][0], &job.m_Counts[i][1], &job.m_Ave[i][0],
                                &job.m_Ave[i][1]}) {
      need(*name);
    }
  }
  const std::u16string_view grp = job.m_Grp.View();
  for (size_t i = 0; i <= grp.size() && !grp.empty();) {
    size_t end = grp.find(u',', i);
    if (end == std::u16string_view::npos) end = grp.size();
    need(CString(grp.substr(i, end - i)));
    i = end + 1;
  }
  need(job.m_HdClm);
  need(job.m_GraphColumn);
  for (const BARCOD_STAMPEAI& item : job.m_ColumnItems) need(item.m_ColumnName);
}

// The command placed on now (made: the headings it was made on, or empty):
// placed receives the placed record, the why of what does not fit is added.
// joined: a join adds columns whose headings the file does not show, so only
// the names of the file the job was made on are judged. True when a column
// moved; sorted: a sort key moved.
bool PlaceCommand(const JOBSETTING& job, const Names& made, const Names& now, bool joined, JOBSETTING& placed,
                  bool& sorted, CString& why) {
  CommandPlacer f(made, now);
  const Names ownNames = OwnNames(job);

  bool moved = false;
  if (!made.empty()) {
    if (!job.m_Select.IsEmpty()) {
      CString select;
      for (const int v : ColumnListItems(job.m_Select)) {
        const int to = f.Map(v);
        moved = moved || to != v;
        if (!select.IsEmpty()) select += u',';
        select += CString::Build(u"%d", to);
      }
      placed.m_Select = select;
    } else {
      // Without a column order a field name and a sort key stand on the data
      // column of that number.
      for (FIELDNAME& n : placed.m_FieldNames) {
        const int to = f.Map(n.m_Column + 1) - 1;
        moved = moved || to != n.m_Column;
        n.m_Column = to;
      }
      for (int i = 0; i < job.m_SortCount && i < kJobSortKeys; ++i) {
        if (job.m_SortCol[i] <= 0) continue;
        const int to = f.Map(job.m_SortCol[i]);
        sorted = sorted || to != job.m_SortCol[i];
        placed.m_SortCol[i] = to;
      }
      moved = moved || sorted;
    }
  }
  // A join adds columns the file does not show: a name it may give is not
  // judged, one the job's own file had still is.
  ForEachNameGiven(job, [&](const CString& name) {
    if (!joined || Count(made, name) > 0) f.Need(name, ownNames);
  });
  for (const auto* list : {&job.m_RowSums, &job.m_TimeSpans}) {
    for (const HORIZONSUM& item : *list) f.CheckRange(item.m_Result, item.m_Columns[0], item.m_Columns[1]);
  }

  if (!f.missing.empty()) why += CString::Build(kMissingWhy, QuotedColumnNames(f.missing));
  if (!f.twice.empty()) why += CString::Build(kTwiceWhy, QuotedColumnNames(f.twice));
  if (!f.ranges.empty()) why += CString::Build(kRangeWhy, QuotedColumnNames(f.ranges));
  return moved;
}

// The width of the data a job stored without headings was made on, as its
// command's computed columns tell it (they took the numbers right after the
// data's); -1 when the command does not tell.
int ImpliedWidth(const JOBSETTING& job) {
  const int computed = static_cast<int>(job.m_RowSums.size() + job.m_TimeSpans.size());
  if (computed == 0) return -1;
  if (!job.m_Select.IsEmpty()) {
    const std::vector<int> items = ColumnListItems(job.m_Select);
    const int width = *std::max_element(items.begin(), items.end()) - computed;
    const auto beyond = std::count_if(items.begin(), items.end(), [&](int v) { return v > width; });
    return width >= 0 && beyond == computed ? width : -1;
  }
  // Computed columns stand in the order they were added, which the command does
  // not keep: only names on all of them tell where the data ends.
  int last = -1, named = 0;
  for (const FIELDNAME& f : job.m_FieldNames) {
    for (const auto* list : {&job.m_RowSums, &job.m_TimeSpans}) {
      for (const HORIZONSUM& item : *list) {
        if (item.m_Result.IsEmpty() || item.m_Result != f.m_Name) continue;
        last = std::max(last, f.m_Column);
        ++named;
      }
    }
  }
  return last < 0 || named != computed ? -1 : std::max(-1, last + 1 - computed);
}

// A tool after which the steps see columns of its own making.
bool MakesItsOwnColumns(ToolKind kind) { return kind == ToolKind::kPivot || kind == ToolKind::kMacro; }

CString ToolName(ToolKind kind) {
  const ToolKindInfo* info = FindToolKind(kind);
  return CString(info ? info->tooltip : u"");
}

// One tool's settings (in tools) laid on the columns it meets; fields: the
// names a macro there sees; madeBy: the tool whose result those are (kNone:
// the file's). The why of what does not fit is added; true when all fits. A
// join's own columns in its additional CSVs: FitAddCsvs.
bool FitOneTool(JobTools& tools, ToolKind kind, const Names& meets, const Names& fields, bool byWidth,
                ToolKind madeBy, CString& why, bool* moved = nullptr) {
  Names unfit;
  switch (kind) {
    case ToolKind::kSort: unfit = FitSortKeys(tools.sort, meets, moved); break;
    case ToolKind::kFilter: unfit = FitFilterConditions(tools.filter, meets, moved); break;
    case ToolKind::kPivot: unfit = FitPivotColumns(tools.pivot, meets, moved); break;
    case ToolKind::kMacro: unfit = FitMacroLayout(tools.macro, meets, fields, moved); break;
    case ToolKind::kAddCsv: unfit = FitJoinLinks(tools.join, meets, moved); break;
    case ToolKind::kNone: break;
  }
  const CString tool = ToolName(kind);
  bool fits = true;
  if (!unfit.empty()) {
    fits = false;
    if (byWidth) {
      why += CString::Build(kToolWidthWhy, tool, QuotedColumnNames(unfit));
    } else {
      Names missing, twice;
      for (const CString& name : unfit) {
        if (Count(meets, name) == 0) {
          missing.push_back(name);
        } else {
          twice.push_back(AsFileHasIt(meets, name));
        }
      }
      if (madeBy == ToolKind::kNone) {
        if (!missing.empty()) why += CString::Build(kToolMissingWhy, tool, QuotedColumnNames(missing));
        if (!twice.empty()) why += CString::Build(kToolTwiceWhy, QuotedColumnNames(twice), tool);
      } else {
        const CString source = ToolName(madeBy);
        if (!missing.empty()) why += CString::Build(kToolMissingInResultWhy, source, tool, QuotedColumnNames(missing));
        if (!twice.empty()) why += CString::Build(kToolTwiceInResultWhy, source, QuotedColumnNames(twice), tool);
      }
    }
  }
  return fits;
}

// The join's links into its additional CSVs and their output columns placed on
// the CSVs' heading rows (file): they do not depend on where the join stands in
// the chain. A CSV the join stored no headings for takes those of a CSV of the
// width it was set up on (adopted, when given); on another width it does not
// fit. The why of what does not fit is added; true when all fits; moved: a
// column of one stands elsewhere.
bool FitAddCsvs(JOINDEF& join, const FileToFit& file, Names* adopted, bool& moved, CString& why) {
  const CString tool = ToolName(ToolKind::kAddCsv);
  bool fits = true;
  for (int c = 0; c < std::clamp(join.AddCsvCnt, 0, JOIN_MAX_ADDCSV); ++c) {
    const Names& now = file.addHeadings[c];
    const CString name = file.addFiles[c].IsEmpty() ? join.AddCsvTitle[c] : file.addFiles[c];
    if (join.addHeadings[c].empty()) {
      const int width = join.AddCsvCols[c];
      if (adopted == nullptr || now.empty() || width <= 0) continue;
      if (static_cast<int>(now.size()) != width) {
        why += CString::Build(kAddCsvOtherCountWhy, name, static_cast<int>(now.size()), tool, width);
        fits = false;
        continue;
      }
      // Its columns stand where they stood: only the headings are new.
      adopted[c] = now;
      join.addHeadings[c] = now;
      continue;
    }
    bool csvMoved = false;
    const Names unfit = FitAddCsvColumns(join, c, now, csvMoved);
    moved = moved || csvMoved;
    if (unfit.empty()) continue;
    why += CString::Build(kAddCsvColumnsWhy, name, tool, QuotedColumnNames(unfit));
    fits = false;
  }
  return fits;
}

template <typename F>
void WithHeadingsOf(JobTools& tools, ToolKind kind, F f) {
  switch (kind) {
    case ToolKind::kSort: f(tools.sort.headings); break;
    case ToolKind::kFilter: f(tools.filter.headings); break;
    case ToolKind::kPivot: f(tools.pivot.headings); break;
    case ToolKind::kMacro: f(tools.macro.headings); break;
    case ToolKind::kAddCsv: f(tools.join.headings); break;
    case ToolKind::kNone: break;
  }
}

// A join by key takes every column of each additional CSV; past its limit it
// sends nothing. A CSV counts as wide as read now or as stored, as the join
// step counts it. columns: what the join meets. True when within the limit.
bool FitJoinWidth(const JOINDEF& join, const FileToFit& file, int columns, CString& why) {
  const int csvs = std::clamp(join.AddCsvCnt, 0, JOIN_MAX_ADDCSV);
  if (join.SerealFg != 0 || csvs == 0) return true;
  int added = 0;
  Names names;
  for (int c = 0; c < csvs; ++c) {
    added += std::max(static_cast<int>(file.addHeadings[c].size()), std::clamp(join.AddCsvCols[c], 0, GRID_COLS));
    names.push_back(file.addFiles[c].IsEmpty() ? join.AddCsvTitle[c] : file.addFiles[c]);
  }
  if (columns + added <= JOIN_MAX_KEY_COLUMNS) return true;
  why += CString::Build(kJoinColumnLimitWhy, columns, ToolName(ToolKind::kAddCsv), QuotedColumnNames(names), added,
                        JOIN_MAX_KEY_COLUMNS);
  return false;
}

// Lays the tools on the columns each meets: the file's (with the columns a
// join adds) until a tool makes its own; the tools after that are left to
// their steps (fit.placedAtStep). made: the job's headings, taken by settings
// on the file stored without their own; adopting: those are the file's, and
// an aggregation or a macro layout is checked by what it stored instead;
// storedJob: a join may take its additional CSVs' headings. True when a column
// moved; what does not fit goes to fit.why and fit.unfitTools.
bool PlaceTools(const FileToFit& file, const Names* made, bool adopting, bool storedJob, JobFit& fit) {
  const Names& now = file.headings;
  bool moved = false, onFile = true;
  size_t joinedFrom = 0;   // after a join: where its columns begin in a later tool's headings
  for (const TOOLSLOT& slot : fit.tools.order) {
    const ToolKind kind = slot.toolKind;
    if (kind == ToolKind::kNone) break;
    // Whatever it meets, a join finds its additional CSVs' columns by theirs.
    const bool addCsvsFit = kind != ToolKind::kAddCsv ||
                            FitAddCsvs(fit.tools.join, file, storedJob ? fit.addAdopted : nullptr, moved, fit.why);
    if (!addCsvsFit) fit.unfitTools.push_back(kind);
    if (!onFile) {
      fit.placedAtStep.push_back(kind);
      continue;
    }
    if (kind == ToolKind::kAddCsv && joinedFrom == 0) {
      joinedFrom = !fit.tools.join.headings.empty() ? fit.tools.join.headings.size()
                   : made != nullptr              ? made->size()
                                                  : now.size();
    }
    Names stored;
    WithHeadingsOf(fit.tools, kind, [&](Names& h) { stored = h; });
    if (joinedFrom > 0 && kind != ToolKind::kAddCsv && stored.empty()) {
      // Stored without headings after a join: the columns it was set up on
      // include the joined ones, known only at its step.
      fit.placedAtStep.push_back(kind);
      if (MakesItsOwnColumns(kind)) onFile = false;
      continue;
    }
    WithHeadingsOf(fit.tools, kind, [&](Names& h) {
      const bool ownCheck = adopting && MakesItsOwnColumns(kind);
      if (h.empty() && made != nullptr && !ownCheck) h = *made;
    });
    Names meets = now;
    Names placedOn;
    WithHeadingsOf(fit.tools, kind, [&](Names& h) { placedOn = h; });
    if (joinedFrom > 0 && kind != ToolKind::kAddCsv && placedOn.size() > joinedFrom) {
      meets.insert(meets.end(), placedOn.begin() + static_cast<std::ptrdiff_t>(joinedFrom), placedOn.end());
    }
    const bool byWidth = kind == ToolKind::kPivot && placedOn.empty();
    bool toolMoved = false;
    bool fits = FitOneTool(fit.tools, kind, meets, meets, byWidth, ToolKind::kNone, fit.why, &toolMoved);
    if (kind == ToolKind::kAddCsv) fits = FitJoinWidth(fit.tools.join, file, static_cast<int>(meets.size()), fit.why) && fits;
    if (!fits && addCsvsFit) fit.unfitTools.push_back(kind);
    // As for the command: moved when a column it uses stands elsewhere.
    moved = moved || (!placedOn.empty() && toolMoved);
    // The placed settings keep the headings they were stored with: a replay leaves them so.
    WithHeadingsOf(fit.tools, kind, [&](Names& h) { h = stored; });
    if (MakesItsOwnColumns(kind)) onFile = false;
  }
  return moved;
}

// ---- A job stored without headings: whether this file may teach it them ----

// Whether the command names a column of the file by its number.
bool CommandHoldsPositions(const JOBSETTING& job) {
  if (!job.m_Select.IsEmpty() || !job.m_FieldNames.empty()) return true;
  for (int i = 0; i < job.m_SortCount && i < kJobSortKeys; ++i) {
    if (job.m_SortCol[i] > 0) return true;
  }
  return false;
}

// The names the command gives that stand more than once in now: without the
// headings it was made on, which one it meant cannot be told.
Names NamesStandingTwice(const JOBSETTING& job, const Names& now) {
  const Names own = OwnNames(job);
  Names twice;
  ForEachNameGiven(job, [&](const CString& name) {
    if (!name.IsEmpty() && !IsNumber(name) && Count(own, name) == 0 && Count(now, name) > 1) AddHeadingOnce(twice, name);
  });
  return twice;
}

// Whether a job stored without headings holds a column of the file by its
// position with nothing to check the file by: no width its stored columns
// imply (the command's computed columns, an aggregation's column count).
// widthChecked: the command's width was found to be the file's.
bool PositionsUnchecked(const JobToFit& in, bool commandOnFile, bool widthChecked) {
  if (widthChecked) return false;
  bool positions = commandOnFile && CommandHoldsPositions(in.job);
  const JobTools& t = in.tools;
  for (const TOOLSLOT& slot : t.order) {
    switch (slot.toolKind) {
      case ToolKind::kNone: return positions;
      case ToolKind::kSort: positions = positions || (t.sort.headings.empty() && t.sort.sortCnt > 0); break;
      case ToolKind::kFilter: positions = positions || (t.filter.headings.empty() && t.filter.ItemCnt > 0); break;
      case ToolKind::kAddCsv:
        // Its links into the loaded CSV are by position; after it the width is no longer the file's.
        if (!t.join.headings.empty()) break;
        for (const std::vector<ALIGN>& links : t.join.AlignArry) {
          positions = positions || std::any_of(links.begin(), links.end(),
                                               [](const ALIGN& l) { return l.listA == 0 || l.listB == 0; });
        }
        return positions;
      case ToolKind::kPivot:
        // Its count checks the file's width; the tools after it meet its result.
        if (t.pivot.headings.empty()) return t.pivot.Colms <= 0;
        return positions;
      case ToolKind::kMacro:
        // Its data columns carry their names; the tools after it meet its result.
        return positions;
    }
  }
  return positions;
}

// Whether the macro layout, placed by its columns' names, takes a column from
// elsewhere than its stored position: under this file's headings the stored
// column would stand on another one.
bool LayoutPlacedElsewhere(const MACROSETTING& stored, const MACROSETTING& placed) {
  if (stored.ClmArry.size() != placed.ClmArry.size()) return true;
  for (size_t i = 0; i < stored.ClmArry.size(); ++i) {
    if (stored.ClmArry[i].sourceColumn != placed.ClmArry[i].sourceColumn) return true;
  }
  return false;
}

}  // namespace

bool SameHeading(const CString& a, const CString& b) { return TrimBlanks(a.View()) == TrimBlanks(b.View()); }

void AddHeadingOnce(Names& names, const CString& name) {
  if (Find(names, name) == names.end()) names.push_back(name);
}

std::vector<int> PlaceHeadings(const Names& stored, const Names& now) {
  std::vector<int> places(stored.size(), -1);
  for (size_t i = 0; i < stored.size(); ++i) {
    const CString& name = stored[i];
    if (Count(stored, name) != Count(now, name)) continue;
    int k = CountBefore(stored, name, i);
    for (size_t j = 0; j < now.size(); ++j) {
      if (!SameHeading(now[j], name)) continue;
      if (k-- == 0) {
        places[i] = static_cast<int>(j);
        break;
      }
    }
  }
  return places;
}

CString QuotedColumnNames(const Names& names) {
  CString out;
  for (const CString& n : names) out += CString::Build(u"「%s」", n);
  return out;
}

JobFit FitJobToFile(const JobToFit& in, const FileToFit& file) {
  JobFit fit;
  fit.job = in.job;
  fit.command = in.command;
  fit.tools = in.tools;
  const Names& now = file.headings;
  auto refuse = [&fit](const CString& why) {
    fit.why = why;
    fit.result = JobFit::Result::kDoesNotFit;
    return fit;
  };
  if (now.empty()) {
    // The first data row would go where the headings go.
    if (!in.made.empty() && file.columns > 0) {
      fit.chainRefuses = std::any_of(std::begin(in.tools.order), std::end(in.tools.order),
                                     [](const TOOLSLOT& slot) { return slot.toolKind != ToolKind::kNone; });
      return refuse(CString(kNoHeadingRowWhy));
    }
    return fit;
  }
  bool commandOnFile = true;  // the command's columns are the file's and those a join adds
  bool joins = in.tools.join.AddCsvCnt > 0;
  for (const TOOLSLOT& slot : in.tools.order) {
    if (MakesItsOwnColumns(slot.toolKind)) fit.commandAfter = slot.toolKind;
    commandOnFile = commandOnFile && !MakesItsOwnColumns(slot.toolKind);
    joins = joins || slot.toolKind == ToolKind::kAddCsv;
  }

  const bool adopting = in.stored && in.made.empty();
  const Names& made = adopting ? now : in.made;
  bool widthChecked = false;
  if (adopting) {
    // The columns a join adds are not the file's: its width then tells nothing.
    const int width = commandOnFile && !joins ? ImpliedWidth(in.job) : -1;
    if (width >= 0 && width != file.columns) {
      // None of its positions can be laid on this file.
      fit.commandFits = false;
      return refuse(CString::Build(kOtherCountWhy, width, file.columns));
    }
    widthChecked = width >= 0;
  }

  bool moved = false, sorted = false;
  if (commandOnFile) {
    const int whyBefore = fit.why.GetLength();
    moved = PlaceCommand(in.job, made, now, joins, fit.job, sorted, fit.why);
    // Without its headings a name standing twice could be either.
    if (adopting) {
      const Names twice = NamesStandingTwice(in.job, now);
      if (!twice.empty()) fit.why += CString::Build(kTwiceWhy, QuotedColumnNames(twice));
    }
    Names computed;
    for (const auto* list : {&in.job.m_RowSums, &in.job.m_TimeSpans}) {
      for (const HORIZONSUM& item : *list) computed.push_back(item.m_Result);
    }
    // Beyond the grid's columns a computed column would be lost or sent past the limit.
    if (!computed.empty() && file.columns + static_cast<int>(computed.size()) > GRID_COLS) {
      fit.why += CString::Build(kColumnLimitWhy, file.columns, QuotedColumnNames(computed), GRID_COLS);
    }
    fit.commandFits = fit.why.GetLength() == whyBefore;
  }
  moved = PlaceTools(file, made.empty() ? nullptr : &made, adopting, in.stored, fit) || moved;

  if (!fit.why.IsEmpty()) {
    fit.result = JobFit::Result::kDoesNotFit;
    // Headings are taken from a file the job ran on, and only then.
    for (Names& a : fit.addAdopted) a.clear();
    return fit;
  }
  // Never headings under which a stored column would stand on another.
  if (adopting && !LayoutPlacedElsewhere(in.tools.macro, fit.tools.macro)) {
    fit.adopted = now;
    fit.adoptedByPerson = PositionsUnchecked(in, commandOnFile, widthChecked);
  }
  if (!moved) return fit;
  fit.result = JobFit::Result::kFitted;
  if (!in.job.m_Select.IsEmpty()) fit.command = WithColumnOrder(fit.command, fit.job.m_Select);
  if (!in.job.m_FieldNames.empty()) fit.command = WithFieldNames(fit.command, fit.job.m_FieldNames);
  if (sorted) fit.command = WithCommandToken(fit.command, u"Sort", SortToken(fit.job));
  return fit;
}

JOBSETTING JobShownOnFile(const JOBSETTING& job, const JOBSETTING& placed, const Names& made, const Names& now) {
  JOBSETTING shown = placed;
  const int cols = static_cast<int>(now.size());
  shown.m_RowSums.clear();
  shown.m_TimeSpans.clear();
  std::copy_if(job.m_RowSums.begin(), job.m_RowSums.end(), std::back_inserter(shown.m_RowSums),
               [&](const HORIZONSUM& item) { return SourcesNamedIn(item, true, made, now); });
  std::copy_if(job.m_TimeSpans.begin(), job.m_TimeSpans.end(), std::back_inserter(shown.m_TimeSpans),
               [&](const HORIZONSUM& item) { return SourcesNamedIn(item, false, made, now); });
  // Past the grid's columns the page could not hold them, nor could a send:
  // the box said they are left out.
  if (cols + static_cast<int>(shown.m_RowSums.size() + shown.m_TimeSpans.size()) > GRID_COLS) {
    shown.m_RowSums.clear();
    shown.m_TimeSpans.clear();
  }
  if (made.empty()) {
    // Stored without headings: its sort keys are positions on data of
    // another shape, and name no column of this file.
    std::fill(std::begin(shown.m_SortCol), std::end(shown.m_SortCol), 0);
  } else if (!job.m_Select.IsEmpty()) {
    // Under a column order a sort key is a position in it; now it is the file's column.
    const std::vector<int> to = ColumnListItems(placed.m_Select);
    for (int i = 0; i < kJobSortKeys; ++i) {
      const int s = job.m_SortCol[i];
      const int p = s >= 1 && s <= static_cast<int>(to.size()) ? to[static_cast<size_t>(s - 1)] : 0;
      shown.m_SortCol[i] = p >= 1 && p <= cols ? p : 0;
    }
  }
  for (int& s : shown.m_SortCol) s = s >= 1 && s <= cols ? s : 0;
  shown.m_Select.Empty();
  shown.m_FieldNames.clear();
  const int kept = static_cast<int>(shown.m_RowSums.size() + shown.m_TimeSpans.size());
  if (kept > 0) {
    CString select;
    for (int c = 1; c <= cols + kept; ++c) select += CString::Build(c == 1 ? u"%d" : u",%d", c);
    shown.m_Select = select;
    int at = cols;
    for (const auto* list : {&shown.m_RowSums, &shown.m_TimeSpans}) {
      for (const HORIZONSUM& item : *list) shown.m_FieldNames.push_back(FIELDNAME{at++, item.m_Result});
    }
  }
  return shown;
}

JOBSETTING JobWithinGridColumns(const JOBSETTING& job, int dataCols) {
  JOBSETTING kept = job;
  if (dataCols + static_cast<int>(job.m_RowSums.size() + job.m_TimeSpans.size()) <= GRID_COLS) return kept;
  kept.m_RowSums.clear();
  kept.m_TimeSpans.clear();
  if (!job.m_Select.IsEmpty()) {
    CString select;
    for (const int v : ColumnListItems(job.m_Select)) {
      if (v > dataCols) continue;
      if (!select.IsEmpty()) select += u',';
      select += CString::Build(u"%d", v);
    }
    kept.m_Select = select;
  }
  std::erase_if(kept.m_FieldNames, [&](const FIELDNAME& f) { return f.m_Column >= dataCols; });
  for (int& s : kept.m_SortCol) s = s <= dataCols ? s : 0;
  return kept;
}

ToolKind ColumnsMadeBefore(const TOOLORDER& order, ToolKind kind) {
  ToolKind madeBy = ToolKind::kNone;
  for (const TOOLSLOT& slot : order) {
    if (slot.toolKind == kind || slot.toolKind == ToolKind::kNone) break;
    if (MakesItsOwnColumns(slot.toolKind)) madeBy = slot.toolKind;
  }
  return madeBy;
}

CString PlaceToolAtItsStep(JobTools& tools, ToolKind kind, const Names& now, const Names& fields) {
  CString why;
  Names stored;
  WithHeadingsOf(tools, kind, [&](Names& h) { stored = h; });
  FitOneTool(tools, kind, now, fields, kind == ToolKind::kPivot && stored.empty(), ColumnsMadeBefore(tools.order, kind),
             why);
  WithHeadingsOf(tools, kind, [&](Names& h) { h = stored; });
  return why;
}

CString CommandOnChainOutput(const JOBSETTING& job, ToolKind madeBy, const Names& made, const Names& out) {
  const CString tool = ToolName(madeBy);
  const Names own = OwnNames(job);
  Names missing;
  ForEachNameGiven(job, [&](const CString& name) {
    if (!name.IsEmpty() && !IsNumber(name) && Count(own, name) == 0 && Count(out, name) == 0) AddHeadingOnce(missing, name);
  });
  CString why;
  if (!missing.empty()) why += CString::Build(kChainMissingWhy, tool, QuotedColumnNames(missing));
  // What lies between a range's ends, as for the file's own ranges; a job
  // stored without the result's headings has its ends alone to go by.
  CommandPlacer ranges(made, out);
  for (const auto* list : {&job.m_RowSums, &job.m_TimeSpans}) {
    for (const HORIZONSUM& item : *list) ranges.CheckRange(item.m_Result, item.m_Columns[0], item.m_Columns[1]);
  }
  if (!ranges.ranges.empty()) why += CString::Build(kRangeWhy, QuotedColumnNames(ranges.ranges));
  // A column number means the column it meant only on the width the command
  // was written for: the cross table of another month has other columns.
  const int width = static_cast<int>(out.size());
  const int implied = ImpliedWidth(job);
  if (implied >= 0) {
    if (implied != width) why += CString::Build(kChainWidthWhy, tool, width, implied);
    return why;
  }
  // Where the command does not tell its width, its numbers must at least stand.
  const int computed = static_cast<int>(job.m_RowSums.size() + job.m_TimeSpans.size());
  Names beyond;
  if (!job.m_Select.IsEmpty()) {
    for (const int v : ColumnListItems(job.m_Select)) {
      if (v > width + computed) AddHeadingOnce(beyond, CString::Build(u"%d", v));
    }
  }
  for (const FIELDNAME& f : job.m_FieldNames) {
    if (f.m_Column >= width + computed) AddHeadingOnce(beyond, CString::Build(u"%d", f.m_Column + 1));
  }
  if (!beyond.empty()) why += CString::Build(kChainNumbersWhy, tool, width, QuotedColumnNames(beyond));
  return why;
}

std::ostream& operator<<(std::ostream& os, JobFit::Result result) {
  switch (result) {
    case JobFit::Result::kAsStored: return os << "kAsStored";
    case JobFit::Result::kFitted: return os << "kFitted";
    case JobFit::Result::kDoesNotFit: return os << "kDoesNotFit";
  }
  return os << "JobFit::Result(" << static_cast<int>(result) << ")";
}
