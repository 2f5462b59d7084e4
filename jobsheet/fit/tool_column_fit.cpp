/*
 * Places each tool's stored columns (sort keys, filter conditions, pivot group and sum columns, a
 * macro layout's source columns, join links and an additional CSV's columns) on the headings the
 * tool now meets. Each Fit function builds a ColumnMover from the tool's stored headings and now,
 * passes every column through it, drops what cannot be placed and returns the names of those
 * columns. The moved output says whether any column changed place. Equal headings follow
 * PlaceHeadings.
 */
#include "jobsheet/fit/tool_column_fit.h"

#include <algorithm>

#include "jobsheet/fit/job_fit.h"
#include "macro/macro_columns.h"

namespace {

using Names = std::vector<CString>;

// Columns are zero-based here and shown one-based: column 2 becomes 「3列目」.
CString PositionName(int column) { return CString::Build(u"%d列目", column + 1); }

// Where the settings' column stands now; -1 (with its name added to unfit)
// when it cannot be placed.
class ColumnMover {
 public:
  // stored is held by reference and must outlive the mover. widthChanged_ is set only when no
  // headings were stored and a positive stored width differs from now's count; for example, pivot
  // Colms 5 on a file with 6 headings.
  ColumnMover(const Names& stored, const Names& now, int storedWidth)
      : stored_(stored), places_(PlaceHeadings(stored, now)),
        widthChanged_(stored.empty() && storedWidth > 0 && storedWidth != static_cast<int>(now.size())) {}

  // Without stored headings a column keeps its number unless the width changed, and then it is
  // unfit by position. A column past the stored row is unfit by position. moved also turns true
  // for an unplaced column, since -1 differs from any column.
  int Move(int column) {
    if (stored_.empty()) {
      if (!widthChanged_) return column;
      AddHeadingOnce(unfit, PositionName(column));
      return -1;
    }
    if (column < 0 || column >= static_cast<int>(stored_.size())) {
      AddHeadingOnce(unfit, PositionName(column));
      return -1;
    }
    const int to = places_[static_cast<size_t>(column)];
    if (to < 0) AddHeadingOnce(unfit, stored_[static_cast<size_t>(column)]);
    moved = moved || to != column;
    return to;
  }

  // Where the column stands now, -1 when it cannot be placed; nothing noted.
  int At(int column) const {
    // This lets a caller place columns whose loss need not be reported.
    return column >= 0 && column < static_cast<int>(places_.size()) ? places_[static_cast<size_t>(column)] : -1;
  }

  // What cannot be placed; to (where given) learns whether a column moved.
  Names Unfit(bool* to) const {
    if (to != nullptr) *to = moved;
    return unfit;
  }

  Names unfit;
  bool moved = false;   // a column the settings use stands elsewhere

 private:
  const Names& stored_;
  std::vector<int> places_;
  bool widthChanged_;
};

}  // namespace

Names FitSortKeys(SORTKEYS& keys, const Names& now, bool* moved) {
  // Counts no dialog can make are left for the step's own check.
  if (keys.sortCnt < 0 || keys.sortCnt > SORT_MAX_KEYS) return {};
  // A width of 0 means no width check. The early return above leaves moved unwritten.
  ColumnMover mover(keys.headings, now, 0);
  SORTKEYS fitted = keys;
  fitted.sortCnt = 0;
  // Unplaced keys are dropped and the rest are packed in order with their compare type and
  // direction; for example, keys on 0, 1 and 2 with 1 unplaced become two keys.
  for (int k = 0; k < keys.sortCnt; ++k) {
    const int to = mover.Move(keys.column[k]);
    if (to < 0) continue;
    fitted.column[fitted.sortCnt] = to;
    fitted.compareType[fitted.sortCnt] = keys.compareType[k];
    fitted.descending[fitted.sortCnt] = keys.descending[k];
    ++fitted.sortCnt;
  }
  keys = fitted;
  return mover.Unfit(moved);
}

// The conditions in force are the first FilterCnt. Kept conditions keep their order, so the kept
// ones in force still come first.
Names FitFilterConditions(FILTERSETTING& filter, const Names& now, bool* moved) {
  if (filter.ItemCnt < 0 || filter.ItemCnt > FILTER_MAX_CONDS || filter.FilterCnt < 0 ||
      filter.FilterCnt > filter.ItemCnt) {
    return {};
  }
  ColumnMover mover(filter.headings, now, 0);
  FILTERSETTING fitted = filter;
  int kept = 0, keptInForce = 0;
  for (int i = 0; i < filter.ItemCnt; ++i) {
    const int to = mover.Move(filter.conditions[i].column);
    if (to < 0) continue;
    fitted.conditions[kept] = filter.conditions[i];
    fitted.conditions[kept].column = to;
    if (i < filter.FilterCnt) ++keptInForce;
    ++kept;
  }
  // Slots past the kept count are cleared so that no stale condition stays behind.
  for (int i = kept; i < filter.ItemCnt; ++i) fitted.conditions[i].Clear();
  fitted.ItemCnt = kept;
  fitted.FilterCnt = keptInForce;
  filter = fitted;
  return mover.Unfit(moved);
}

Names FitPivotColumns(PIVOTSETTING& pivot, const Names& now, bool* moved) {
  // Colms is passed as the stored width, so a pivot stored without headings on another width loses
  // every column.
  ColumnMover mover(pivot.headings, now, pivot.Colms);
  std::vector<GRPCLM> groups;
  for (GRPCLM g : pivot.GrpClmArry) {
    g.column = mover.Move(g.column);
    if (g.column >= 0) groups.push_back(g);
  }
  std::vector<SUMCLM> sums;
  for (SUMCLM s : pivot.SumClmArry) {
    s.column = mover.Move(s.column);
    if (s.column >= 0) sums.push_back(s);
  }
  pivot.GrpClmArry = std::move(groups);
  pivot.SumClmArry = std::move(sums);
  pivot.Colms = static_cast<int>(now.size());
  return mover.Unfit(moved);
}

