#include "webclient/form_body.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "platform/codepage.h"

namespace {

// Room kept after the value for the form fields that follow it, so that they do
// not move the whole body.
constexpr size_t kRoomAfter = 4096;
// A cell's code unit gives at most three UTF-8 bytes, nine once encoded; a cell's
// quotes and comma at most nine more.
constexpr size_t kMaxBytesPerUnit = 9;
constexpr size_t kMaxBytesPerCell = 9;
// Text is encoded this many code units at a time into a buffer on the stack,
// which is then appended whole.
constexpr size_t kChunk = 256;

// Hands the CSV text of the cells to put in runs that never split a surrogate
// pair.
template <class Put>
void PutCsv(const CTextGrid& grid, int rows, int cols, Put& put) {
  rows = std::clamp(rows, 0, grid.Rows());
  cols = std::clamp(cols, 0, grid.Cols());
  if (cols == 0) return;
  for (int r = 0; r < rows; ++r) {
    if (cols == 1 && grid.GetAt(r, 0).IsEmpty()) continue;  // an empty line
    for (int c = 0; c < cols; ++c) {
      std::u16string_view cell = grid.GetAt(r, c).View();
      if (cell.find_first_of(u",\r\n") != std::u16string_view::npos) {
        put(u"\"");
        for (size_t quote; (quote = cell.find(u'"')) != std::u16string_view::npos;) {
          put(cell.substr(0, quote + 1));
          put(u"\"");
          cell.remove_prefix(quote + 1);
        }
        put(cell);
        put(u"\"");
      } else {
        put(cell);
      }
      if (c < cols - 1) put(u",");
    }
    put(u"\r\n");
  }
}

// Letters and digits of ASCII go as they are.
constexpr bool IsUnreserved(char16_t c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
}

inline char* PutEncodedByte(char* o, unsigned b) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  o[0] = '%';
  o[1] = kHex[b >> 4];
  o[2] = kHex[b & 0xF];
  return o + 3;
}

// Writes the units' UTF-8 bytes percent-encoded from o on; the end written.
char* WriteEncoded(std::u16string_view units, char* o) {
  const size_t n = units.size();
  for (size_t i = 0; i < n; ++i) {
    char32_t c = units[i];
    if (c < 0x80) {
      if (IsUnreserved(char16_t(c))) {
        *o++ = char(c);
      } else {
        o = PutEncodedByte(o, unsigned(c));
      }
      continue;
    }
    if (c >= 0xD800 && c <= 0xDFFF) {
      if (c <= 0xDBFF && i + 1 < n && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
        c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
        ++i;
      } else {
        c = 0xFFFD;  // a lone surrogate, as the text's UTF-8 has it
      }
    }
    if (c < 0x800) {
      o = PutEncodedByte(o, 0xC0 | (c >> 6));
    } else if (c < 0x10000) {
      o = PutEncodedByte(o, 0xE0 | (c >> 12));
      o = PutEncodedByte(o, 0x80 | ((c >> 6) & 0x3F));
    } else {
      o = PutEncodedByte(o, 0xF0 | (c >> 18));
      o = PutEncodedByte(o, 0x80 | ((c >> 12) & 0x3F));
      o = PutEncodedByte(o, 0x80 | ((c >> 6) & 0x3F));
    }
    o = PutEncodedByte(o, 0x80 | (c & 0x3F));
  }
  return o;
}

// A large body is written into fresh memory a page at a time, and each first
// touch of a page is a fault of its own: large pages take one for every 2 MiB.
// Pages never written stay untouched either way.
void AskForLargePages(std::string& out) {
  constexpr uintptr_t kLargePage = uintptr_t(2) << 20;
  const uintptr_t begin = (reinterpret_cast<uintptr_t>(out.data() + out.size()) + kLargePage - 1) & ~(kLargePage - 1);
  const uintptr_t end = reinterpret_cast<uintptr_t>(out.data() + out.capacity()) & ~(kLargePage - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

}  // namespace

bool HasCsvText(const CTextGrid& grid, int rows, int cols) {
  rows = std::clamp(rows, 0, grid.Rows());
  cols = std::clamp(cols, 0, grid.Cols());
  if (cols >= 2) return rows > 0;
  for (int r = 0; cols == 1 && r < rows; ++r)
    if (!grid.GetAt(r, 0).IsEmpty()) return true;
  return false;
}

std::string CsvText(const CTextGrid& grid, int rows, int cols) {
  std::string out;
  auto put = [&out](std::u16string_view text) { AppendUtf8(out, text); };
  PutCsv(grid, rows, cols, put);
  return out;
}

void AppendCsvFormValue(const CTextGrid& grid, int rows, int cols, std::string& out) {
  // Reserved once for the most the cells can give: pages of it that are never
  // written are never touched, so the body costs only its own size.
  size_t bound = out.size() + kRoomAfter;
  const int usedRows = std::clamp(rows, 0, grid.Rows());
  const int usedCols = std::clamp(cols, 0, grid.Cols());
  for (int r = 0; r < usedRows; ++r) {
    bound += 6;  // CR LF
    for (int c = 0; c < usedCols; ++c)
      bound += size_t(grid.GetAt(r, c).GetLength()) * kMaxBytesPerUnit + kMaxBytesPerCell;
  }
  out.reserve(bound);
  AskForLargePages(out);
  char buffer[(kChunk + 1) * kMaxBytesPerUnit];
  auto put = [&out, &buffer](std::u16string_view text) {
    while (!text.empty()) {
      size_t take = std::min(text.size(), kChunk);
      if (take < text.size() && text[take - 1] >= 0xD800 && text[take - 1] <= 0xDBFF) ++take;  // keep a pair whole
      out.append(buffer, size_t(WriteEncoded(text.substr(0, take), buffer) - buffer));
      text.remove_prefix(take);
    }
  };
  PutCsv(grid, rows, cols, put);
}
