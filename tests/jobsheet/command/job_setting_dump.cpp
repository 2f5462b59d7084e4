/*
 * Turns a JOBSETTING into one line of space-separated name=value parts so that tests can compare
 * settings as text. Numeric fields equal to zero, empty strings and empty lists are skipped.
 * DumpJobSetting passes each field, in a fixed order, to a Dump accumulator. Dump's Num, Text,
 * Ints and Names decide whether a part appears and hand it to Add, which joins the parts with
 * single spaces. Strings go through Quote, and the list-valued fields (row sums, time spans,
 * column items, field names) are formatted inline before they are added.
 */
#include "jobsheet/command/job_setting_dump.h"

#include <cstdio>

namespace {

std::string Quote(const CString& text) {
  std::u16string plain;
  std::string out = "'";
  auto flush = [&] {
    out += Utf16ToUtf8(plain);
    plain.clear();
  };
  for (char16_t c : text.View()) {
    if (c >= 0xE000 && c <= 0xF8FF) {
      flush();
      char code[8];
      // %04X writes four uppercase hex digits, and every unit in this range needs exactly four.
      // The escape is therefore six characters plus the terminator, which fits the 8-byte buffer.
      std::snprintf(code, sizeof code, "\\u%04X", static_cast<unsigned>(c));
      out += code;
    } else {
      plain += c;
    }
  }
  // Emits the run after the last escape. Without this call, text after the last escape would be
  // lost.
  flush();
  return out + "'";
}

// Builds the dump by appending parts only. Take returns the string built so far.
class Dump {
 public:
  // Zero is treated as "not set", so it never appears in the dump.
  void Num(const char* name, long long value) {
    if (value != 0) Add(std::string(name) + "=" + std::to_string(value));
  }
  void Text(const char* name, const CString& value) {
    if (!value.IsEmpty()) Add(std::string(name) + "=" + Quote(value));
  }
  // The array is written only when at least one of its kJobSortKeys entries is non-zero. When it
  // is written, every entry appears, zeros included: {3,0,0} gives name=[3,0,0].
  void Ints(const char* name, const int32_t (&values)[kJobSortKeys]) {
    bool any = false;
    for (int v : values) any = any || v != 0;
    if (!any) return;
    std::string s = std::string(name) + "=[";
    for (int i = 0; i < kJobSortKeys; ++i) s += (i ? "," : "") + std::to_string(values[i]);
    Add(s + "]");
  }
  // Entries up to the last non-empty one.
  template <typename Entry>
  void Names(const char* name, Entry entry) {
    // entry(i) yields the string for slot i. Trailing empty slots are dropped, but empty slots
    // before the last non-empty one are kept as ''. For example, slots '', 'x', '' give
    // name=['','x'].
    int last = -1;
    for (int i = 0; i < kJobNameSlots; ++i)
      if (!entry(i).IsEmpty()) last = i;
    if (last < 0) return;
    std::string s = std::string(name) + "=[";
    for (int i = 0; i <= last; ++i) s += (i ? "," : "") + Quote(entry(i));
    Add(s + "]");
  }
  // Parts are separated by one space, and nothing precedes the first part.
  void Add(const std::string& part) { out_ += (out_.empty() ? "" : " ") + part; }
  std::string Take() { return out_; }

 private:
  std::string out_;
};

// Uses the same trailing-empty trimming as Names. When every column is empty it returns an empty
// string, which Horizontal prints as {result:}.
std::string Columns(const HORIZONSUM& h) {
  int last = -1;
  for (int i = 0; i < kJobNameSlots; ++i)
    if (!h.m_Columns[i].IsEmpty()) last = i;
  std::string s;
  for (int i = 0; i <= last; ++i) s += (i ? "," : "") + Quote(h.m_Columns[i]);
  return s;
}

// {result:first,...,last} with "/minutes" after the result when not 0.
std::string Horizontal(const std::vector<HORIZONSUM>& list) {
  std::string s = "[";
  for (size_t i = 0; i < list.size(); ++i) {
    s += (i ? "," : "") + std::string("{") + Quote(list[i].m_Result);
    if (list[i].m_Minutes != 0) s += "/" + std::to_string(list[i].m_Minutes);
    s += ":" + Columns(list[i]) + "}";
  }
  return s + "]";
}

}  // namespace

