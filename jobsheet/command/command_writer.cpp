/*
 * Builds the document command text from a JOBSETTING. BuildCommandText packs the job and the
 * caller's flags into one WriterState, runs every entry of kRows over it in array order, and joins
 * the tokens they push with ";". Each row checks its own condition, such as output without layout,
 * document kinds 0 to 2 or data the CSV page already edited, and pushes zero or more tokens. The
 * written token order is therefore the order of kRows. SortToken and FieldNamesToken can also be
 * called on their own, and the rows reach them through WriteSort and WriteFieldNames.
 */
#include "jobsheet/command/command_writer.h"

#include <array>
#include <vector>

#include "jobsheet/command/command_tokens.h"
#include "jobsheet/command/reserved_chars.h"

namespace {

// The conditions are worked out once in BuildCommandText so that every row reads the same values;
// job is a reference, so a state must not outlive the record it was built from.
struct WriterState {
  const JOBSETTING& job;
  bool csv;       // the output carries no layout (CSV)
  bool kinds02;   // no kind, tabulation or list
  bool edited;    // the CSV page already applied the column settings to the data
  int editCols;   // entries of a row total searched for its last column
};

using Tokens = std::vector<CString>;
using Row = void (*)(const WriterState& s, Tokens& out);

CString Number(int n) { return CString::Build(u"%d", n); }

// Takes its text by value and returns the changed copy, so the caller's string keeps its
// half-width angle brackets.
CString AnglesToFullWidth(CString text) {
  text.Replace(u'<', u'＜');
  text.Replace(u'>', u'＞');
  return text;
}

// "Sum=a,b": the escaped entries up to the first empty one.
template <typename Entry>
void WriteNameList(Tokens& out, const char16_t* keyword, Entry entry) {
  CString token = keyword;
  // Stops at kJobNameSlots or at the first empty entry, and puts a comma only before entries after
  // the first, so there is no trailing comma. An empty first entry would leave the bare keyword,
  // which is why every caller checks NameListWanted first.
  for (int i = 0; i < kJobNameSlots && !entry(i).IsEmpty(); ++i) {
    if (i > 0) token += u',';
    token += EscapeReservedChars(entry(i));
  }
  out.push_back(token);
}

bool NameListWanted(const WriterState& s, const CString& first) {
  // The m_SumAll test holds back every name list, not only Sum: Counts, CountsV, Ave and AveV are
  // also left out once "Sum=＊" is set.
  return s.kinds02 && s.job.m_SumAll != 1 && !first.IsEmpty();
}

// The last non-empty entry among the first editCols entries of an item's columns.
CString LastColumn(const HORIZONSUM& item, int editCols) {
  // Searches down from editCols - 1, which BuildCommandText has clamped to 0..kJobNameSlots, so
  // the index stays in range. For example, columns "B", "D", "" with editCols 3 give "D"; editCols
  // 0 gives the empty text.
  for (int i = editCols - 1; i >= 0; --i)
    if (!item.m_Columns[i].IsEmpty()) return item.m_Columns[i];
  return CString();
}

void WriteTypeS(const WriterState& s, Tokens& out) {
  const JOBSETTING& j = s.job;
  CString token = u"TypeS";
  // With m_LabelUse 0 the bare "TypeS" is written and no sheet kind, layout or start label
  // follows. A sheet kind of 100 adds nothing. The layout goes out only when both numbers are
  // positive, so 3 and 4 give "(3x4)".
  if (j.m_LabelUse > 0) {
    if (j.m_LabelUse == 1) token += u"=Label";
    if (j.m_LabelUse == 2) token += u"=Adress";
    if (j.m_LabelSheetKind == 2) token += u",A";
    if (j.m_LabelSheetKind == 1) token += u",H";
    if (j.m_LabelLayout1 > 0 && j.m_LabelLayout2 > 0)
      token += CString::Build(u"(%dx%d)", j.m_LabelLayout1, j.m_LabelLayout2);
    // The start label is read only after a label word: "TypeSS3" would end the
    // reading of everything after it.
    if (j.m_StartLabel > 0) token += u"S" + Number(j.m_StartLabel);
  }
  out.push_back(token);
}

void WriteColumnItems(const WriterState& s, Tokens& out, uint8_t kind) {
  for (const BARCOD_STAMPEAI& item : s.job.m_ColumnItems) {
    if (item.m_Kind != kind) continue;
    if (kind == kItemColorRule) {
      // The long-rule prefix is the reader's note; written, it would hide the rule.
      CString rule = item.m_Code;
      // Only a rule that starts with the prefix is cut; the rest of the rule is written with its
      // angle brackets made full-width.
      if (rule.View().starts_with(kLongRulePrefix)) rule = rule.Mid(static_cast<int>(kLongRulePrefix.size()));
      out.push_back(AnglesToFullWidth(rule));
    } else {
      // A barcode or seal is written as its code, "=" and the escaped column name; ",notTrim" is
      // added for barcodes only.
      CString token = item.m_Code + u"=" + EscapeReservedChars(item.m_ColumnName);
      if (kind == kItemBarcode && item.m_NotTrim == 1) token += u",notTrim";
      out.push_back(token);
    }
  }
}

void WriteSelectMacro(const WriterState& s, Tokens& out) {
  CString macro = s.job.m_InpSelecMacro;
  CString trimmed = macro;
  trimmed.TrimLeft();
  // The test runs on a left-trimmed copy, but the macro is written untrimmed. So "  if a" stays as
  // it is, while "a=1" becomes "if a=1".
  if (!trimmed.View().starts_with(u"if ")) macro = u"if " + macro;
  out.push_back(u"InpSelecMacro(" + AnglesToFullWidth(macro) + u")");
}

void WriteSort(const WriterState& s, Tokens& out) { out.push_back(SortToken(s.job)); }

void WriteRowSums(const WriterState& s, Tokens& out) {
  // The first source column is always entry 0; the last is looked up among the first editCols
  // entries.
  for (const HORIZONSUM& item : s.job.m_RowSums)
    out.push_back(u"SUM(" + EscapeReservedChars(item.m_Result) + u"," + EscapeReservedChars(item.m_Columns[0]) +
                  u"," + EscapeReservedChars(LastColumn(item, s.editCols)) + u")");
}

void WriteTimeSpans(const WriterState& s, Tokens& out) {
  // The last column is written before the first one, then the minutes.
  for (const HORIZONSUM& item : s.job.m_TimeSpans)
    out.push_back(u"TimeSpan(" + EscapeReservedChars(item.m_Result) + u"," +
                  EscapeReservedChars(LastColumn(item, s.editCols)) + u"," +
                  EscapeReservedChars(item.m_Columns[0]) + u"," + Number(item.m_Minutes) + u")");
}

void WriteFieldNames(const WriterState& s, Tokens& out) { out.push_back(FieldNamesToken(s.job.m_FieldNames)); }

void Flag(Tokens& out, bool on, const char16_t* keyword) {
  if (on) out.push_back(keyword);
}

// The tokens in the order they are written, each with its condition.
constexpr std::array<Row, 42> kRows = {
    [](const WriterState& s, Tokens& out) {
      // Any sub kind other than the two named ones writes plain "TypeT".
      if (s.job.m_DocKind != DOC_KIND_TABULATION || s.csv) return;
      out.push_back(s.job.m_SubKind == TAB_SUBKIND_TYPET_PLUS ? u"TypeT+" : s.job.m_SubKind == TAB_SUBKIND_TYPETX ? u"TypeTX" : u"TypeT");
    },
    [](const WriterState& s, Tokens& out) { Flag(out, s.job.m_DocKind == DOC_KIND_LIST && !s.csv, u"TypeL"); },
    [](const WriterState& s, Tokens& out) {
      if (s.job.m_DocKind == DOC_KIND_LABELS && !s.csv) WriteTypeS(s, out);
    },
    [](const WriterState& s, Tokens& out) { Flag(out, s.job.m_DocKind == DOC_KIND_FORM && !s.csv, u"TypeC"); },
    [](const WriterState& s, Tokens& out) { Flag(out, s.job.m_DocKind == DOC_KIND_CROSS, u"TypeCross"); },
    [](const WriterState& s, Tokens& out) { Flag(out, s.job.m_CsvHederTyp == 1 && !s.edited, u"CsvHederTyp"); },
    [](const WriterState& s, Tokens& out) {
      // Once the CSV page has edited the data, the selection is already applied to it. A selection
      // that compresses to nothing writes no token.
      if (s.edited) return;
      // A blank selection is no selection.
      const CString columns = CompressColumnList(s.job.m_Select);
      if (!columns.IsEmpty()) out.push_back(u"Select=" + columns);
    },
    [](const WriterState& s, Tokens& out) { Flag(out, !s.csv && s.kinds02 && s.job.m_Grayband > 0, u"Grayband"); },
    [](const WriterState& s, Tokens& out) {
      if (s.csv || !s.kinds02 || s.job.m_Break <= 0) return;
      // A positive break number is written after "=", so 3 gives "Break=3"; otherwise the bare
      // keyword is written.
      out.push_back(s.job.m_BreakNo > 0 ? u"Break=" + Number(s.job.m_BreakNo) : CString(u"Break"));
    },
    [](const WriterState& s, Tokens& out) {
      if (s.csv || !s.kinds02) return;
      // The header column text wins over the number. It is written in brackets without escaping.
      if (!s.job.m_HdClm.IsEmpty())
        out.push_back(u"HdClm=[" + s.job.m_HdClm + u"]");
      else if (s.job.m_HdClmNo > 0)
        out.push_back(u"HdClm=" + Number(s.job.m_HdClmNo));
    },
    [](const WriterState& s, Tokens& out) {
      if (s.csv) return;
      // Orientation 0 writes neither token.
      Flag(out, s.job.m_Orientation == 1, u"Portrait");
      Flag(out, s.job.m_Orientation == 2, u"Landscape");
    },
    [](const WriterState& s, Tokens& out) {
      if (s.kinds02 && !s.job.m_Grp.IsEmpty()) out.push_back(u"Grp=" + EscapeReservedChars(s.job.m_Grp));
    },
    [](const WriterState& s, Tokens& out) { Flag(out, s.kinds02 && s.job.m_SumAll == 1, u"Sum=＊"); },
    [](const WriterState& s, Tokens& out) {
      if (NameListWanted(s, s.job.m_Sum[0]))
        WriteNameList(out, u"Sum=", [&](int i) -> const CString& { return s.job.m_Sum[i]; });
    },
    [](const WriterState& s, Tokens& out) {
      if (NameListWanted(s, s.job.m_Counts[0][0]))
        WriteNameList(out, u"Counts=", [&](int i) -> const CString& { return s.job.m_Counts[i][0]; });
    },
    [](const WriterState& s, Tokens& out) {
      if (NameListWanted(s, s.job.m_Counts[0][1]))
        WriteNameList(out, u"CountsV=", [&](int i) -> const CString& { return s.job.m_Counts[i][1]; });
    },
    [](const WriterState& s, Tokens& out) {
      if (NameListWanted(s, s.job.m_Ave[0][0]))
        WriteNameList(out, u"Ave=", [&](int i) -> const CString& { return s.job.m_Ave[i][0]; });
    },
    [](const WriterState& s, Tokens& out) {
      if (NameListWanted(s, s.job.m_Ave[0][1]))
        WriteNameList(out, u"AveV=", [&](int i) -> const CString& { return s.job.m_Ave[i][1]; });
    },
    [](const WriterState& s, Tokens& out) {
      // Written only for the TypeTX variant, and not held back for CSV output.
      if (s.job.m_DocKind != DOC_KIND_TABULATION || s.job.m_SubKind != TAB_SUBKIND_TYPETX) return;
      Flag(out, s.job.m_ListDoc == 1, u"ListDoc");
      Flag(out, s.job.m_ListDoc == 2, u"ListDoc=TypeA");
      Flag(out, s.job.m_ListDoc == 3, u"ListDoc=TypeB");
    },
    [](const WriterState& s, Tokens& out) { Flag(out, !s.csv && s.kinds02 && s.job.m_Numbering == 1, u"Numbering"); },
    [](const WriterState& s, Tokens& out) {
      // Barcodes go with every kind but list, seals with every kind but form, and colour rules
      // with kinds 0 to 2 only.
      if (!s.csv && s.job.m_DocKind != DOC_KIND_LIST) WriteColumnItems(s, out, kItemBarcode);
    },
    [](const WriterState& s, Tokens& out) {
      if (!s.csv && s.job.m_DocKind != DOC_KIND_FORM) WriteColumnItems(s, out, kItemSeal);
    },
    [](const WriterState& s, Tokens& out) {
      if (!s.csv && s.kinds02) WriteColumnItems(s, out, kItemColorRule);
    },
    [](const WriterState& s, Tokens& out) {
      // The read password goes out only for formats whose row says they take one; the owner
      // password needs only a layout.
      if (!s.csv && TakesReadPassword(s.job.m_OutputFormat) && !s.job.m_UserPasswd.IsEmpty())
        out.push_back(u"UserPasswd=" + EscapeReservedChars(s.job.m_UserPasswd));
    },
    [](const WriterState& s, Tokens& out) {
      if (!s.csv && !s.job.m_OwnerPasswd.IsEmpty())
        out.push_back(u"OwnerPasswd=" + EscapeReservedChars(s.job.m_OwnerPasswd));
    },
    [](const WriterState& s, Tokens& out) {
      if ((s.job.m_DocKind == DOC_KIND_NONE || s.job.m_DocKind == DOC_KIND_TABULATION) && !s.job.m_Subject.IsEmpty())
        out.push_back(u"Subject=" + EscapeReservedChars(s.job.m_Subject));
    },
    [](const WriterState& s, Tokens& out) {
      if (!s.job.m_InpSelecMacro.IsEmpty()) WriteSelectMacro(s, out);
    },
    [](const WriterState& s, Tokens& out) {
      // HideDetail needs a Sum list and is not held back for CSV output.
      Flag(out, s.job.m_HideDetail == 1 && !s.job.m_Sum[0].IsEmpty(), u"HideDetail");
    },
    [](const WriterState& s, Tokens& out) {
      // Every graph token needs a Sum list. The graph column is appended without escaping.
      if (s.csv || s.job.m_Sum[0].IsEmpty()) return;
      const CString& column = s.job.m_GraphColumn;
      if (s.job.m_Graph == 1) out.push_back(u"Graph");
      if (s.job.m_Graph == 2) out.push_back(column.IsEmpty() ? CString(u"GraphSum") : u"GraphSum=" + column);
      if (s.job.m_Graph == 3) out.push_back(column.IsEmpty() ? CString(u"GraphGrp") : u"GraphGrp=" + column);
    },
    [](const WriterState& s, Tokens& out) { Flag(out, !s.csv && (s.job.m_HideBits & 1), u"HidePage"); },
    [](const WriterState& s, Tokens& out) { Flag(out, !s.csv && (s.job.m_HideBits & 2), u"HideDate"); },
    [](const WriterState& s, Tokens& out) { Flag(out, !s.csv && s.job.m_HideFieldName == 1, u"HideFieldName"); },
    [](const WriterState& s, Tokens& out) { Flag(out, !s.csv && s.job.m_HideTitleName == 1, u"HideTitleName"); },
    [](const WriterState& s, Tokens& out) { Flag(out, !s.csv && s.job.m_HideErr == 1, u"HideErr"); },
    [](const WriterState& s, Tokens& out) {
      // The date text is written as it stands, without escaping.
      if (!s.csv && !s.job.m_Date.IsEmpty()) out.push_back(u"Date=" + s.job.m_Date);
    },
    [](const WriterState& s, Tokens& out) {
      if (!s.csv && !s.job.m_Tytl.IsEmpty()) out.push_back(u"Tytl=" + EscapeReservedChars(s.job.m_Tytl));
    },
    [](const WriterState& s, Tokens& out) { Flag(out, !s.csv && s.job.m_Skip == 1, u"Skip=1"); },
    [](const WriterState& s, Tokens& out) {
      // Any non-zero format is written, negative ones included.
      if (s.job.m_DateFormat != 0) out.push_back(u"DateFormat=" + Number(s.job.m_DateFormat));
    },
    [](const WriterState& s, Tokens& out) {
      if (s.job.m_SortCount > 0) WriteSort(s, out);
    },
    [](const WriterState& s, Tokens& out) {
      // Row totals, time differences and field names are already in edited data, so these three
      // rows write nothing once the data is edited.
      if (!s.edited) WriteRowSums(s, out);
    },
    [](const WriterState& s, Tokens& out) {
      if (!s.edited) WriteTimeSpans(s, out);
    },
    [](const WriterState& s, Tokens& out) {
      if (!s.edited && !s.job.m_FieldNames.empty()) WriteFieldNames(s, out);
    },
};

}  // namespace

