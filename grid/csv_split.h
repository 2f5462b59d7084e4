#pragma once
// CSV line splitting and the small path routines beside it.

#include <string_view>
#include <vector>

#include "platform/cstring.h"
#include "platform/string_arena.h"

inline constexpr int kCsvMaxFields = 1000;
inline constexpr int kCsvMaxFieldChars = 10000;

// What a split had to leave out, so that a caller can refuse the line.
struct CsvSplitOverflow {
  bool tooManyFields = false;  // the line had more than 1000 fields; the rest was dropped
  bool fieldTooLong = false;   // a field had more than 10000 characters; it was cut
};

// How a field that begins with a double quote ends.
enum class CsvQuoting {
  // A table of the user's (a file, a join's file, a pasted table), as spreadsheets
  // write and read it: two quotes in a row are a quote of the text, the quote that
  // closes the field is one that is not doubled, and text after it belongs to the
  // field up to the separator. A quote that nothing closes opens no quoted field.
  kTable,
  // The program's own lists, whose texts stand between quotes unescaped: a quoted
  // text runs to the next quote followed by the separator, or without one to the
  // line's end.
  kOwnList,
};

// One field of a line as the cursor below finds it.
struct CsvField {
  std::u16string_view raw;   // as it stands in the line, its trailing blanks cut
  std::u16string_view text;  // without its quotes; with a tail, the quoted part alone
  std::u16string_view tail;  // a table's text after the closing quote (blanks cut)
  bool quoted = false;       // quotes closed at its end: the escapes of a last field apply
  bool last = false;         // the line's last field
};

// Walks the fields of one line whose trailing blanks are already cut, by the rule
// of SplitCsvLine below but without its limits. Views point into the line. A
// line that is empty has no field.
class CsvFieldCursor {
 public:
  CsvFieldCursor(std::u16string_view line, bool isTsv, CsvQuoting quoting)
      : m_Line(line), m_Sep(isTsv ? u'\t' : u','), m_Quoting(quoting), m_Done(line.empty()) {}
  // The next field; false after the last one.
  bool Next(CsvField& field);

 private:
  std::u16string_view m_Line;
  char16_t m_Sep;
  CsvQuoting m_Quoting;
  size_t m_Pos = 0;
  bool m_Done;
};

// The cells one line gives a grid row, for the loader and the clipboard: the fields
// by the rule of SplitCsvLine, as views, the first 256 of them kept. A field past
// column 256 that is empty is dropped without a word (spreadsheets pad lines with
// them); one that holds text makes the line too wide. No field is cut.
struct CsvRowFields {
  std::vector<std::u16string_view> cells;  // into the line, `joined` or `escaped`
  std::u16string joined;                   // the cells with text after their closing quote
  std::u16string escaped;                  // the quoted last field with "\n" read
  int fieldCount = 0;                      // fields of the line, dropped ones included
  bool tooManyColumns = false;             // a field past column 256 holds text
  bool fieldTooLong = false;               // a kept field has more than 10000 characters
};
// Splits line (its trailing blanks are cut here) into out by the table's quoting;
// out's storage is reused.
void SplitCsvRow(std::u16string_view line, bool isTsv, CsvRowFields& out);

// Splits one CSV (isTsv false: comma) or TSV (tab) line into fields.
// line is trimmed in place first (TrimRightBlanks). fields is cleared and receives
// the fields; the count is returned (0 for a line that is empty after trimming).
//  - A field starting with a double quote is quoted when another quote closes it
//    (by quoting, above); its quotes are dropped, doubled quotes inside stay
//    doubled. A quote that is not a field's first character is text, and so is a
//    first one that nothing closes (the field then ends at the next separator).
//  - Each field loses its trailing blanks (U+0020, U+3000, U+0001-U+000D); leading
//    blanks stay.
//  - Only the last field, when it was quoted to its end, turns "\n" into a line
//    feed and, for TSV, "\t" into a tab.
//  - At most 1000 fields and 10000 characters a field are kept; overflow (if given)
//    says whether anything was left out.
int SplitCsvLine(std::vector<CString>& fields, CString& line, bool isTsv, CsvQuoting quoting,
                 CsvSplitOverflow* overflow = nullptr);
// The same split of a line given as text (its trailing blanks cut here); with an
// arena the fields are made in it, for a reader that keeps many lines.
int SplitCsvLine(std::vector<CString>& fields, std::u16string_view line, bool isTsv, CsvQuoting quoting,
                 CsvSplitOverflow* overflow, CStringArena* arena);

// Splits a path or URL into folder and name.
// With a "/" in it: folder = text before the last "/", name = text after; returns 1.
// Otherwise a Windows-style path ("C:\dir\file.ext"): folder = drive and folder
// without a final backslash, name = file name with extension; returns 0.
// Any length is accepted.
int SplitPath(CString& folder, CString& name, const CString& path);

// When text begins with "%NAME%" and NAME is a set environment variable (USERPROFILE
// falls back to HOME), returns its value followed by the rest of the text; otherwise
// returns text unchanged.
CString ExpandLeadingEnvVar(const CString& text);
