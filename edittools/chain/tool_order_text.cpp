#include "edittools/chain/tool_order_text.h"

#include "edittools/chain/tool_kinds.h"
#include "platform/int_text.h"

CString FormatToolOrder(const TOOLORDER& order) {
  CString text;
  if (order[0].toolKind == ToolKind::kNone) return text;
  for (int slot = 0; slot < TOOL_SLOT_COUNT; ++slot) {
    if (slot > 0) text += u"/";
    text.AppendFormat(u"%02d-%02d", StoredToolKind(order[slot].toolKind), order[slot].openSettingsNextTime);
  }
  return text;
}

namespace {

// The kind stored in slot's two digits; a text that ends before them reads as
// an empty slot, so a short text gets no dangling separators. Two characters
// that are not digits name no kind.
ToolKind KindAt(const CString& text, int slot) {
  const int pos = slot * 6;
  if (pos + 2 > text.GetLength()) return ToolKind::kNone;
  const char16_t tens = text[pos];
  const char16_t ones = text[pos + 1];
  if (!IsAsciiDigit(tens) || !IsAsciiDigit(ones)) return ToolKindFromStored(-1);
  return ToolKindFromStored((tens - u'0') * 10 + (ones - u'0'));
}

}  // namespace

CString ToolOrderToLetters(const CString& text) {
  CString letters;
  for (int slot = 0; slot < TOOL_SLOT_COUNT; ++slot) {
    if (const ToolKindInfo* info = FindToolKind(KindAt(text, slot))) letters += info->letter;
    if (slot + 1 < TOOL_SLOT_COUNT && KindAt(text, slot + 1) != ToolKind::kNone) letters += u",";
  }
  return letters;
}
