/*
 * A modal dialog for choosing up to three columns of the loaded data grid and, for each one,
 * either ticking the values to keep or remove in a check list, or entering a number, date or time
 * bound. All field state lives in m_Fields, which the free functions FindCandidateFields,
 * FillCheckList, CascadeLists and SyncCheckStates read and update, while m_Conds holds the
 * FILTERDAT records. OnInitDialog takes one of three paths: read-only shows the settings saved in
 * the app, in-chain restores them and lets the user edit them, and the fresh path starts empty.
 * OnOK builds m_Conds, SaveFilterSettings copies everything into the app, and RunFilterDialog
 * hands the records back to its caller.
 */
#include "edittools/filter/ui/main_filter.h"

#include <algorithm>

#include "app/tabro_client_app.h"
#include "app/tool_dialogs.h"
#include "grid/date_text.h"
#include "platform/ui/ddx.h"
#include "res/main_filter.h"

namespace {

using namespace res;

// Control ids of one field row; kIds[k] is always used for field k, so field index and control row
// match.
struct FieldIds {
  int label, combo, name, list, cond, mode, upper, upperHint, upperWord, lower, lowerHint, lowerWord;
};
constexpr FieldIds kIds[FILTER_MAX_CONDS] = {
    {IDC_MF_FIELD_LABEL1, IDC_MF_FIELD_COMBO1, IDC_MF_NAME1, IDC_MF_LIST1, IDC_MF_COND1, IDC_MF_MODE1, IDC_MF_UPPER1,
     IDC_MF_UPPER_HINT1, IDC_MF_UPPER_WORD1, IDC_MF_LOWER1, IDC_MF_LOWER_HINT1, IDC_MF_LOWER_WORD1},
    {IDC_MF_FIELD_LABEL2, IDC_MF_FIELD_COMBO2, IDC_MF_NAME2, IDC_MF_LIST2, IDC_MF_COND2, IDC_MF_MODE2, IDC_MF_UPPER2,
     IDC_MF_UPPER_HINT2, IDC_MF_UPPER_WORD2, IDC_MF_LOWER2, IDC_MF_LOWER_HINT2, IDC_MF_LOWER_WORD2},
    {IDC_MF_FIELD_LABEL3, IDC_MF_FIELD_COMBO3, IDC_MF_NAME3, IDC_MF_LIST3, IDC_MF_COND3, IDC_MF_MODE3, IDC_MF_UPPER3,
     IDC_MF_UPPER_HINT3, IDC_MF_UPPER_WORD3, IDC_MF_LOWER3, IDC_MF_LOWER_HINT3, IDC_MF_LOWER_WORD3},
};
// The second field's lower edit takes long value lists typed by hand.
constexpr int kLowerLimits[FILTER_MAX_CONDS] = {100, 1002, 100};
// Applied twice: through LimitText while typing and through DDV_MaxChars when the controls are
// read back.
constexpr int kUpperLimit = 100;

// Per range kind (1 number, 2 date, 3 time): the mode captions, the condition
// label, the words of modes 0 and 1 and the hint (none for numbers).
struct RangeKind {
  // Unused trailing entries are null from aggregate initialization and are skipped when the combo
  // is filled, so numbers and times offer three modes and dates offer six.
  const char16_t* modes[6];
  const char16_t* label;
  const char16_t* upperWord;
  const char16_t* lowerWord;
  // Null for numbers, which keeps both hint statics hidden in ShowRangeControls.
  const char16_t* hint;
};
constexpr RangeKind kRangeKinds[] = {
    {{u"以下", u"以上", u"範囲"}, u"数値条件", u"以下", u"以上", nullptr},
    {{u"以前", u"以後", u"範囲", u"今日", u"昨日", u"一昨日"}, u"日付条件", u"以前", u"以後", u"24/01/01の様に"},
    {{u"以前", u"以後", u"範囲"}, u"時刻条件", u"以前", u"以後", u"12:10:00の様に"},
};
static_assert(std::size(kRangeKinds) == 3);
// Maps kinds 1 to 3 to entries 0 to 2 (kind 2 gives the date entry); a kind of 0 falls back to the
// number entry and anything above 3 falls back to the time entry.
const RangeKind& KindOf(int kind) { return kRangeKinds[std::clamp(kind, 1, 3) - 1]; }

// The style radios and their captions, shown or hidden as one group.
constexpr int kStyleIds[] = {IDC_MF_ADD_TEXT, IDC_MF_REMOVE_TEXT, IDC_MF_STYLE_BOX, IDC_MF_REMOVE, IDC_MF_ADD};

// Shown when no column qualifies; OK stays visible, so the user can carry on without filtering.
constexpr char16_t kNoCandidateText[] =
    u"絞り込み対象項目が見つかりません。\r\n"
    u"データが全て一意である(同じ値を持つデータがない)可能性、\r\n"
    u"または、同じ値を持つデータが少ない可能性があります。\r\n\r\n"
    u"[フィルタ実行]　→　続行(フィルタを行わずにタブロコネクトを起動)\r\n"
    u"[キャンセル]　　→　キャンセル";
// Variant for grids of kLargeData rows or more, where OK is hidden and only cancel remains.
constexpr char16_t kNoCandidateLargeText[] =
    u"絞り込み対象項目が見つかりません。\r\n"
    u"データが全て一意である(同じ値を持つデータがない)可能性、\r\n"
    u"または、同じ値を持つデータが少ない可能性があります。\r\n\r\n"
    u"データ数が多い為、以降の処理を行えません。\r\n"
    u"[キャンセル]ボタンで処理を中止してください。";
// Compared with theApp.m_DataRows, which counts the title rows too.
constexpr int kLargeData = 3000;

}  // namespace

