#pragma once
// ASCII in protocol and stored texts: names compared with case ignored,
// hexadecimal digits, percent-encoded bytes.

#include <string_view>

inline bool EqualsNoCaseAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// The value of a hexadecimal digit of either case; -1 for any other character.
constexpr int HexDigitValue(char32_t c) {
  if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
  return -1;
}

// The hexadecimal digit of the low four bits of v: upper-case, or lower-case when asked.
constexpr char HexDigit(unsigned v, bool lowerCase = false) {
  return (lowerCase ? "0123456789abcdef" : "0123456789ABCDEF")[v & 15];
}

// Writes the byte as "%XX" (upper-case digits) from o on; the end written.
constexpr char* PutPercentByte(char* o, unsigned char b) {
  o[0] = '%';
  o[1] = HexDigit(b >> 4);
  o[2] = HexDigit(b);
  return o + 3;
}

// Whether a byte goes into a form value as it is: ASCII letters and digits.
// Every other byte is written "%XX".
constexpr bool IsFormPlainByte(unsigned char b) {
  return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9');
}

// Writes the byte as a form value has it (itself or "%XX") from o on; the end written.
constexpr char* PutFormByte(char* o, unsigned char b) {
  if (!IsFormPlainByte(b)) return PutPercentByte(o, b);
  *o = static_cast<char>(b);
  return o + 1;
}
