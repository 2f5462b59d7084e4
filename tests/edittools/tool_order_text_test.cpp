/*
 * Checks the tool-order text: FormatToolOrder writes up to five slots as a two-digit kind number,
 * a hyphen and a two-digit flag, with slots separated by slashes. ToolOrderToLetters reads such
 * text back as comma-separated kind letters.
 */
#include <gtest/gtest.h>

#include "edittools/chain/tool_kinds.h"
#include "edittools/chain/tool_order_text.h"

namespace {

using enum ToolKind;

struct OrderCase {
  const char* name;
  TOOLORDER order;
  const char16_t* text;
  const char16_t* letters;
};

// Unused trailing slots are padded as 00-00. An empty first slot ends the order, so the text is
// empty even when later slots are used.
const OrderCase kOrderCases[] = {
    {"empty order", {}, u"", u""},
    {"sort only", {TOOLSLOT{kSort, 1}}, u"04-01/00-00/00-00/00-00/00-00", u"ソ"},
    {"aggregation then sort", {TOOLSLOT{kPivot, 1}, TOOLSLOT{kSort, 0}}, u"01-01/04-00/00-00/00-00/00-00", u"集,ソ"},
    {"join, filter, macro columns",
     {TOOLSLOT{kAddCsv, 1}, TOOLSLOT{kFilter, 0}, TOOLSLOT{kMacro, 1}},
     u"02-01/03-00/05-01/00-00/00-00",
     u"追,フ,演"},
    {"all five", {TOOLSLOT{kMacro, 0}, TOOLSLOT{kSort, 0}, TOOLSLOT{kFilter, 0}, TOOLSLOT{kAddCsv, 0}, TOOLSLOT{kPivot, 1}},
     u"05-00/04-00/03-00/02-00/01-01", u"演,ソ,フ,追,集"},
    {"a used slot after an empty first slot is not written", {TOOLSLOT{}, TOOLSLOT{kSort, 1}}, u"", u""},
};

TEST(ToolOrderText, FormatAndLetters) {
  for (const OrderCase& c : kOrderCases) {
    SCOPED_TRACE(c.name);
    const CString text = FormatToolOrder(c.order);
    EXPECT_EQ(text, c.text);
    // Letters are only compared for non-empty text.
    if (!text.IsEmpty()) {
      EXPECT_EQ(ToolOrderToLetters(text), c.letters);
    }
  }
}

TEST(ToolOrderText, EveryKindReadsBackAsItsLetter) {
  for (const ToolKindInfo& info : kToolKinds) {
    SCOPED_TRACE(StoredToolKind(info.kind));
    EXPECT_EQ(ToolOrderToLetters(FormatToolOrder({TOOLSLOT{info.kind, 0}})), info.letter);
  }
}

// The same kind with flag 1 and with flag 0 must give different texts.
TEST(ToolOrderText, OnlyTheFlagChangesTheText) {
  EXPECT_NE(FormatToolOrder({TOOLSLOT{kSort, 1}}), FormatToolOrder({TOOLSLOT{kSort, 0}}));
}

TEST(ToolOrderText, LettersOfUnusualTexts) {
  // An unknown kind gives no letter but keeps its separator; a short text ends early.
  EXPECT_EQ(ToolOrderToLetters(u"07-00/04-00/00-00/00-00/00-00"), u",ソ");
  EXPECT_EQ(ToolOrderToLetters(u"03-01"), u"フ");
  // "-3" is no known kind, so it gives no letter but keeps its separator.
  EXPECT_EQ(ToolOrderToLetters(u"-3-00/04-00"), u",ソ");
  EXPECT_EQ(ToolOrderToLetters(u"0"), u"");
}

}  // namespace