// Each of the three field rows has its own list, field-combo and mode-combo handler, and both
// style radios share OnModeRadio.
BEGIN_MESSAGE_MAP(CMainFilter, CDialogEx)
  ON_LBN_SELCHANGE(IDC_MF_LIST1, &CMainFilter::OnList1)
  ON_LBN_SELCHANGE(IDC_MF_LIST2, &CMainFilter::OnList2)
  ON_LBN_SELCHANGE(IDC_MF_LIST3, &CMainFilter::OnList3)
  ON_BN_CLICKED(IDC_MF_REMOVE, &CMainFilter::OnModeRadio)
  ON_BN_CLICKED(IDC_MF_ADD, &CMainFilter::OnModeRadio)
  ON_CBN_SELCHANGE(IDC_MF_FIELD_COMBO1, &CMainFilter::OnField1)
  ON_CBN_SELCHANGE(IDC_MF_FIELD_COMBO2, &CMainFilter::OnField2)
  ON_CBN_SELCHANGE(IDC_MF_FIELD_COMBO3, &CMainFilter::OnField3)
  ON_CBN_SELCHANGE(IDC_MF_MODE1, &CMainFilter::OnMode1)
  ON_CBN_SELCHANGE(IDC_MF_MODE2, &CMainFilter::OnMode2)
  ON_CBN_SELCHANGE(IDC_MF_MODE3, &CMainFilter::OnMode3)
  ON_BN_CLICKED(IDC_MF_RESET, &CMainFilter::OnReset)
  ON_BN_CLICKED(IDC_MF_NARROW, &CMainFilter::OnNarrowFurther)
  ON_BN_CLICKED(IDC_MF_SKIP, &CMainFilter::OnSkip)
END_MESSAGE_MAP()

CMainFilter::CMainFilter(CWnd* parent) : CDialogEx(IDD_MAIN_FILTER, parent) {}

// Per field row, binds the list and combo controls and exchanges the name, bound, word, hint and
// label texts; the style is the index of the checked radio in the group that starts at
// IDC_MF_REMOVE.
void CMainFilter::DoDataExchange(CDataExchange* pDX) {
  CDialogEx::DoDataExchange(pDX);
  for (int k = 0; k < FILTER_MAX_CONDS; ++k) {
    const FieldIds& id = kIds[k];
    DDX_Control(pDX, id.list, m_Lists[k]);
    DDX_Control(pDX, id.combo, m_FieldCombos[k]);
    DDX_Control(pDX, id.mode, m_ModeCombos[k]);
    DDX_Text(pDX, id.name, m_Names[k]);
    DDX_Text(pDX, id.upper, m_Upper[k]);
    DDV_MaxChars(pDX, m_Upper[k], kUpperLimit);
    DDX_Text(pDX, id.lower, m_Lower[k]);
    DDV_MaxChars(pDX, m_Lower[k], kLowerLimits[k]);
    DDX_Text(pDX, id.upperWord, m_UpperWord[k]);
    DDX_Text(pDX, id.lowerWord, m_LowerWord[k]);
    DDX_Text(pDX, id.upperHint, m_UpperHint[k]);
    DDX_Text(pDX, id.lowerHint, m_LowerHint[k]);
    DDX_Text(pDX, id.cond, m_CondLabel[k]);
  }
  DDX_Radio(pDX, IDC_MF_REMOVE, m_Fields.style);
  DDX_Text(pDX, IDC_MF_ROWS, m_RowCountText);
  DDX_Text(pDX, IDC_MF_COUNT, m_CountText);
  DDX_Text(pDX, IDC_MF_MESSAGE, m_Message);
}

