#pragma once
// OutputFormat: the formats of a job's document, and OUTPUTFORMATINFO, all the
// program decides per format, one row each in kOutputFormats. The record, the
// settings pages, the web client and the stored jobs read the row; none of them
// switches over formats on its own.
//
// A new format is added to the enumeration, to IsOutputFormat and as a row of
// kOutputFormats, its fields named where the row is written. The assertions below
// refuse a format without its row, a row without its document type, notice,
// badge or stored kind, and a row that repeats another's document type or stored
// kinds; the window code refuses one without its radio on the basic page or its
// badge colours. A click on a format's radio reaches the page with the format's
// row, so a radio cannot act as another format.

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

// How a stored job names its format: the output kind of the list file
// ("ReuseCommandFile.txt"), which also chooses the badge of the job lists, and
// the word that badge shows.
struct STOREDKIND {
  const char16_t* kind = nullptr;  // null: the format stores no kind for this code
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
  // The message a saved text document is announced with; null for a document
  // that is opened.
  const char16_t* savedNotice;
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
};

inline constexpr OUTPUTFORMATINFO kOutputFormats[] = {
    {.format = OutputFormat::kPdf, .docTypeValue = u"1", .extension = u"pdf", .signature = "%PDF-",
     .textDocument = false, .savedNotice = nullptr, .takesReadPassword = true, .hasLayout = true,
     .offersTestRun = true, .takesListType = false, .takesCharCode = false,
     .stored = {{}, {}, {u"PDF", u"PDF"}}},
    {.format = OutputFormat::kExcel, .docTypeValue = u"2", .extension = u"xlsx", .signature = "PK",
     .textDocument = false, .savedNotice = nullptr, .takesReadPassword = false, .hasLayout = true,
     .offersTestRun = true, .takesListType = true, .takesCharCode = false,
     .stored = {{}, {}, {u"EXCEL", u"Excel"}}},
    {.format = OutputFormat::kCsv, .docTypeValue = u"4", .extension = u"csv", .signature = nullptr,
     .textDocument = true, .savedNotice = u"CSVファイルを出力しました。", .takesReadPassword = true,
     .hasLayout = false, .offersTestRun = false, .takesListType = false, .takesCharCode = true,
     .stored = {{u"CSV-UTF8", u"CSVUT8"}, {u"CSV-SJIS", u"CSVSJIS"}, {u"CSV", u"CSV"}}},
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
    if ((row.savedNotice == nullptr) == row.textDocument) return false;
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
      if (kept != (kind.kind != nullptr) || kept != (kind.badgeWord != nullptr)) return false;
    }
  }
  return true;
}
// A stored kind names one format and code: the list file is read back by it.
constexpr bool EachStoredKindOnce() {
  int seen = 0;
  for (const OUTPUTFORMATINFO& a : kOutputFormats) {
    for (const STOREDKIND& x : a.stored) {
      if (x.kind == nullptr) continue;
      for (const OUTPUTFORMATINFO& b : kOutputFormats) {
        for (const STOREDKIND& y : b.stored) seen += SameText(x.kind, y.kind) ? 1 : 0;
      }
      if (seen != 1) return false;
      seen = 0;
    }
  }
  return true;
}
// A document type and an extension name one format: a row copied from another
// with only its format changed would send and save as the other.
constexpr bool EachDocumentTypeOnce() {
  for (const OUTPUTFORMATINFO& a : kOutputFormats) {
    int types = 0, extensions = 0;
    for (const OUTPUTFORMATINFO& b : kOutputFormats) {
      types += SameText(a.docTypeValue, b.docTypeValue) ? 1 : 0;
      extensions += SameText(a.extension, b.extension) ? 1 : 0;
    }
    if (types != 1 || extensions != 1) return false;
  }
  return true;
}
static_assert(EachFormatHasOneRow());
static_assert(EachFormatHasItsDocumentType());
static_assert(EachFormatHasItsBadge());
static_assert(EachStoredKindOnce());
static_assert(EachDocumentTypeOnce());
}  // namespace output_format_checks
