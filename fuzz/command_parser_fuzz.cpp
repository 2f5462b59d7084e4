// Any text read as a command: no crash, no sanitizer report, the record's counts stay
// in their ranges, the writer runs on whatever was read, and the codecs keep their
// promises on the same text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "grid/grid_store.h"
#include "jobsheet/command/command_parser.h"
#include "jobsheet/command/command_writer.h"
#include "jobsheet/command/reserved_chars.h"

namespace {

// Aborts with the name of the failed property, so the fuzzer records any broken promise as a
// crash.
void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
  }
}

// True when unescaping changes the text; only text without such forms must survive escaping and
// then unescaping unchanged.
bool HasEscapedForm(const CString& text) {
  return UnescapeReservedChars(text) != text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const CString text(std::string(reinterpret_cast<const char*>(data), size));

  JOBSETTING job;
  ParseCommandText(job, text);
  // Whatever the input, the parsed sort count and kind must stay in range, and no row total may
  // fill a third column.
  Check(job.m_SortCount >= 0 && job.m_SortCount <= kJobSortKeys, "sort count");
  Check(job.m_DocKind >= 0 && job.m_DocKind <= 4, "kind");
  for (const HORIZONSUM& h : job.m_RowSums) Check(h.m_Columns[2].IsEmpty(), "row total columns");
  // Writes with every valid output format, once unedited at full grid width and once edited with
  // zero columns. Only crashes matter here, so the results are dropped.
  for (int32_t number = 0; number < OUTPUT_FORMAT_NUMBER_END; ++number) {
    const auto format = static_cast<OutputFormat>(number);
    if (!IsOutputFormat(format)) continue;
    job.m_OutputFormat = format;
    BuildCommandText(job, 0, GRID_COLS);
    BuildCommandText(job, 1, 0);
  }

  if (!HasEscapedForm(text)) Check(UnescapeReservedChars(EscapeReservedChars(text)) == text, "escape round trip");
  const CString escaped = EscapeReservedChars(text);
  // Escaping may replace characters, but it must keep the length and leave no ';' or ','.
  Check(escaped.GetLength() == text.GetLength(), "escape keeps the length");
  Check(escaped.FindOneOf(u";,") < 0, "escaped separators");

  const CString expanded = ExpandColumnList(text);
  // Compressing both the expanded text and the raw text is checked only for crashes.
  CompressColumnList(expanded);
  CompressColumnList(text);

  std::vector<CString> items;
  const int count = SplitCommaList50(text, items);
  // Splitting must give between one and kCommaListMaxItems items, and the returned count must
  // match the vector.
  Check(count >= 1 && count <= kCommaListMaxItems && count == static_cast<int>(items.size()), "item count");
  return 0;
}
