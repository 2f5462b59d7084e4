/*
 * Runs the aggregation settings dialog: the user picks simple or cross mode, ticks value columns
 * in the sum and count lists and group columns in the group list, and sets subtotal levels and
 * date or time grouping per level. The chosen items live in m_SumClmArry and m_GrpClmArry,
 * together with the counters m_GroupCount, m_ColumnSideCount and m_ValueCount that the list
 * handlers keep in step with them. OnInitDialog works in one of three ways: confirm mode shows the
 * stored settings read-only, a chained run restores them into freshly filled lists, and a fresh
 * run starts empty. OnOK validates the items and copies them into theApp.m_PivotSetting, and
 * RunPivotDialog passes the skip flag and the column-item count back to its caller.
 */
#include "edittools/pivot/ui/pivot_dlg.h"

#include <algorithm>
#include <span>

#include "app/tabro_client_app.h"
#include "app/tool_dialogs.h"
#include "edittools/pivot/pivot_column_offers.h"
#include "edittools/pivot/pivot_groups.h"
#include "edittools/pivot/pivot_message.h"
#include "edittools/pivot/ui/group_dialogs.h"
#include "grid/grid_set.h"
#include "platform/ui/ddx.h"
#include "platform/ui_hooks.h"
#include "res/pivot_dlg.h"

namespace {

using namespace res;

// Level checks and "日" buttons of levels 1 to 5.
constexpr int kLevelChecks[CPivotDlg::kLevels] = {IDC_PV_LEVEL1_CHECK, IDC_PV_LEVEL2_CHECK, IDC_PV_LEVEL3_CHECK,
                                                  IDC_PV_LEVEL4_CHECK, IDC_PV_LEVEL5_CHECK};
constexpr int kDayButtons[CPivotDlg::kLevels] = {IDC_PV_LEVEL1_DAY, IDC_PV_LEVEL2_DAY, IDC_PV_LEVEL3_DAY,
                                                 IDC_PV_LEVEL4_DAY, IDC_PV_LEVEL5_DAY};
// The index in this list is m_SumStyl and also each combo item's data, so 0 is "分類計" and 1 is
// "一括計".
constexpr const char16_t* kSumStyles[] = {u"分類計", u"一括計"};
// Added in this order, so the combo index exchanged by DDX_CBIndex is TotalFg 0 to 3.
constexpr const char16_t* kTotals[] = {u"無し", u"分類毎計", u"総合計計", u"分類毎,総合計"};

constexpr int kRowSide = 1, kColumnSide = 2;  // GRPCLM::orientation

// The radios of the grouping dialogs, in the order of their group: a row's
// place is the dialog's m_Unit.
struct UnitRadio {
  // The unit that this radio selects.
  GroupUnit unit;
  int radio;
};
// The order must match the radios of kGropDateControls, because a dialog's m_Unit is an index into
// this table; the static_assert below checks that.
constexpr UnitRadio kDateRadios[] = {{GroupUnit::kNone, IDC_GD_NONE},       {GroupUnit::kFiscalYear, IDC_GD_YEAR},
                                     {GroupUnit::kHalfYear, IDC_GD_HALF},  {GroupUnit::kQuarter, IDC_GD_QUARTER},
                                     {GroupUnit::kMonth, IDC_GD_MONTH},    {GroupUnit::kWeekday, IDC_GD_WEEKDAY}};
constexpr UnitRadio kTimeRadios[] = {
    {GroupUnit::kNone, IDC_GT_NONE}, {GroupUnit::kAmPm, IDC_GT_AMPM}, {GroupUnit::kHour, IDC_GT_HOUR}};

// Row i names the template's i-th radio, each unit has a radio in the dialog of
// its kind, and kNone comes first.
constexpr bool RadiosFollowTemplate(std::span<const UnitRadio> radios, std::span<const ControlTemplate> controls,
                                    int32_t kind) {
  // Counts the template's radios matched so far; radio i of the template must be row i of the
  // table.
  size_t i = 0;
  for (const ControlTemplate& c : controls) {
    if (c.kind != CtlKind::Radio) continue;
    if (i >= radios.size() || radios[i].radio != c.id) return false;
    ++i;
  }
  // Extra rows are refused, and kNone must sit in row 0 because RadioOf falls back to index 0.
  if (i != radios.size() || radios[0].unit != GroupUnit::kNone) return false;
  // Every unit whose stored kind is this kind needs a row; for time kAmPm {1,1} and kHour {1,2}
  // must appear, and date units are skipped. The loop stops at the first unit that stores 0, as
  // GroupUnitsRoundTrip does.
  for (int32_t n = 1; n < GROUP_UNIT_END; ++n) {
    const STOREDGROUPUNIT stored = StoredGroupUnit(static_cast<GroupUnit>(n));
    if (stored.unit == 0) break;
    if (stored.kind != kind) continue;
    bool found = false;
    for (const UnitRadio& r : radios) found = found || r.unit == static_cast<GroupUnit>(n);
    if (!found) return false;
  }
  return true;
}
// Reordering or adding a radio in either template without changing its table stops the build here.
static_assert(RadiosFollowTemplate(kDateRadios, kGropDateControls, GROUP_KIND_DATE));
static_assert(RadiosFollowTemplate(kTimeRadios, kGropTimeControls, GROUP_KIND_TIME));

// The radio of a stored unit; a unit of the other kind or none shows the first.
int RadioOf(std::span<const UnitRadio> radios, GroupUnit unit) {
  // Example: kHour in kTimeRadios gives 2; kMonth, which has no time radio, gives 0, the kNone
  // radio.
  for (size_t i = 0; i < radios.size(); ++i) {
    if (radios[i].unit == unit) return static_cast<int>(i);
  }
  return 0;
}
// The reverse of RadioOf; an index outside the table, such as -1 when no radio is checked, gives
// kNone.
GroupUnit UnitOfRadio(std::span<const UnitRadio> radios, int radio) {
  return radio >= 0 && radio < static_cast<int>(radios.size()) ? radios[static_cast<size_t>(radio)].unit
                                                                : GroupUnit::kNone;
}

}  // namespace

