#pragma once
// A stored job's column order on data of another width: the computed columns
// (row totals, time differences) of a job stand beyond the data's columns, so
// data that gained columns at the end must not take their places or names.

#include <string_view>
#include <vector>

#include "jobsheet/command/job_setting.h"
#include "platform/cstring.h"

enum class ColumnOrderFit {
  kAsStored,        // the order applies as it stands
  kShifted,         // the computed columns were moved beyond the wider data
  kColumnsMissing,  // the order names data columns the data no longer has
};

// Fits job.m_Select (an expanded list) to data of editCols columns; select
// receives the list to use (the stored one unless shifted). A computed column
// is known by a "FieldN=" item giving it its result's name; without one, an
// order typed by hand may name any column and is left as it stands.
ColumnOrderFit FitComputedColumns(const JOBSETTING& job, int editCols, CString& select);

// The numbers of an expanded column list ("1,2,3,5").
std::vector<int> ColumnListItems(const CString& list);

// The command's "Select=" token replaced by one for the expanded list select;
// the command as it is when it holds none.
CString WithColumnOrder(const CString& command, const CString& select);

// A job without a column order: a "FieldN=" item that names a computed
// column's result stands beyond the data's columns, so on data that gained
// columns it moves with them and no data column takes the result's name.
// names receives the items to use; true when they were moved.
bool FitComputedFieldNames(const JOBSETTING& job, int editCols, std::vector<FIELDNAME>& names);

// The command's token that begins with key replaced by token; the command as
// it is when it holds none.
CString WithCommandToken(const CString& command, std::u16string_view key, const CString& token);

// The command's "FieldN=" token replaced by one for names.
CString WithFieldNames(const CString& command, const std::vector<FIELDNAME>& names);

// Why the job's column choice does not fit the file. Without the sheet it says
// why the file was not sent; with it, kCheckColumnsInSheet follows.
inline constexpr char16_t kColumnOrderMissingText[] =
    u"CSVの列が再利用ジョブを保存したときより少ないため、ジョブの列選択をそのまま使えません。";
