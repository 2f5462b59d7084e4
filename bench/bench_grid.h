#pragma once
// The grid the send benchmarks upload: rows x cols cells of a sales list, a
// name, a number, a date and an address holding a comma (a quoted cell) in turn.

#include "grid/grid_store.h"

inline void FillSendGrid(CTextGrid& grid, int rows, int cols) {
  grid.Clear();
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      switch (c % 4) {
        case 0: grid[r][c] = CString::Build(u"品目%d-%d", r, c); break;
        case 1: grid[r][c] = CString::Build(u"%d", 1000 + r * 7 + c); break;
        case 2: grid[r][c] = CString::Build(u"2026/%02d/%02d", r % 12 + 1, c % 28 + 1); break;
        default: grid[r][c] = CString::Build(u"東京都千代田区%d-%d,3F", r % 9 + 1, c); break;
      }
    }
  }
}

// The plain encoder the body is measured against: one pass over the cells, each
// code unit to UTF-8 and each byte percent-encoded, appended byte by byte to one
// growing buffer. The same bytes as AppendCsvFormValue.
inline void PlainCsvFormValue(const CTextGrid& grid, int rows, int cols, std::string& out) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  auto byte = [&out](unsigned b) {
    if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9')) {
      out.push_back(char(b));
    } else {
      out.push_back('%');
      out.push_back(kHex[b >> 4]);
      out.push_back(kHex[b & 15]);
    }
  };
  auto unit = [&byte](std::u16string_view s, size_t& i) {
    char32_t c = s[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (s[++i] - 0xDC00);
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    if (c < 0x80) {
      byte(unsigned(c));
    } else if (c < 0x800) {
      byte(0xC0 | (c >> 6)), byte(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      byte(0xE0 | (c >> 12)), byte(0x80 | ((c >> 6) & 0x3F)), byte(0x80 | (c & 0x3F));
    } else {
      byte(0xF0 | (c >> 18)), byte(0x80 | ((c >> 12) & 0x3F)), byte(0x80 | ((c >> 6) & 0x3F)),
          byte(0x80 | (c & 0x3F));
    }
  };
  for (int r = 0; r < rows; ++r) {
    if (cols == 1 && grid.GetAt(r, 0).IsEmpty()) continue;
    for (int c = 0; c < cols; ++c) {
      const std::u16string_view cell = grid.GetAt(r, c).View();
      const bool quoted = cell.find_first_of(u",\r\n") != std::u16string_view::npos;
      if (quoted) byte('"');
      for (size_t i = 0; i < cell.size(); ++i) {
        if (quoted && cell[i] == u'"') byte('"');
        unit(cell, i);
      }
      if (quoted) byte('"');
      if (c < cols - 1) byte(',');
    }
    byte('\r');
    byte('\n');
  }
}