// Selection changes and check changes of each list go to the same handler, so one click can reach
// it twice; OnGroupListChange guards against that with m_EntryState.
BEGIN_MESSAGE_MAP(CPivotDlg, CDialogEx)
  ON_BN_CLICKED(IDC_PV_SIMPLE, &CPivotDlg::OnSimple)
  ON_BN_CLICKED(IDC_PV_CROSS, &CPivotDlg::OnCross)
  ON_BN_CLICKED(IDC_PV_SUM_RADIO, &CPivotDlg::OnValueKind)
  ON_BN_CLICKED(IDC_PV_COUNT_RADIO, &CPivotDlg::OnValueKind)
  ON_LBN_SELCHANGE(IDC_PV_SUM_LIST, &CPivotDlg::OnSumList)
  ON_CLBN_CHKCHANGE(IDC_PV_SUM_LIST, &CPivotDlg::OnSumList)
  ON_LBN_SELCHANGE(IDC_PV_COUNT_LIST, &CPivotDlg::OnCountList)
  ON_CLBN_CHKCHANGE(IDC_PV_COUNT_LIST, &CPivotDlg::OnCountList)
  ON_LBN_SELCHANGE(IDC_PV_GROUP_LIST, &CPivotDlg::OnGroupListChange)
  ON_CLBN_CHKCHANGE(IDC_PV_GROUP_LIST, &CPivotDlg::OnGroupListChange)
  ON_BN_CLICKED(IDC_PV_ROW_SIDE, &CPivotDlg::OnSide)
  ON_BN_CLICKED(IDC_PV_COL_SIDE, &CPivotDlg::OnSide)
  ON_BN_CLICKED(IDC_PV_SUBTOTALS, &CPivotDlg::OnSubtotalToggle)
  ON_BN_CLICKED(IDC_PV_LEVEL1_CHECK, &CPivotDlg::OnLevel1)
  ON_BN_CLICKED(IDC_PV_LEVEL2_CHECK, &CPivotDlg::OnLevel2)
  ON_BN_CLICKED(IDC_PV_LEVEL3_CHECK, &CPivotDlg::OnLevel3)
  ON_BN_CLICKED(IDC_PV_LEVEL4_CHECK, &CPivotDlg::OnLevel4)
  ON_BN_CLICKED(IDC_PV_LEVEL5_CHECK, &CPivotDlg::OnLevel5)
  ON_BN_CLICKED(IDC_PV_LEVEL1_DAY, &CPivotDlg::OnDay1)
  ON_BN_CLICKED(IDC_PV_LEVEL2_DAY, &CPivotDlg::OnDay2)
  ON_BN_CLICKED(IDC_PV_LEVEL3_DAY, &CPivotDlg::OnDay3)
  ON_BN_CLICKED(IDC_PV_LEVEL4_DAY, &CPivotDlg::OnDay4)
  ON_BN_CLICKED(IDC_PV_LEVEL5_DAY, &CPivotDlg::OnDay5)
  ON_CBN_SELCHANGE(IDC_PV_SUM_STYLE, &CPivotDlg::OnSumStyle)
  ON_BN_CLICKED(IDC_PV_CLEAR, &CPivotDlg::OnClear)
  ON_BN_CLICKED(IDC_PV_SHOW_CSV, &CPivotDlg::OnShowCsv)
  ON_BN_CLICKED(IDC_PV_STEPS, &CPivotDlg::OnSteps)
  ON_BN_CLICKED(IDC_PV_SKIP, &CPivotDlg::OnSkip)
  ON_WM_PAINT()
  ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CPivotDlg::CPivotDlg(CWnd* parent) : CDialogEx(IDD_PIVOT_DLG, parent) {}

void CPivotDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogEx::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_PV_GROUP_LIST, m_GroupList);
  DDX_Control(pDX, IDC_PV_SUM_LIST, m_SumList);
  DDX_Control(pDX, IDC_PV_COUNT_LIST, m_CountList);
  DDX_Control(pDX, IDC_PV_ROW_PREVIEW, m_RowPreview);
  DDX_Control(pDX, IDC_PV_VALUE_PREVIEW, m_ValuePreview);
  DDX_Control(pDX, IDC_PV_VIEW_FRAME, m_ViewFrame);
  // m_ValueKind is the radio index from IDC_PV_SUM_RADIO: 0 shows the sum list, 1 the count list.
  DDX_Radio(pDX, IDC_PV_SUM_RADIO, m_ValueKind);
  // m_GroupSide is 0 for the row side and 1 for the column side; new group items take their
  // orientation and level from it.
  DDX_Radio(pDX, IDC_PV_ROW_SIDE, m_GroupSide);
  DDX_Check(pDX, IDC_PV_SUBTOTALS, m_ShowSubtotals);
  DDX_Check(pDX, IDC_PV_STEPS, m_ShowSteps);
  for (int l = 0; l < kLevels; ++l) DDX_Check(pDX, kLevelChecks[l], m_LevelSubtotal[l]);
  DDX_CBIndex(pDX, IDC_PV_TOTAL, m_TotalFg);
  DDX_Text(pDX, IDC_PV_LAYOUT_TEXT, m_LayoutText);
  DDX_Text(pDX, IDC_PV_LEVEL4_NAME, m_Level4Name);
  DDX_Text(pDX, IDC_PV_LEVEL5_NAME, m_Level5Name);
  DDX_Text(pDX, IDC_PV_LEVEL4_TEXT, m_Level4Text);
  DDX_Text(pDX, IDC_PV_LEVEL5_TEXT, m_Level5Text);
}

// Ids that have no control are skipped.
void CPivotDlg::Show(int id, bool show) {
  if (CWnd* w = GetDlgItem(id)) w->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

BOOL CPivotDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  CComboBox* style = static_cast<CComboBox*>(GetDlgItem(IDC_PV_SUM_STYLE));
  // Item data equals the index, so GetCurSel can be used directly as m_SumStyl.
  for (int i = 0; i < 2; ++i) style->SetItemData(style->AddString(CString(kSumStyles[i])), static_cast<DWORD_PTR>(i));
  CComboBox* totals = static_cast<CComboBox*>(GetDlgItem(IDC_PV_TOTAL));
  for (const char16_t* t : kTotals) totals->AddString(CString(t));
  totals->SetCurSel(0);
  m_ValuePreview.SetExtendedStyle(LVS_EX_GRIDLINES);
  for (int c = 0; c < 3; ++c) m_RowPreview.InsertColumn(c, CString(), LVCFMT_LEFT, 80);

  // Confirm mode fills no column lists; names, samples and types come from what StorePivotSettings
  // kept.
  if (m_ConfirmMode) {
    RestorePivotSettings();
    ShowCrossControls();
    BuildPreview();
    BuildValuePreview();
    RefreshLevelControls();
    DrawSampleLayout();
  } else if (m_InChain) {
    // The counters are rebuilt after RestorePivotSettings, because its call to OnSimple erases
    // column items and decrements m_GroupCount from whatever value it held before.
    RestorePivotSettings();
    m_GroupCount = 0;
    m_ColumnSideCount = 0;
    for (const GRPCLM& g : m_GrpClmArry) {
      if (g.orientation > 0) ++m_GroupCount;
      if (g.orientation == kColumnSide) ++m_ColumnSideCount;
    }
    m_ValueCount = static_cast<int>(m_SumClmArry.size());
    m_ColumnCount = theApp.m_DataCols;
    // The lists must be filled before TickRestoredItems, whose listIndex values are positions in
    // these lists.
    FillColumnLists();
    BuildPreview();
    BuildValuePreview();
    TickRestoredItems();
    ShowCrossControls();
    RefreshLevelControls();
    DrawSampleLayout();
  } else {
    // In a fresh run the lists stay disabled until a mode is chosen (see UpdateModeControls),
    // unless RunPivotDialog passed a mode.
    m_ColumnCount = theApp.m_DataCols;
    ShowCrossControls();
    FillColumnLists();
  }
  // Set here because m_SumStyl is not exchanged by DoDataExchange; it comes from RunPivotDialog or
  // RestorePivotSettings.
  style->SetCurSel(m_SumStyl);
  UpdateModeControls();
  if (m_ConfirmMode) SetWindowText(GetWindowText() + CString(u"【確認モード】"));
  SetModeButtonLooks();
  return TRUE;
}

// Needs a title row and at least one data row below it; otherwise all three lists stay empty.
void CPivotDlg::FillColumnLists() {
  m_GroupList.ResetContent();
  m_SumList.ResetContent();
  m_CountList.ResetContent();
  CTabroClientApp& app = theApp;
  const int title = app.m_TitleRow;
  if (title < 0 || app.m_DataRows <= title + 1) return;
  app.DetectColumnTypes(0);
  // This copy of the types is what later gives GRPCLM::columnType and picks the grouping dialog,
  // even if the grid changes afterwards.
  for (int c = 0; c < GRID_COLS; ++c) m_TypeTable[c] = app.m_ColumnTypes[static_cast<size_t>(c)];
  const std::vector<PivotColumnOffer> offers =
      PivotColumnOffers(app.m_DataGrid, title, app.m_DataRows, app.m_DataCols, m_TypeTable);
  // One offer per data column, and a column may be offered in several lists. Item data holds the
  // column, so a list position differs from the column once any earlier column is not offered in
  // that list.
  for (size_t c = 0; c < offers.size(); ++c) {
    const CString& name = app.m_DataGrid.GetAt(title, static_cast<int>(c));
    auto add = [&](CCheckListBox& list) { list.SetItemData(list.AddString(name), static_cast<DWORD_PTR>(c)); };
    if (offers[c].sum) add(m_SumList);
    if (offers[c].count) add(m_CountList);
    if (offers[c].group) add(m_GroupList);
  }
}

