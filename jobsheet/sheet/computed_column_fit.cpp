#include "jobsheet/sheet/computed_column_fit.h"

#include <algorithm>
#include <vector>

#include "jobsheet/command/reserved_chars.h"
#include "jobsheet/reuse/reuse_rules.h"
#include "platform/int_text.h"

namespace {

std::vector<int> ListItems(const CString& list) {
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

bool IsResultName(const JOBSETTING& job, const CString& name) {
  for (const auto* list : {&job.m_RowSums, &job.m_TimeSpans}) {
    for (const HORIZONSUM& item : *list) {
      if (!item.m_Result.IsEmpty() && item.m_Result == name) return true;
    }
  }
  return false;
}

}  // namespace

ColumnOrderFit FitComputedColumns(const JOBSETTING& job, int editCols, CString& select) {
  select = job.m_Select;
  const int computed = static_cast<int>(job.m_RowSums.size() + job.m_TimeSpans.size());
  if (computed == 0 || job.m_Select.IsEmpty()) return ColumnOrderFit::kAsStored;
  std::vector<int> items = ListItems(job.m_Select);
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

CString WithColumnOrder(const CString& command, const CString& select) {
  std::vector<CString> tokens;
  SplitCommandTokens(tokens, command);
  CString out;
  bool replaced = false;
  for (size_t i = 0; i < tokens.size(); ++i) {
    CString token = tokens[i];
    if (token.Left(7) == u"Select=") {
      token = u"Select=" + CompressColumnList(select);
      replaced = true;
    }
    if (i > 0) out += u';';
    out += token;
  }
  return replaced ? out : command;
}
