#pragma once
// Distinct texts of a column counted up to a bound. A dialog that only needs to
// know whether a column has few enough different values reads each cell once
// and stops at the first text beyond the bound, instead of copying and sorting
// the whole column.

#include <cstdint>
#include <vector>

#include "grid/grid_store.h"
#include "grid/text_table.h"
#include "platform/cstring.h"

// The distinct non-empty texts met, each with its index in the order first met,
// holding at most `limit` of them.
class BoundedTextSet {
 public:
  explicit BoundedTextSet(int limit);
  // A copy's table would point into this one's slots; a move takes them along.
  BoundedTextSet(const BoundedTextSet&) = delete;
  BoundedTextSet& operator=(const BoundedTextSet&) = delete;
  BoundedTextSet(BoundedTextSet&&) = default;
  BoundedTextSet& operator=(BoundedTextSet&&) = default;
  // The index of text among the texts held, adding it when new; -1 for the empty
  // text, and for a new text once `limit` are held (Overflowed() is then true and
  // stays so).
  int Add(const CString& text);
  int Size() const noexcept { return static_cast<int>(m_Texts.size()); }
  bool Overflowed() const noexcept { return m_Overflowed; }
  const CString& Text(int index) const { return m_Texts[static_cast<size_t>(index)]; }

 private:
  using Table = TextTable<int32_t>;  // each text's index

  bool m_Overflowed = false;
  std::vector<CString> m_Texts;  // they hold the texts the table points into
  std::vector<Table::Slot> m_Slots;
  Table m_Table;
};

// The distinct non-empty texts of several columns in rows first to end - 1,
// four neighbouring columns to a pass over the rows: column c counted up
// to limits[c] + 1, so a count above limits[c] means "more than limits[c]" (its
// counting stopped there); a limit of 0 tells only whether a text is there, and
// a negative one leaves the column unread (count 0). One count per limit.
std::vector<int> CountDistinctTexts(const CTextGrid& grid, int first, int end, const std::vector<int>& limits);