void CPivotDlg::TickRestoredItems() {
  for (const SUMCLM& s : m_SumClmArry) {
    // sumKind 1 ticks the sum list and any other kind the count list, at the position the item was
    // stored with.
    CCheckListBox& list = s.sumKind == 1 ? static_cast<CCheckListBox&>(m_SumList) : m_CountList;
    if (s.listIndex >= 0 && s.listIndex < list.GetCount()) list.SetCheck(s.listIndex, BST_CHECKED);
  }
  for (const GRPCLM& g : m_GrpClmArry) {
    if (g.listIndex >= 0 && g.listIndex < m_GroupList.GetCount()) {
      m_GroupList.SetCheck(g.listIndex, BST_CHECKED);
      // State 2 marks the entry as ticked, so the check notification that follows is not taken as
      // a new item.
      if (g.listIndex < GRID_COLS) m_EntryState[g.listIndex] = 2;
    }
    if (g.level >= 1 && g.level <= kLevels) m_LevelSubtotal[g.level - 1] = g.subtotal;
  }
  UpdateData(FALSE);
}

void CPivotDlg::UpdateModeControls() {
  if (!m_ConfirmMode) {
    Show(IDOK, true);
    // The skip button shows only in a chained run whose second tool slot holds ToolKind::kNone.
    Show(IDC_PV_SKIP, m_InChain && theApp.m_ToolOrder[1].toolKind == ToolKind::kNone);
    if (m_InChain) GetDlgItem(IDC_PV_SUBTOTALS)->EnableWindow(TRUE);
    Show(IDC_PV_CLEAR, true);
    GetDlgItem(IDCANCEL)->SetWindowText(CString(u"キャンセル"));
    Show(IDC_PV_VIEW_NOTE, false);
    Show(IDC_PV_VIEW_MARK, false);
    // m_SumType stays -1 until a mode has been chosen, and the lists stay disabled until then.
    const bool chosen = m_SumType != -1;
    for (int id : {IDC_PV_GROUP_LIST, IDC_PV_SUM_LIST, IDC_PV_COUNT_LIST}) GetDlgItem(id)->EnableWindow(chosen);
    ApplyModeButtonRule();
    return;
  }
  // Confirm mode hides every editing control and reloads the settings from theApp; m_GroupCount
  // then counts every stored item, whatever its orientation.
  for (int id : std::initializer_list<int>{IDOK, IDC_PV_CLEAR, IDC_PV_SKIP, IDC_PV_GROUP_LIST, IDC_PV_SUM_LIST, IDC_PV_COUNT_LIST,
                 IDC_PV_GROUP_BOX, IDC_PV_VALUE_BOX, IDC_PV_ROW_SIDE, IDC_PV_COL_SIDE, IDC_PV_SUM_RADIO,
                 IDC_PV_COUNT_RADIO, IDC_PV_SUBTOTALS, IDC_PV_STEPS,
                                          IDC_PV_GROUP_HEAD, IDC_PV_VALUE_HEAD}) {
    Show(id, false);
  }
  for (int id : kDayButtons) GetDlgItem(id)->EnableWindow(FALSE);
  GetDlgItem(IDCANCEL)->SetWindowText(CString(u"閉じる"));
  Show(IDC_PV_VIEW_NOTE, true);
  Show(IDC_PV_VIEW_MARK, true);
  const PIVOTSETTING& s = theApp.m_PivotSetting;
  m_GrpClmArry = s.GrpClmArry;
  m_SumClmArry = s.SumClmArry;
  m_SumType = s.SumType;
  m_TotalFg = s.TotalFg;
  m_SumStyl = s.SumStyl;
  m_GroupCount = static_cast<int>(m_GrpClmArry.size());
  static_cast<CButton*>(GetDlgItem(IDC_PV_SIMPLE))->SetCheck(m_SumType == PIVOT_CROSS ? 0 : 1);
  static_cast<CButton*>(GetDlgItem(IDC_PV_CROSS))->SetCheck(m_SumType == PIVOT_CROSS ? 1 : 0);
  GetDlgItem(IDC_PV_SIMPLE)->EnableWindow(FALSE);
  GetDlgItem(IDC_PV_CROSS)->EnableWindow(FALSE);
  UpdateData(FALSE);
  BuildLevelLabels(0);
  BuildLevelLabels(1);
}

// The mode buttons stay enabled only while no group item is chosen, so items are never left with
// levels that follow the other mode's rules.
void CPivotDlg::ApplyModeButtonRule() {
  const bool free = m_GroupCount == 0 && !m_ConfirmMode;
  GetDlgItem(IDC_PV_SIMPLE)->EnableWindow(free);
  GetDlgItem(IDC_PV_CROSS)->EnableWindow(free);
}

