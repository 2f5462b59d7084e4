#pragma once
// A stored job of commands alone on a file whose columns changed: each column
// the command names by position is found again by the heading it had in the
// data the job was made on, and each column it names by heading must be in the
// file. What cannot be found, or where the job cannot tell, is named.

#include <vector>

#include "jobsheet/command/job_setting.h"
#include "platform/cstring.h"

struct HeadingFit {
  enum class Result {
    kAsStored,    // every column stands where the job has it
    kFitted,      // columns moved: command is the job's command fitted to the file
    kDoesNotFit,  // why names the columns the file lacks or the job cannot place
  };
  Result result = Result::kAsStored;
  CString command;  // kFitted: the command to use instead of the stored one
  JOBSETTING job;   // kFitted: the parsed record with the fitted positions
  CString why;      // kDoesNotFit: one sentence per kind of fault
};

// Fits job (parsed from command) made on data headed made to data headed now.
// made may be empty (a job stored without its headings): then only the names
// the command gives are looked for in now. now empty (no title row): as stored.
HeadingFit FitJobToHeadings(const JOBSETTING& job, const CString& command, const std::vector<CString>& made,
                            const std::vector<CString>& now);

// The headings as stored with a job: one text, each heading's "%", ",", "\""
// and blanks percent-encoded (UTF-8), joined by ",".
CString FormatHeadingsField(const std::vector<CString>& headings);
std::vector<CString> ParseHeadingsField(const CString& field);

// Shown with the sheet after a message of FitJobToHeadings.
inline constexpr char16_t kCheckColumnsInSheet[] = u"CSV編集で列を確認してください。";
