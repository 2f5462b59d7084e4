/*
 * Rewrites tokens of a ';'-separated command, and reads a comma list of column numbers as numbers.
 */
#include "jobsheet/sheet/computed_column_fit.h"

#include <algorithm>
#include <vector>

#include "jobsheet/command/command_writer.h"
#include "jobsheet/command/reserved_chars.h"
#include "jobsheet/reuse/reuse_rules.h"
#include "platform/int_text.h"

std::vector<int> ColumnListItems(const CString& list) {
  std::vector<int> items;
  const std::u16string_view all = list.View();
  // The loop runs to i == size, so an empty list gives one item and a trailing comma adds one:
  // "3,5," gives three items, the last read from an empty text.
  for (size_t i = 0; i <= all.size();) {
    size_t end = all.find(u',', i);
    if (end == std::u16string_view::npos) end = all.size();
    items.push_back(TextToInt(all.substr(i, end - i)));
    i = end + 1;
  }
  return items;
}

CString WithCommandToken(const CString& command, std::u16string_view key, const CString& token) {
  std::vector<CString> tokens;
  SplitCommandTokens(tokens, command);
  CString out;
  bool replaced = false;
  for (size_t i = 0; i < tokens.size(); ++i) {
    // A token matches when it begins with key, and every matching token is replaced.
    const bool hit = tokens[i].View().substr(0, key.size()) == key;
    replaced = replaced || hit;
    if (i > 0) out += u';';
    out += hit ? token : tokens[i];
  }
  // Without a match the command comes back unchanged: no token is ever added, only replaced.
  return replaced ? out : command;
}

CString WithColumnOrder(const CString& command, const CString& select) {
  return WithCommandToken(command, u"Select=", u"Select=" + CompressColumnList(select));
}

CString WithFieldNames(const CString& command, const std::vector<FIELDNAME>& names) {
  return WithCommandToken(command, u"FieldN=", FieldNamesToken(names));
}
