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

BoundedTextSet::BoundedTextSet(int limit) : m_Limit(std::max(0, limit)) {
  size_t slots = 8;
  while (slots < 2 * static_cast<size_t>(m_Limit) + 2) slots *= 2;  // at most half full
  m_Slots.assign(slots, Slot{});
  m_Texts.reserve(static_cast<size_t>(std::min(m_Limit, 4096)));
}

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
