#pragma once
// OutputFormat: the formats of a job's document, and OUTPUTFORMATINFO, all the
// program decides per format, one row each in kOutputFormats. The record, the
// settings pages, the web client and the stored jobs read the row; none of them
// switches over formats on its own.
//
// A new format is added to the enumeration, to IsOutputFormat and as a row of
// kOutputFormats. The assertions below refuse a format without its row, or a row
// without its document type, badge or stored kind; the window code refuses one
// without its radio and handler on the basic page or its badge colours.

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "platform/enum_count.h"

// Output formats of JOBSETTING::m_OutputFormat, with the numbers the record, the
// document request and the radio group of the basic page use (2 is not used).
enum class OutputFormat : int32_t {
  kPdf = 0,
  kExcel = 1,
  kCsv = 3,
};
// A format's number.
constexpr int32_t OutputFormatNumber(OutputFormat format) { return static_cast<int32_t>(format); }

// Whether a number names a format; the switch lists every format.
constexpr bool IsOutputFormat(OutputFormat format) {
  switch (format) {
    case OutputFormat::kPdf:
    case OutputFormat::kExcel:
    case OutputFormat::kCsv: return true;
  }
  return false;
}
// Format numbers are all below this one.
inline constexpr int32_t OUTPUT_FORMAT_NUMBER_END = 16;
inline constexpr int OUTPUT_FORMAT_COUNT = CountEnumerators(IsOutputFormat, OUTPUT_FORMAT_NUMBER_END);

// Character codes of a CSV document (JOBSETTING::m_CharCode), with the numbers
// the record, the pages and the basic page's drop-down list use.
enum class OutputCharCode : int32_t {
  kUtf8 = 0,  // "UTF-8", index 0 of the list
  kSjis = 1,  // "Shift-JIS", index 1
  kNone = 2,  // no code asked: the service's own
};
inline constexpr int OUTPUT_CHAR_CODE_COUNT = 3;
constexpr int CharCodeNumber(OutputCharCode code) { return static_cast<int>(code); }
// Whether an index of the basic page's list names a code (kUtf8, kSjis).
constexpr bool IsChosenCharCode(int index) {
  return index == CharCodeNumber(OutputCharCode::kUtf8) || index == CharCodeNumber(OutputCharCode::kSjis);
}
// The code at an index of the basic page's list; none for no selection.
constexpr OutputCharCode ChosenCharCode(int index) {
  return IsChosenCharCode(index) ? static_cast<OutputCharCode>(index) : OutputCharCode::kNone;
}

// How a stored job names its format (the list file's output kind) and the word
// its badge shows.
struct STOREDKIND {
  const char16_t* text = nullptr;  // null: the format stores no kind for this code
  const char16_t* badgeWord = nullptr;
};

struct OUTPUTFORMATINFO {
  OutputFormat format;
  // The request: "doctype" of the upload, the saved file's extension, and the
  // start every answer of this format has (null: the answer is text, checked as
  // CSV text in the asked code).
  const char16_t* docTypeValue;
  const char16_t* extension;
  const char* signature;
  // The document is text: the CSV command request goes first, an existing file is
  // overwritten only when the user says so, and the saved file is announced
  // rather than opened.
  bool textDocument;
  // The document takes the read password ("UserPasswd="): an Excel book has none.
  bool takesReadPassword;
  // The output is a laid-out document. Without a layout the output is the data
  // as text: no document kind, layout setting, per-column item or layout token,
  // and no creation type on the basic page.
  bool hasLayout;
  // The settings sheet offers a test run (one page, no credit spent).
  bool offersTestRun;
  // A TypeTX table may choose a list type: the list layouts are Excel's.
  bool takesListType;
  // The output is written in a character code the basic page chooses.
  bool takesCharCode;
  // The stored kinds, by OutputCharCode. A format that takes no code stores one
  // kind, under kNone, whatever the record's code.
  STOREDKIND stored[OUTPUT_CHAR_CODE_COUNT];

