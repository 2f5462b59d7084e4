#pragma once
// The command's column tokens rewritten for a job placed on a file (the job
// fit, jobsheet/fit/job_fit.h): its column order, field names, any token.

#include <string_view>
#include <vector>

#include "jobsheet/command/job_setting.h"
#include "platform/cstring.h"

// The numbers of an expanded column list ("1,2,3,5").
std::vector<int> ColumnListItems(const CString& list);

// The command's "Select=" token replaced by one for the expanded list select;
// the command as it is when it holds none.
CString WithColumnOrder(const CString& command, const CString& select);

// The command's token that begins with key replaced by token; the command as
// it is when it holds none.
CString WithCommandToken(const CString& command, std::u16string_view key, const CString& token);

// The command's "FieldN=" token replaced by one for names.
CString WithFieldNames(const CString& command, const std::vector<FIELDNAME>& names);