void CPivotDlg::OnSimple() {
  UpdateData(TRUE);
  // Simple mode has no column side, so new items go to the row side again.
  m_GroupSide = 0;
  m_SumType = PIVOT_SIMPLE;
  // A restored cross set-up: its column items go, so every item is a row item again.
  for (auto it = m_GrpClmArry.begin(); it != m_GrpClmArry.end();) {
    if (it->orientation != kColumnSide) {
      ++it;
      continue;
    }
    if (it->listIndex >= 0 && it->listIndex < m_GroupList.GetCount()) {
      m_GroupList.SetCheck(it->listIndex, BST_UNCHECKED);
      if (it->listIndex < GRID_COLS) m_EntryState[it->listIndex] = 0;
    }
    it = m_GrpClmArry.erase(it);
    --m_GroupCount;
  }
  m_ColumnSideCount = 0;
  // The level 4 and 5 texts describe column items, and none remain after the loop above.
  ClearColumnLevelTexts();
  UpdateData(FALSE);
  ModeChosen();
}

// After either mode button: the mode's controls, the lists and the toggle open up.
void CPivotDlg::ModeChosen() {
  ShowCrossControls();
  for (int id : {IDC_PV_GROUP_LIST, IDC_PV_SUM_LIST, IDC_PV_COUNT_LIST, IDC_PV_SUBTOTALS}) {
    GetDlgItem(id)->EnableWindow(TRUE);
  }
  SetModeButtonLooks();
  Invalidate();
}

// Empties the name and text shown for levels 4 and 5, the column-item levels.
void CPivotDlg::ClearColumnLevelTexts() {
  m_Level4Name.Empty();
  m_Level5Name.Empty();
  m_Level4Text.Empty();
  m_Level5Text.Empty();
}

// Unlike OnSimple, the chosen items are kept as they are.
void CPivotDlg::OnCross() {
  UpdateData(TRUE);
  m_SumType = PIVOT_CROSS;
  ModeChosen();
}

void CPivotDlg::OnValueKind() {
  UpdateData(TRUE);
  // Only one of the two value lists is visible at a time.
  Show(IDC_PV_SUM_LIST, m_ValueKind == 0);
  Show(IDC_PV_COUNT_LIST, m_ValueKind == 1);
}

// kind 1 works on the sum list, any other kind on the count list. The selections of the other two
// lists are cleared so that GetCurSel shows which list was acted on.
void CPivotDlg::OnValueListChange(int kind) {
  UpdateData(TRUE);
  CCheckListBox& list = kind == 1 ? static_cast<CCheckListBox&>(m_SumList) : m_CountList;
  (kind == 1 ? static_cast<CCheckListBox&>(m_CountList) : m_SumList).SetCurSel(-1);
  m_GroupList.SetCurSel(-1);
  m_PrevValueCount = m_ValueCount;
  const int entry = list.GetCurSel();
  if (entry < 0) return;
  const int column = static_cast<int>(list.GetItemData(entry));
  const auto same = [&](const SUMCLM& s) { return s.column == column && s.sumKind == kind; };
  const auto found = std::find_if(m_SumClmArry.begin(), m_SumClmArry.end(), same);
  // A tick adds SUMCLM{column, kind, entry} only once, so a repeated notification for the same
  // tick adds nothing; clearing a tick removes the matching item if there is one.
  if (list.GetCheck(entry) == BST_CHECKED) {
    if (found == m_SumClmArry.end()) {
      m_SumClmArry.push_back(SUMCLM{column, kind, entry});
      ++m_ValueCount;
    }
  } else if (found != m_SumClmArry.end()) {
    m_SumClmArry.erase(found);
    --m_ValueCount;
  }
  BuildValuePreview();
  if (kind == 1) ApplyModeButtonRule();
  UpdateData(FALSE);
}

// m_EntryState[e] is 0 when unknown, 1 when unticked and 2 when ticked. Example: ticking entry 3
// sets it to 2, and the second notification of the same click sees a tick with state 2 and returns
// at once.
void CPivotDlg::OnGroupListChange() {
  UpdateData(TRUE);
  m_SumList.SetCurSel(-1);
  m_CountList.SetCurSel(-1);
  m_PrevGroupCount = m_GroupCount;
  const int e = m_GroupList.GetCurSel();
  if (e < 0 || e >= GRID_COLS) return;
  const int c = m_GroupList.GetCheck(e) == BST_CHECKED ? 1 : 0;
  if (m_EntryState[e] == c + 1) return;
  m_EntryState[e] = static_cast<uint8_t>(c + 1);
  const int column = static_cast<int>(m_GroupList.GetItemData(e));
  // Row items are the group items not on the column side.
  const int rowItems = m_GroupCount - m_ColumnSideCount;
  if (c == 1) {
    const char16_t* refusal = nullptr;
    // At most PIVOT_MAX_GROUPS items in all, and in cross mode at most two on each side. A refused
    // tick is undone and its state reset to 0.
    if (m_GroupCount >= PIVOT_MAX_GROUPS) {
      refusal = kPivotTooManyGroups;
    } else if (m_SumType == PIVOT_CROSS && m_GroupSide == 1 && m_ColumnSideCount >= 2) {
      refusal = u"クロス集計の横ｸﾞﾙｰﾌﾟ選択は２項目までです。";
    } else if (m_SumType == PIVOT_CROSS && m_GroupSide == 0 && rowItems >= 2) {
      refusal = u"クロス集計の縦ｸﾞﾙｰﾌﾟ選択は２項目までです。";
    }
    if (refusal) {
      theApp.DoMessageBox(CString(refusal));
      m_EntryState[e] = 0;
      m_GroupList.SetCheck(e, BST_UNCHECKED);
      return;
    }
    GRPCLM g;
    g.column = column;
    g.orientation = m_GroupSide == 0 ? kRowSide : kColumnSide;
    g.listIndex = e;
    // Row items are numbered 1 to 3 in the order they are ticked, column items 4 and 5. Example:
    // in cross mode with one row item, the first column item gets level 4.
    g.level = m_GroupSide == 0 ? rowItems + 1 : m_ColumnSideCount + 4;
    g.columnType = column >= 0 && column < GRID_COLS ? m_TypeTable[column] : 0;
    m_GrpClmArry.push_back(g);
    ++m_GroupCount;
    if (m_GroupSide != 0) ++m_ColumnSideCount;
  } else {
    // The first item on that column is removed, and later items on the same side move down one
    // level, so row levels 1,2,3 with level 1 removed become 1,2.
    const auto found = std::find_if(m_GrpClmArry.begin(), m_GrpClmArry.end(),
                                    [column](const GRPCLM& g) { return g.column == column; });
    if (found != m_GrpClmArry.end()) {
      const int side = found->orientation;
      if (side == kColumnSide) {
        ClearColumnLevelTexts();
        --m_ColumnSideCount;
      }
      for (auto it = found + 1; it != m_GrpClmArry.end(); ++it) {
        if (it->orientation == side && it->level > 0) --it->level;
      }
      m_GrpClmArry.erase(found);
      --m_GroupCount;
      // With no items left, new ticks go to the row side again.
      if (m_GroupCount == 0) m_GroupSide = 0;
    }
  }
  ShowCrossControls();
  BuildPreview();
  ApplyModeButtonRule();
  RefreshLevelControls();
  DrawSampleLayout();
  UpdateData(FALSE);
}

