#include "grid/csv_split.h"

#include <algorithm>

#include "grid/grid_store.h"
#include "grid/text_width.h"
#include "platform/paths.h"

namespace {

// The part of a field a split keeps: at most the field limit.
std::u16string_view CutField(std::u16string_view field, CsvSplitOverflow* overflow) {
  if (field.size() > static_cast<size_t>(kCsvMaxFieldChars)) {
    field = field.substr(0, static_cast<size_t>(kCsvMaxFieldChars));
    if (overflow) overflow->fieldTooLong = true;
  }
  return field;
}

}  // namespace

// line -> field (sep field)* ; field -> '"' text '"' tail up to sep | text up to sep
bool CsvFieldCursor::Next(CsvField& field) {
  if (m_Done) return false;
  constexpr size_t npos = std::u16string_view::npos;
  size_t close = npos;     // the quote that closes a quoted field
  bool toLineEnd = false;  // an own list's field that takes the rest of the line
  if (m_Pos < m_Line.size() && m_Line[m_Pos] == u'"') {
    if (m_Quoting == CsvQuoting::kTable) {
      // The first quote that is not one of a doubled pair.
      for (size_t q = m_Line.find(u'"', m_Pos + 1); q != npos; q = m_Line.find(u'"', q + 2)) {
        if (q + 1 >= m_Line.size() || m_Line[q + 1] != u'"') {
          close = q;
          break;
        }
      }
    } else if (m_Line.find(u'"', m_Pos + 1) != npos) {
      // The quote of the next quote-separator pair; without one the field is the
      // rest of the line, quoted when that ends in a quote.
      for (size_t q = m_Line.find(u'"', m_Pos + 1); q != npos; q = m_Line.find(u'"', q + 1)) {
        if (q + 1 < m_Line.size() && m_Line[q + 1] == m_Sep) {
          close = q;
          break;
        }
      }
      toLineEnd = close == npos;
      if (toLineEnd && m_Line.back() == u'"') close = m_Line.size() - 1;
    }
  }
  const size_t sep = toLineEnd ? npos : m_Line.find(m_Sep, close != npos ? close + 1 : m_Pos);
  field.last = sep == npos;
  const size_t end = field.last ? m_Line.size() : sep;
  std::u16string_view raw = m_Line.substr(m_Pos, end - m_Pos);
  while (!raw.empty() && IsTrailingBlank(raw.back())) raw.remove_suffix(1);
  field.raw = raw;
  field.tail = {};
  if (close != npos) {
    const size_t at = close - m_Pos;  // the closing quote within raw
    field.text = raw.substr(1, at - 1);
    field.tail = raw.substr(at + 1);
  } else {
    field.text = raw;
  }
  field.quoted = close != npos && field.tail.empty();
  m_Pos = end + 1;
  m_Done = field.last;
  return true;
}

namespace {

// Only a quoted last field reads "\n" (and in TSV "\t") as the character.
bool HasEscapes(std::u16string_view text, bool isTsv) {
  return text.find(u"\\n") != std::u16string_view::npos ||
         (isTsv && text.find(u"\\t") != std::u16string_view::npos);
}

CString WithEscapesRead(std::u16string_view text, bool isTsv) {
  CString out(text);
  out.Replace(CString(u"\\n"), CString(u"\n"));
  if (isTsv) out.Replace(CString(u"\\t"), CString(u"\t"));
  return out;
}

}  // namespace

void SplitCsvRow(std::u16string_view line, bool isTsv, CsvRowFields& out) {
  out.cells.clear();
  out.joined.clear();
  out.fieldCount = 0;
  out.tooManyColumns = out.fieldTooLong = false;
  while (!line.empty() && IsTrailingBlank(line.back())) line.remove_suffix(1);
  CsvFieldCursor cursor(line, isTsv, CsvQuoting::kTable);
  CsvField field;
  while (cursor.Next(field)) {
    ++out.fieldCount;
    std::u16string_view text = field.text;
    if (!field.tail.empty()) {
      // A joined cell is shorter than its field: room for the line holds every
      // cell the row joins, so the views into the first stay valid.
      if (out.joined.empty()) out.joined.reserve(line.size());
      const size_t at = out.joined.size();
      out.joined.append(field.text).append(field.tail);
      text = std::u16string_view(out.joined).substr(at);
    }
    if (out.cells.size() == static_cast<size_t>(GRID_COLS)) {
      if (!text.empty()) out.tooManyColumns = true;
      continue;
    }
    if (field.raw.size() > static_cast<size_t>(kCsvMaxFieldChars)) out.fieldTooLong = true;
    if (field.last && field.quoted && HasEscapes(text, isTsv)) {
      out.escaped.assign(WithEscapesRead(text, isTsv).View());
      text = out.escaped;
    }
    out.cells.push_back(text);
  }
}

int SplitCsvLine(std::vector<CString>& fields, CString& line, bool isTsv, CsvQuoting quoting,
                 CsvSplitOverflow* overflow) {
  TrimRightBlanks(line);
  return SplitCsvLine(fields, line.View(), isTsv, quoting, overflow, nullptr);
}

int SplitCsvLine(std::vector<CString>& fields, std::u16string_view line, bool isTsv, CsvQuoting quoting,
                 CsvSplitOverflow* overflow, CStringArena* arena) {
  fields.clear();
  if (overflow) *overflow = CsvSplitOverflow{};
  while (!line.empty() && IsTrailingBlank(line.back())) line.remove_suffix(1);
  CsvFieldCursor cursor(line, isTsv, quoting);
  CsvField field;
  std::u16string joined;
  while (cursor.Next(field)) {
    if (static_cast<int>(fields.size()) == kCsvMaxFields) {
      // A field after the last one kept: the line had more fields.
      if (overflow) overflow->tooManyFields = true;
      break;
    }
    std::u16string_view text = field.text;
    if (!field.tail.empty()) {
      joined.assign(field.text).append(field.tail);
      text = joined;
    }
    text = CutField(text, overflow);
    if (field.last && field.quoted && HasEscapes(text, isTsv)) {
      fields.push_back(WithEscapesRead(text, isTsv));
    } else if (arena != nullptr) {
      fields.push_back(arena->Make(text));
    } else {
      fields.emplace_back(text);
    }
  }
  return static_cast<int>(fields.size());
}

int SplitPath(CString& folder, CString& name, const CString& path) {
  int slash = path.ReverseFind(u'/');
  if (slash >= 0) {
    folder = path.Left(slash);
    name = path.Mid(slash + 1);
    return 1;
  }
  // A Windows path: drive, folder up to the last backslash, then name and extension.
  int start = (path.GetLength() >= 2 && path[1] == u':') ? 2 : 0;
  int backslash = path.ReverseFind(u'\\');
  int nameStart = backslash >= start ? backslash + 1 : start;
  folder = path.Left(nameStart);
  name = path.Mid(nameStart);
  if (!folder.IsEmpty() && folder[folder.GetLength() - 1] == u'\\')
    folder.Truncate(folder.GetLength() - 1);
  return 0;
}

CString ExpandLeadingEnvVar(const CString& text) {
  if (text.GetLength() < 2 || text[0] != u'%') return text;
  int close = text.Find(u'%', 1);
  if (close < 0) return text;
  auto value = GetEnvVar(text.Mid(1, close - 1));
  if (!value) return text;
  return *value + text.Mid(close + 1);
}
