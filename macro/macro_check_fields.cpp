// The syntax checker's field references, methods and functions.

#include <array>
#include <string_view>

#include "macro/macro_check.h"
#include "macro/macro_names.h"
#include "macro/macro_scan.h"
#include "platform/int_text.h"

using macro_scan::SkipBlanks;
using macro_scan::SkipTo;

namespace {

// Recorded for either missing comma in round: the one after the value or the one after the digits.
constexpr char16_t kRoundCommaMismatch[] = u"round の　','  が対応していません";

// Characters that may not follow the '.' after a field.
constexpr std::u16string_view kBadAfterDot = u"\"!#$%&'()*+,-./<=>?[]_~";



// Passes the next quoted text at or after p; the position after its closing
// quote, or null when no quote opens one or the text ends before it closes.
const char16_t* PassNextQuoted(const char16_t* p) {
  p = SkipTo(p, u'\'');
  // A stop at the text's terminating zero counts as no opening quote.
  if (*p == 0) return nullptr;
  CString text;
  bool closed = false;
  // The quoted text is thrown away; only the position and whether it closed are used.
  p = macro_scan::ReadQuoted(p + 1, text, closed);
  return closed ? p : nullptr;
}

// Passes an optional sign and digits.
const char16_t* PassInteger(const char16_t* p) {
  // A lone sign or no digits at all passes without a finding, so round's digits argument is
  // checked no further.
  if (*p == u'-' || *p == u'+') ++p;
  while (IsAsciiDigit(*p)) ++p;
  return p;
}

}  // namespace

// field -> name ']' [method]   (cursor after '[')
void CMacroCheck::CheckFieldName() {
  // Blanks after '[' are left out of the name, but blanks before ']' stay in it, so "[ a ]" is
  // looked up as "a ".
  m_Cursor = SkipBlanks(m_Cursor);
  if (*m_Cursor == 0) return;
  const char16_t* end = SkipTo(m_Cursor, u']');
  const CString name(m_Cursor, static_cast<int>(end - m_Cursor));
  // An unclosed bracket moves the cursor to the end of the text, so nothing after it is checked.
  if (*end == 0) {
    Record(CString::Build(u"%s の [ が閉じてない", name));
    m_Cursor = end;
    return;
  }
  // Kept for the findings of CheckMethod, which name the field.
  m_LastField = name;
  m_Cursor = SkipBlanks(end + 1);
  // Both findings can be recorded for one field, and the check goes on after each.
  if (*m_Cursor == u'[') Record(CString::Build(u"[%s]の後に [ は使えません。", name));
  if (!HasColumn(name)) Record(CString::Build(u"[%s]はありません", name));
  m_Text.Empty();
  if (*m_Cursor == u'.') CheckMethod();
}