void CPivotDlg::OnSide() {
  UpdateData(TRUE);
  // Only choosing the column side brings up the cross controls.
  if (m_GroupSide == 1) ShowCrossControls();
  Invalidate();
}

// The first item with that level, or nullptr when no item has it.
const GRPCLM* CPivotDlg::ItemOfLevel(int level) const {
  for (const GRPCLM& g : m_GrpClmArry) {
    if (g.level == level) return &g;
  }
  return nullptr;
}

// The level checks and "日" buttons follow the items and the "計表示" toggle.
void CPivotDlg::RefreshLevelControls() {
  for (int l = 1; l <= kLevels; ++l) {
    const GRPCLM* g = ItemOfLevel(l);
    // A level check shows only with the "計表示" toggle on and an item at that level, and its tick is
    // reloaded from that item's subtotal.
    Show(kLevelChecks[l - 1], m_ShowSubtotals && g);
    if (m_ShowSubtotals && g) m_LevelSubtotal[l - 1] = g->subtotal;
    // The "日" button shows only for an item whose column was a date or time column when it was
    // ticked.
    Show(kDayButtons[l - 1], g && (g->columnType == COLTYPE_DATE || g->columnType == COLTYPE_TIME));
  }
  Show(IDC_PV_ROW_SIDE, m_SumType == PIVOT_CROSS && !m_ConfirmMode);
  Show(IDC_PV_COL_SIDE, m_SumType == PIVOT_CROSS && !m_ConfirmMode);
  UpdateData(FALSE);
  BuildLevelLabels(0);
  BuildLevelLabels(1);
}

void CPivotDlg::OnSubtotalToggle() {
  UpdateData(TRUE);
  RefreshLevelControls();
}

void CPivotDlg::OnLevelCheck(int level) {
  UpdateData(TRUE);
  for (GRPCLM& g : m_GrpClmArry) {
    if (g.level == level) {
      // The level's tick is copied into the first item at that level; with no such item nothing is
      // stored.
      g.subtotal = m_LevelSubtotal[level - 1];
      break;
    }
  }
  // Ticking or unticking level 5 resets the total style combo and TotalFg to 0.
  if (level == 5) {
    static_cast<CComboBox*>(GetDlgItem(IDC_PV_SUM_STYLE))->SetCurSel(0);
    m_TotalFg = 0;
    UpdateData(FALSE);
  }
  // Label set 0 covers the row levels 1 to 3, set 1 the column levels 4 and 5.
  BuildLevelLabels(level >= 4 ? 1 : 0);
}

// "総計表示" and "合計方法" follow the toggle, the items and the level checks.
void CPivotDlg::UpdateTotalRules() {
  const bool cross = m_SumType == PIVOT_CROSS;
  // Offered only with the toggle on, exactly three items, no subtotal on the third item in list
  // order and, in cross mode, exactly two column items.
  m_TotalOffered = m_ShowSubtotals && m_GrpClmArry.size() == 3 && m_GrpClmArry[2].subtotal == 0 &&
                           (!cross || m_ColumnSideCount == 2)
                       ? 1
                       : 0;
  const bool totals = m_TotalOffered && !m_LevelSubtotal[4];
  Show(IDC_PV_TOTAL, totals);
  Show(IDC_PV_TOTAL_LABEL, totals);
  bool upperChecked = false;
  // Looks at levels 2 to 5 only; level 1's check does not count.
  for (int l = 1; l < kLevels; ++l) upperChecked = upperChecked || m_LevelSubtotal[l];
  if (!m_ShowSubtotals || !upperChecked) {
    Show(IDC_PV_SUM_STYLE, false);
    Show(IDC_PV_SUM_STYLE_LABEL, false);
  } else if (!cross) {
    // In cross mode with a checked upper level, the visibility of the style list is left
    // unchanged.
    Show(IDC_PV_SUM_STYLE, true);
    Show(IDC_PV_SUM_STYLE_LABEL, true);
  }
}

