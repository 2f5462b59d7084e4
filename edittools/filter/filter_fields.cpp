/*
 * Turns the grid's columns into the value lists of a filter's fields and keeps each value's
 * hidden, shown or checked state as the user checks lists. A column's distinct texts are read once
 * and classed by count and column type into codes in distinctCounts; accepted columns become
 * fields with sorted values, row counts, first rows and links to the previous field's column
 * texts. FilterFields is the shared state. Fields are collected in order, their states are then
 * set by InitValueStates or RebuildSavedStates, and FillCheckList, SyncCheckStates and
 * CascadeLists pass the user's checks between the list lines, the values and the fields below.
 */
#include "edittools/filter/filter_fields.h"

#include <algorithm>

#include "grid/distinct_texts.h"
#include "grid/grid_set.h"

namespace {

// Codes of distinctCounts for columns that cannot be a value list.
enum : int { kTooFewValues = -1, kNoRepeats = -2, kUndetermined = -3, kTooManyTexts = -4 };

// Without stored columns only the first 10 columns are read; later columns keep a count of 0 and
// never become candidates.
constexpr int kFreshColumns = 10;
// Lines longer than this are cut in FilterCountText.
constexpr int kCountTextChars = 20;

// Rows after the title row: 12 data rows with title row 0 give 11, and the result never drops
// below 0.
int DataRowCount(const FilterSource& src) { return std::max(0, src.dataRows - src.titleRow - 1); }

// A column outside the grid reads as COLTYPE_UNKNOWN.
uint8_t TypeOf(const FilterFields& f, int column) {
  return column >= 0 && column < GRID_COLS ? f.columnTypes[static_cast<size_t>(column)] : static_cast<uint8_t>(COLTYPE_UNKNOWN);
}

// A negative title row makes the data start at row 0.
int FirstDataRow(const FilterSource& src) { return std::max(0, src.titleRow + 1); }

// The distinct non-empty texts of a column, counted until one beyond the most a
// value list holds: a count above FILTER_MAX_VALUES means "more".
struct ColumnValues {
  // The set stops growing at FILTER_MAX_VALUES and marks itself overflowed instead.
  BoundedTextSet set{FILTER_MAX_VALUES};
  std::vector<int> rowValues;  // per data row from FirstDataRow: index in set, -1 empty
  // An overflowed set counts one more than its size, so a count of FILTER_MAX_VALUES + 1 means
  // "more than a list holds".
  int Count() const { return set.Size() + (set.Overflowed() ? 1 : 0); }
};

// Reads each cell of the column once; keeps the per-row indexes only when asked
// and the column stays within the bound.
void ReadColumnValues(const FilterSource& src, int column, bool keepRows, ColumnValues& out) {
  const int first = FirstDataRow(src);
  if (keepRows) out.rowValues.reserve(static_cast<size_t>(std::max(0, src.dataRows - first)));
  // Reading stops at the first overflow, so a column with many distinct texts costs at most the
  // rows up to that point.
  for (int r = first; r < src.dataRows && !out.set.Overflowed(); ++r) {
    const int index = out.set.Add(src.grid.GetAt(r, column));
    if (keepRows) out.rowValues.push_back(index);
  }
  // The indexes are dropped on overflow, so rowValues is never partial for a column that is out of
  // bounds.
  if (out.set.Overflowed()) out.rowValues.clear();
}

// One record per data row, ordered by its text as CompareFilterValues orders them
// (empty first) and by row among equal texts; linkText holds the first field's
// cell. rank gives each value's place among the sorted values.
std::vector<FILTERVALUE> RowRecords(const FilterFields& f, const FilterSource& src, const ColumnValues& col,
                                    const std::vector<int>& rank) {
  // This is a counting sort over rank.size() + 1 buckets, with the empty text in bucket 0 and
  // value rank r in bucket r + 1. Counts are stored one bucket higher, so after the running sum
  // starts[b] is where bucket b begins.
  std::vector<size_t> starts(rank.size() + 2, 0);  // bucket 0: the empty text
  for (int index : col.rowValues) ++starts[index < 0 ? 1 : static_cast<size_t>(rank[static_cast<size_t>(index)]) + 2];
  for (size_t b = 1; b < starts.size(); ++b) starts[b] += starts[b - 1];
  std::vector<FILTERVALUE> records(col.rowValues.size());
  const int first = FirstDataRow(src);
  for (size_t i = 0; i < col.rowValues.size(); ++i) {
    const int index = col.rowValues[i];
    const size_t bucket = index < 0 ? 0 : static_cast<size_t>(rank[static_cast<size_t>(index)]) + 1;
    // The post-increment fills each bucket in row order. With row indexes 1, -1, 0, where index 0
    // is "b" (rank 1) and index 1 is "a" (rank 0), starts becomes 0, 1, 2, 3 and the records come
    // out as empty, "a", "b".
    FILTERVALUE& v = records[starts[bucket]++];
    v.row = first + static_cast<int>(i);
    if (index >= 0) v.text = col.set.Text(index);
    // Called only for the second field, so fieldColumns[0] already holds the first field's column.
    if (f.fieldCount >= 1) v.linkText = src.grid.GetAt(v.row, f.fieldColumns[0]);
  }
  return records;
}

bool HoldsText(const std::vector<CString>& texts, const CString& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Texts of the field's values that count as chosen for the linking below.
std::vector<CString> QualifyingTexts(const FilterFields& f, int field, bool all) {
  std::vector<CString> texts;
  const auto& values = f.values[field];
  // With all set every value qualifies; otherwise only values in FILTER_CHECKED do.
  for (size_t i = 0; i < values.size(); ++i) {
    if (all || f.states[field][i] == FILTER_CHECKED) texts.push_back(values[i].text);
  }
  return texts;
}

// For the third field: which of its values occur in a row together with a
// qualifying value of each field above it, found in one pass over the rows.
std::vector<bool> ThirdFieldLinks(const FilterFields& f, const FilterSource& src, const int* noCheck) {
  // In add style a field with its noCheck flag set counts all of its values, not just the checked
  // ones.
  const bool add = f.style == FILTER_STYLE_ADD;
  const std::vector<CString> first = QualifyingTexts(f, 0, add && noCheck[0]);
  const std::vector<CString> second = QualifyingTexts(f, 1, add && noCheck[1]);
  const auto& values = f.values[2];
  std::vector<bool> linked(values.size(), false);
  // When either field above has no qualifying text, no value can be linked.
  if (first.empty() || second.empty()) return linked;
  for (int r = 0; r < src.dataRows; ++r) {
    if (!HoldsText(first, src.grid.GetAt(r, f.fieldColumns[0]))) continue;
    if (!HoldsText(second, src.grid.GetAt(r, f.fieldColumns[1]))) continue;
    FILTERVALUE probe;
    probe.text = src.grid.GetAt(r, f.fieldColumns[2]);
    // values is sorted by CompareFilterValues, so lower_bound plus an equality test finds the
    // row's text or nothing.
    const auto it = std::lower_bound(values.begin(), values.end(), probe, CompareFilterValues);
    if (it != values.end() && it->text == probe.text) linked[static_cast<size_t>(it - values.begin())] = true;
  }
  for (size_t i = 0; i < values.size(); ++i) {
    // A value with no recorded links is never linked, whatever the rows show.
    if (values[i].linkCount == 0) linked[i] = false;
  }
  return linked;
}

// Which values of field 1 or 2 are linked to the checks above them.
std::vector<bool> LinkedValues(const FilterFields& f, const FilterSource& src, int field, const int* noCheck) {
  if (field == 2) return ThirdFieldLinks(f, src, noCheck);
  const auto& values = f.values[field];
  std::vector<bool> linked(values.size(), false);
  // In add style with no check on the first field, every value of the field is linked.
  const bool all = f.style == FILTER_STYLE_ADD && noCheck[0];
  const std::vector<CString> above = QualifyingTexts(f, 0, false);
  for (size_t i = 0; i < values.size(); ++i) {
    if (all) {
      linked[i] = true;
      continue;
    }
    // A value is linked when any text it was seen beside in the previous field's column is checked
    // in field 0.
    for (int l = 0; l < values[i].linkCount && !linked[i]; ++l) linked[i] = HoldsText(above, values[i].links[l]);
  }
  return linked;
}

}  // namespace

// Orders by text alone, so the empty text comes first and values with equal text compare equal.
bool CompareFilterValues(const FILTERVALUE& a, const FILTERVALUE& b) { return a.text < b.text; }

// The average number of rows per value must pass a threshold that grows with the rows: 500 rows
// over 10 values average 50, above 25, and pass, while 25 values average 20 and fail. A count of
// zero or less is rejected before the division.
bool FilterRepeatsEnough(int distinct, int rows) {
  if (distinct <= 0) return false;
  const int average = rows / distinct;
  if (rows <= 100) return average > 5;
  if (rows <= 1000) return average > 25;
  return average > 100;
}

// Classifies without keeping the row indexes: below 2 values gives kTooFewValues, an unknown type
// gives kUndetermined, text with more values than a list holds gives kTooManyTexts, and text that
// repeats too little gives kNoRepeats; any other column keeps its count.
int CountDistinctValues(FilterFields& f, const FilterSource& src, int column) {
  if (column < 0 || column >= GRID_COLS) return kUndetermined;
  ColumnValues col;
  ReadColumnValues(src, column, false, col);
  const int distinct = col.Count();
  const uint8_t type = TypeOf(f, column);
  int code = distinct;
  if (distinct < 2) code = kTooFewValues;
  else if (type == COLTYPE_UNKNOWN) code = kUndetermined;
  else if (type == COLTYPE_TEXT && distinct > FILTER_MAX_VALUES) code = kTooManyTexts;
  else if (type == COLTYPE_TEXT && !FilterRepeatsEnough(distinct, DataRowCount(src))) code = kNoRepeats;
  f.distinctCounts[static_cast<size_t>(column)] = code;
  return code;
}

bool CollectDistinctValues(FilterFields& f, const FilterSource& src, int column) {
  // Fails without reading when the column is outside the grid or FILTER_MAX_CONDS fields exist.
  if (column < 0 || column >= GRID_COLS || f.fieldCount >= FILTER_MAX_CONDS) return false;
  ColumnValues col;
  ReadColumnValues(src, column, true, col);
  const int distinct = col.Count();
  const uint8_t type = TypeOf(f, column);
  const bool repeats = FilterRepeatsEnough(distinct, DataRowCount(src));
  int code = distinct;
  if (distinct < 2) code = kTooFewValues;
  else if (type == COLTYPE_TEXT && !repeats) code = kNoRepeats;
  f.distinctCounts[static_cast<size_t>(column)] = code;
  // Rejects a column with an overflowed count of FILTER_MAX_VALUES + 1, even though that count
  // stays in distinctCounts.
  if (distinct < 2 || distinct > FILTER_MAX_VALUES) return false;
  // Numbers and codes are always allowed; text and dates only when they repeat enough; any other
  // type is rejected.
  const bool allowed = type == COLTYPE_NUMBER || type == COLTYPE_CODE || ((type == COLTYPE_TEXT || type == COLTYPE_DATE) && repeats);
  if (!allowed) return false;

  // The values in text order; rank[i] is the place of the i-th text met.
  std::vector<int> order(static_cast<size_t>(distinct));
  for (int i = 0; i < distinct; ++i) order[static_cast<size_t>(i)] = i;
  std::sort(order.begin(), order.end(), [&](int a, int b) { return col.set.Text(a) < col.set.Text(b); });
  std::vector<int> rank(order.size());
  // rank inverts order: texts met as "b", "a", "c" give order 1, 0, 2 and rank 1, 0, 2.
  for (size_t p = 0; p < order.size(); ++p) rank[static_cast<size_t>(order[p])] = static_cast<int>(p);

  const int field = f.fieldCount;
  // The first field has no field above it and gathers no links.
  const int linkColumn = field > 0 ? f.fieldColumns[field - 1] : -1;
  std::vector<FILTERVALUE>& values = f.values[field];
  values.assign(order.size(), FILTERVALUE{});
  for (size_t p = 0; p < order.size(); ++p) values[p].text = col.set.Text(order[p]);
  // Rows in order: each value's row is the first holding it, its links in the order met.
  const int first = FirstDataRow(src);
  for (size_t i = 0; i < col.rowValues.size(); ++i) {
    const int index = col.rowValues[i];
    if (index < 0) continue;
    FILTERVALUE& v = values[static_cast<size_t>(rank[static_cast<size_t>(index)])];
    const int row = first + static_cast<int>(i);
    if (v.rowCount++ == 0) v.row = row;
    // A value keeps counting rows after its link list is full; it only stops adding links.
    if (linkColumn < 0 || v.linkCount >= FILTER_MAX_VALUES) continue;
    const CString& link = src.grid.GetAt(row, linkColumn);
    bool known = false;
    for (int l = 0; l < v.linkCount && !known; ++l) known = v.links[l] == link;
    // Links are the distinct texts of the previous field's column, in the order first met.
    if (!known) v.links[v.linkCount++] = link;
  }
  f.valueCounts[field] = static_cast<int>(values.size());
  f.fieldColumns[field] = column;
  f.fieldKinds[field] = FILTER_VALUES;
  // Every value starts hidden until InitValueStates, RebuildSavedStates or CascadeLists sets it.
  f.states[field].assign(values.size(), FILTER_HIDDEN);
  // Row records are built only for the second field, while fieldCount is still 1.
  if (field == 1) f.rowRecords = RowRecords(f, src, col, rank);
  // Incremented last, so everything above writes the new field's index.
  ++f.fieldCount;
  return true;
}

std::vector<FilterCandidate> FindCandidateFields(FilterFields& f, const FilterSource& src,
                                                 const std::vector<int>* storedColumns) {
  // Codes from an earlier grid are cleared, so unread columns read as 0 and are skipped below.
  f.distinctCounts.fill(0);
  for (size_t c = 0; c < f.columnTypes.size(); ++c) f.columnTypes[c] = src.columnTypes ? src.columnTypes[c] : static_cast<uint8_t>(COLTYPE_UNKNOWN);
  if (storedColumns) {
    f.fieldCount = 0;
    // Stored columns are collected in their stored order, and fieldCount is then set to their
    // number whatever each call returned.
    for (int column : *storedColumns) CollectDistinctValues(f, src, column);
    f.fieldCount = static_cast<int>(storedColumns->size());
  } else {
    f.fieldCount = 0;
    const int columns = std::min(kFreshColumns, src.dataCols);
    for (int c = 0; c < columns; ++c) {
      // Once FILTER_MAX_CONDS fields exist, the remaining columns are only classified.
      if (f.fieldCount < FILTER_MAX_CONDS) CollectDistinctValues(f, src, c);
      else CountDistinctValues(f, src, c);
    }
  }
  std::vector<FilterCandidate> candidates;
  const int rows = DataRowCount(src);
  for (int c = 0; c < std::min(src.dataCols, GRID_COLS); ++c) {
    const int distinct = f.distinctCounts[static_cast<size_t>(c)];
    const uint8_t type = TypeOf(f, c);
    // This skips every negative code, counts of 0 and 1, and columns of unknown type.
    if (distinct < 2 || type == COLTYPE_UNKNOWN) continue;
    if (type == COLTYPE_TEXT) {
      if (distinct > FILTER_MAX_VALUES) continue;
      candidates.push_back({c, false});
    } else {
      // A non-text column is flagged when its values overflow a list or repeat too little.
      candidates.push_back({c, !(distinct <= FILTER_MAX_VALUES && FilterRepeatsEnough(distinct, rows))});
    }
  }
  return candidates;
}

void InitValueStates(FilterFields& f, int field) {
  // In remove style every value starts checked; otherwise every value starts shown.
  f.states[field].assign(f.values[field].size(), f.style == FILTER_STYLE_REMOVE ? FILTER_CHECKED : FILTER_SHOWN);
}

std::vector<FilterLine> FillCheckList(FilterFields& f, int field) {
  std::vector<FilterLine> lines;
  f.listMaps[field].clear();
  if (f.fieldKinds[field] != FILTER_VALUES) return lines;
  for (size_t i = 0; i < f.values[field].size(); ++i) {
    // A value with no recorded state counts as hidden.
    const uint8_t state = i < f.states[field].size() ? f.states[field][i] : static_cast<uint8_t>(FILTER_HIDDEN);
    if (state == FILTER_HIDDEN) continue;
    // Each pair maps a list line to its value index, which SyncCheckStates uses to write checks
    // back.
    f.listMaps[field].emplace_back(static_cast<int>(lines.size()), static_cast<int>(i));
    lines.push_back({f.values[field][i].text, state == FILTER_CHECKED});
  }
  return lines;
}

// Returns 1 when no mapped line is checked, and also when the list is empty. An unchecked value
// stays shown in add style and is hidden in other styles.
int SyncCheckStates(FilterFields& f, int field, const std::vector<bool>& lineChecks) {
  int none = 1;
  for (const auto& [line, index] : f.listMaps[field]) {
    // Lines beyond the checks that were passed in keep their old state.
    if (line < 0 || static_cast<size_t>(line) >= lineChecks.size()) continue;
    const bool checked = lineChecks[static_cast<size_t>(line)];
    f.values[field][static_cast<size_t>(index)].checked = checked ? 1 : 0;
    f.states[field][static_cast<size_t>(index)] =
        checked ? FILTER_CHECKED : (f.style == FILTER_STYLE_ADD ? FILTER_SHOWN : FILTER_HIDDEN);
    if (checked) none = 0;
  }
  return none;
}

void CascadeLists(FilterFields& f, const FilterSource& src, int field, const int* noCheck) {
  for (int k = field + 1; k < f.fieldCount; ++k) {
    // Only the second and third fields are recomputed; fields from index 3 on keep their states.
    if (f.fieldKinds[k] != FILTER_VALUES || k > 2) continue;
    const std::vector<bool> linked = LinkedValues(f, src, k, noCheck);
    auto& values = f.values[k];
    f.states[k].assign(values.size(), FILTER_HIDDEN);
    for (size_t i = 0; i < values.size(); ++i) {
      if (linked[i]) {
        // A linked value is checked in remove style or when it was checked before; otherwise it is
        // shown. An unlinked value also loses its check.
        f.states[k][i] = f.style == FILTER_STYLE_REMOVE || values[i].checked ? FILTER_CHECKED : FILTER_SHOWN;
      } else {
        values[i].checked = 0;
      }
    }
  }
}

// Works on values[fieldCount], the slot just past the counted fields, and counts it afterwards.
// With no checks passed, a lower field shows only its linked values, and every text matching a
// stored key is checked, linked or not.
void RebuildSavedStates(FilterFields& f, const FilterSource& src, const FILTERDAT& stored) {
  const int field = f.fieldCount;
  if (field < 0 || field >= FILTER_MAX_CONDS) return;
  auto& values = f.values[field];
  f.states[field].assign(values.size(), FILTER_SHOWN);
  if (field > 0) {
    const int noCheck[FILTER_MAX_CONDS] = {};
    const std::vector<bool> linked = LinkedValues(f, src, field, noCheck);
    for (size_t i = 0; i < values.size(); ++i) f.states[field][i] = linked[i] ? FILTER_SHOWN : FILTER_HIDDEN;
  }
  // The stored count is clamped to 0 through FILTER_MAX_VALUES before the keys are read.
  const int count = std::clamp(stored.valueCount, 0, FILTER_MAX_VALUES);
  for (size_t i = 0; i < values.size(); ++i) {
    for (int s = 0; s < count; ++s) {
      if (values[i].text == stored.filterKey[s]) f.states[field][i] = FILTER_CHECKED;
    }
  }
  ++f.fieldCount;
}

CString FilterCountText(const FILTERVALUE& value, uint8_t state, const CString& lineText) {
  // A hidden value yields a note that it is excluded because it is not checked.
  if (state == FILTER_HIDDEN) return CString(u"未チェックの為、対象外です。");
  CString shown = lineText;
  // A line of 25 characters shows its first 20 followed by "...", and the count of rows holding
  // the value comes after it.
  if (shown.GetLength() > kCountTextChars) shown = shown.Left(kCountTextChars) + CString(u"...");
  CString text;
  text.Format(u"【%s】は%d件", shown, value.rowCount);
  return text;
}
