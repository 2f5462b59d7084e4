#pragma once
// Part of the job fit (job_fit.h): a tool's stored settings name the columns
// of its input by position; the headings stored beside them say which column
// each position meant, so that the settings can be laid on a file whose
// columns moved.
//
// Each Fit function takes the settings as stored and the headings of the input
// the tool now meets. It moves every column the settings name to where its
// heading stands now and returns the headings it cannot place (each once, in
// the order the settings name them): missing from the input, or standing there
// another number of times than when the tool was set up, so that which one is
// meant cannot be told. Settings on a column that cannot be placed are removed,
// so that a dialog opened on them ticks no wrong column.
//
// Settings stored without headings (older files) are checked by what they did
// store: the aggregation's column count, the macro layout's column names. A
// column count that differs names each column used by its position ("3列目").
//
// moved (where given) is set when a column the settings use stands
// elsewhere: a column they do not use, added or gone, moves nothing.

#include <vector>

#include "edittools/filter/filter_records.h"
#include "edittools/join/join_records.h"
#include "edittools/pivot/pivot_records.h"
#include "edittools/sort/sort_records.h"
#include "macro/macro_setting.h"
#include "platform/cstring.h"

std::vector<CString> FitSortKeys(SORTKEYS& keys, const std::vector<CString>& now, bool* moved = nullptr);
std::vector<CString> FitFilterConditions(FILTERSETTING& filter, const std::vector<CString>& now,
                                         bool* moved = nullptr);
std::vector<CString> FitPivotColumns(PIVOTSETTING& pivot, const std::vector<CString>& now, bool* moved = nullptr);
// The macro layout's data columns (placed among now, the input's headings),
// and the fields its macros read (as the macro module reads them) that the
// input it was made on had:
// they must be among fields (the names the macros see) or the layout's own
// computed columns.
std::vector<CString> FitMacroLayout(MACROSETTING& macro, const std::vector<CString>& now,
                                    const std::vector<CString>& fields, bool* moved = nullptr);

// The links on the loaded CSV's columns (list 0); the additional CSVs' own
// columns are placed by FitAddCsvColumns.
std::vector<CString> FitJoinLinks(JOINDEF& join, const std::vector<CString>& now, bool* moved = nullptr);
// The links into additional CSV csv (list csv + 1) and its output columns,
// placed among now, the CSV's heading row, by the headings the join stored for
// it. Columns the job did not see are not output, and those it output keep
// their order (JOINDEF::addOutput). Stored without headings, or now empty (the
// CSV was not read), the columns stay by position. moved: a column the join
// uses stands elsewhere, or the CSV's width changed (the join then holds
// now as that CSV's headings).
std::vector<CString> FitAddCsvColumns(JOINDEF& join, int csv, const std::vector<CString>& now, bool& moved);
