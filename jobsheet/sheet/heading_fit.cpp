#include "jobsheet/sheet/heading_fit.h"

#include <algorithm>
#include <string>

#include "edittools/chain/tool_column_fit.h"
#include "jobsheet/command/command_parser.h"
#include "jobsheet/sheet/computed_column_fit.h"
#include "platform/ascii_text.h"

namespace {

int Count(const std::vector<CString>& list, const CString& name) {
  return static_cast<int>(std::count(list.begin(), list.end(), name));
}

void AddOnce(std::vector<CString>& list, const CString& name) {
  if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
}

bool IsNumber(const CString& text) {
  const std::u16string_view v = text.View();
  return !v.empty() && std::all_of(v.begin(), v.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

// "Sort" with the job's keys, as the command writer writes it.
CString SortToken(const JOBSETTING& j) {
  CString token = u"Sort";
  for (int i = 0; i < j.m_SortCount && i < kJobSortKeys; ++i) {
    if (j.m_SortCol[i] <= 0) continue;
    if (i > 0) token += u',';
    token += CString::Build(u"%d", j.m_SortCol[i]);
    if (j.m_SortDesc[i] == 1) token += u'D';
    if (j.m_SortType[i] == 1) token += u'N';
    if (j.m_SortType[i] == 2) token += u'H';
  }
  return token;
}

class Fitter {
 public:
  Fitter(const std::vector<CString>& made, const std::vector<CString>& now) : m_made(made), m_now(now) {}

  // The 1-based column of the file for the job's column old (1-based): a data
  // column by its heading, a computed one beyond the file's data. 0 when it
  // cannot be placed (noted).
  int Map(int old) {
    const int madeCols = static_cast<int>(m_made.size());
    if (old > madeCols) return old + static_cast<int>(m_now.size()) - madeCols;
    if (old < 1) return old;
    const CString& heading = m_made[static_cast<size_t>(old - 1)];
    if (Count(m_now, heading) == 0) {
      AddOnce(missing, heading);
      return 0;
    }
    if (Count(m_made, heading) > 1 || Count(m_now, heading) > 1) {
      AddOnce(twice, heading);
      return 0;
    }
    return static_cast<int>(std::find(m_now.begin(), m_now.end(), heading) - m_now.begin()) + 1;
  }

  // A name the command gives: in the file, or made by the command itself.
  void Need(const CString& name, const std::vector<CString>& ownNames) {
    if (name.IsEmpty() || IsNumber(name)) return;
    if (Count(m_now, name) > 0 || Count(ownNames, name) > 0) return;
    AddOnce(missing, name);
  }

  // A computed column's range from first to last: the columns between must be
  // those it had when the job was made.
  void CheckRange(const CString& result, const CString& first, const CString& last) {
    if (m_made.empty() || first.IsEmpty() || last.IsEmpty()) return;
    auto between = [&](const std::vector<CString>& list, std::vector<CString>& out) {
      const auto a = std::find(list.begin(), list.end(), first);
      const auto b = std::find(list.begin(), list.end(), last);
      if (a == list.end() || b == list.end()) return false;
      out.assign(std::min(a, b), std::max(a, b) + 1);
      std::sort(out.begin(), out.end(), [](const CString& x, const CString& y) { return x.View() < y.View(); });
      return true;
    };
    std::vector<CString> then, now;
    if (between(m_made, then) && between(m_now, now) && then != now) {
      AddOnce(ranges, result + u"（「" + first + u"」～「" + last + u"」）");
    }
  }

  std::vector<CString> missing, twice, ranges;

 private:
  const std::vector<CString>& m_made;
  const std::vector<CString>& m_now;
};

}  // namespace

HeadingFit FitJobToHeadings(const JOBSETTING& job, const CString& command, const std::vector<CString>& made,
                            const std::vector<CString>& now) {
  HeadingFit fit;
  if (now.empty()) return fit;
  Fitter f(made, now);
  fit.job = job;

  std::vector<CString> ownNames;
  for (const auto* list : {&job.m_RowSums, &job.m_TimeSpans}) {
    for (const HORIZONSUM& item : *list) ownNames.push_back(item.m_Result);
  }
  for (const FIELDNAME& n : job.m_FieldNames) ownNames.push_back(n.m_Name);

  bool moved = false, sorted = false;
  if (!made.empty()) {
    if (!job.m_Select.IsEmpty()) {
      CString select;
      for (const int v : ColumnListItems(job.m_Select)) {
        const int to = f.Map(v);
        moved = moved || to != v;
        if (!select.IsEmpty()) select += u',';
        select += CString::Build(u"%d", to);
      }
      fit.job.m_Select = select;
    } else {
      // Without a column order a field name and a sort key stand on the data
      // column of that number.
      for (FIELDNAME& n : fit.job.m_FieldNames) {
        const int to = f.Map(n.m_Column + 1) - 1;
        moved = moved || to != n.m_Column;
        n.m_Column = to;
      }
      for (int i = 0; i < job.m_SortCount && i < kJobSortKeys; ++i) {
        if (job.m_SortCol[i] <= 0) continue;
        const int to = f.Map(job.m_SortCol[i]);
        sorted = sorted || to != job.m_SortCol[i];
        fit.job.m_SortCol[i] = to;
      }
      moved = moved || sorted;
    }
  }
  for (const auto* list : {&job.m_RowSums, &job.m_TimeSpans}) {
    for (const HORIZONSUM& item : *list) {
      f.Need(item.m_Columns[0], ownNames);
      f.Need(item.m_Columns[1], ownNames);
      f.CheckRange(item.m_Result, item.m_Columns[0], item.m_Columns[1]);
    }
  }
  for (int i = 0; i < kJobNameSlots; ++i) {
    for (const CString* name : {&job.m_Sum[i], &job.m_Counts[i][0], &job.m_Counts[i][1], &job.m_Ave[i][0],
                                &job.m_Ave[i][1]}) {
      f.Need(*name, ownNames);
    }
  }
  {
    const std::u16string_view grp = job.m_Grp.View();
    for (size_t i = 0; i <= grp.size() && !grp.empty();) {
      size_t end = grp.find(u',', i);
      if (end == std::u16string_view::npos) end = grp.size();
      f.Need(CString(grp.substr(i, end - i)), ownNames);
      i = end + 1;
    }
  }
  f.Need(job.m_HdClm, ownNames);
  f.Need(job.m_GraphColumn, ownNames);
  for (const BARCOD_STAMPEAI& item : job.m_ColumnItems) f.Need(item.m_ColumnName, ownNames);

  if (!f.missing.empty()) fit.why += u"CSVにジョブの列" + QuotedColumnNames(f.missing) + u"がありません。";
  if (!f.twice.empty()) fit.why += u"CSVに列" + QuotedColumnNames(f.twice) + u"が複数あるため、ジョブの列を決められません。";
  if (!f.ranges.empty()) {
    fit.why += u"計算列" + QuotedColumnNames(f.ranges) + u"の範囲の列が、再利用ジョブを保存したときと変わっています。";
  }
  if (!fit.why.IsEmpty()) {
    fit.result = HeadingFit::Result::kDoesNotFit;
    return fit;
  }
  if (!moved) return fit;
  fit.result = HeadingFit::Result::kFitted;
  fit.command = command;
  if (!job.m_Select.IsEmpty()) fit.command = WithColumnOrder(fit.command, fit.job.m_Select);
  if (!job.m_FieldNames.empty()) fit.command = WithFieldNames(fit.command, fit.job.m_FieldNames);
  if (sorted) fit.command = WithCommandToken(fit.command, u"Sort", SortToken(fit.job));
  return fit;
}

namespace {

bool Escaped(unsigned char c) { return c == '%' || c == ',' || c == '"' || c <= 0x20; }

}  // namespace

CString FormatHeadingsField(const std::vector<CString>& headings) {
  std::string out;
  for (size_t i = 0; i < headings.size(); ++i) {
    if (i > 0) out += ',';
    std::string bytes = headings[i].ToUtf8();
    // A full-width blank at either end would be trimmed from the field.
    for (size_t k = 0; k < bytes.size(); ++k) {
      const unsigned char c = static_cast<unsigned char>(bytes[k]);
      if (Escaped(c) || bytes.compare(k, 3, "\xE3\x80\x80") == 0) {
        const size_t n = Escaped(c) ? 1 : 3;
        for (size_t m = 0; m < n; ++m) {
          char hex[3];
          PutPercentByte(hex, static_cast<unsigned char>(bytes[k + m]));
          out.append(hex, 3);
        }
        k += n - 1;
      } else {
        out += bytes[k];
      }
    }
  }
  return CString::FromUtf8(out);
}

std::vector<CString> ParseHeadingsField(const CString& field) {
  std::vector<CString> headings;
  if (field.IsEmpty()) return headings;
  const std::string all = field.ToUtf8();
  auto hex = [](char c) { return HexDigitValue(static_cast<unsigned char>(c)); };
  std::string one;
  for (size_t i = 0; i <= all.size(); ++i) {
    if (i == all.size() || all[i] == ',') {
      headings.push_back(CString::FromUtf8(one));
      one.clear();
    } else if (all[i] == '%' && i + 2 < all.size() && hex(all[i + 1]) >= 0 && hex(all[i + 2]) >= 0) {
      one += static_cast<char>(hex(all[i + 1]) * 16 + hex(all[i + 2]));
      i += 2;
    } else {
      one += all[i];
    }
  }
  return headings;
}
