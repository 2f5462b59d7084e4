#pragma once
// The quote rule that decides whether a line end ends a CSV or TSV line: the file
// reader and the table pasted from the clipboard both follow it.

#include <algorithm>
#include <cstddef>
#include <string_view>

// Fed with every character (byte or UTF-16 unit) that did not end the line. The
// separator is the text's own (a tab in a TSV file). A double quote opens a quoted
// field as the first character of a field, or as the second of a line or of the
// field after a closed quoted field; a doubled quote keeps the field open for the
// text after it, a line end included. Text after the closing quote belongs to the
// field up to the next separator, as the splitter reads it, and opens nothing. In
// a text whose lines end at LF a CR after the closing quote is the start of the
// line end.
//
// A quote still open where the text ends opened no quoted field: the reader ends
// the line at the first line end after that quote and reads the rest of the text
// without the rule, so a stray quote (a cell that only begins with one) never
// swallows the rows after it.
class CsvQuoteMachine {
 public:
  CsvQuoteMachine(char separator, bool lfEnds) : m_Separator(separator), m_LfEnds(lfEnds) {}

  // Line ends count in every state but this one.
  bool Inside() const { return m_State == State::kInside; }

  // true when b opened a quoted field.
  bool Feed(int b) {
    switch (m_State) {
      case State::kOutside:
        if (b == m_Separator) {
          m_Counter = 0;
        } else if (b == '"' && m_Counter <= 1) {
          m_State = State::kInside;
          Count(1);
          return true;
        }
        Count(1);
        break;
      case State::kInside:
        if (b == '"') m_State = State::kAfterQuote;
        Count(1);
        break;
      case State::kAfterQuote:
        if (b == m_Separator || (m_LfEnds && b == '\r')) {
          m_State = State::kOutside;
          m_Counter = 0;
          break;
        }
        if (b == '"') {
          m_State = State::kInside;  // the second quote of a pair: the field goes on
          Count(1);
          break;
        }
        CloseField();
        break;
    }
    return false;
  }

  // A run of n characters that are neither quotes, separators nor line-end bytes.
  void FeedPlain(size_t n) {
    if (m_State == State::kAfterQuote) {
      CloseField();
      return;
    }
    Count(n);
  }

 private:
  enum class State { kOutside, kInside, kAfterQuote };
  // Characters of the field so far; only 0, 1 and "more" matter.
  void Count(size_t n) { m_Counter = static_cast<int>(std::min<size_t>(m_Counter + n, 2)); }
  // Text after a closing quote: the rest of the field up to the separator, where
  // a quote is text.
  void CloseField() {
    m_State = State::kOutside;
    m_Counter = 2;
  }

  char m_Separator;
  bool m_LfEnds;
  State m_State = State::kOutside;
  int m_Counter = 0;
};

// Lines of a table held as text: each ends at an LF outside a quoted field, or at
// the text's end; a CR before its end is no part of it.
class QuotedTextLines {
 public:
  QuotedTextLines(std::u16string_view text, char separator) : m_Text(text), m_Separator(separator) {}

  // The next line into line; false after the last one.
  bool Next(std::u16string_view& line);

 private:
  std::u16string_view m_Text;
  char m_Separator;
  size_t m_Pos = 0;
  bool m_Rule = true;  // off once a quote was found open at the end
};
