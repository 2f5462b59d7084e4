// The filter dialog's offers stay those of the routine that sorted every cell
// of a column to count its values: kept here as the oracle, it sets up the
// same candidates, fields, values (text, row, count, links) and per-row records
// as the bounded count on each named grid below.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "edittools/filter/filter_fields.h"
#include "grid/grid_set.h"

namespace {

// The sorting routine the dialog used before, unchanged but for its names.
namespace oracle {

// A column's code is its distinct value count when positive, or one of these reasons when no list
// is offered.
enum : int { kTooFewValues = -1, kNoRepeats = -2, kUndetermined = -3, kTooManyTexts = -4 };

struct RowKey {
  const CString* text;
  int row;
};

// The rows after the title row. For example titleRow 0 and dataRows 3501 give 3500, and it is
// never below 0.
int DataRowCount(const FilterSource& src) { return std::max(0, src.dataRows - src.titleRow - 1); }

// Columns outside the grid read as unknown.
uint8_t TypeOf(const FilterFields& f, int column) {
  return column >= 0 && column < GRID_COLS ? f.columnTypes[static_cast<size_t>(column)] : static_cast<uint8_t>(COLTYPE_UNKNOWN);
}

// The keys point into the grid's cells, so the grid must outlive them. The stable sort keeps equal
// texts in row order, so each run starts at its lowest row.
std::vector<RowKey> SortedRowKeys(const FilterSource& src, int column) {
  std::vector<RowKey> keys;
  for (int r = std::max(0, src.titleRow + 1); r < src.dataRows; ++r) keys.push_back({&src.grid.GetAt(r, column), r});
  std::stable_sort(keys.begin(), keys.end(), [](const RowKey& a, const RowKey& b) { return *a.text < *b.text; });
  return keys;
}

// Empty cells are skipped, and a text counts when it differs from the key before it. For example
// "", "a", "a", "b" gives 2.
int CountTexts(const std::vector<RowKey>& keys) {
  int count = 0;
  for (size_t i = 0; i < keys.size(); ++i) {
    if (keys[i].text->IsEmpty()) continue;
    if (i == 0 || *keys[i].text != *keys[i - 1].text) ++count;
  }
  return count;
}

// Only the code is set here, for columns past the field limit. The checks run in order: too few,
// unknown type, too many texts, too few repeats.
void Count(FilterFields& f, const FilterSource& src, int column) {
  const int distinct = CountTexts(SortedRowKeys(src, column));
  const uint8_t type = TypeOf(f, column);
  int code = distinct;
  if (distinct < 2) code = kTooFewValues;
  else if (type == COLTYPE_UNKNOWN) code = kUndetermined;
  else if (type == COLTYPE_TEXT && distinct > FILTER_MAX_VALUES) code = kTooManyTexts;
  else if (type == COLTYPE_TEXT && !FilterRepeatsEnough(distinct, DataRowCount(src))) code = kNoRepeats;
  f.distinctCounts[static_cast<size_t>(column)] = code;
}

// Unlike Count, this sets no unknown or too-many code. The code is recorded even when the checks
// below then refuse the column.
void Collect(FilterFields& f, const FilterSource& src, int column) {
  if (f.fieldCount >= FILTER_MAX_CONDS) return;
  const std::vector<RowKey> keys = SortedRowKeys(src, column);
  const int distinct = CountTexts(keys);
  const uint8_t type = TypeOf(f, column);
  const bool repeats = FilterRepeatsEnough(distinct, DataRowCount(src));
  int code = distinct;
  if (distinct < 2) code = kTooFewValues;
  else if (type == COLTYPE_TEXT && !repeats) code = kNoRepeats;
  f.distinctCounts[static_cast<size_t>(column)] = code;
  if (distinct < 2 || distinct > FILTER_MAX_VALUES) return;
  // Number and code columns always qualify, while text and date columns need enough repeats.
  if (!(type == COLTYPE_NUMBER || type == COLTYPE_CODE || ((type == COLTYPE_TEXT || type == COLTYPE_DATE) && repeats))) return;
  const int field = f.fieldCount;
  // Each field links to the previous field's column, and the first field has no links.
  const int linkColumn = field > 0 ? f.fieldColumns[field - 1] : -1;
  std::vector<FILTERVALUE>& values = f.values[field];
  values.clear();
  for (const RowKey& rec : keys) {
    if (rec.text->IsEmpty()) continue;
    // A new value starts when the sorted text changes. Its row is that run's first, lowest row.
    if (values.empty() || values.back().text != *rec.text) {
      FILTERVALUE v;
      v.row = rec.row;
      v.text = *rec.text;
      values.push_back(std::move(v));
    }
    FILTERVALUE& v = values.back();
    ++v.rowCount;
    // At most FILTER_MAX_VALUES distinct link texts are kept per value, found by a linear scan.
    if (linkColumn < 0 || v.linkCount >= FILTER_MAX_VALUES) continue;
    const CString& link = src.grid.GetAt(rec.row, linkColumn);
    bool known = false;
    for (int l = 0; l < v.linkCount && !known; ++l) known = v.links[l] == link;
    if (!known) v.links[v.linkCount++] = link;
  }
  f.valueCounts[field] = static_cast<int>(values.size());
  f.fieldColumns[field] = column;
  f.fieldKinds[field] = FILTER_VALUES;
  f.states[field].assign(values.size(), FILTER_HIDDEN);
  // When the second field is taken, one record per data row is built in field 1's sorted order.
  // Each holds the row, its text, and its cell in field 0's column.
  if (field == 1) {
    f.rowRecords.assign(keys.size(), FILTERVALUE{});
    for (size_t i = 0; i < keys.size(); ++i) {
      f.rowRecords[i].row = keys[i].row;
      f.rowRecords[i].text = *keys[i].text;
      f.rowRecords[i].linkText = src.grid.GetAt(keys[i].row, f.fieldColumns[0]);
    }
  }
  ++f.fieldCount;
}

std::vector<FilterCandidate> FindCandidates(FilterFields& f, const FilterSource& src, const std::vector<int>* stored) {
  f.distinctCounts.fill(0);
  for (size_t c = 0; c < f.columnTypes.size(); ++c) f.columnTypes[c] = src.columnTypes[c];
  f.fieldCount = 0;
  // With stored columns the field count is set to their number afterwards, even when Collect
  // refused some of them.
  if (stored) {
    for (int column : *stored) Collect(f, src, column);
    f.fieldCount = static_cast<int>(stored->size());
  } else {
    // A fresh dialog looks only at the first ten columns: it collects until the fields are full,
    // then only counts.
    for (int c = 0; c < std::min(10, src.dataCols); ++c) {
      if (f.fieldCount < FILTER_MAX_CONDS) Collect(f, src, c);
      else Count(f, src, c);
    }
  }
  std::vector<FilterCandidate> candidates;
  // Columns past the first ten kept a code of 0, so the check below skips them.
  for (int c = 0; c < std::min(src.dataCols, GRID_COLS); ++c) {
    const int distinct = f.distinctCounts[static_cast<size_t>(c)];
    const uint8_t type = TypeOf(f, c);
    if (distinct < 2 || type == COLTYPE_UNKNOWN) continue;
    // Text columns offer a value list only, while other types become a range when they have too
    // many values or too few repeats.
    if (type == COLTYPE_TEXT) {
      if (distinct <= FILTER_MAX_VALUES) candidates.push_back({c, false});
    } else {
      candidates.push_back({c, !(distinct <= FILTER_MAX_VALUES && FilterRepeatsEnough(distinct, DataRowCount(src)))});
    }
  }
  return candidates;
}

}  // namespace oracle

// Each ASCII digit of the number is widened to a UTF-16 character.
std::u16string Num(int n) {
  std::u16string s;
  for (char ch : std::to_string(n)) s.push_back(static_cast<char16_t>(ch));
  return s;
}

using Maker = std::function<std::u16string(int row)>;

struct ColumnSpec {
  uint8_t type;
  Maker cell;
};

struct PinCase {
  const char* name;
  int rows;
  std::vector<ColumnSpec> columns;
  std::vector<int> stored = {};  // empty: a fresh dialog
};

// Values cycling through n texts; every k-th row empty when k > 0.
Maker Cycle(int n, int emptyEvery = 0, std::u16string prefix = u"v") {
  // Row r takes text r*7 mod n. For example n=8 gives rows 0 to 7 the texts 0, 7, 6, 5, 4, 3, 2,
  // 1. Rows 0, k, 2k and so on are empty.
  return [=](int r) { return emptyEvery > 0 && r % emptyEvery == 0 ? std::u16string() : prefix + Num(r * 7 % n); };
}

const std::vector<PinCase>& Cases() {
  static const std::vector<PinCase> cases = {
      {"FewerThanTheLimit", 3500, {{0, Cycle(8)}, {1, Cycle(12)}, {4, Cycle(5)}, {2, Cycle(20)}}, {}},
      {"ExactlyTheLimit", 3500, {{1, Cycle(31)}, {0, Cycle(31, 0, u"t")}, {4, Cycle(31)}}, {}},
      {"OneOverTheLimit", 3500, {{1, Cycle(32)}, {0, Cycle(32, 0, u"t")}, {4, Cycle(32)}, {0, Cycle(3)}}, {}},
      {"ManyOverTheLimit", 3300, {{0, Cycle(40)}, {1, Cycle(900)}, {2, Cycle(60)}, {0, Cycle(4)}}, {}},
      {"EmptyCellsLeftOut", 2400, {{0, Cycle(6, 3)}, {1, Cycle(9, 2)}, {0, Cycle(2, 5)}, {1, Cycle(1, 4)}}, {}},
      {"EmptyColumnAndOneValue", 600, {{0, [](int) { return std::u16string(); }}, {1, Cycle(1)}, {1, Cycle(3)}}, {}},
      {"DuplicatesInTheirOrderMet", 1500,
       {{0, [](int r) { return std::u16string(r < 750 ? u"後" : u"先"); }},
        {1, [](int r) { return Num((r / 100) % 4); }},
        {4, [](int r) { return Num(r % 3); }}},
       {}},
      {"MixedWidthsAndPrefixes", 3000,
       {{0, [](int r) {
          static const char16_t* const kTexts[] = {u"a", u"ab", u"abc", u"Ａ", u"ｱ", u"ア", u"𠮷", u"a b", u"", u"A"};
          // Multiplying by 3 walks all ten texts, the empty one included.
          return std::u16string(kTexts[r * 3 % 10]);
        }},
        {1, [](int r) { return Num(r % 7 * 1000 + 5) + (r % 2 ? u"" : u".0"); }},
        {0, Cycle(11, 0, u"長い値の名前")}},
       {}},
      {"TypesRuledOut", 900, {{3, Cycle(4)}, {255, Cycle(4)}, {2, Cycle(30)}, {0, Cycle(5)}, {1, Cycle(6)}}, {}},
      {"MoreThanThreeFieldsCountedOnly", 4000,
       {{0, Cycle(3)}, {0, Cycle(5)}, {1, Cycle(7)}, {4, Cycle(9)}, {0, Cycle(33)}, {1, Cycle(40)}, {0, Cycle(2, 9)},
        {2, Cycle(12)}, {1, Cycle(31)}, {0, Cycle(4)}, {0, Cycle(5)}}},
      {"StoredColumnsInTheirOrder", 2000, {{0, Cycle(4)}, {1, Cycle(6)}, {0, Cycle(40)}, {4, Cycle(9)}}, {3, 2, 0}},
      {"NoDataRows", 0, {{0, Cycle(3)}, {1, Cycle(3)}}, {}},
  };
  return cases;
}

// The first difference between two value records, empty when they agree.
std::string Difference(const FILTERVALUE& got, const FILTERVALUE& want) {
  // The fields are checked in a fixed order and only the first difference is reported.
  if (got.text != want.text) return "text " + got.text.ToUtf8() + " for " + want.text.ToUtf8();
  if (got.row != want.row) return "row " + std::to_string(got.row) + " for " + std::to_string(want.row);
  if (got.rowCount != want.rowCount) return "count " + std::to_string(got.rowCount) + " for " + std::to_string(want.rowCount);
  if (got.linkText != want.linkText) return "link text " + got.linkText.ToUtf8() + " for " + want.linkText.ToUtf8();
  if (got.linkCount != want.linkCount) return "links " + std::to_string(got.linkCount) + " for " + std::to_string(want.linkCount);
  for (int l = 0; l < want.linkCount; ++l) {
    if (got.links[l] != want.links[l]) return "link " + std::to_string(l) + " " + got.links[l].ToUtf8();
  }
  return {};
}

// Fails at the first record that differs.
void ExpectSameRecords(const std::vector<FILTERVALUE>& got, const std::vector<FILTERVALUE>& want, const std::string& what) {
  // A failed ASSERT returns from this helper only.
  ASSERT_EQ(got.size(), want.size()) << what;
  for (size_t i = 0; i < want.size(); ++i) {
    const std::string difference = Difference(got[i], want[i]);
    ASSERT_TRUE(difference.empty()) << what << " " << i << ": " << difference;
  }
}

TEST(FilterValueListsPinned, BoundedCountOffersWhatTheSortOffered) {
  for (const PinCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    // Row 0 holds the titles, and data occupy rows 1 to c.rows.
    CTextGrid grid(c.rows + 1);
    uint8_t types[GRID_COLS] = {};
    const int cols = static_cast<int>(c.columns.size());
    for (int col = 0; col < cols; ++col) {
      types[col] = c.columns[static_cast<size_t>(col)].type;
      grid[0][col] = CString(u"項目" + Num(col));
      for (int r = 0; r < c.rows; ++r) grid[r + 1][col] = CString(c.columns[static_cast<size_t>(col)].cell(r));
    }
    // The title row is 0 and dataRows counts the title row, so DataRowCount gives c.rows.
    const FilterSource src{grid, 0, c.rows + 1, cols, types};
    const std::vector<int>* stored = c.stored.empty() ? nullptr : &c.stored;
    FilterFields want;
    const std::vector<FilterCandidate> wantCandidates = oracle::FindCandidates(want, src, stored);
    FilterFields got;
    // Oracle and counter fill separate FilterFields from the same source.
    const std::vector<FilterCandidate> gotCandidates = FindCandidateFields(got, src, stored);

    ASSERT_EQ(gotCandidates.size(), wantCandidates.size());
    for (size_t i = 0; i < wantCandidates.size(); ++i) {
      EXPECT_EQ(gotCandidates[i].column, wantCandidates[i].column) << "candidate " << i;
      EXPECT_EQ(gotCandidates[i].range, wantCandidates[i].range) << "candidate " << i;
    }
    ASSERT_EQ(got.fieldCount, want.fieldCount);
    // Every field slot is compared, used or not, so stray contents in an unused slot also fail.
    for (int k = 0; k < FILTER_MAX_CONDS; ++k) {
      const std::string field = "field " + std::to_string(k);
      EXPECT_EQ(got.fieldColumns[k], want.fieldColumns[k]) << field;
      EXPECT_EQ(got.fieldKinds[k], want.fieldKinds[k]) << field;
      EXPECT_EQ(got.valueCounts[k], want.valueCounts[k]) << field;
      EXPECT_EQ(got.states[k], want.states[k]) << field;
      ExpectSameRecords(got.values[k], want.values[k], field + " value");
    }
    ExpectSameRecords(got.rowRecords, want.rowRecords, "row record");
  }
}

}  // namespace