// Missing control ids are ignored because GetDlgItem returns null for them.
void CMainFilter::Show(int id, bool show) {
  if (CWnd* w = GetDlgItem(id)) w->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CMainFilter::ShowStyleControls(bool show) {
  for (int id : kStyleIds) Show(id, show);
}

// Builds the source from the app's grid and counts; columnTypes points into m_Fields' table, so it
// reflects whatever table m_Fields holds when the source is used.
FilterSource CMainFilter::Source() const {
  return FilterSource{theApp.m_DataGrid, theApp.m_TitleRow, theApp.m_DataRows, theApp.m_DataCols,
                      m_Fields.columnTypes.data()};
}

BOOL CMainFilter::OnInitDialog() {
  CDialogEx::OnInitDialog();
  for (int k = 0; k < FILTER_MAX_CONDS; ++k) {
    static_cast<CEdit*>(GetDlgItem(kIds[k].upper))->LimitText(kUpperLimit);
    static_cast<CEdit*>(GetDlgItem(kIds[k].lower))->LimitText(kLowerLimits[k]);
  }
  // Read-only: everything, including values and states, comes from the app, and no candidate
  // search runs, so the field combos stay empty and no message can appear.
  if (m_ReadOnly) {
    RestoreFilterSettings();
    m_NoCandidate = 0;
    ApplySavedFields();
  } else if (m_InChain) {
    m_NoCandidate = 0;
    RestoreFilterSettings();
    FindCandidateFields();
    ApplySavedFields();
    for (int k = 0; k < m_Fields.fieldCount; ++k) {
      Show(kIds[k].name, true);
      if (m_Fields.fieldKinds[k] == FILTER_VALUES) Show(kIds[k].list, true);
      FillCheckList(k);
    }
  } else {
    // Fresh: candidates are searched and any fields already counted get fresh value states.
    FindCandidateFields();
    ResetValueStates();
  }
  for (int k = 0; k < m_Fields.fieldCount; ++k) ShowFieldName(k);
  // Data rows after the title row; for example m_DataRows 101 with m_TitleRow 0 gives "100".
  m_RowCountText.Format(u"%d", theApp.m_DataRows - theApp.m_TitleRow - 1);
  UpdateData(FALSE);
  // With no field set up yet, only the first field picker is offered and the style radios stay
  // hidden.
  if (m_Fields.fieldCount == 0) {
    ShowStyleControls(false);
    Show(IDC_MF_FIELD_COMBO1, true);
    GetDlgItem(IDC_MF_FIELD_COMBO1)->EnableWindow(TRUE);
    Show(IDC_MF_FIELD_LABEL1, true);
  }
  // Without candidates all field pickers and reset are hidden and the explanation is shown
  // instead.
  if (m_NoCandidate) {
    for (const FieldIds& id : kIds) {
      Show(id.label, false);
      Show(id.combo, false);
    }
    Show(IDC_MF_RESET, false);
    const bool large = theApp.m_DataRows >= kLargeData;
    if (large) Show(IDOK, false);
    m_Message = CString(large ? kNoCandidateLargeText : kNoCandidateText);
    Show(IDC_MF_MESSAGE, true);
    UpdateData(FALSE);
  }
  if (m_InChain) Show(IDC_MF_NARROW, false);
  // Runs last because it overrides the visibility of OK, skip and reset set above.
  ApplyViewMode();
  m_Ready = true;
  return TRUE;
}

// Read-only view hides the counts, OK, skip and reset, shows the confirmation note, renames cancel
// and disables the style radios; outside it, skip appears only in chain mode.
void CMainFilter::ApplyViewMode() {
  const bool view = m_ReadOnly != 0;
  for (int id : {IDC_MF_ROWS, IDC_MF_COUNT, IDC_MF_COUNT_LABEL, IDC_MF_ROWS_LABEL, IDC_MF_NOTE}) Show(id, !view);
  // Repeats the large-grid rule so that OK stays hidden even when this is called outside
  // OnInitDialog.
  Show(IDOK, !view && !(m_NoCandidate && theApp.m_DataRows >= kLargeData));
  Show(IDC_MF_SKIP, !view && m_InChain);
  Show(IDC_MF_RESET, !view && !m_NoCandidate);
  Show(IDC_MF_CONFIRM_NOTE, view);
  if (view) GetDlgItem(IDCANCEL)->SetWindowText(CString(u"閉じる"));
  GetDlgItem(IDC_MF_REMOVE)->EnableWindow(!view);
  GetDlgItem(IDC_MF_ADD)->EnableWindow(!view);
}

// Detects column types in the app, searches candidates against a local copy of that table, and
// adds one entry per candidate to all three field combos.
void CMainFilter::FindCandidateFields() {
  theApp.DetectColumnTypes(0);
  // A copy, so that the source's pointer stays valid for the whole search whatever the app does
  // with its table.
  const ColumnTypeTable types = theApp.m_ColumnTypes;
  FilterSource src = Source();
  src.columnTypes = types.data();
  // Stays 1 unless at least one candidate is added below.
  m_NoCandidate = 1;
  std::vector<int> stored;
  if (m_InChain) {
    // In chain mode the stored fields' columns are passed to the search.
    for (int k = 0; k < m_Fields.fieldCount; ++k) stored.push_back(m_Conds[k].column);
  }
  const std::vector<FilterCandidate> candidates = ::FindCandidateFields(m_Fields, src, m_InChain ? &stored : nullptr);
  for (const FilterCandidate& c : candidates) {
    CString text;
    // The "範囲" prefix marks a range candidate; OnFieldChange looks for that word in the item text
    // to decide the field kind, and the item data carries the column.
    text.Format(u"%s)  %s", c.range ? u"範囲" : u"ﾁｪｯｸ", theApp.m_DataGrid.GetAt(theApp.m_TitleRow, c.column));
    for (CComboBox& combo : m_FieldCombos) combo.SetItemData(combo.AddString(text), static_cast<DWORD_PTR>(c.column));
    m_NoCandidate = 0;
  }
}

// Restarts the value states of every set-up field and refills their lists, which discards all
// ticks.
void CMainFilter::ResetValueStates() {
  for (int k = 0; k < m_Fields.fieldCount; ++k) {
    ::InitValueStates(m_Fields, k);
    Show(kIds[k].name, true);
    if (m_Fields.fieldKinds[k] == FILTER_VALUES) Show(kIds[k].list, true);
    FillCheckList(k);
  }
}

// Only list fields have a check list; the lines come in the order ::FillCheckList returns, and
// listMaps ties each line back to its value.
void CMainFilter::FillCheckList(int field) {
  if (m_Fields.fieldKinds[field] != FILTER_VALUES) return;
  CCheckListBox& list = m_Lists[field];
  list.ResetContent();
  for (const FilterLine& line : ::FillCheckList(m_Fields, field)) {
    list.SetCheck(list.AddString(line.text), line.checked ? BST_CHECKED : BST_UNCHECKED);
  }
}

// One entry per list line, in line order, true where the line is ticked.
std::vector<bool> CMainFilter::LineChecks(int field) {
  std::vector<bool> checks;
  for (int i = 0; i < m_Lists[field].GetCount(); ++i) checks.push_back(m_Lists[field].GetCheck(i) == BST_CHECKED);
  return checks;
}

// Handles a click in a field's list: it pushes every list's ticks into m_Fields, cascades the
// change to later fields, refreshes their lists, and shows the count text of the clicked line.
void CMainFilter::CountMatches(int field) {
  for (int k = 0; k < FILTER_MAX_CONDS; ++k) {
    if (k != field) m_Lists[k].SetCurSel(-1);
  }
  CCheckListBox& list = m_Lists[field];
  int line = list.GetCurSel();
  if (line < 0) {
    if (list.GetCount() == 0) {
      m_CountText.Empty();
      UpdateData(FALSE);
      return;
    }
    line = list.GetCount() - 1;
    list.SetCurSel(line);
  }
  const bool lineChecked = list.GetCheck(line) == BST_CHECKED;
  const CString lineText = list.GetText(line);
  // Reads the controls first so the style radio is current for the cascade and the warning check.
  UpdateData(TRUE);
  int noCheck[FILTER_MAX_CONDS] = {};
  for (int k = 0; k < m_Fields.fieldCount; ++k) {
    // Fields that are not lists keep a noCheck of 0.
    if (m_Fields.fieldKinds[k] == FILTER_VALUES) noCheck[k] = SyncCheckStates(m_Fields, k, LineChecks(k));
  }
  CascadeLists(m_Fields, Source(), field, noCheck);
  // Only fields after the clicked one are rebuilt; the clicked list and earlier lists keep their
  // lines and ticks.
  for (int k = field + 1; k < m_Fields.fieldCount; ++k) FillCheckList(k);
  const auto& map = m_Fields.listMaps[field];
  // listMaps pairs a list line with an index into values and states; a line with no pair leaves
  // the count text unchanged.
  const auto it = std::find_if(map.begin(), map.end(), [line](const auto& p) { return p.first == line; });
  if (it != map.end()) {
    const size_t v = static_cast<size_t>(it->second);
    m_CountText = FilterCountText(m_Fields.values[field][v], m_Fields.states[field][v], lineText);
  }
  UpdateData(FALSE);
  const auto& states = m_Fields.states[field];
  const bool anyChecked = std::find(states.begin(), states.end(), FILTER_CHECKED) != states.end();
  // Warns when the line was just unticked in remove style and no value of this field is still
  // checked.
  if (!lineChecked && m_Fields.style == FILTER_STYLE_REMOVE && !anyChecked) {
    theApp.DoMessageBox(CString(u"検索項目が０です。　全て非表示になるのでやり直してください。"), MB_OK);
  }
  Show(IDC_MF_FIELD_COMBO1, false);
}

// Switching between remove and add resets every field's ticks, since the same ticks would mean the
// opposite.
void CMainFilter::OnModeRadio() {
  UpdateData(TRUE);
  ResetValueStates();
}

// In read-only mode the name comes from the head rows kept in the app, and a column outside them
// gives an empty name.
void CMainFilter::ShowFieldName(int field) {
  const int column = m_Fields.fieldColumns[field];
  if (m_ReadOnly) {
    // The title row the step ran on leads the rows kept for viewing.
    const std::vector<CString>& names = theApp.m_FilterHeadRows[0];
    m_Names[field] = column >= 0 && static_cast<size_t>(column) < names.size() ? names[static_cast<size_t>(column)]
                                                                               : CString();
  } else {
    m_Names[field] = theApp.m_DataGrid.GetAt(theApp.m_TitleRow, column);
  }
}

// Rebuilds the fields from m_Conds; fieldCount is zeroed first and counted back up by
// SetupRangeField and, in read-only mode, by SetupListField, while p packs the used slots.
void CMainFilter::ApplySavedFields() {
  const int stored = m_Fields.fieldCount;
  m_Fields.fieldCount = 0;
  int p = 0;
  for (int i = 0; i < stored && p < FILTER_MAX_CONDS; ++i) {
    const FILTERDAT& rec = m_Conds[i];
    if (rec.kind >= FILTER_NUMBER_RANGE && rec.kind <= FILTER_TIME_RANGE) {
      SetupRangeField(p, rec.column, rec.kind);
      ShowRangeControls(p, true);
    } else if (rec.kind == FILTER_VALUES) {
      if (m_ReadOnly) {
        SetupListField(p, rec.column);
      } else {
        RebuildSavedStates(m_Fields, Source(), rec);
      }
    } else {
      // A record of unknown kind takes no field slot.
      continue;
    }
    ++p;
  }
}

// Editable mode collects the column's distinct values and, only if that succeeds, binds the
// column, sets fresh states and fills the list; the field is marked as a list either way.
// Read-only mode only fills the restored list and counts the field.
void CMainFilter::SetupListField(int field, int column) {
  if (!m_ReadOnly) {
    // Controls are read back only once OnInitDialog has finished, so setup during initialization
    // does not pull control text over the members it is filling.
    if (m_Ready) UpdateData(TRUE);
    if (CollectDistinctValues(m_Fields, Source(), column)) {
      m_Fields.fieldColumns[field] = column;
      ShowFieldName(field);
      ::InitValueStates(m_Fields, field);
      FillCheckList(field);
    }
    m_Fields.fieldKinds[field] = FILTER_VALUES;
  } else {
    FillCheckList(field);
    ++m_Fields.fieldCount;
  }
  Show(kIds[field].name, true);
  Show(kIds[field].list, true);
  ShowStyleControls(true);
  Show(IDC_MF_NOTE, true);
  UpdateData(FALSE);
}

// Fills the mode combo with the kind's non-null captions and binds the column; kind is either a
// stored FILTER_* value or, when called from OnFieldChange, the column type, and is kept as the
// field's kind.
void CMainFilter::SetupRangeField(int field, int column, int kind) {
  if (m_Ready) UpdateData(TRUE);
  const RangeKind& k = KindOf(kind);
  CComboBox& modes = m_ModeCombos[field];
  modes.ResetContent();
  for (const char16_t* m : k.modes) {
    if (m) modes.AddString(CString(m));
  }
  Show(kIds[field].mode, true);
  m_CondLabel[field] = CString(k.label);
  m_Fields.fieldKinds[field] = static_cast<uint8_t>(kind);
  m_Fields.fieldColumns[field] = column;
  ShowFieldName(field);
  Show(kIds[field].name, true);
  GetDlgItem(kIds[field].name)->EnableWindow(TRUE);
  Show(kIds[field].cond, true);
  ++m_Fields.fieldCount;
  UpdateData(FALSE);
}

// Shows the bound edits that match the chosen mode. When fromStored is set in chain or read-only
// mode, it first loads the mode and bounds from m_Conds[field].
void CMainFilter::ShowRangeControls(int field, bool fromStored) {
  // When the user changes the mode, the controls are read first so that typed bounds survive the
  // redraw.
  if (!fromStored) UpdateData(TRUE);
  int kind = m_Fields.fieldKinds[field];
  int mode = m_ModeCombos[field].GetCurSel();
  if (fromStored && (m_InChain || m_ReadOnly)) {
    const FILTERDAT& rec = m_Conds[field];
    kind = rec.kind;
    mode = rec.mode;
    m_ModeCombos[field].SetCurSel(mode);
    // Dates are stored "yyyymmdd" and shown again as typed.
    auto shown = [&](const CString& v) { return kind == FILTER_DATE_RANGE ? FormatDateTime(v, CString(u"yy/mm/dd")) : v; };
    // Mirrors OnOK: modes 0 and 2 keep filterKey[0] in the upper edit, mode 1 keeps it in the
    // lower edit, and mode 2 keeps its second bound filterKey[1] in the lower edit.
    if (mode == 0 || mode == 2) m_Upper[field] = shown(rec.filterKey[0]);
    if (mode == 1) m_Lower[field] = shown(rec.filterKey[0]);
    if (mode == 2) m_Lower[field] = shown(rec.filterKey[1]);
  }
  // With no mode selected the edits are left as they are.
  if (mode < 0) return;
  const RangeKind& k = KindOf(kind);
  const FieldIds& id = kIds[field];
  const bool hint = k.hint != nullptr;
  // Mode 0 shows only the upper edit, mode 1 only the lower, mode 2 both; date modes 3 to 5 show
  // neither.
  const bool upper = mode == 0 || mode == 2;
  const bool lower = mode == 1 || mode == 2;
  Show(id.upper, upper);
  Show(id.lower, lower);
  Show(id.upperWord, upper);
  Show(id.lowerWord, lower);
  Show(id.upperHint, upper && hint);
  Show(id.lowerHint, lower && hint);
  // Range mode labels the two edits as "から" and "まで" instead of the kind's own words.
  m_UpperWord[field] = CString(mode == 2 ? u"から" : k.upperWord);
  m_LowerWord[field] = CString(mode == 2 ? u"まで" : k.lowerWord);
  m_UpperHint[field] = hint ? CString(k.hint) : CString();
  m_LowerHint[field] = m_UpperHint[field];
  UpdateData(FALSE);
}

// Adds the column picked in field combo number combo as the next field, at index fieldCount. Text
// columns always become lists; number, date and time columns become ranges when the caption says
// "範囲" and lists otherwise; other types add nothing.
void CMainFilter::OnFieldChange(int combo) {
  CComboBox& box = m_FieldCombos[combo];
  const int sel = box.GetCurSel();
  if (sel < 0) return;
  const int column = static_cast<int>(box.GetItemData(sel));
  // Clamped to 0 to 255 so the type lookup stays inside the table.
  const uint8_t type = m_Fields.columnTypes[static_cast<size_t>(std::clamp(column, 0, 255))];
  const bool range = box.GetLBText(sel).Find(u"範囲") >= 0;
  const int field = m_Fields.fieldCount;
  // A fourth field is refused and the combo stays usable.
  if (field >= FILTER_MAX_CONDS) return;
  if (type == COLTYPE_TEXT) {
    SetupListField(field, column);
    if (field > 0) FillCheckList(field);
  } else if (type >= COLTYPE_NUMBER && type <= COLTYPE_TIME) {
    if (range) SetupRangeField(field, column, type);
    else SetupListField(field, column);
  }
  box.EnableWindow(FALSE);
  Show(kIds[combo].combo, false);
  // The next picker appears only after a list field, below the third row, and while fewer than
  // three fields exist; a range field ends the chain of pickers.
  if (combo < 2 && m_Fields.fieldCount < FILTER_MAX_CONDS && !range) {
    Show(kIds[combo + 1].combo, true);
    GetDlgItem(kIds[combo + 1].combo)->EnableWindow(TRUE);
    Show(kIds[combo + 1].label, true);
  }
}

// Clears every field's values, states, maps, texts and controls, then leaves only the first picker
// with its list dropped down.
void CMainFilter::OnReset() {
  for (int k = 0; k < FILTER_MAX_CONDS; ++k) {
    const FieldIds& id = kIds[k];
    m_Names[k].Empty();
    m_Lists[k].ResetContent();
    Show(id.list, false);
    Show(id.name, false);
    m_Fields.values[k].clear();
    m_Fields.states[k].clear();
    m_Fields.listMaps[k].clear();
    m_Fields.valueCounts[k] = 0;
    m_Fields.fieldColumns[k] = 0;
    for (int c : {id.mode, id.upperHint, id.lowerHint, id.upperWord, id.lowerWord, id.upper, id.lower}) Show(c, false);
    m_Upper[k].Empty();
    m_Lower[k].Empty();
    m_UpperWord[k].Empty();
    m_LowerWord[k].Empty();
    m_UpperHint[k].Empty();
    m_LowerHint[k].Empty();
    m_CondLabel[k].Empty();
    m_FieldCombos[k].SetCurSel(-1);
  }
  ShowStyleControls(false);
  Show(IDC_MF_NOTE, false);
  Show(IDC_MF_FIELD_COMBO1, true);
  GetDlgItem(IDC_MF_FIELD_COMBO1)->EnableWindow(TRUE);
  Show(IDC_MF_FIELD_LABEL1, true);
  for (int id : {IDC_MF_FIELD_COMBO2, IDC_MF_FIELD_COMBO3, IDC_MF_FIELD_LABEL2, IDC_MF_FIELD_LABEL3}) Show(id, false);
  m_Fields.fieldCount = 0;
  m_CountText.Empty();
  UpdateData(FALSE);
  m_FieldCombos[0].ShowDropDown(TRUE);
}

// Turns the fields into m_Conds: restricting fields come first as conditions (m_CondCount of
// them), then non-restricting records fill the remaining slots. A range field stores its bounds
// converted to the stored form, and a list field stores up to 31 ticked texts.
void CMainFilter::OnOK() {
  if (!UpdateData(TRUE)) return;
  m_CondCount = 0;
  for (FILTERDAT& d : m_Conds) d.Clear();
  // A field that restricts nothing yields no condition, but its record is kept
  // behind the conditions so that reopening shows the column it stood on.
  std::vector<FILTERDAT> unused;
  // Set by an empty list, or by a remove-style list with nothing ticked; after that, range fields
  // and list fields are kept only as unused records.
  bool stopped = false;
  for (int k = 0; k < m_Fields.fieldCount; ++k) {
    FILTERDAT d;
    const int column = m_Fields.fieldColumns[k];
    if (m_Fields.fieldKinds[k] != FILTER_VALUES) {
      const uint8_t type = m_Fields.columnTypes[static_cast<size_t>(std::clamp(column, 0, 255))];
      // A range field whose column is not a number, date or time leaves no record at all.
      if (type < COLTYPE_NUMBER || type > COLTYPE_TIME) continue;
      const int mode = m_ModeCombos[k].GetCurSel();
      auto stored = [type](const CString& v) {
        if (type == COLTYPE_DATE) return FormatDateTime(v, CString(u"yyyymmdd"));
        if (type == COLTYPE_TIME) return FormatDateTime(v, CString(u"HH:MM:SS"));
        return v;
      };
      if (mode == 0 || mode == 2) d.filterKey[0] = stored(m_Upper[k]);
      if (mode == 1) d.filterKey[0] = stored(m_Lower[k]);
      if (mode == 2) d.filterKey[1] = stored(m_Lower[k]);
      d.mode = mode;
      d.kind = type;
      d.column = column;
      // Only mode 2 uses two bounds; modes 1 and 3 to 5 give 1, and in modes 3 to 5 filterKey[0]
      // stays empty.
      d.valueCount = mode == 2 ? 2 : 1;
      if (stopped) unused.push_back(d);
      else m_Conds[m_CondCount++] = d;
      continue;
    }
    CCheckListBox& list = m_Lists[k];
    const int lines = list.GetCount();
    int checked = 0;
    for (int i = 0; i < lines; ++i) checked += list.GetCheck(i) == BST_CHECKED ? 1 : 0;
    d.kind = FILTER_VALUES;
    d.mode = 0;
    d.column = column;
    int n = 0;
    // At most FILTER_MAX_VALUES texts are kept, while checked above still counts every ticked
    // line.
    for (int i = 0; i < lines && n < FILTER_MAX_VALUES; ++i) {
      if (list.GetCheck(i) == BST_CHECKED) d.filterKey[n++] = list.GetText(i);
    }
    d.valueCount = n;
    // Examples: remove style with 5 of 5 ticked removes nothing and gives no condition; remove
    // style with 0 ticked gives none and stops; add style with 0 ticked gives none without
    // stopping.
    bool condition = !stopped;
    if (lines == 0) {
      stopped = true;
      condition = false;
    } else if (m_Fields.style == FILTER_STYLE_REMOVE) {
      if (checked == 0) stopped = true;
      if (checked == 0 || checked == lines) condition = false;
    } else if (checked == 0) {
      condition = false;
    }
    if (condition) m_Conds[m_CondCount++] = d;
    else unused.push_back(d);
  }
  // Appends unused records while slots remain; for example, 1 condition and 2 unused records fill
  // all 3 slots, and m_CondCount stays 1.
  for (size_t i = 0; i < unused.size() && m_CondCount + static_cast<int>(i) < FILTER_MAX_CONDS; ++i) {
    m_Conds[m_CondCount + static_cast<int>(i)] = unused[i];
  }
  // Saved before EndDialog; RunFilterDialog then reads m_Conds from the closed dialog.
  SaveFilterSettings();
  EndDialog(IDOK);
}

// Sets the flag and then takes the normal OK path, so the conditions are built and saved as well.
void CMainFilter::OnNarrowFurther() {
  m_NarrowFurther = 1;
  OnOK();
}

// Closes with IDOK without building or saving anything; m_Conds keeps what it held, which in chain
// mode is the restored records.
void CMainFilter::OnSkip() {
  m_Skip = 1;
  EndDialog(IDOK);
}

// Copies the dialog state into the app: the first fieldCount records, the counts, and each field's
// values, states, maps, columns and value counts, then appends the head rows.
void CMainFilter::SaveFilterSettings() {
  CTabroClientApp& app = theApp;
  FILTERSETTING& s = app.m_FilterConds;
  s.ItemCnt = m_Fields.fieldCount;
  s.FilterCnt = m_CondCount;
  for (int k = 0; k < m_Fields.fieldCount; ++k) s.conditions[k] = m_Conds[k];
  app.m_FilterColumnTypes = m_Fields.columnTypes;
  for (int k = 0; k < FILTER_MAX_CONDS; ++k) {
    app.m_FilterValueCounts[k] = m_Fields.valueCounts[k];
    app.m_FilterFieldColumns[k] = m_Fields.fieldColumns[k];
    app.m_FilterStates[k] = m_Fields.states[k];
    app.m_FilterListMaps[k] = m_Fields.listMaps[k];
    app.m_FilterValues[k] = m_Fields.values[k];
  }
  app.m_FilterRowRecords = m_Fields.rowRecords;
  app.AppendFilterHeadRows();
}

// Loads counts clamped to 0 to 3, the records, columns and row records; values, states, maps and
// column types are loaded only in read-only mode, since editable modes rebuild them.
void CMainFilter::RestoreFilterSettings() {
  const CTabroClientApp& app = theApp;
  const FILTERSETTING& s = app.m_FilterConds;
  m_Fields.fieldCount = std::clamp(s.ItemCnt, 0, FILTER_MAX_CONDS);
  m_CondCount = std::clamp(s.FilterCnt, 0, FILTER_MAX_CONDS);
  for (int k = 0; k < m_Fields.fieldCount; ++k) m_Conds[k] = s.conditions[k];
  for (int k = 0; k < FILTER_MAX_CONDS; ++k) {
    m_Fields.valueCounts[k] = app.m_FilterValueCounts[k];
    m_Fields.fieldColumns[k] = app.m_FilterFieldColumns[k];
  }
  m_Fields.rowRecords = app.m_FilterRowRecords;
  if (!m_ReadOnly) return;
  for (int k = 0; k < FILTER_MAX_CONDS; ++k) {
    m_Fields.states[k] = app.m_FilterStates[k];
    m_Fields.listMaps[k] = app.m_FilterListMaps[k];
    m_Fields.values[k] = app.m_FilterValues[k];
    // Matches the state count to the value count; for example, 10 values with 8 states gains two
    // FILTER_HIDDEN states.
    m_Fields.states[k].resize(m_Fields.values[k].size(), FILTER_HIDDEN);
  }
  m_Fields.columnTypes = app.m_FilterColumnTypes;
}

// Runs the dialog in its editable modes; only IDOK copies the flags and records into io, so after
// a cancel io is left untouched.
int RunFilterDialog(FilterDialogIo& io) {
  CMainFilter dlg;
  dlg.m_InChain = io.inChain;
  const int result = static_cast<int>(dlg.DoModal());
  if (result != IDOK) return result;
  io.skipped = dlg.m_Skip;
  io.narrowFurther = dlg.m_NarrowFurther;
  io.condCount = dlg.m_CondCount;
  for (int k = 0; k < FILTER_MAX_CONDS; ++k) io.conds[k] = dlg.m_Conds[k];
  return result;
}
