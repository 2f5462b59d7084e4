#include "grid/distinct_texts.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>

BoundedTextSet::BoundedTextSet(int limit) : m_Slots(Table::MostSlots(std::max(0, limit))) {
  m_Table.Start(std::max(0, limit), m_Slots.data());
}

int BoundedTextSet::Add(const CString& text) {
  const int length = text.GetLength();
  if (length == 0) return -1;
  const char16_t* units = text.GetString();
  const uint32_t h = HashText(units, static_cast<size_t>(length));
  Table::Slot& slot = m_Table.Probe(units, length, h);
  if (slot.text != nullptr) return slot.value;
  if (m_Table.Full()) {
    m_Overflowed = true;
    return -1;
  }
  m_Texts.push_back(text);
  m_Table.Put(slot, units, length, h, Size() - 1);
  return Size() - 1;
}

namespace {

// The distinct texts met in one column, up to its bound (pointers into the
// grid's cells, which do not change meanwhile), in a part of a table the columns
// of a group take in turn. Before a text is read, its address is looked up
// among the addresses the column met (the loader shares repeated texts, on wide
// rows one text for each of the values it met first), so a repeated cell is
// mostly counted without reading its text.
class ColumnTexts {
  static_assert(sizeof(uintptr_t) == 8, "a column's salt sits above the 48 bits of an address");

 public:
  using Table = TextTable<>;
  // Room for the addresses of a column of a few hundred values.
  static constexpr size_t kSeen = 1024;

  // Starts on zeroed slots (at least Table::MostSlots(limit)) and kSeen
  // addresses that other columns may have left: each column marks its own with
  // its salt (bits above any address a process is given), so none is taken for
  // another's and the addresses need no clearing from column to column.
  void Start(int limit, Table::Slot* slots, uintptr_t* seen, uintptr_t salt) {
    m_Salt = salt;
    m_Seen = seen;
    m_Table.Start(limit, slots);
  }
  // False once a text beyond the bound was met; an empty cell is passed over.
  bool Add(const CString& cell) {
    // The address first: a cell whose text the column met is not read at all.
    const char16_t* units = cell.GetString();
    const uintptr_t address = reinterpret_cast<uintptr_t>(units);
    uintptr_t& seen = m_Seen[((address >> 2) ^ (address >> 12)) & (kSeen - 1)];
    if (seen == (address ^ m_Salt)) return true;
    const int length = cell.GetLength();
    if (length == 0) return true;
    const uint32_t h = HashText(units, static_cast<size_t>(length));
    Table::Slot& slot = m_Table.Probe(units, length, h);
    if (slot.text == nullptr) {
      if (m_Table.Full()) return false;
      m_Table.Put(slot, units, length, h);
    }
    seen = address ^ m_Salt;
    return true;
  }
  int Count() const { return m_Table.Count(); }
  // Slots used, to be zeroed before the part is taken again.
  size_t Used() const { return m_Table.Used(); }

 private:
  Table m_Table;
  uintptr_t* m_Seen = nullptr;
  uintptr_t m_Salt = 0;
};

}  // namespace

std::vector<int> CountDistinctTexts(const CTextGrid& grid, int first, int end, const std::vector<int>& limits) {
  std::vector<int> counts(limits.size(), 0);
  end = std::min(end, grid.Rows());
  first = std::max(0, first);
  const int rows = end - first;
  if (rows <= 0) return counts;
  // The columns are counted four at a time, each group in one pass over the
  // rows, so that a group's tables stay in the nearest cache and take the same
  // few pages as the group before: on a wide grid, a table for every column at
  // once cost more in fresh memory and cache misses than the counting itself
  // (eight or sixteen to a pass measured slower than four). A column stops at
  // its bound's first text beyond.
  constexpr int kGroup = 4;
  // Rows ahead whose texts (and, twice as far, whose cells) are asked for while
  // a row is counted, so that their reads overlap.
  constexpr int kAhead = 8;
  std::vector<CTextGrid::ConstRow> rowsOf;
  rowsOf.reserve(static_cast<size_t>(rows + 2 * kAhead));
  for (int r = first; r < end; ++r) rowsOf.push_back(grid[r]);
  for (int i = 0; i < 2 * kAhead; ++i) rowsOf.push_back(rowsOf.back());
  // A column takes a text at most once a row.
  int most = 0;
  for (const int limit : limits) most = std::max(most, std::min(limit, rows));
  const size_t perColumn = ColumnTexts::Table::MostSlots(most);
  // Zeroed by the system, so that pages no table reaches are never touched.
  const std::unique_ptr<ColumnTexts::Table::Slot, void (*)(void*)> slots(
      static_cast<ColumnTexts::Table::Slot*>(std::calloc(perColumn * kGroup, sizeof(ColumnTexts::Table::Slot))),
      std::free);
  if (!slots) throw std::bad_alloc();
  std::vector<uintptr_t> seen(ColumnTexts::kSeen * kGroup);
  ColumnTexts sets[kGroup];
  const int columns = static_cast<int>(limits.size());
  for (int g = 0; g < columns; g += kGroup) {
    int column[kGroup];
    ColumnTexts* set[kGroup];
    int open = 0;  // columns of the group still counting
    for (int c = g; c < std::min(columns, g + kGroup); ++c) {
      if (limits[static_cast<size_t>(c)] < 0) continue;
      ColumnTexts& s = sets[open];
      ColumnTexts::Table::Slot* part = slots.get() + perColumn * static_cast<size_t>(open);
      uintptr_t* addresses = seen.data() + ColumnTexts::kSeen * static_cast<size_t>(open);
      std::memset(static_cast<void*>(part), 0, s.Used() * sizeof(ColumnTexts::Table::Slot));
      s.Start(limits[static_cast<size_t>(c)], part, addresses, static_cast<uintptr_t>(c + 1) << 48);
      set[open] = &s;
      column[open++] = c;
    }
    for (int r = 0; r < rows && open > 0; ++r) {
      const CTextGrid::ConstRow& far = rowsOf[static_cast<size_t>(r + 2 * kAhead)];
      if (far.Width() > g) {  // the group's cells may span two cache lines
        __builtin_prefetch(&far[g]);
        __builtin_prefetch(&far[std::min(g + kGroup, far.Width()) - 1]);
      }
      const CTextGrid::ConstRow& near = rowsOf[static_cast<size_t>(r + kAhead)];
      for (int k = 0; k < open; ++k) __builtin_prefetch(near[column[k]].GetString());
      const CTextGrid::ConstRow& row = rowsOf[static_cast<size_t>(r)];
      if (row.Width() <= g) continue;
      for (int k = 0; k < open;) {
        if (set[k]->Add(row[column[k]])) {
          ++k;
          continue;
        }
        counts[static_cast<size_t>(column[k])] = set[k]->Count() + 1;
        // The last column still counting takes its place.
        --open;
        std::swap(set[k], set[open]);
        std::swap(column[k], column[open]);
      }
    }
    for (int k = 0; k < open; ++k) counts[static_cast<size_t>(column[k])] = set[k]->Count();
  }
  return counts;
}
