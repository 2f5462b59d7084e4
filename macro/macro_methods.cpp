// Methods of field references: ".Left(3)", ".date(yy/mm/dd)" and the rest.

#include <array>
#include <string_view>

#include "grid/date_text.h"
#include "grid/number_text.h"
#include "grid/text_width.h"
#include "macro/macro_error.h"
#include "macro/macro_eval.h"
#include "macro/macro_names.h"
#include "macro/macro_scan.h"
#include "platform/code_point.h"
#include "platform/int_text.h"
#include "platform/char_props.h"

using macro_scan::ReadQuoted;
using macro_scan::SkipBlanks;
using macro_scan::SkipTo;

namespace {


// Readings of the digits 0 to 9.
constexpr std::array<std::u16string_view, 10> kDigitReadings = {
    u"ぜろ", u"いち", u"に", u"さん", u"よん", u"ご", u"ろく", u"しち", u"はち", u"きゅう"};

// Raised by Left, Right and Mid when no ')' follows their arguments before the text ends, and by
// Date when its pattern has no ')'.
const char16_t kEndsParen[] = u") が対応していません";
// Raised by Mid when neither ',' nor ')' follows the first argument, and by AddDate when its
// quotes or closing ')' are missing.
const char16_t kBadArgCount[] = u"引数の数が異常です";

// Strips from both ends only what macro_scan::IsWideSpace accepts and keeps inner blanks;
// all-blank text gives an empty result because last stops at first.
CString TrimWideSpace(const CString& text) {
  std::u16string_view v = text.View();
  size_t first = 0;
  while (first < v.size() && macro_scan::IsWideSpace(v[first])) ++first;
  size_t last = v.size();
  while (last > first && macro_scan::IsWideSpace(v[last - 1])) --last;
  return CString(v.substr(first, last - first));
}

// Splits the text into characters and joins them with "・". A digit is replaced by its reading and
// any other character is copied as is, so "a1" becomes "a・いち".
CString Reading(const CString& text) {
  std::u16string_view v = text.View();
  CString out;
  for (size_t i = 0; i < v.size();) {
    // The separator goes before every piece but the first, so nothing hangs at either end.
    if (i > 0) out += u"・";
    const char16_t c = v[i];
    if (c >= u'0' && c <= u'9') {
      const std::u16string_view r = kDigitReadings[c - u'0'];
      out.Append(r.data(), static_cast<int>(r.size()));
      ++i;
    } else {
      // A surrogate pair is one character.
      const int units = ReadCodePoint(v, i).units;
      out.Append(v.data() + i, units);
      i += units;
    }
  }
  return out;
}

// Returns the n-th (1-based) piece of text cut at separator. Given "a,b,c", ',' and 2, piece 1
// ends at 1, start moves to 2, and piece 2 is substr(2, 1) = "b".
CString Element(const CString& text, char16_t separator, int n) {
  // An n below 1 names no piece.
  if (n < 1) return CString();
  std::u16string_view v = text.View();
  size_t start = 0;
  for (int piece = 1;; ++piece) {
    // A zero separator finds no end, so the whole text is piece 1 and any larger n yields empty.
    const size_t end = separator == 0 ? std::u16string_view::npos : v.find(separator, start);
    if (piece == n) {
      return CString(v.substr(start, end == std::u16string_view::npos ? v.size() - start : end - start));
    }
    // Asking past the last piece yields empty; consecutive separators yield empty pieces in
    // between.
    if (end == std::u16string_view::npos) return CString();
    start = end + 1;
  }
}

// Gregorian rule: a year divisible by 100 is leap only when it is also divisible by 400.
bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // month must be 1 to 12 because it indexes kDays directly.
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Writes a date in the form ParseDateText reported: the units digit gives the
// year (1 two digits plain, 2 two digits padded, 3 whole), the tens digit the
// separators (0 none, 1 "/", 2 年月日).
CString WriteDateForm(int form, int year, int month, int day) {
  // For year 2005, kind 1 writes "5", kind 2 writes "05" and kind 3 writes "2005".
  const int yearKind = form % 10;
  const int separators = form / 10;
  CString text;
  if (yearKind == 2) {
    text = CString::Build(u"%02d", year % 100);
  } else if (yearKind == 3) {
    text = CString::Build(u"%d", year);
  } else {
    text = CString::Build(u"%d", year % 100);
  }
  if (separators == 2) {
    text += CString::Build(u"年%d月%d日", month, day);
  } else if (separators == 1) {
    // With "/" and with no separators, month and day are padded to two digits; with 年月日 they are
    // not.
    text += CString::Build(u"/%02d/%02d", month, day);
  } else {
    text += CString::Build(u"%02d%02d", month, day);
  }
  return text;
}

// Earliest and latest year a moved date may have.
constexpr int kFirstYear = 1900;
constexpr int kLastYear = 2099;

// Moves the date in text by n units ("y" years, "m" months, "d" days; any other
// unit moves nothing but the date is written anew) and writes it in the form
// the text had. The text stays as it is when it is no date, when n is 10000 or
// more, or when the result lies outside the supported years. An impossible date
// raises its message.
void MoveDateText(CString& text, const CString& unit, int n) {
  int form = 0;
  DateTextError error = DateTextError::kNone;
  // form comes back 0 for text that is not a date.
  const int64_t time = ParseDateText(text, form, error);
  if (error != DateTextError::kNone) {
    throw CMacroError(CString::Build(u"日付が正しくありません　%s", text));
  }
  // The error test comes first, so a malformed date raises even when n is out of range.
  if (form == 0 || n >= 10000) return;
  int year = 0, month = 0, day = 0;
  TimeValueToDate(time, year, month, day);
  // Calendar arithmetic in 64 bits.
  long long y = year, m = month, d = day;
  if (unit == u"y") {
    y += n;
  } else if (unit == u"m") {
    // n / 12 and n % 12 truncate toward zero, so one wrap is enough: m lies in -10..23 before it.
    // From month 2 with n = -3, m is -1, which becomes month 11 of the year before.
    y += n / 12;
    m += n % 12;
    if (m < 1) {
      m += 12;
      --y;
    } else if (m > 12) {
      m -= 12;
      ++y;
    }
  } else if (unit == u"d") {
    // A backward move longer than the supported span (200 × 366 days) is dropped before
    // conversion. Forward moves are already held below 10000 days.
    if (n < -(kLastYear - kFirstYear + 1) * 366) return;
    // day + n is handed to DateToTimeValue and read back as a calendar date, and the parts replace
    // y, m and d.
    TimeValueToDate(DateToTimeValue(year, month, day + n), year, month, day);
    y = year;
    m = month;
    d = day;
  }
  // This year check applies to every unit, including the day move just converted.
  if (y < kFirstYear || y > kLastYear) return;
  const int last = DaysInMonth(static_cast<int>(y), static_cast<int>(m));
  // A day past the month's end is pulled back, so the 31st moved one month into a 30-day month
  // becomes the 30th, and 29 February moved one year becomes the 28th.
  if (d > last) d = last;
  // A unit other than y, m or d reaches here unmoved and is only written anew in its form.
  text = WriteDateForm(form, static_cast<int>(y), static_cast<int>(m), static_cast<int>(d));
}

}  // namespace

