#include "jobsheet/sheet/computed_column_fit.h"

#include <algorithm>
#include <vector>

#include "jobsheet/command/command_writer.h"
#include "jobsheet/command/reserved_chars.h"
#include "jobsheet/reuse/reuse_rules.h"
#include "platform/int_text.h"

namespace {

bool IsResultName(const JOBSETTING& job, const CString& name) {
  for (const auto* list : {&job.m_RowSums, &job.m_TimeSpans}) {
    for (const HORIZONSUM& item : *list) {
      if (!item.m_Result.IsEmpty() && item.m_Result == name) return true;
    }
  }
  return false;
}

}  // namespace

std::vector<int> ColumnListItems(const CString& list) {
  std::vector<int> items;
  const std::u16string_view all = list.View();
  for (size_t i = 0; i <= all.size();) {
    size_t end = all.find(u',', i);
    if (end == std::u16string_view::npos) end = all.size();
    items.push_back(TextToInt(all.substr(i, end - i)));
    i = end + 1;
  }
  return items;
}

ColumnOrderFit FitComputedColumns(const JOBSETTING& job, int editCols, CString& select) {
  select = job.m_Select;
  const int computed = static_cast<int>(job.m_RowSums.size() + job.m_TimeSpans.size());
  if (computed == 0 || job.m_Select.IsEmpty()) return ColumnOrderFit::kAsStored;
  std::vector<int> items = ColumnListItems(job.m_Select);
  // When the job was saved its computed columns took the numbers right after
  // the data's: the data then had this many columns.
  const int savedCols = *std::max_element(items.begin(), items.end()) - computed;
  if (savedCols < 0 || editCols == savedCols) return ColumnOrderFit::kAsStored;
  if (std::count_if(items.begin(), items.end(), [&](int v) { return v > savedCols; }) != computed) {
    return ColumnOrderFit::kAsStored;
  }
  if (editCols < savedCols) {
    const bool missing =
        std::any_of(items.begin(), items.end(), [&](int v) { return v > editCols && v <= savedCols; });
    return missing ? ColumnOrderFit::kColumnsMissing : ColumnOrderFit::kAsStored;
  }
  bool named = false;
  for (const FIELDNAME& f : job.m_FieldNames) {
    const bool onComputed = f.m_Column >= 0 && f.m_Column < static_cast<int>(items.size()) &&
                            items[static_cast<size_t>(f.m_Column)] > savedCols;
    named = named || (onComputed && IsResultName(job, f.m_Name));
  }
  if (!named) return ColumnOrderFit::kAsStored;
  select.Empty();
  for (int& v : items) {
    if (v > savedCols) v += editCols - savedCols;
    if (!select.IsEmpty()) select += u',';
    select += CString::Build(u"%d", v);
  }
  return ColumnOrderFit::kShifted;
}

CString WithCommandToken(const CString& command, std::u16string_view key, const CString& token) {
  std::vector<CString> tokens;
  SplitCommandTokens(tokens, command);
  CString out;
  bool replaced = false;
  for (size_t i = 0; i < tokens.size(); ++i) {
    const bool hit = tokens[i].View().substr(0, key.size()) == key;
    replaced = replaced || hit;
    if (i > 0) out += u';';
    out += hit ? token : tokens[i];
  }
  return replaced ? out : command;
}

CString WithColumnOrder(const CString& command, const CString& select) {
  return WithCommandToken(command, u"Select=", u"Select=" + CompressColumnList(select));
}

bool FitComputedFieldNames(const JOBSETTING& job, int editCols, std::vector<FIELDNAME>& names) {
  names = job.m_FieldNames;
  const int computed = static_cast<int>(job.m_RowSums.size() + job.m_TimeSpans.size());
  if (computed == 0 || !job.m_Select.IsEmpty()) return false;
  int last = -1;
  for (const FIELDNAME& f : names) {
    if (IsResultName(job, f.m_Name)) last = std::max(last, f.m_Column);
  }
  // The computed columns took the numbers right after the data's when the job
  // was saved, so the last one named tells the data's width then.
  const int savedCols = last + 1 - computed;
  if (last < 0 || savedCols < 0 || editCols <= savedCols) return false;
  for (FIELDNAME& f : names) {
    if (!IsResultName(job, f.m_Name)) continue;
    if (f.m_Column < savedCols) return false;   // typed by hand among the data's columns
    f.m_Column += editCols - savedCols;
  }
  return true;
}

CString WithFieldNames(const CString& command, const std::vector<FIELDNAME>& names) {
  return WithCommandToken(command, u"FieldN=", FieldNamesToken(names));
}
