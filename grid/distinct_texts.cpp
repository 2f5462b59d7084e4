#include "grid/distinct_texts.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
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

// The most slots a column's table grows to: limit + 1 numbers fill at most
// three quarters of it.
size_t MostSlots(int limit) {
  size_t n = 8;
  while (4 * (static_cast<size_t>(limit) + 1) > 3 * n) n *= 2;
  return n;
}

// The distinct text numbers met in one column, up to its bound: open
// addressing over the numbers (each plus one, 0 a free slot), doubling while at
// most three quarters full, in a part of a shared pool set aside for the most it
// can need. The pool comes zeroed from the system, so pages no table reaches are
// never touched, and no table is allocated or copied anywhere else: up to 256
// tables each grown afresh cost more in new memory than the counting itself.
class ColumnTexts {
 public:
  ColumnTexts(int limit, int32_t* slots) : m_Limit(limit), m_Slots(slots) {}
  // False once a number beyond the bound was met.
  bool Add(int id, std::vector<int32_t>& scratch) {
    if (id < 0) return false;  // no number left: a text beyond every bound
    const int32_t key = id + 1;
    const size_t mask = m_Size - 1;
    for (size_t i = Home(key) & mask;; i = (i + 1) & mask) {
      if (m_Slots[i] == key) return true;
      if (m_Slots[i] != 0) continue;
      if (m_Count >= m_Limit) return false;
      m_Slots[i] = key;
      if (4 * static_cast<size_t>(++m_Count) > 3 * m_Size) Grow(scratch);
      return true;
    }
  }
  int Count() const { return m_Count; }

 private:
  static size_t Home(int32_t key) { return static_cast<uint32_t>(key) * 0x9E3779B1u; }
  void Grow(std::vector<int32_t>& scratch) {
    scratch.assign(m_Slots, m_Slots + m_Size);
    m_Size *= 2;
    std::fill(m_Slots, m_Slots + m_Size, 0);
    const size_t mask = m_Size - 1;
    for (const int32_t key : scratch) {
      if (key == 0) continue;
      size_t i = Home(key) & mask;
      while (m_Slots[i] != 0) i = (i + 1) & mask;
      m_Slots[i] = key;
    }
  }
  int m_Limit;
  int m_Count = 0;
  int32_t* m_Slots;
  size_t m_Size = 8;
};

}  // namespace

std::vector<int> CountDistinctTexts(const CTextGrid& grid, int first, int end, const std::vector<int>& limits) {
  std::vector<int> counts(limits.size(), 0);
  // Every text is numbered once for all columns. A cell whose buffer was met
  // before is known by its address alone (the loader shares repeated texts), so
  // most cells are counted without reading their text; the grid does not change
  // meanwhile, so an address keeps its text.
  // A column stops at its bound's first text beyond, so the numbers never run out.
  long long most = 0;
  for (const int limit : limits) most += limit >= 0 ? limit + 1 : 0;
  BoundedTextSet numbers(static_cast<int>(std::min<long long>(most, INT32_MAX)));
  struct Known {
    const char16_t* address = nullptr;
    int id = -1;
  };
  constexpr int kNoText = -2;  // an empty cell
  constexpr size_t kKnown = 8192;
  std::vector<Known> known(kKnown);
  end = std::min(end, grid.Rows());
  first = std::max(0, first);
  // A column takes a number at most once a row.
  const int rows = std::max(0, end - first);
  auto mostSlots = [rows](int limit) { return MostSlots(std::min(limit, rows)); };
  size_t poolSlots = 0;
  for (const int limit : limits) poolSlots += limit >= 0 ? mostSlots(limit) : 0;
  const std::unique_ptr<int32_t, void (*)(void*)> pool(
      static_cast<int32_t*>(std::calloc(std::max<size_t>(poolSlots, 1), sizeof(int32_t))), std::free);
  if (!pool) throw std::bad_alloc();
  std::vector<int32_t> scratch;
  std::vector<ColumnTexts> sets;
  sets.reserve(limits.size());
  struct Counting {
    int column;
    ColumnTexts* set;
  };
  std::vector<Counting> open;  // columns still counting
  size_t slotsTaken = 0;
  for (size_t c = 0; c < limits.size(); ++c) {
    if (limits[c] < 0) continue;
    sets.emplace_back(limits[c], pool.get() + slotsTaken);
    slotsTaken += mostSlots(limits[c]);
    open.push_back({static_cast<int>(c), &sets.back()});
  }
  // The texts of a row lie apart from its cells: those of a row ahead are asked
  // for while this one is counted, so that their reads overlap.
  constexpr int kAhead = 2;
  for (int r = first; r < end && !open.empty(); ++r) {
    const CTextGrid::ConstRow row = grid[r];
    const CTextGrid::ConstRow ahead = grid[std::min(r + kAhead, end - 1)];
    for (size_t k = 0; k < open.size();) {
      const int column = open[k].column;
      __builtin_prefetch(ahead[column].GetString());
      // The address first: a cell met before is not read at all.
      const CString& cell = row[column];
      const char16_t* address = cell.GetString();
      Known& slot = known[(reinterpret_cast<uintptr_t>(address) >> 4) & (kKnown - 1)];
      if (slot.address != address) slot = Known{address, cell.IsEmpty() ? kNoText : numbers.Add(cell)};
      if (slot.id == kNoText) {
        ++k;
        continue;
      }
      if (open[k].set->Add(slot.id, scratch)) {
        ++k;
        continue;
      }
      counts[static_cast<size_t>(open[k].column)] = open[k].set->Count() + 1;
      open.erase(open.begin() + static_cast<std::ptrdiff_t>(k));
    }
  }
  for (const Counting& c : open) counts[static_cast<size_t>(c.column)] = c.set->Count();
  return counts;
}
