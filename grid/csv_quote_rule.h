#pragma once
// The quote rule that decides whether a line end ends a CSV or TSV line: the file
// reader and the table pasted from the clipboard both follow it.

#include <cstddef>
#include <string_view>

// Fed with every character (byte or UTF-16 unit) that did not end the line. The
// separator is the text's own (a tab in a TSV file). A double quote opens a quoted
// field only as the first character of a field, where the splitter (CsvFieldCursor)
// reads one, so that a line ends where the splitter's row ends; a doubled quote
// keeps the field open for the text after it, a line end included. Text after the
// closing quote belongs to the field up to the next separator, as the splitter
// reads it, and opens nothing. In a text whose lines end at LF a CR after the
// closing quote is the start of the line end.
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
          m_FieldStart = true;
          break;
        }
        if (b == '"' && m_FieldStart) {
          m_State = State::kInside;
          m_FieldStart = false;
          return true;
        }
        m_FieldStart = false;
        break;
      case State::kInside:
        if (b == '"') m_State = State::kAfterQuote;
        break;
      case State::kAfterQuote:
        if (b == m_Separator || (m_LfEnds && b == '\r')) {
          m_State = State::kOutside;
          m_FieldStart = b == m_Separator;
          break;
        }
        // The second quote of a pair keeps the field going; other text is the
        // rest of the field up to the separator, where a quote is text.
        m_State = b == '"' ? State::kInside : State::kOutside;
        break;
    }
    return false;
  }

  // A run of n characters that are neither quotes, separators nor line-end bytes.
  void FeedPlain(size_t n) {
    if (n == 0) return;
    if (m_State == State::kAfterQuote) m_State = State::kOutside;
    if (m_State == State::kOutside) m_FieldStart = false;
  }

 private:
  enum class State { kOutside, kInside, kAfterQuote };

  char m_Separator;
  bool m_LfEnds;
  State m_State = State::kOutside;
  bool m_FieldStart = true;  // the next character is a field's first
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