Names FitMacroLayout(MACROSETTING& macro, const Names& now, const Names& fields, bool* moved) {
  // Without stored headings the layout's data columns carry their own names.
  Names stored = macro.headings;
  if (stored.empty()) {
    // The input is rebuilt from the layout: the column named at sourceColumn n (one-based) becomes
    // stored heading n-1, over at least EditDatclms columns.
    stored.resize(static_cast<size_t>(std::clamp(macro.EditDatclms, 0, GRID_COLS)));
    for (const MACROCOL& c : macro.ClmArry) {
      if (c.sourceColumn < 1 || c.sourceColumn > GRID_COLS) continue;
      if (static_cast<int>(stored.size()) < c.sourceColumn) stored.resize(static_cast<size_t>(c.sourceColumn));
      stored[static_cast<size_t>(c.sourceColumn - 1)] = c.columnName;
    }
  }
  ColumnMover mover(stored, now, 0);
  Names computed;
  for (const MACROCOL& c : macro.ClmArry) {
    // A sourceColumn of -1 marks a computed column; its name can be read by macros.
    if (c.sourceColumn == -1) computed.push_back(c.columnName);
  }
  std::vector<MACROCOL> layout;
  for (MACROCOL c : macro.ClmArry) {
    if (c.sourceColumn != -1) {
      const int to = mover.Move(c.sourceColumn - 1);
      if (to < 0) continue;
      c.sourceColumn = to + 1;
    }
    layout.push_back(c);
  }
  // A field read by a computed column is unfit only if the old input had it and neither the fields
  // the macro now sees nor the computed names hold it.
  for (const MACROCOL& c : macro.ClmArry) {
    if (c.sourceColumn != -1) continue;
    for (const CString& field : MacroFieldsRead(c.macroText)) {
      // A field the input it was made on did not have either reads as it always did.
      auto in = [&field](const Names& names) {
        return std::any_of(names.begin(), names.end(), [&](const CString& n) { return SameHeading(n, field); });
      };
      const bool had = in(stored);
      const bool known = in(fields) || in(computed);
      if (had && !known) AddHeadingOnce(mover.unfit, field);
    }
  }
  macro.ClmArry = std::move(layout);
  macro.EditDatclms = static_cast<int>(now.size());
  return mover.Unfit(moved);
}

Names FitJoinLinks(JOINDEF& join, const Names& now, bool* moved) {
  ColumnMover mover(join.headings, now, 0);
  for (std::vector<ALIGN>& links : join.AlignArry) {
    std::vector<ALIGN> kept;
    for (ALIGN link : links) {
      // List 0 is the loaded data; sides on additional CSVs are left for FitAddCsvColumns. A link
      // losing either side is dropped.
      if (link.listA == 0) link.itemA = mover.Move(link.itemA);
      if (link.listB == 0) link.itemB = mover.Move(link.itemB);
      if (link.itemA >= 0 && link.itemB >= 0) kept.push_back(link);
    }
    links = std::move(kept);
  }
  return mover.Unfit(moved);
}

Names FitAddCsvColumns(JOINDEF& join, int csv, const Names& now, bool& moved) {
  moved = false;
  const Names& stored = join.addHeadings[csv];
  // Nothing is placed, and moved stays false, without stored or current headings or for a CSV past
  // the join's count.
  if (stored.empty() || now.empty() || csv >= std::clamp(join.AddCsvCnt, 0, JOIN_MAX_ADDCSV)) return {};
  ColumnMover mover(stored, now, 0);
  const int list = csv + 1;
  for (std::vector<ALIGN>& links : join.AlignArry) {
    std::vector<ALIGN> kept;
    for (ALIGN link : links) {
      if (link.listA == list) link.itemA = mover.Move(link.itemA);
      if (link.listB == list) link.itemB = mover.Move(link.itemB);
      if (link.itemA >= 0 && link.itemB >= 0) kept.push_back(link);
    }
    links = std::move(kept);
  }
  const int width = std::min(static_cast<int>(now.size()), GRID_COLS);
  // Each current column starts out as discarded, and only stored flags placed on it change that.
  std::vector<uint8_t> flags(GRID_COLS, ADDCOL_DISCARD);   // a column the job did not see is not output
  std::vector<int> output;
  const int storedCols = std::clamp(join.AddCsvCols[csv], 0, GRID_COLS);
  for (int c = 0; c < storedCols; ++c) {
    const uint8_t flag = join.AdelSelect[csv][c];
    if (flag == ADDCOL_DISCARD) continue;
    // Output columns pass through Move so their loss is named. Other kept columns go through At
    // and drop quietly.
    const int to = flag == ADDCOL_OUTPUT ? mover.Move(c) : mover.At(c);
    if (to < 0 || to >= width) continue;
    flags[static_cast<size_t>(to)] = flag;
    if (flag == ADDCOL_OUTPUT) output.push_back(to);
  }
  // A width change alone also counts as moved, so the selection is rewritten to the new width.
  moved = mover.moved || width != storedCols;
  if (!moved) return mover.unfit;
  join.AddCsvCols[csv] = width;
  std::copy(flags.begin(), flags.end(), join.AdelSelect[csv]);
  join.addOutput[csv] = std::move(output);
  // The placed columns are those of now: a dialog opened on them stores them so.
  join.addHeadings[csv] = now;
  return mover.unfit;
}