// The order of these calls fixes the order of the parts in the output, so reordering them changes
// every expected dump string. OutputFormat and CharCode are converted to numbers first; a zero
// result is omitted like any other zero.
std::string DumpJobSetting(const JOBSETTING& j) {
  Dump d;
  d.Num("OutputFormat", OutputFormatNumber(j.m_OutputFormat));
  d.Num("DocKind", j.m_DocKind);
  d.Num("Orientation", j.m_Orientation);
  d.Num("SubKind", j.m_SubKind);
  d.Num("ListDoc", j.m_ListDoc);
  d.Num("Grayband", j.m_Grayband);
  d.Num("CsvHederTyp", j.m_CsvHederTyp);
  d.Num("Break", j.m_Break);
  d.Num("BreakNo", j.m_BreakNo);
  d.Num("HdClmNo", j.m_HdClmNo);
  d.Num("Numbering", j.m_Numbering);
  d.Num("HideBits", j.m_HideBits);
  d.Num("HideDetail", j.m_HideDetail);
  d.Num("HideFieldName", j.m_HideFieldName);
  d.Num("HideTitleName", j.m_HideTitleName);
  d.Num("Skip", j.m_Skip);
  d.Num("HideErr", j.m_HideErr);
  d.Num("LabelUse", j.m_LabelUse);
  d.Num("LabelLayout1", j.m_LabelLayout1);
  d.Num("LabelLayout2", j.m_LabelLayout2);
  d.Num("LabelSheetKind", j.m_LabelSheetKind);
  d.Num("StartLabel", j.m_StartLabel);
  d.Num("SumAll", j.m_SumAll);
  d.Num("SortCount", j.m_SortCount);
  d.Ints("SortCol", j.m_SortCol);
  d.Ints("SortType", j.m_SortType);
  d.Ints("SortDesc", j.m_SortDesc);
  d.Num("Graph", j.m_Graph);
  d.Num("DateFormat", j.m_DateFormat);
  d.Num("CharCode", CharCodeNumber(j.m_CharCode));
  d.Text("Tytl", j.m_Tytl);
  d.Text("Select", j.m_Select);
  d.Text("Subject", j.m_Subject);
  d.Text("Grp", j.m_Grp);
  d.Text("InpSelecMacro", j.m_InpSelecMacro);
  d.Text("Date", j.m_Date);
  d.Text("HdClm", j.m_HdClm);
  // Each Counts and Ave slot holds two strings. Index 0 and index 1 are dumped as separate lists
  // (Counts/CountsV, Ave/AveV), and each list is trimmed on its own.
  d.Names("Sum", [&](int i) -> const CString& { return j.m_Sum[i]; });
  d.Names("Counts", [&](int i) -> const CString& { return j.m_Counts[i][0]; });
  d.Names("CountsV", [&](int i) -> const CString& { return j.m_Counts[i][1]; });
  d.Names("Ave", [&](int i) -> const CString& { return j.m_Ave[i][0]; });
  d.Names("AveV", [&](int i) -> const CString& { return j.m_Ave[i][1]; });
  d.Text("UserPasswd", j.m_UserPasswd);
  d.Text("OwnerPasswd", j.m_OwnerPasswd);
  d.Text("GraphColumn", j.m_GraphColumn);
  // Empty lists are skipped here because Horizontal would otherwise print an empty [].
  if (!j.m_RowSums.empty()) d.Add("RowSums=" + Horizontal(j.m_RowSums));
  if (!j.m_TimeSpans.empty()) d.Add("TimeSpans=" + Horizontal(j.m_TimeSpans));
  if (!j.m_ColumnItems.empty()) {
    std::string s = "Items=[";
    for (size_t i = 0; i < j.m_ColumnItems.size(); ++i) {
      const BARCOD_STAMPEAI& it = j.m_ColumnItems[i];
      // Each item prints as {kind,column,notTrim,'code','name'}. All three numbers are written
      // even when they are zero.
      s += (i ? "," : "") + std::string("{") + std::to_string(it.m_Kind) + "," + std::to_string(it.m_ColumnNo) +
           "," + std::to_string(it.m_NotTrim) + "," + Quote(it.m_Code) + "," + Quote(it.m_ColumnName) + "}";
    }
    d.Add(s + "]");
  }
  if (!j.m_FieldNames.empty()) {
    std::string s = "FieldNames=[";
    for (size_t i = 0; i < j.m_FieldNames.size(); ++i)
      s += (i ? "," : "") + std::to_string(j.m_FieldNames[i].m_Column) + ":" + Quote(j.m_FieldNames[i].m_Name);
    d.Add(s + "]");
  }
  return d.Take();
}
