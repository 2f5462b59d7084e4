// The table of distinct texts: texts whose hashes agree are still told apart,
// and the table grows only within the slots lent for its bound.
#include "grid/text_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Table = TextTable<int32_t>;

// The text's number, or -1 when it was new and went in (or not, once full).
int Add(Table& table, const std::u16string& text, uint32_t hash) {
  const int length = static_cast<int>(text.size());
  Table::Slot& slot = table.Probe(text.data(), length, hash);
  if (slot.text != nullptr) return slot.value;
  if (!table.Full()) table.Put(slot, text.data(), length, hash, table.Count());
  return -1;
}

// Texts of one length that differ in one unit only, at every place: each of
// the four-unit steps and the units after them.
std::vector<std::u16string> OneUnitApart() {
  std::vector<std::u16string> texts;
  for (size_t length = 1; length <= 9; ++length) {
    for (size_t at = 0; at < length; ++at) {
      std::u16string text(length, u'値');
      text[at] = u'x';
      texts.push_back(text);
    }
    texts.push_back(std::u16string(length, u'値'));
  }
  return texts;
}

TEST(TextTable, TextsOfOneHashAreToldApartAsTheTableGrows) {
  const std::vector<std::u16string> texts = OneUnitApart();
  const int n = static_cast<int>(texts.size());
  std::vector<Table::Slot> slots(Table::MostSlots(n));
  Table table;
  table.Start(n, slots.data());
  for (int i = 0; i < n; ++i) ASSERT_EQ(Add(table, texts[static_cast<size_t>(i)], 7), -1) << i;
  // Copies in buffers of their own, so that only their units tell them.
  for (int i = n - 1; i >= 0; --i) {
    const std::u16string copy = texts[static_cast<size_t>(i)];
    EXPECT_EQ(Add(table, copy, 7), i) << i;
  }
  EXPECT_EQ(table.Count(), n);
}

TEST(TextTable, GrowsWithinTheSlotsLentForItsBound) {
  for (const int limit : {0, 5, 6, 47, 300}) {
    const size_t lent = Table::MostSlots(limit);
    // Slots beyond those lent are marked, to see that the table never reaches them.
    std::vector<Table::Slot> slots(2 * lent);
    for (size_t i = lent; i < slots.size(); ++i) slots[i].length = -1;
    std::vector<std::u16string> texts;
    for (int i = 0; i <= limit; ++i) texts.push_back(u"値" + std::u16string(1, static_cast<char16_t>(u'A' + i)));
    Table table;
    table.Start(limit, slots.data());
    for (const std::u16string& text : texts) Add(table, text, HashText(text));
    EXPECT_TRUE(table.Full()) << limit;
    EXPECT_EQ(table.Count(), limit);
    EXPECT_LE(table.Used(), lent) << limit;
    // The text beyond the bound was left out; the others are held.
    EXPECT_EQ(Add(table, texts.back(), HashText(texts.back())), -1) << limit;
    for (int i = 0; i < limit; ++i) EXPECT_EQ(Add(table, texts[static_cast<size_t>(i)], HashText(texts[static_cast<size_t>(i)])), i);
    for (size_t i = lent; i < slots.size(); ++i) ASSERT_EQ(slots[i].length, -1) << limit << " slot " << i;
  }
}

}  // namespace
