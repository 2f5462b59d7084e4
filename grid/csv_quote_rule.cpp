// Lines of a table held as text, by the quote rule of the file reader.

#include "grid/csv_quote_rule.h"

size_t NextQuotedTextLine(std::u16string_view text, size_t pos, char separator, std::u16string_view& line) {
  CsvQuoteMachine quotes(separator, true);
  size_t i = pos;
  for (; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'\n' && !quotes.Inside()) break;
    quotes.Feed(c);
  }
  size_t end = i;
  if (end > pos && text[end - 1] == u'\r') --end;
  line = text.substr(pos, end - pos);
  return i < text.size() ? i + 1 : text.size();
}