  // The badge text of the job choice list: the kind stored without a code.
  constexpr const char16_t* Badge() const { return stored[static_cast<int>(OutputCharCode::kNone)].text; }
};

inline constexpr OUTPUTFORMATINFO kOutputFormats[] = {
    {OutputFormat::kPdf, u"1", u"pdf", "%PDF-", false, true, true, true, false, false,
     {{}, {}, {u"PDF", u"PDF"}}},
    {OutputFormat::kExcel, u"2", u"xlsx", "PK", false, false, true, true, true, false,
     {{}, {}, {u"EXCEL", u"Excel"}}},
    {OutputFormat::kCsv, u"4", u"csv", nullptr, true, true, false, false, false, true,
     {{u"CSV-UTF8", u"CSVUT8"}, {u"CSV-SJIS", u"CSVSJIS"}, {u"CSV", u"CSV"}}},
};

// The row of a format; null for a number that names none.
constexpr const OUTPUTFORMATINFO* FindOutputFormat(OutputFormat format) {
  for (const OUTPUTFORMATINFO& row : kOutputFormats) {
    if (row.format == format) return &row;
  }
  return nullptr;
}
// The row of a format; a number that names none reads as PDF, the record's
// format before it is set.
constexpr const OUTPUTFORMATINFO& OutputFormatInfo(OutputFormat format) {
  const OUTPUTFORMATINFO* row = FindOutputFormat(format);
  return row != nullptr ? *row : kOutputFormats[0];
}

namespace output_format_checks {
constexpr bool EachFormatHasOneRow() {
  for (int32_t n = 0; n < OUTPUT_FORMAT_NUMBER_END; ++n) {
    const auto format = static_cast<OutputFormat>(n);
    int rows = 0;
    for (const OUTPUTFORMATINFO& row : kOutputFormats) rows += row.format == format ? 1 : 0;
    if (rows != (IsOutputFormat(format) ? 1 : 0)) return false;
  }
  return std::size(kOutputFormats) == static_cast<size_t>(OUTPUT_FORMAT_COUNT);
}
constexpr bool EachFormatHasItsDocumentType() {
  for (const OUTPUTFORMATINFO& row : kOutputFormats) {
    if (row.docTypeValue == nullptr || row.extension == nullptr) return false;
    if ((row.signature == nullptr) != row.textDocument) return false;
  }
  return true;
}
constexpr bool SameText(const char16_t* a, const char16_t* b) {
  if (a == nullptr || b == nullptr) return a == b;
  while (*a != 0 && *a == *b) ++a, ++b;
  return *a == *b;
}
// A stored kind with its badge word for each code the format keeps (every code
// when it takes one, else kNone alone, which is also the choice list's badge).
constexpr bool EachFormatHasItsBadge() {
  for (const OUTPUTFORMATINFO& row : kOutputFormats) {
    for (int code = 0; code < OUTPUT_CHAR_CODE_COUNT; ++code) {
      const bool kept = row.takesCharCode || code == CharCodeNumber(OutputCharCode::kNone);
      const STOREDKIND& kind = row.stored[code];
      if (kept != (kind.text != nullptr) || kept != (kind.badgeWord != nullptr)) return false;
    }
  }
  return true;
}
// A stored kind names one format and code: the list file is read back by it.
constexpr bool EachStoredKindOnce() {
  int seen = 0;
  for (const OUTPUTFORMATINFO& a : kOutputFormats) {
    for (const STOREDKIND& x : a.stored) {
      if (x.text == nullptr) continue;
      for (const OUTPUTFORMATINFO& b : kOutputFormats) {
        for (const STOREDKIND& y : b.stored) seen += SameText(x.text, y.text) ? 1 : 0;
      }
      if (seen != 1) return false;
      seen = 0;
    }
  }
  return true;
}
static_assert(EachFormatHasOneRow());
static_assert(EachFormatHasItsDocumentType());
static_assert(EachFormatHasItsBadge());
static_assert(EachStoredKindOnce());
}  // namespace output_format_checks
