#include "grid/distinct_texts.h"

#include <algorithm>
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

std::vector<int> CountDistinctTexts(const CTextGrid& grid, int first, int end, const std::vector<int>& limits) {
  std::vector<int> counts(limits.size(), 0);
  std::vector<BoundedTextSet> sets;
  sets.reserve(limits.size());
  struct Counting {
    int column;
    BoundedTextSet* set;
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
      BoundedTextSet& set = *open[k].set;
      set.Add(row[open[k].column]);
      if (!set.Overflowed()) {
        ++k;
        continue;
      }
      counts[static_cast<size_t>(open[k].column)] = set.Size() + 1;
      open.erase(open.begin() + static_cast<std::ptrdiff_t>(k));
    }
  }
  for (const Counting& c : open) counts[static_cast<size_t>(c.column)] = c.set->Size();
  return counts;
}
