#include "grid/distinct_texts.h"

#include <algorithm>
#include <cstdint>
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

// The distinct text numbers met in one column, up to its bound: open
// addressing over the numbers, doubling while at most half full.
class ColumnTexts {
 public:
  explicit ColumnTexts(int limit) : m_Limit(limit), m_Slots(8, -1) {}
  // False once a number beyond the bound was met.
  bool Add(int id) {
    size_t mask = m_Slots.size() - 1;
    for (size_t i = static_cast<uint32_t>(id) * 0x9E3779B1u & mask;; i = (i + 1) & mask) {
      if (m_Slots[i] == id) return true;
      if (m_Slots[i] >= 0) continue;
      if (m_Count >= m_Limit) return false;
      m_Slots[i] = id;
      if (2 * ++m_Count >= static_cast<int>(m_Slots.size())) Grow();
      return true;
    }
  }
  int Count() const { return m_Count; }

 private:
  void Grow() {
    std::vector<int32_t> old(m_Slots.size() * 2, -1);
    old.swap(m_Slots);
    const size_t mask = m_Slots.size() - 1;
    for (const int32_t id : old) {
      if (id < 0) continue;
      size_t i = static_cast<uint32_t>(id) * 0x9E3779B1u & mask;
      while (m_Slots[i] >= 0) i = (i + 1) & mask;
      m_Slots[i] = id;
    }
  }
  int m_Limit;
  int m_Count = 0;
  std::vector<int32_t> m_Slots;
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
  constexpr size_t kKnown = 8192;
  std::vector<Known> known(kKnown);
  std::vector<ColumnTexts> sets;
  sets.reserve(limits.size());
  struct Counting {
    int column;
    ColumnTexts* set;
  };
  std::vector<Counting> open;  // columns still counting
  for (size_t c = 0; c < limits.size(); ++c) {
    if (limits[c] < 0) continue;
    sets.emplace_back(limits[c]);
    open.push_back({static_cast<int>(c), &sets.back()});
  }
  end = std::min(end, grid.Rows());
  for (int r = std::max(0, first); r < end && !open.empty(); ++r) {
    const CTextGrid::ConstRow row = grid[r];
    for (size_t k = 0; k < open.size();) {
      const CString& cell = row[open[k].column];
      if (cell.IsEmpty()) {
        ++k;
        continue;
      }
      const char16_t* address = cell.GetString();
      Known& slot = known[(reinterpret_cast<uintptr_t>(address) >> 4) & (kKnown - 1)];
      if (slot.address != address) slot = Known{address, numbers.Add(cell)};
      if (open[k].set->Add(slot.id)) {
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
