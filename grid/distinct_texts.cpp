#include "grid/distinct_texts.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>

namespace {

uint32_t HashText(const char16_t* text, int length) {
  uint32_t h = 2166136261u;  // FNV-1a over the code units
  for (int i = 0; i < length; ++i) h = (h ^ text[i]) * 16777619u;
  return h;
}

}  // namespace

// The table starts small and doubles while at most half full: a column of few
// values (most that are counted) takes little fresh memory.
BoundedTextSet::BoundedTextSet(int limit) : m_Limit(std::max(0, limit)) { m_Slots.assign(8, Slot{}); }

int BoundedTextSet::Add(const CString& text) {
  const int length = text.GetLength();
  if (length == 0) return -1;
  const char16_t* units = text.GetString();
  const uint32_t h = HashText(units, length);
  const size_t mask = m_Slots.size() - 1;
  for (size_t i = h & mask;; i = (i + 1) & mask) {
    Slot& slot = m_Slots[i];
    if (slot.index == 0) {
      if (Size() >= m_Limit) {
        m_Overflowed = true;
        return -1;
      }
      m_Texts.push_back(text);
      slot = Slot{h, Size()};
      if (2 * m_Texts.size() >= m_Slots.size()) Grow();
      return Size() - 1;
    }
    if (slot.hash != h) continue;
    const CString& held = m_Texts[static_cast<size_t>(slot.index - 1)];
    // Cells that share their text (the loader shares repeated ones) match
    // without reading it.
    if (held.SharesBufferWith(text) ||
        (held.GetLength() == length && std::char_traits<char16_t>::compare(held.GetString(), units, length) == 0)) {
      return slot.index - 1;
    }
  }
}

void BoundedTextSet::Grow() {
  std::vector<Slot> old(m_Slots.size() * 2);
  old.swap(m_Slots);
  const size_t mask = m_Slots.size() - 1;
  for (const Slot& slot : old) {
    if (slot.index == 0) continue;
    size_t i = slot.hash & mask;
    while (m_Slots[i].index != 0) i = (i + 1) & mask;
    m_Slots[i] = slot;
  }
}

namespace {

// The most slots a column's table grows to: limit + 1 texts fill at most three
// quarters of it.
size_t MostSlots(int limit) {
  size_t n = 8;
  while (4 * (static_cast<size_t>(limit) + 1) > 3 * n) n *= 2;
  return n;
}

// A hash of a cell's text, four code units at a time.
uint32_t HashCell(const char16_t* units, int length) {
  uint64_t h = static_cast<uint64_t>(length) * 0x9E3779B97F4A7C15ull;
  int i = 0;
  for (; i + 4 <= length; i += 4) {
    uint64_t word;
    std::memcpy(&word, units + i, sizeof word);
    h = (h ^ word) * 0xBF58476D1CE4E5B9ull;
    h ^= h >> 29;
  }
  uint64_t rest = 0;
  for (; i < length; ++i) rest = (rest << 16) | units[i];
  h = (h ^ rest) * 0x94D049BB133111EBull;
  return static_cast<uint32_t>(h >> 32);
}

// Whether two texts of length units are the same, compared in place: a cell's
// text is a few units, for which a call to the library costs more than the
// comparing.
bool SameUnits(const char16_t* a, const char16_t* b, int length) {
  int i = 0;
  for (; i + 4 <= length; i += 4) {
    uint64_t x, y;
    std::memcpy(&x, a + i, sizeof x);
    std::memcpy(&y, b + i, sizeof y);
    if (x != y) return false;
  }
  for (; i < length; ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

// The distinct texts met in one column, up to its bound: open addressing over
// the texts (pointers into the grid's cells, which do not change meanwhile),
// doubling while at most three quarters full, in a part of a table the columns
// of a group take in turn. Before a text is read, its address is looked up
// among the addresses the column met (the loader shares repeated texts, on wide
// rows one text for each of the values it met first), so a repeated cell is
// mostly counted without reading its text.
class ColumnTexts {
  static_assert(sizeof(uintptr_t) == 8, "a column's salt sits above the 48 bits of an address");

 public:
  struct Slot {
    const char16_t* text;  // null: free
    uint32_t hash;
    int32_t length;
  };
  // Room for the addresses of a column of a few hundred values.
  static constexpr size_t kSeen = 1024;

  // Starts on zeroed slots (at least MostSlots(limit)) and kSeen addresses that
  // other columns may have left: each column marks its own with its salt (bits
  // above any address a process is given), so none is taken for another's and
  // the addresses need no clearing from column to column.
  void Start(int limit, Slot* slots, uintptr_t* seen, uintptr_t salt) {
    m_Salt = salt;
    m_Limit = limit;
    m_Count = 0;
    m_Size = 8;
    m_Slots = slots;
    m_Seen = seen;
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
    const uint32_t h = HashCell(units, length);
    const size_t mask = m_Size - 1;
    for (size_t i = h & mask;; i = (i + 1) & mask) {
      Slot& slot = m_Slots[i];
      if (slot.text == nullptr) {
        if (m_Count >= m_Limit) return false;
        slot = Slot{units, h, length};
        seen = address ^ m_Salt;
        if (4 * static_cast<size_t>(++m_Count) > 3 * m_Size) Grow();
        return true;
      }
      if (slot.hash == h && slot.length == length && (slot.text == units || SameUnits(slot.text, units, length))) {
        seen = address ^ m_Salt;
        return true;
      }
    }
  }
  int Count() const { return m_Count; }
  // Slots used, to be zeroed before the part is taken again.
  size_t Used() const { return m_Size; }

 private:
  void Grow() {
    const size_t old = m_Size;
    m_Old.assign(m_Slots, m_Slots + old);
    m_Size *= 2;
    std::memset(static_cast<void*>(m_Slots), 0, old * sizeof(Slot));
    const size_t mask = m_Size - 1;
    for (const Slot& slot : m_Old) {
      if (slot.text == nullptr) continue;
      size_t i = slot.hash & mask;
      while (m_Slots[i].text != nullptr) i = (i + 1) & mask;
      m_Slots[i] = slot;
    }
  }
  int m_Limit = 0;
  int m_Count = 0;
  size_t m_Size = 8;
  Slot* m_Slots = nullptr;
  uintptr_t* m_Seen = nullptr;
  uintptr_t m_Salt = 0;
  std::vector<Slot> m_Old;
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
  const size_t perColumn = MostSlots(most);
  // Zeroed by the system, so that pages no table reaches are never touched.
  const std::unique_ptr<ColumnTexts::Slot, void (*)(void*)> slots(
      static_cast<ColumnTexts::Slot*>(std::calloc(perColumn * kGroup, sizeof(ColumnTexts::Slot))), std::free);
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
      ColumnTexts::Slot* part = slots.get() + perColumn * static_cast<size_t>(open);
      uintptr_t* addresses = seen.data() + ColumnTexts::kSeen * static_cast<size_t>(open);
      std::memset(static_cast<void*>(part), 0, s.Used() * sizeof(ColumnTexts::Slot));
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
