/*
 * Converts between the program's UTF-16 CString text and byte encodings: percent escapes, a guess
 * at a byte buffer's encoding, UTF-8 and the system ANSI code page, and Base64. The functions
 * share no state; each either returns a new value or appends to an out string. Encoding detection
 * tries strict UTF-8 before ANSI, so plain ASCII counts as UTF-8, and AppendAsUtf8 picks its
 * conversion by that result.
 */
#include "webclient/web_codecs.h"

#include <new>

#include "platform/ascii_text.h"
#include "platform/codepage.h"

namespace {

// The text before its first zero character.
std::u16string_view UpToZero(const CString& text) {
  std::u16string_view v = text.View();
  const size_t zero = v.find(u'\0');
  return zero == std::u16string_view::npos ? v : v.substr(0, zero);
}

}  // namespace

// Decodes %XX escapes into bytes. With no character above 0xFF, the bytes are read as strict
// UTF-8, else as ANSI, else the result is empty; "%41%42" gives "AB". Any exception also yields
// empty.
CString PercentDecode(const CString& text) {
  try {
    const std::u16string_view in = text.View();
    bool wide = false;
    // A character above 0xFF means the text is not a byte string, so escapes and characters are
    // kept as UTF-16 units and no code page decoding happens.
    for (char16_t c : in) {
      if (c > 0xFF) {
        wide = true;
        break;
      }
    }
    // Each position yields one unit: a decoded byte, or the character itself.
    std::u16string units;
    units.reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
      const char16_t c = in[i];
      // A "%" without two hex digits after it is kept as a literal character.
      if (c == u'%' && i + 2 < in.size() && HexDigitValue(in[i + 1]) >= 0 && HexDigitValue(in[i + 2]) >= 0) {
        units.push_back(char16_t(HexDigitValue(in[i + 1]) * 16 + HexDigitValue(in[i + 2])));
        i += 2;
      } else {
        units.push_back(wide ? c : char16_t(c & 0xFF));
      }
    }
    // A decoded "%00", like a literal zero, ends the result there.
    const size_t zero = units.find(u'\0');
    if (zero != std::u16string::npos) units.resize(zero);
    if (wide) return CString(units);
    std::string bytes(units.begin(), units.end());
    if (auto utf8 = DecodeBytes(bytes, CP_UTF8, ConvMode::kStrict)) return *utf8;
    if (auto ansi = DecodeBytes(bytes, CP_ACP, ConvMode::kStrict)) return *ansi;
    return CString();
  } catch (...) {
    return CString();
  }
}

CString PercentEncodeBytes(const char* bytes, size_t length) {
  // Each byte writes at most three characters, so three per byte always fits; the buffer is then
  // cut to what PutFormByte actually wrote.
  std::string out(length * 3, '\0');
  char* o = out.data();
  for (size_t i = 0; i < length; ++i) o = PutFormByte(o, static_cast<unsigned char>(bytes[i]));
  out.resize(size_t(o - out.data()));
  return CString::FromUtf8(out);
}

int DetectTextEncoding(const char* bytes, size_t length) {
  if (length == 0) return TEXTENC_UNKNOWN;
  const auto* u = reinterpret_cast<const unsigned char*>(bytes);
  // The UTF-16LE mark alone (two bytes) is not taken as UTF-16; such input falls through to the
  // strict decodes.
  if (length >= 3 && u[0] == 0xFF && u[1] == 0xFE) return TEXTENC_UTF16LE;
  if (length > 3 && u[0] == 0xEF && u[1] == 0xBB && u[2] == 0xBF) return TEXTENC_UTF8;
  const std::string_view view(bytes, length);
  // Pure ASCII passes here first, so it reports UTF-8, never ANSI.
  if (DecodeBytes(view, CP_UTF8, ConvMode::kStrict)) return TEXTENC_UTF8;
  if (DecodeBytes(view, CP_ACP, ConvMode::kStrict)) return TEXTENC_ANSI;
  return TEXTENC_UNKNOWN;
}

bool AppendAsUtf8(const char* bytes, size_t length, std::string& out) {
  switch (DetectTextEncoding(bytes, length)) {
    case TEXTENC_ANSI: {
      const CString wide = BytesToText(std::string_view(bytes, length), CP_ACP);
      if (wide.IsEmpty()) return false;
      out += wide.ToUtf8();
      return true;
    }
    // The byte order mark is converted along with the text, and an odd final byte is dropped.
    case TEXTENC_UTF16LE: {
      std::u16string units;
      units.reserve(length / 2);
      for (size_t i = 0; i + 1 < length; i += 2)
        units.push_back(char16_t(static_cast<unsigned char>(bytes[i]) |
                                 (static_cast<unsigned char>(bytes[i + 1]) << 8)));
      const std::string utf8 = Utf16ToUtf8(units);
      if (utf8.empty()) return false;
      out += utf8;
      return true;
    }
    // UTF-8 input, including any mark it starts with, is appended unchanged.
    case TEXTENC_UTF8:
      out.append(bytes, length);
      return true;
    default:
      return false;
  }
}

// Converts up to the first zero; empty text fails and leaves out unchanged.
bool WideToUtf8(const CString& text, std::string& out) {
  const std::u16string_view v = UpToZero(text);
  if (v.empty()) return false;
  const std::string utf8 = Utf16ToUtf8(v);
  if (utf8.empty()) return false;
  out += utf8;
  return true;
}

std::optional<std::string> Utf8ToAnsiAlloc(const char* bytes, size_t length) {
  try {
    const CString wide = BytesToText(std::string_view(bytes, length), CP_UTF8);
    if (wide.IsEmpty()) return std::nullopt;
    std::string ansi = TextToBytes(wide.View(), CP_ACP);
    if (ansi.empty()) return std::nullopt;
    return ansi;
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

// Always succeeds: empty text still appends the two zero bytes.
bool WideToAnsi(const CString& text, std::string& out) {
  const std::string ansi = TextToBytes(UpToZero(text), CP_ACP);
  out += ansi;
  out.push_back('\0');  // the text's own terminator
  out.push_back('\0');
  return true;
}

// Standard Base64 with "=" padding: one byte "M" gives "TQ==", two bytes "Ma" give "TWE=". The
// result is always 1.
int Base64Encode(const char* bytes, size_t length, CString& out) {
  static constexpr char16_t kAlphabet[] =
      u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  const auto* u = reinterpret_cast<const unsigned char*>(bytes);
  std::u16string s;
  s.reserve((length + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 2 < length; i += 3) {
    const unsigned v = (u[i] << 16) | (u[i + 1] << 8) | u[i + 2];
    s.push_back(kAlphabet[(v >> 18) & 63]);
    s.push_back(kAlphabet[(v >> 12) & 63]);
    s.push_back(kAlphabet[(v >> 6) & 63]);
    s.push_back(kAlphabet[v & 63]);
  }
  // One or two bytes are left over; the missing ones count as zero and their characters become
  // "=".
  if (i < length) {
    const unsigned v = (u[i] << 16) | (i + 1 < length ? u[i + 1] << 8 : 0);
    s.push_back(kAlphabet[(v >> 18) & 63]);
    s.push_back(kAlphabet[(v >> 12) & 63]);
    s.push_back(i + 1 < length ? kAlphabet[(v >> 6) & 63] : u'=');
    s.push_back(u'=');
  }
  out = CString(s);
  return 1;
}

CString AnsiToWide(std::string_view bytes) { return BytesToText(bytes, CP_ACP); }