void CPivotDlg::OnDay(int level) {
  ShowGroupingDialog(level);
  BuildLevelLabels(level >= 4 ? 1 : 0);
}

void CPivotDlg::ShowGroupingDialog(int level) {
  GRPCLM* g = const_cast<GRPCLM*>(ItemOfLevel(level));
  if (!g) {
    theApp.DoMessageBox(CString(u"該当のデータ無し"));
    return;
  }
  // The type comes from m_TypeTable, not the stored columnType; any type other than date selects
  // the time kind, and a type that is neither returns below without showing a dialog.
  const uint8_t type = g->column >= 0 && g->column < GRID_COLS ? m_TypeTable[g->column] : 0;
  const int32_t kind = type == COLTYPE_DATE ? GROUP_KIND_DATE : GROUP_KIND_TIME;
  GroupUnit unit = GroupUnitFromStored(kind, g->groupUnit);
  if (type == COLTYPE_DATE) {
    CGropDate dlg(this);
    dlg.m_Unit = RadioOf(kDateRadios, unit);
    // The fiscal-year start month is one value shared by every date item, and only the date dialog
    // edits it.
    dlg.m_FirstMonth = m_NendMonth;
    // Cancelling either dialog leaves the item and the month unchanged.
    if (dlg.DoModal() != IDOK) return;
    unit = UnitOfRadio(kDateRadios, dlg.m_Unit);
    m_NendMonth = dlg.m_FirstMonth;
  } else if (type == COLTYPE_TIME) {
    CGropTime dlg(this);
    dlg.m_Unit = RadioOf(kTimeRadios, unit);
    if (dlg.DoModal() != IDOK) return;
    unit = UnitOfRadio(kTimeRadios, dlg.m_Unit);
  } else {
    return;
  }
  // Stored as the unit number within the kind; kNone stores 0, which groups nothing.
  g->groupUnit = StoredGroupUnit(unit).unit;
  g->groupKind = kind;
}

void CPivotDlg::OnSumStyle() {
  // GetCurSel gives -1 when nothing is selected, and that is kept as style 0.
  m_SumStyl = std::max(0, static_cast<CComboBox*>(GetDlgItem(IDC_PV_SUM_STYLE))->GetCurSel());
}

// Removes all items and ticks but keeps the chosen mode. With no group items, ApplyModeButtonRule
// enables the mode buttons again outside confirm mode.
void CPivotDlg::OnClear() {
  for (CCheckListBox* list : {static_cast<CCheckListBox*>(&m_GroupList), static_cast<CCheckListBox*>(&m_SumList),
                              static_cast<CCheckListBox*>(&m_CountList)}) {
    for (int i = 0; i < list->GetCount(); ++i) list->SetCheck(i, BST_UNCHECKED);
  }
  ClearColumnLevelTexts();
  m_ValueCount = m_GroupCount = m_ColumnSideCount = 0;
  std::fill(std::begin(m_EntryState), std::end(m_EntryState), 0);
  m_NendMonth = 1;
  m_TotalFg = m_SumStyl = 0;
  // The list is not exchanged with m_SumStyl: it shows what is stored only when told.
  static_cast<CComboBox*>(GetDlgItem(IDC_PV_SUM_STYLE))->SetCurSel(m_SumStyl);
  m_TotalOffered = 0;
  m_SumClmArry.clear();
  m_GrpClmArry.clear();
  ShowCrossControls();
  ApplyModeButtonRule();
  // Cleared before RefreshLevelControls so that every level check is hidden.
  m_ShowSubtotals = 0;
  RefreshLevelControls();
  DrawSampleLayout();
  BuildPreview();
  BuildValuePreview();
  UpdateData(FALSE);
}

// Opens the file at theApp.m_CsvPath in the document viewer of the UI hooks.
void CPivotDlg::OnShowCsv() { GetUiHooks().OpenDocument(theApp.m_CsvPath); }

void CPivotDlg::OnSteps() {
  UpdateData(TRUE);
  Show(IDC_PV_STEPS_TEXT, m_ShowSteps != 0);
}

// Ends with IDOK without the checks of OnOK and without storing the settings; RunPivotDialog
// reports m_Skip.
void CPivotDlg::OnSkip() {
  m_Skip = 1;
  EndDialog(IDOK);
}

void CPivotDlg::OnCancel() { CDialogEx::OnCancel(); }