// method -> '.' name ['(' arguments ')']   (cursor at '.')
void CMacroCheck::CheckMethod() {
  // Peeks one character past the '.' without moving. Each early finding then moves the cursor past
  // the '.' and, if there is one, the offending character; for example "[a].$" records '$' and
  // resumes after it.
  const char16_t next = m_Cursor[1];
  if (next == 0) {
    Record(CString::Build(u"[%s]. 以降が完結していない。", m_LastField));
    m_Cursor += 1;
    return;
  }
  if (next == u' ') {
    Record(CString::Build(u"タグ名後 [%s]. の後に空白は使えせん。", m_LastField));
    m_Cursor += 2;
    return;
  }
  if (kBadAfterDot.find(next) != std::u16string_view::npos) {
    Record(CString::Build(u"タグ名後 [%s]. の後に'%s'は使えせん。", m_LastField, CString(next)));
    m_Cursor += 2;
    return;
  }
  // The match starts at the '.' itself, and on success the cursor moves by the whole matched name.
  const MacroMethodName* rule = macro_scan::FindPrefixed(kMacroMethods, m_Cursor);
  // A rule not marked checked is refused here in the same way as an unknown name.
  if (rule == nullptr || !rule->checked) {
    // The name up to a blank, an operator, or through the first ')'.
    const char16_t* p = m_Cursor + 1;
    // For "[a].foo(1)+2" the scan stops at ')', the ')' is included, and "foo(1)" is reported.
    while (*p != 0 && *p != u' ' && *p != u')' &&
           std::u16string_view(u"!%&*+,-/=").find(*p) == std::u16string_view::npos) {
      ++p;
    }
    if (*p == u')') ++p;
    Record(CString::Build(u"[%s].後の　%s は不正の文字です。", m_LastField,
                          CString(m_Cursor + 1, static_cast<int>(p - m_Cursor - 1))));
    m_Cursor = p;
    return;
  }
  m_Cursor += rule->name.size();
  auto record = [&](const char16_t* format) { Record(CString::Build(format, m_LastField)); };
  // Moves past the next ')'; records the unclosed finding when the text ends first.
  auto closeParen = [&]() -> bool {
    const char16_t* p = SkipTo(m_Cursor, u')');
    if (*p == 0) {
      // Only rules that have a finding text record one, but the cursor goes to the end either way.
      if (rule->checkFinding != nullptr) record(rule->checkFinding);
      m_Cursor = p;
      return false;
    }
    m_Cursor = p + 1;
    return true;
  };

  switch (rule->method) {
    case MacroMethod::Left:
    case MacroMethod::Right:
    case MacroMethod::Date:
      // For these three methods the arguments are not read; only the closing ')' is looked for.
      if (closeParen()) m_Cursor = SkipBlanks(m_Cursor);
      break;
    case MacroMethod::Mid: {
      // TextToInt reads whatever number text starts at the cursor, and a result below 1 is
      // recorded below; the rest is only scanned up to ',' or ')'.
      const int a = TextToInt(m_Cursor);
      const char16_t* p = m_Cursor;
      while (*p != 0 && *p != u',' && *p != u')') ++p;
      if (*p == 0) {
        record(u"[%s].Mid の引数の数が異常です");
        m_Cursor = p;
        break;
      }
      if (a < 1) record(u"[%s].Mid の第一引数は１以上を設定してください");
      m_Cursor = p + 1;
      // With a single argument p is already at ')', so the cursor has passed it. After a comma,
      // closeParen passes the rest up to ')'.
      if (*p == u',' && closeParen()) m_Cursor = SkipBlanks(m_Cursor);
      break;
    }
    case MacroMethod::AddDate: {
      // Only a pair of quotes is required. A close quote that is the last character leaves no room
      // for ')' and records the finding.
      const char16_t* open = SkipTo(m_Cursor, u'\'');
      const char16_t* close = *open == 0 ? open : SkipTo(open + 1, u'\'');
      if (*close == 0 || close[1] == 0) {
        record(rule->checkFinding);
        m_Cursor = close;
        break;
      }
      m_Cursor = close + 1;
      closeParen();
      break;
    }
    case MacroMethod::Replace: {
      // Two quoted texts separated by a comma are needed. A missing or unclosed text moves the
      // cursor to the end of the whole text.
      const char16_t* p = PassNextQuoted(m_Cursor);
      if (p == nullptr) {
        record(rule->checkFinding);
        m_Cursor = SkipTo(m_Cursor, 0);
        break;
      }
      p = SkipBlanks(p);
      if (*p != u',') {
        record(u"[%s].replace の [,] が有りません");
        m_Cursor = p;
        break;
      }
      p = PassNextQuoted(p + 1);
      if (p == nullptr) {
        record(rule->checkFinding);
        m_Cursor = SkipTo(m_Cursor, 0);
        break;
      }
      p = SkipBlanks(p);
      // The closing ')' is optional here, and no finding is recorded without it.
      if (*p == u')') p = SkipBlanks(p + 1);
      m_Cursor = p;
      break;
    }
    case MacroMethod::Trim:
    case MacroMethod::Len:
    case MacroMethod::ToMb:
    case MacroMethod::ToAsc:
    case MacroMethod::ToUpper:
    case MacroMethod::ToLower:
      closeParen();
      break;
    case MacroMethod::Using: {
      const char16_t* p = SkipBlanks(m_Cursor);
      // Exactly one quoted text, with blanks allowed around it, must be followed by ')'. Each of
      // the three failures records the same finding and leaves the cursor where checking stopped.
      const char16_t* close = *p == u'\'' ? SkipTo(p + 1, u'\'') : p;
      const char16_t* after = *close == u'\'' ? SkipBlanks(close + 1) : close;
      if (*p != u'\'' || *close != u'\'' || *after != u')') {
        record(rule->checkFinding);
        m_Cursor = after;
        break;
      }
      m_Cursor = SkipBlanks(after + 1);
      break;
    }
    case MacroMethod::Find: {
      const char16_t* p = SkipBlanks(m_Cursor);
      // Only the first character of the argument is checked. A missing ')' leaves the cursor at
      // the end with no finding.
      if (*p != u'\'' && *p != u'[') record(rule->checkFinding);
      m_Cursor = SkipTo(p, u')');
      if (*m_Cursor == u')') m_Cursor = SkipBlanks(m_Cursor + 1);
      break;
    }
    case MacroMethod::Refer: {
      // refer(n, n, n)
      int numbers = 0;
      bool inNumber = false;
      const char16_t* p = m_Cursor;
      // Counts runs of digits that are separated by commas. "12,3,45" gives 3, but "1 2,3" gives
      // 2, because a blank does not end a run.
      for (; *p != 0 && *p != u')'; ++p) {
        if (IsAsciiDigit(*p)) {
          if (!inNumber) ++numbers;
          inNumber = true;
        } else if (*p == u',') {
          inNumber = false;
        }
      }
      if (*p == 0) {
        record(rule->checkFinding);
        m_Cursor = p;
        break;
      }
      if (numbers != 3) record(u"[%s].refer の　引数の数が正しくありません");
      m_Cursor = SkipBlanks(p + 1);
      break;
    }
    case MacroMethod::Element:
      // The arguments of element are passed over unchecked.
      m_Cursor = SkipTo(m_Cursor, u')');
      if (*m_Cursor == u')') m_Cursor = SkipBlanks(m_Cursor + 1);
      break;
    case MacroMethod::Reading:
      break;  // not checked: refused above
  }
}