// method -> '.' name ['(' arguments ')']   (cursor at '.')
double CMacroEval::ApplyMethod() {
  // Looks up the method whose name begins at m_Cursor. An entry marked not evaluated is handled
  // like an unknown name.
  const MacroMethodName* found = macro_scan::FindPrefixed(kMacroMethods, m_Cursor);
  if (found == nullptr || !found->evaluated) {
    // An unknown method is passed over up to a blank or ')'.
    while (*m_Cursor != 0 && *m_Cursor != u' ' && *m_Cursor != u')') ++m_Cursor;
    // m_Text is left unchanged for a passed-over method.
    return PlainValue();
  }
  m_Cursor += found->name.size();

  // Moves past the next ')' when there is one (the argument-less methods).
  auto passParen = [&] {
    m_Cursor = SkipTo(m_Cursor, u')');
    if (*m_Cursor == u')') ++m_Cursor;
  };
  // The next ')' must come before the end.
  auto requireParen = [&](const char16_t* message) {
    const char16_t* p = SkipTo(m_Cursor, u')');
    if (*p == 0) throw CMacroError(message);
    m_Cursor = p + 1;
  };

  double value = 0.0;
  // Only Len and Find set m_IsNumber and give a value. Every other method leaves its result in
  // m_Text and returns 0.
  m_IsNumber = 0;
  switch (found->method) {
    case MacroMethod::Left: {
      const int n = TextToInt(m_Cursor);
      requireParen(kEndsParen);
      // A zero or negative count gives empty text rather than reaching Left.
      m_Text = n <= 0 ? CString() : m_Text.Left(n);
      break;
    }
    case MacroMethod::Mid: {
      // a is 1-based. "abcdef" with (2,3) becomes m_Text.Mid(1, 3) = "bcd", and a one-argument
      // call takes the rest from a.
      const int a = TextToInt(m_Cursor);
      const char16_t* p = m_Cursor;
      while (*p != 0 && *p != u',' && *p != u')') ++p;
      if (*p == 0) throw CMacroError(kBadArgCount);
      if (a < 1) throw CMacroError(u"mid の第一引数は１以上を設定してください");
      // A start past the end yields empty text in both forms.
      const bool beyond = a > m_Text.GetLength();
      if (*p == u')') {
        m_Cursor = p + 1;
        m_Text = beyond ? CString() : m_Text.Mid(a - 1);
      } else {
        m_Cursor = p + 1;
        const int b = TextToInt(m_Cursor);
        requireParen(kEndsParen);
        // A length below 1 also yields empty text.
        m_Text = (beyond || b < 1) ? CString() : m_Text.Mid(a - 1, b);
      }
      break;
    }
    case MacroMethod::Right: {
      const int n = TextToInt(m_Cursor);
      requireParen(kEndsParen);
      m_Text = n <= 0 ? CString() : m_Text.Right(n);
      break;
    }
    case MacroMethod::Date: {
      const char16_t* end = SkipTo(m_Cursor, u')');
      if (*end == 0) throw CMacroError(kEndsParen);
      // Everything between the cursor and the next ')' is passed to FormatDateTime as the pattern.
      const CString pattern(m_Cursor, static_cast<int>(end - m_Cursor));
      m_Cursor = end + 1;
      CString formatted = FormatDateTime(m_Text, pattern);
      // An empty result from FormatDateTime leaves m_Text as it was instead of blanking it.
      if (!formatted.IsEmpty()) m_Text = formatted;
      break;
    }
    case MacroMethod::AddDate: {
      // AddDate('unit', n | [field])
      const char16_t* open = SkipTo(m_Cursor, u'\'');
      if (*open == 0) throw CMacroError(kBadArgCount);
      const char16_t* close = SkipTo(open + 1, u'\'');
      // Nothing after the closing quote means no count can follow.
      if (*close == 0 || close[1] == 0) throw CMacroError(kBadArgCount);
      const CString unit(open + 1, static_cast<int>(close - open - 1));
      m_Cursor = close + 1;
      while (*m_Cursor == u' ' || *m_Cursor == u',') ++m_Cursor;
      // A '[' reads a field argument and converts its text to the count; otherwise the digits at
      // the cursor are read.
      const int n = *m_Cursor == u'[' ? TextToInt(ReadFieldArgument().View()) : TextToInt(m_Cursor);
      requireParen(kBadArgCount);
      // Malformed dates raise from inside MoveDateText.
      MoveDateText(m_Text, unit, n);
      break;
    }
    case MacroMethod::Replace: {
      // replace('old', 'new'); everything up to the first quote is passed over
      const char16_t* p = SkipTo(m_Cursor, u'\'');
      if (*p == 0) throw CMacroError(kMacroQuoteMismatch);
      CString from, to;
      bool closed = false;
      // ReadQuoted fills from and reports whether the closing quote was found.
      p = ReadQuoted(p + 1, from, closed);
      if (!closed) throw CMacroError(kMacroQuoteMismatch);
      p = SkipBlanks(p);
      if (*p != u',') throw CMacroError(kMacroCommaMissing);
      p = SkipTo(p + 1, u'\'');
      if (*p == 0) throw CMacroError(kMacroQuoteMismatch);
      p = ReadQuoted(p + 1, to, closed);
      if (!closed) throw CMacroError(kMacroQuoteMismatch);
      p = SkipBlanks(p);
      // A missing ')' is tolerated here.
      if (*p == u')') ++p;
      m_Cursor = p;
      // An empty 'old' string leaves the text untouched.
      if (!from.IsEmpty()) m_Text.Replace(from, to);
      break;
    }
    case MacroMethod::Trim:
      passParen();
      m_Text = TrimWideSpace(m_Text);
      break;
    case MacroMethod::Len:
      passParen();
      // Len yields the display width from GetDisplayWidth as a number.
      value = GetDisplayWidth(m_Text);
      m_IsNumber = 1;
      break;
    case MacroMethod::ToMb:
      passParen();
      m_Text = ToFullWidth(m_Text);
      break;
    case MacroMethod::ToAsc:
      passParen();
      // ToAsc converts m_Text in place, while ToMb replaces it with ToFullWidth's result.
      ToHalfWidthKana(m_Text);
      break;
    case MacroMethod::ToUpper:
      passParen();
      m_Text.MakeUpper();
      break;
    case MacroMethod::ToLower:
      passParen();
      m_Text.MakeLower();
      break;
    case MacroMethod::Using: {
      const char16_t kUsing[] = u"Using の書式は'で括ってください";
      const char16_t* p = SkipBlanks(m_Cursor);
      // The pattern must follow the name directly, apart from blanks, and only blanks may stand
      // between its closing quote and ')'.
      if (*p != u'\'') throw CMacroError(kUsing);
      const char16_t* close = SkipTo(p + 1, u'\'');
      if (*close == 0) throw CMacroError(kUsing);
      const CString pattern(p + 1, static_cast<int>(close - p - 1));
      p = SkipBlanks(close + 1);
      if (*p != u')') throw CMacroError(kUsing);
      m_Cursor = p + 1;
      // The text is parsed as a number and written in the pattern.
      m_Text = FormatNumber(ParseNumberText(m_Text), pattern);
      break;
    }
    case MacroMethod::Reading:
      // Reading reads no arguments, so the cursor stays just after the name.
      m_Text = Reading(m_Text);
      break;
    case MacroMethod::Find: {
      m_Cursor = SkipBlanks(m_Cursor);
      CString pattern;
      if (*m_Cursor == u'\'') {
        bool closed = false;
        m_Cursor = ReadQuoted(m_Cursor + 1, pattern, closed);
      } else if (*m_Cursor == u'[') {
        pattern = ReadFieldArgument();
      } else {
        // Anything other than a quote or '[' as the pattern raises the quote message.
        throw CMacroError(kMacroQuoteMismatch);
      }
      passParen();
      value = FindDisplayColumn(m_Text, pattern);
      m_IsNumber = 1;
      break;
    }
    case MacroMethod::Element: {
      // element('c' | [field], n | [field])
      m_Cursor = SkipBlanks(m_Cursor);
      char16_t separator = 0;
      if (*m_Cursor == u'\'') {
        // The separator is the single character after the quote, and the rest up to ',' is
        // skipped.
        separator = m_Cursor[1];
        // When the quote is the last character, only the quote is passed.
        m_Cursor += separator != 0 ? 2 : 1;
      } else if (*m_Cursor == u'[') {
        const CString cell = ReadFieldArgument();
        // For a field argument, the separator is the first character of the field's value, or 0
        // when the value is empty.
        separator = cell.IsEmpty() ? char16_t(0) : cell[0];
      }
      m_Cursor = SkipTo(m_Cursor, u',');
      int n = 0;
      // With no ',' the count stays 0, and Element then returns empty text.
      if (*m_Cursor == u',') {
        m_Cursor = SkipBlanks(m_Cursor + 1);
        n = *m_Cursor == u'[' ? TextToInt(ReadFieldArgument().View()) : TextToInt(m_Cursor);
      }
      passParen();
      m_Text = Element(m_Text, separator, n);
      break;
    }
    case MacroMethod::Refer:
      break;  // not evaluated: passed over above
  }
  return value;
}

// Returns -1 for empty text or no match. Otherwise it returns the last display column (0-based) of
// the match's first character. If 'a' and 'b' count 1 each and the found character counts 2, "abX"
// gives 2 + 2 - 1 = 3.
int FindDisplayColumn(const CString& text, const CString& pattern) {
  if (text.IsEmpty()) return -1;
  const int position = text.Find(pattern);
  if (position < 0) return -1;
  return GetDisplayWidth(text.Left(position)) + CharWidthAt(text.View(), position) - 1;
}