CString FieldNamesToken(const std::vector<FIELDNAME>& names) {
  CString token = u"FieldN=";
  bool first = true;
  for (const FIELDNAME& f : names) {
    if (!first) token += u',';
    first = false;
    // The column is widened before adding 1, so the largest int32 value does not overflow. Column
    // 0 named "A" gives "1[A]"; an empty list gives the bare "FieldN=".
    token += CString::Build(u"%lld[", static_cast<long long>(f.m_Column) + 1) + EscapeReservedChars(f.m_Name) + u"]";
  }
  return token;
}

CString BuildCommandText(const JOBSETTING& job, int editModeEntered, int editCols) {
  // editCols is clamped to 0..kJobNameSlots, so -1 becomes 0 and 300 becomes 256. kinds02 holds
  // for document kinds 0, 1 and 2.
  const WriterState state{job, !HasLayout(job.m_OutputFormat), job.m_DocKind >= DOC_KIND_NONE && job.m_DocKind <= DOC_KIND_LIST,
                          editModeEntered != 0,
                          editCols < 0 ? 0 : editCols > kJobNameSlots ? kJobNameSlots : editCols};
  Tokens tokens;
  for (Row row : kRows) row(state, tokens);
  CString text;
  // Joins the tokens with ";" between them; when no row pushed a token, the result is the empty
  // text.
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (i > 0) text += u';';
    text += tokens[i];
  }
  return text;
}

CString SortToken(const JOBSETTING& j) {
  CString token = u"Sort";
  // The count is clamped to the four keys the record holds; a count of 0 or below writes the bare
  // "Sort".
  const int count = j.m_SortCount < kJobSortKeys ? j.m_SortCount : kJobSortKeys;
  for (int i = 0; i < count; ++i) {
    // Keys whose column is 0 or below are skipped.
    if (j.m_SortCol[i] <= 0) continue;
    if (i > 0) token += u',';
    // The column comes first, then "D" for descending, then "N" or "H" for the type. Column 3,
    // descending, numeric as the first key gives "Sort3DN".
    token += CString::Build(u"%d", j.m_SortCol[i]);
    if (j.m_SortDesc[i] == 1) token += u'D';
    if (j.m_SortType[i] == 1) token += u'N';
    if (j.m_SortType[i] == 2) token += u'H';
  }
  return token;
}
