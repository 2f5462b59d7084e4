#pragma once
// The headings a stored job was made on, as its store keeps them (the job fit,
// jobsheet/fit/job_fit.h, places the job by them).

#include <vector>

#include "platform/cstring.h"

// The headings as stored with a job: one text, each heading's "%", ",", "\""
// and blanks percent-encoded (UTF-8), joined by ",".
CString FormatHeadingsField(const std::vector<CString>& headings);
std::vector<CString> ParseHeadingsField(const CString& field);

