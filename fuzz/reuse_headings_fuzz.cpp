// Feeds arbitrary texts to the headings field of a job list line: what it reads
// is written back and read again to the same headings.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "jobsheet/sheet/heading_fit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const CString field = CString::FromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::vector<CString> headings = ParseHeadingsField(field);
  if (ParseHeadingsField(FormatHeadingsField(headings)) != headings && !(headings.size() == 1 && headings[0].IsEmpty())) {
    std::abort();
  }
  return 0;
}
