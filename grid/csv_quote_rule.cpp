// Lines of a table held as text, by the quote rule of the file reader.

#include "grid/csv_quote_rule.h"

bool QuotedTextLines::Next(std::u16string_view& line) {
  if (m_Pos >= m_Text.size()) return false;
  const size_t pos = m_Pos;
  CsvQuoteMachine quotes(m_Separator, true);
  // The first LF held as text after the quote that opened the field open now.
  size_t held = std::u16string_view::npos;
  size_t i = pos;
  for (; i < m_Text.size(); ++i) {
    const char16_t c = m_Text[i];
    if (c == u'\n') {
      if (!m_Rule || !quotes.Inside()) break;
      if (held == std::u16string_view::npos) held = i;
    }
    if (m_Rule && quotes.Feed(c)) held = std::u16string_view::npos;
  }
  if (i == m_Text.size() && m_Rule && quotes.Inside() && held != std::u16string_view::npos) {
    i = held;
    m_Rule = false;
  }
  size_t end = i;
  if (end > pos && m_Text[end - 1] == u'\r') --end;
  line = m_Text.substr(pos, end - pos);
  m_Pos = i < m_Text.size() ? i + 1 : m_Text.size();
  return true;
}
