#pragma once
// The CSV text as the program first built it, step by step, kept as the yardstick
// of the one-pass form body: the cells joined into UTF-16 lines (a cell holding a
// comma, CR or LF, or beginning with a quote, quoted, its quotes doubled, so that
// a CSV reader reads the cell), a line that is empty left out, CR LF
// after each line, then the whole text as UTF-8.

#include <string>
#include <string_view>

#include "grid/grid_store.h"
#include "platform/codepage.h"

inline std::string ChainBuiltCsv(const CTextGrid& grid, int rows, int cols) {
  std::u16string text;
  std::u16string line;
  for (int r = 0; r < rows; ++r) {
    line.clear();
    for (int c = 0; c < cols; ++c) {
      const std::u16string_view cell = grid.GetAt(r, c).View();
      if (cell.find_first_of(u",\r\n") != std::u16string_view::npos || cell.starts_with(u'"')) {
        line.push_back(u'"');
        for (char16_t ch : cell) {
          if (ch == u'"') line.push_back(u'"');
          line.push_back(ch);
        }
        line.push_back(u'"');
      } else {
        line.append(cell);
      }
      if (c < cols - 1) line.push_back(u',');
    }
    if (!line.empty()) text += line + u"\r\n";
  }
  return Utf16ToUtf8(text);
}