void CPivotDlg::OnOK() {
  // UpdateData(TRUE) fails when a control holds a value it cannot exchange, and the dialog then
  // stays open.
  if (!UpdateData(TRUE)) return;
  if (m_SumType == PIVOT_CROSS) {
    // Row items first (levels 1 to 3), then the column items (4, 5); equal levels keep their order.
    std::stable_sort(m_GrpClmArry.begin(), m_GrpClmArry.end(),
                     [](const GRPCLM& a, const GRPCLM& b) { return a.level < b.level; });
    const bool hasColumnItem = std::any_of(m_GrpClmArry.begin(), m_GrpClmArry.end(),
                                           [](const GRPCLM& g) { return g.orientation == kColumnSide; });
    const bool hasRowItem = std::any_of(m_GrpClmArry.begin(), m_GrpClmArry.end(),
                                        [](const GRPCLM& g) { return g.orientation == kRowSide; });
    // A cross table needs at least one row item and one column item.
    if (!hasColumnItem || !hasRowItem) {
      theApp.DoMessageBox(CString(u"クロス集計設定なのに行グループ設定が有りません。"));
      return;
    }
  }
  if (m_SumClmArry.empty()) {
    theApp.DoMessageBox(CString(u"積算項目の設定が有りません。"));
    return;
  }
  if (m_GrpClmArry.empty()) {
    theApp.DoMessageBox(CString(u"グループ項目の計設定が有りません。"));
    return;
  }
  // Settings are stored only after every check has passed, so a refused OK leaves theApp's
  // settings untouched.
  StorePivotSettings();
  EndDialog(IDOK);
}

void CPivotDlg::StorePivotSettings() {
  CTabroClientApp& app = theApp;
  PIVOTSETTING& s = app.m_PivotSetting;
  s.GrpClmArry = m_GrpClmArry;
  s.SumClmArry = m_SumClmArry;
  s.Colms = app.m_DataCols;
  s.SumStyl = m_SumStyl;
  s.SumType = m_SumType;
  s.TotalFg = m_TotalFg;
  s.NendMonth = m_NendMonth;
  // The type table and column count are kept for confirm mode, which reads them back in
  // RestorePivotSettings.
  for (int c = 0; c < GRID_COLS; ++c) app.m_PivotTypeTable[static_cast<size_t>(c)] = m_TypeTable[c];
  app.m_PivotColumnCount = m_ColumnCount;
  StoreTitleRows();
}

// Appends the title row's headings and the texts of the row below it, one per data column; confirm
// mode reads them back by column index.
void CPivotDlg::StoreTitleRows() {
  CTabroClientApp& app = theApp;
  for (int c = 0; c < app.m_DataCols; ++c) {
    app.m_PivotColumnNames.push_back(app.m_DataGrid.GetAt(app.m_TitleRow, c));
    app.m_PivotSampleTexts.push_back(app.m_DataGrid.GetAt(app.m_TitleRow + 1, c));
  }
}

void CPivotDlg::RestorePivotSettings() {
  const CTabroClientApp& app = theApp;
  const PIVOTSETTING& s = app.m_PivotSetting;
  m_GrpClmArry = s.GrpClmArry;
  m_SumClmArry = s.SumClmArry;
  // Out-of-range stored values are clamped so that the combo always gets a valid index.
  m_SumStyl = std::clamp(s.SumStyl, 0, 1);
  static_cast<CComboBox*>(GetDlgItem(IDC_PV_SUM_STYLE))->SetCurSel(m_SumStyl);
  m_SumType = s.SumType;
  m_TotalFg = std::clamp(s.TotalFg, 0, 3);
  static_cast<CComboBox*>(GetDlgItem(IDC_PV_TOTAL))->SetCurSel(m_TotalFg);
  // A stored month of 0, as written by PIVOTSETTING::Clear, is read as month 1.
  m_NendMonth = s.NendMonth == 0 ? 1 : s.NendMonth;
  // Any nonzero type is treated as cross. These handlers also run UpdateData(TRUE) and ModeChosen,
  // and OnSimple drops column items from the restored list.
  if (m_SumType != 0) OnCross();
  else OnSimple();
  // The toggle starts on when any restored item has a subtotal.
  m_ShowSubtotals = std::any_of(m_GrpClmArry.begin(), m_GrpClmArry.end(), [](const GRPCLM& g) { return g.subtotal; });
  if (m_ConfirmMode) {
    for (int c = 0; c < GRID_COLS; ++c) m_TypeTable[c] = app.m_PivotTypeTable[static_cast<size_t>(c)];
    m_ColumnCount = s.Colms;
    const int n = std::clamp(s.Colms, 0, GRID_COLS);
    for (int c = 0; c < n; ++c) {
      const size_t i = static_cast<size_t>(c);
      // Missing names or samples become empty texts.
      m_StoredNames[c] = i < app.m_PivotColumnNames.size() ? app.m_PivotColumnNames[i] : CString();
      m_StoredSamples[c] = i < app.m_PivotSampleTexts.size() ? app.m_PivotSampleTexts[i] : CString();
    }
  }
  for (const GRPCLM& g : m_GrpClmArry) {
    if (g.level >= 1 && g.level <= kLevels) m_LevelSubtotal[g.level - 1] = g.subtotal;
  }
  UpdateData(FALSE);
}

// io passes in the chain flag, the total style and the mode, where -1 means not yet chosen; the
// skip flag and the column-item count are written back only when the dialog ends with IDOK.
int RunPivotDialog(PivotDialogIo& io) {
  CPivotDlg dlg;
  dlg.m_InChain = io.inChain;
  dlg.m_SumStyl = io.sumStyl;
  dlg.m_SumType = io.sumType;
  const int result = static_cast<int>(dlg.DoModal());
  if (result != IDOK) return result;
  io.skipped = dlg.m_Skip;
  io.columnItems = dlg.m_ColumnSideCount;
  return result;
}
