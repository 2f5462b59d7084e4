/*
 * Packs a list of headings into one comma-joined text and splits it back. Each heading's UTF-8
 * bytes for '%', ',', '"', blanks and control bytes, and the three-byte full-width blank, become
 * "%XX" escapes, so a comma inside a heading cannot split it. Parsing turns each valid escape back
 * into its byte.
 */
#include "jobsheet/sheet/heading_fit.h"

#include <algorithm>
#include <string>

#include "platform/ascii_text.h"

namespace {

// Every byte at or below 0x20 counts as a blank here, so tabs and newlines are escaped too.
bool Escaped(unsigned char c) { return c == '%' || c == ',' || c == '"' || c <= 0x20; }

}  // namespace

CString FormatHeadingsField(const std::vector<CString>& headings) {
  std::string out;
  for (size_t i = 0; i < headings.size(); ++i) {
    if (i > 0) out += ',';
    std::string bytes = headings[i].ToUtf8();
    // A full-width blank at either end would be trimmed from the field.
    for (size_t k = 0; k < bytes.size(); ++k) {
      const unsigned char c = static_cast<unsigned char>(bytes[k]);
      // Near the end of the bytes, compare sees fewer than three bytes and does not match.
      if (Escaped(c) || bytes.compare(k, 3, "\xE3\x80\x80") == 0) {
        const size_t n = Escaped(c) ? 1 : 3;
        for (size_t m = 0; m < n; ++m) {
          char hex[3];
          PutPercentByte(hex, static_cast<unsigned char>(bytes[k + m]));
          out.append(hex, 3);
        }
        // Skips the two remaining bytes of an escaped three-byte blank.
        k += n - 1;
      } else {
        out += bytes[k];
      }
    }
  }
  return CString::FromUtf8(out);
}

std::vector<CString> ParseHeadingsField(const CString& field) {
  std::vector<CString> headings;
  // An empty field gives no headings, while "," gives two empty ones.
  if (field.IsEmpty()) return headings;
  const std::string all = field.ToUtf8();
  auto hex = [](char c) { return HexDigitValue(static_cast<unsigned char>(c)); };
  std::string one;
  for (size_t i = 0; i <= all.size(); ++i) {
    if (i == all.size() || all[i] == ',') {
      headings.push_back(CString::FromUtf8(one));
      one.clear();
    } else if (all[i] == '%' && i + 2 < all.size() && hex(all[i + 1]) >= 0 && hex(all[i + 2]) >= 0) {
      one += static_cast<char>(hex(all[i + 1]) * 16 + hex(all[i + 2]));
      i += 2;
    } else {
      one += all[i];
    }
  }
  return headings;
}