// Returns true after a known call whose case breaks out of the switch. It returns false when the
// cursor is not at a call, for an unknown name, and after timeSpan, accumu and ratio.
bool CMacroCheck::CheckFunction() {
  const char16_t first = *m_Cursor;
  // A quote, '(', '-' or a digit starts an operand, not a function name.
  if (first == 0 || first == u'\'' || first == u'(' || first == u'-' || IsAsciiDigit(first)) return false;
  if (!macro_scan::IsCallToken(m_Cursor)) return false;

  const MacroFunctionName* rule = macro_scan::FindPrefixed(kMacroFunctions, m_Cursor);
  if (rule == nullptr) {
    // An unknown name is reported up to a blank or through the first ')', so "foo(x)" is reported
    // whole.
    const char16_t* end = m_Cursor;
    while (*end != 0 && *end != u' ' && *end != u')') ++end;
    if (*end == u')') ++end;
    Record(CString::Build(u"%s こんな関数はありません", CString(m_Cursor, static_cast<int>(end - m_Cursor))));
    m_Cursor = end;
    return false;
  }
  m_Cursor += rule->name.size();
  // Moves past the call's ')'; records the unclosed finding when the text ends first.
  auto closeCall = [&] {
    const char16_t* close = SkipTo(m_Cursor, u')');
    if (*close == 0) {
      if (rule->checkUnclosed != nullptr) Record(CString(rule->checkUnclosed));
      m_Cursor = close;
      return;
    }
    m_Cursor = close + 1;
  };

  switch (rule->function) {
    case MacroFunction::Round: {
      // round(value, digits, mode)
      m_CommaEndsNumber = 1;
      CheckAdditive();
      m_CommaEndsNumber = 0;
      m_Cursor = SkipBlanks(m_Cursor);
      if (*m_Cursor != u',') {
        Record(CString(kRoundCommaMismatch));
        closeCall();
        break;
      }
      m_Cursor = PassInteger(SkipBlanks(m_Cursor + 1));
      m_Cursor = SkipBlanks(m_Cursor);
      if (*m_Cursor != u',') {
        Record(CString(kRoundCommaMismatch));
        closeCall();
        break;
      }
      m_Cursor = SkipBlanks(m_Cursor + 1);
      const int mode = TextToInt(m_Cursor);
      m_Cursor = PassInteger(m_Cursor);
      // A mode of 4, for example, records this finding, and the call is still closed.
      if (mode != 1 && mode != 5 && mode != 9) Record(CString(u"1:切捨 5:四捨五入 9:切上 の値を設定してください"));
      closeCall();
      break;
    }
    case MacroFunction::Abs:
    case MacroFunction::Log10:
    case MacroFunction::Sin:
    case MacroFunction::Cos:
    case MacroFunction::Tan:
    case MacroFunction::Val:
    case MacroFunction::Vtoa:
      CheckAdditive();
      closeCall();
      break;
    case MacroFunction::MinData:
    case MacroFunction::MaxData:
      // field references up to ')'; other characters are passed over
      for (;;) {
        if (*m_Cursor == u')') {
          ++m_Cursor;
          break;
        }
        if (*m_Cursor == 0) {
          // The text ended before the closing ')' of minData or maxData.
          Record(CString(rule->checkUnclosed));
          break;
        }
        if (*m_Cursor == u'[') {
          ++m_Cursor;
          CheckFieldName();
        } else {
          ++m_Cursor;
        }
      }
      break;
    case MacroFunction::Repeat: {
      // repeatString('text' | [field], count | [field])
      m_Cursor = SkipBlanks(m_Cursor);
      if (*m_Cursor == u'\'') {
        const char16_t* close = SkipTo(m_Cursor + 1, u'\'');
        if (*close == 0) {
          Record(CString(u"repeatStringに ['] が対応していません"));
          m_Cursor = close;
          break;
        }
        m_Cursor = close + 1;
      } else if (*m_Cursor == u'[') {
        ++m_Cursor;
        CheckFieldName();
      } else {
        Record(CString(u"repeatStringに 引数が有りません"));
        while (*m_Cursor != 0 && *m_Cursor != u',' && *m_Cursor != u')') ++m_Cursor;
      }
      m_Cursor = SkipBlanks(m_Cursor);
      // Without a comma the finding is recorded and closeCall still looks for ')'.
      if (*m_Cursor == u',') {
        m_Cursor = SkipBlanks(m_Cursor + 1);
        if (*m_Cursor == u'[') {
          ++m_Cursor;
          CheckFieldName();
        } else {
          m_CommaEndsNumber = 1;
          CheckAdditive();
          m_CommaEndsNumber = 0;
        }
      } else {
        Record(CString(u"repeatStringに ['] 有りません"));
      }
      closeCall();
      break;
    }
    case MacroFunction::Sum:
    case MacroFunction::TimeSum:
      closeCall();
      break;
    case MacroFunction::TimeSpan:
      closeCall();
      // Like accumu and ratio below, timeSpan passes its call and then returns false.
      return false;
    case MacroFunction::Accumu:
    case MacroFunction::Ratio:
      m_Cursor = SkipBlanks(m_Cursor);
      // Only a field argument is checked; anything else is passed over by closeCall.
      if (*m_Cursor == u'[') {
        ++m_Cursor;
        CheckFieldName();
      }
      closeCall();
      return false;
  }
  return true;
}
