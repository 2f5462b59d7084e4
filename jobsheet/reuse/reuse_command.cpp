/*
 * Converts between a run's output format and character code and the stored kind text, and turns
 * the job-list jobs serving one input base name into the entries offered for it.
 */
#include "jobsheet/reuse/reuse_command.h"

const char16_t* OutputKindText(OutputFormat outputFormat, OutputCharCode charCode) {
  const OUTPUTFORMATINFO* format = FindOutputFormat(outputFormat);
  if (format == nullptr) return nullptr;
  // A format taking no character code keeps its kind only in the no-conversion slot, whatever
  // charCode is passed.
  if (!format->takesCharCode) return format->stored[CharCodeNumber(OutputCharCode::kNone)].kind;
  const int code = CharCodeNumber(charCode);
  return code >= 0 && code < OUTPUT_CHAR_CODE_COUNT ? format->stored[code].kind : nullptr;
}

bool OutputKindToFormat(const CString& kind, OutputFormat* outputFormat, OutputCharCode* charCode) {
  for (const OUTPUTFORMATINFO& format : kOutputFormats) {
    for (int code = 0; code < OUTPUT_CHAR_CODE_COUNT; ++code) {
      // Null slots are skipped; the first match in table order wins.
      if (format.stored[code].kind != nullptr && kind == format.stored[code].kind) {
        *outputFormat = format.format;
        *charCode = static_cast<OutputCharCode>(code);
        return true;
      }
    }
  }
  return false;
}

std::vector<REUSECOMMAND_SAMECSVFILE> CollectJobsOfFile(const std::vector<REUSECOMMAND>& jobs,
                                                        const CString& baseName) {
  std::vector<REUSECOMMAND_SAMECSVFILE> entries;
  for (size_t i = 0; i < jobs.size(); ++i) {
    const REUSECOMMAND& job = jobs[i];
    if (job.csvFile != baseName) continue;
    // The job name becomes the documents' name: one from a hand-edited list that
    // would reach another folder is never offered.
    if (job.jobName.Find(u'/') >= 0 || job.jobName.Find(u'\0') >= 0) continue;
    REUSECOMMAND_SAMECSVFILE e;
    e.command = job.command;
    e.jobName = job.jobName;
    // The result is ignored: an unknown kind leaves the entry's defaults, PDF with no code.
    OutputKindToFormat(job.outputKind, &e.outputFormat, &e.charCode);
    e.filePathCount = job.filePathCount;
    e.locked = job.locked;
    // Skipped jobs still count, so the third job in the list gets 3 even when the first two serve
    // other files.
    e.jobNo = static_cast<int>(i) + 1;
    e.toolOrder = job.toolOrder;
    entries.push_back(e);
  }
  return entries;
}
