/*
 * The detailed settings page of the job sheet. Its type radios set the report kind and sub-kind in
 * the shared sheet state, which decides the tab list (one tab for CSV output), the visible tab
 * dialog and which graph controls are enabled. The four tab dialogs are created once in
 * OnInitDialog and filled from the record through the detailed-field table. OnKillActive takes the
 * title and passwords in, then hands the page to the main dialog to read back. Two panes show a
 * picture for the chosen type and one for the current tab.
 */
#include "jobsheet/sheet/ui/command_prop_page.h"

#include "app/tabro_client_app.h"
#include "app/tabro_client_dlg.h"
#include "jobsheet/sheet/csv_page_types.h"
#include "jobsheet/sheet/ui/edit_prop_sheet.h"
#include "jobsheet/sheet/ui/preview_bitmap.h"
#include "res/command_prop_page.h"
#include "res/tab_dlgs.h"

namespace {

// The type radios in radio order, with the kind, sub-kind and upper picture of each.
struct TYPERADIO {
  int id;
  int kind;
  int subKind;
  UINT bitmap;
};
// kind is the page's kind. SetCreationType takes a button code instead, so list, label and single
// form are passed as 3, 4 and 5.
constexpr TYPERADIO kTypeRadios[] = {
    {res::IDC_CMD_AUTO, 0, 0, 145},  {res::IDC_CMD_TABLE_A3, 1, 0, 230}, {res::IDC_CMD_TABLE, 1, 2, 224},
    {res::IDC_CMD_LIST, 2, 0, 227},  {res::IDC_CMD_LABEL, 3, 0, 228},    {res::IDC_CMD_SINGLE, 4, 0, 229},
};
static_assert(sizeof(kTypeRadios) / sizeof(kTypeRadios[0]) == 6);

// Each entry holds the tab text, the tab dialog number and the lower picture; the first entry is
// the tab shown after a type change.
constexpr CCommandPropPage::TABENTRY kLabelTabs[] = {
    {u"ラベル設定", 4, 233}, {u"ヘッダー部編集", 2, 231}, {u"セキュリティ", 3, 232}};
constexpr CCommandPropPage::TABENTRY kSingleFormTabs[] = {{u"ヘッダー部編集", 2, 231}, {u"セキュリティ", 3, 232}};
constexpr CCommandPropPage::TABENTRY kOtherTabs[] = {
    {u"特殊設定", 1, 146}, {u"ヘッダー部編集", 2, 231}, {u"セキュリティ", 3, 232}};
// CSV output has no layout, so it shows only the special settings tab.
constexpr CCommandPropPage::TABENTRY kCsvTabs[] = {{u"特殊設定", 1, 146}};

}  // namespace

BEGIN_MESSAGE_MAP(CCommandPropPage, CPropertyPage)
  ON_BN_CLICKED(res::IDC_CMD_AUTO, &CCommandPropPage::OnAutoType)
  ON_BN_CLICKED(res::IDC_CMD_TABLE, &CCommandPropPage::OnTableType)
  ON_BN_CLICKED(res::IDC_CMD_LIST, &CCommandPropPage::OnListType)
  ON_BN_CLICKED(res::IDC_CMD_LABEL, &CCommandPropPage::OnLabelType)
  ON_BN_CLICKED(res::IDC_CMD_TABLE_A3, &CCommandPropPage::OnTableA3Type)
  ON_BN_CLICKED(res::IDC_CMD_SINGLE, &CCommandPropPage::OnSingleFormType)
  ON_BN_CLICKED(res::IDC_CMD_PORTRAIT, &CCommandPropPage::OnPortrait)
  ON_NOTIFY(TCN_SELCHANGE, res::IDC_CMD_TAB, &CCommandPropPage::OnTabSelChange)
END_MESSAGE_MAP()

CCommandPropPage::CCommandPropPage(SHEETSTATE& state) : CPropertyPage(res::IDD_COMMAND_PROP_PAGE), m_State(state) {}

CCommandPropPage::~CCommandPropPage() = default;

// DDX_Radio stores the index of the checked radio in the group starting at IDC_CMD_AUTO.
void CCommandPropPage::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Radio(pDX, res::IDC_CMD_AUTO, m_TypeRadio);
  DDX_Control(pDX, res::IDC_CMD_TAB, m_Tab);
  DDX_Control(pDX, res::IDC_CMD_AUTO, m_AutoRadio);
  DDX_Control(pDX, res::IDC_CMD_TABLE, m_TableRadio);
  DDX_Control(pDX, res::IDC_CMD_LIST, m_ListRadio);
  DDX_Control(pDX, res::IDC_CMD_LABEL, m_LabelRadio);
  DDX_Control(pDX, res::IDC_CMD_TABLE_A3, m_TableA3Radio);
  DDX_Control(pDX, res::IDC_CMD_SINGLE, m_SingleRadio);
  DDX_Control(pDX, res::IDC_CMD_UPPER_PANE, m_UpperPane);
  DDX_Control(pDX, res::IDC_CMD_LOWER_PANE, m_LowerPane);
  DDX_Control(pDX, res::IDC_CMD_PORTRAIT, m_PortraitCheck);
}

// Only the first theApp.m_EditCols column codes are looked at, capped at GRID_COLS.
bool CCommandPropPage::HasSumColumn() const {
  for (int i = 0; i < theApp.m_EditCols && i < GRID_COLS; ++i) {
    if (m_State.m_ColumnCodes[i] == CODE_SUM) return true;
  }
  return false;
}

// Any number other than 1 to 3 gives tab 4. All four are null until OnInitDialog creates them.
CDialog* CCommandPropPage::TabDialog(int dialog) const {
  switch (dialog) {
    case 1: return m_TabDlg1.get();
    case 2: return m_TabDlg2.get();
    case 3: return m_TabDlg3.get();
    default: return m_TabDlg4.get();
  }
}

// Tab dialogs not yet created are skipped.
void CCommandPropPage::ShowTabDialog(int dialog) {
  for (int d = 1; d <= 4; ++d) {
    if (CDialog* dlg = TabDialog(d)) dlg->ShowWindow(d == dialog ? SW_SHOW : SW_HIDE);
  }
}

// CSV output is checked first, so a label kind with CSV output still gets the single tab.
int CCommandPropPage::Tabs(const TABENTRY** entries) const {
  if (!HasLayout(m_State.m_OutputFormat)) {
    *entries = kCsvTabs;
    return 1;
  }
  if (m_State.m_ReportKind == DOC_KIND_LABELS) {
    *entries = kLabelTabs;
    return 3;
  }
  if (m_State.m_ReportKind == DOC_KIND_FORM) {
    *entries = kSingleFormTabs;
    return 2;
  }
  *entries = kOtherTabs;
  return 3;
}

BOOL CCommandPropPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  UpdateData(TRUE);
  m_TypeRadio = 0;
  m_PortraitCheck.SetCheck(m_Portrait ? BST_CHECKED : BST_UNCHECKED);

  // The tab dialogs fill the tab control below its row of tabs.
  for (const char16_t* text : {u"ラベル設定", u"特殊設定", u"ヘッダー部編集", u"セキュリティ"}) {
    m_Tab.InsertItem(m_Tab.GetItemCount(), text);
  }
  CRect area;
  m_Tab.GetClientRect(&area);
  CRect item;
  m_Tab.GetItemRect(1, &item);
  area.left += 2;
  area.right -= 4;
  area.bottom -= 4;
  area.top += item.bottom;
  m_TabDlg4 = std::make_unique<CTabDlg4>(&m_Tab);
  // Tab 1 gets the shared state, so its numbering box works on SHEETSTATE directly.
  m_TabDlg1 = std::make_unique<CTabDlg1>(m_State, &m_Tab);
  m_TabDlg2 = std::make_unique<CTabDlg2>(&m_Tab);
  m_TabDlg3 = std::make_unique<CTabDlg3>(&m_Tab);
  const std::pair<CDialog*, UINT> dialogs[] = {{m_TabDlg4.get(), res::IDD_TAB_DLG4},
                                               {m_TabDlg1.get(), res::IDD_TAB_DLG1},
                                               {m_TabDlg2.get(), res::IDD_TAB_DLG2},
                                               {m_TabDlg3.get(), res::IDD_TAB_DLG3}};
  // Every dialog is a child of the tab control over the same area; ShowTabDialog shows one and
  // hides the rest.
  for (const auto& [dlg, id] : dialogs) {
    dlg->Create(id, &m_Tab);
    dlg->MoveWindow(area);
  }
  m_Tab.DeleteItem(0);
  // This lays out the tabs only: the activation that follows settles the type,
  // so the sheet's kind stays as it is until then.
  const int kind = m_State.m_ReportKind;
  const int subKind = m_State.m_SubKind;
  SetCreationType(kind, subKind);
  m_State.m_ReportKind = kind;
  m_State.m_SubKind = subKind;
  // Loads the record into the tabs only if FillCommandPage has set m_Record.
  PushToTabs();
  UpdateData(FALSE);
  return TRUE;
}

void CCommandPropPage::EnableTypeRadios(bool enable) {
  for (CButton* b : {&m_AutoRadio, &m_TableA3Radio, &m_TableRadio, &m_ListRadio, &m_LabelRadio, &m_SingleRadio}) {
    b->EnableWindow(enable);
  }
}

void CCommandPropPage::SetCreationType(int b, int s) {
  // Codes 0 to 2 are taken as kinds, while 3 to 5 become 2 to 4. For example, OnLabelType passes
  // 4, giving kind 3.
  m_State.m_ReportKind = b <= 2 ? b : b - 1;
  m_State.m_SubKind = s;
  // The tab items are rebuilt from scratch on every type change.
  m_Tab.DeleteAllItems();
  UpdateData(TRUE);
  CTabDlg1& tab1 = *m_TabDlg1;
  // With CSV output only tab 1 is shown, and the type radios, graph, numbering and grey band
  // controls are all disabled.
  if (!HasLayout(m_State.m_OutputFormat)) {
    m_Tab.InsertItem(0, u"特殊設定");
    m_Tab.SetCurSel(0);
    ShowTabDialog(1);
    EnableTypeRadios(false);
    tab1.m_GraphAuto.EnableWindow(FALSE);
    tab1.m_GraphTotal.EnableWindow(FALSE);
    tab1.m_GraphGroup.EnableWindow(FALSE);
    tab1.m_GraphTypeCombo.EnableWindow(FALSE);
    tab1.m_GraphBox.EnableWindow(FALSE);
    tab1.m_GraphCheck.EnableWindow(FALSE);
    tab1.m_NumberingCheck.EnableWindow(FALSE);
    tab1.m_GraybandCheck.EnableWindow(FALSE);
  } else {
    EnableTypeRadios(true);
    tab1.m_NumberingCheck.EnableWindow(TRUE);
    tab1.m_GraybandCheck.EnableWindow(TRUE);
    const TABENTRY* tabs = nullptr;
    const int count = Tabs(&tabs);
    for (int i = 0; i < count; ++i) m_Tab.InsertItem(i, tabs[i].text);
    m_Tab.SetCurSel(0);
    ShowTabDialog(tabs[0].dialog);
    // Label and single-form kinds leave the graph controls as they were; tab 1, which holds them,
    // is not in their tab lists.
    if (m_State.m_ReportKind != DOC_KIND_LABELS && m_State.m_ReportKind != DOC_KIND_FORM) {
      // Graphs are offered only for a tabulation of sub-kind TAB_SUBKIND_TYPETX that has at least
      // one sum column.
      if (m_State.m_ReportKind == DOC_KIND_TABULATION && m_State.m_SubKind == TAB_SUBKIND_TYPETX && HasSumColumn()) {
        tab1.m_GraphAuto.EnableWindow(TRUE);
        tab1.m_GraphTotal.EnableWindow(TRUE);
        tab1.m_GraphGroup.EnableWindow(TRUE);
        tab1.m_GraphBox.EnableWindow(TRUE);
        tab1.m_GraphCheck.EnableWindow(TRUE);
      } else {
        tab1.m_GraphAuto.EnableWindow(FALSE);
        tab1.m_GraphTotal.EnableWindow(FALSE);
        tab1.m_GraphGroup.EnableWindow(FALSE);
        tab1.m_GraphTypeCombo.EnableWindow(FALSE);
        tab1.m_GraphBox.EnableWindow(FALSE);
      }
    }
  }
  // A header-type job cannot be printed on labels or single forms; CSV output
  // chooses no type at all.
  if (HasLayout(m_State.m_OutputFormat)) {
    m_LabelRadio.EnableWindow(m_State.m_DataHeader != 1);
    m_SingleRadio.EnableWindow(m_State.m_DataHeader != 1);
  }
  UpdateData(FALSE);
  // Tab 1 is refilled with the new kind after every type change.
  tab1.LoadFrom(m_State.m_ReportKind, m_State.m_SubKind, m_State.m_ColumnCodes, m_State.m_SubjectCol, m_State.m_OutputFormat);
}

// A tabulation also matches on sub-kind. Kind 1 with sub-kind 2 gives 224, sub-kind 0 gives 230,
// and sub-kind 1 matches nothing and gives 0.
UINT CCommandPropPage::UpperBitmap() const {
  for (const TYPERADIO& r : kTypeRadios) {
    if (r.kind == m_State.m_ReportKind && (r.kind != DOC_KIND_TABULATION || r.subKind == m_State.m_SubKind)) return r.bitmap;
  }
  return 0;
}

// With no upper picture there is no lower one either. Otherwise the lower picture belongs to the
// selected tab in the current tab list.
UINT CCommandPropPage::LowerBitmap() const {
  if (UpperBitmap() == 0) return 0;
  const TABENTRY* tabs = nullptr;
  const int count = Tabs(&tabs);
  const int sel = m_Tab.GetCurSel();
  return (sel >= 0 && sel < count) ? tabs[sel].bitmap : 0;
}

void CCommandPropPage::UpdatePreviews() {
  if (m_UpperPane.GetSafeHwnd()) ShowFittedBitmap(m_UpperPane, UpperBitmap(), FitOptions{});
  if (m_LowerPane.GetSafeHwnd()) ShowFittedBitmap(m_LowerPane, LowerBitmap(), FitOptions{});
}

// Each type handler passes the button code SetCreationType expects, then redraws both pictures.
void CCommandPropPage::OnAutoType() {
  SetCreationType(0, 0);
  UpdatePreviews();
}
void CCommandPropPage::OnTableA3Type() {
  SetCreationType(1, 0);
  UpdatePreviews();
}
void CCommandPropPage::OnTableType() {
  SetCreationType(1, 2);
  UpdatePreviews();
}
void CCommandPropPage::OnListType() {
  SetCreationType(3, 0);
  UpdatePreviews();
}
void CCommandPropPage::OnLabelType() {
  SetCreationType(4, 0);
  UpdatePreviews();
}
void CCommandPropPage::OnSingleFormType() {
  SetCreationType(5, 0);
  UpdatePreviews();
}

// m_Portrait holds 1 for checked and 0 otherwise.
void CCommandPropPage::OnPortrait() { m_Portrait = m_PortraitCheck.GetCheck() == BST_CHECKED ? 1 : 0; }

BOOL CCommandPropPage::OnSetActive() {
  UpdateData(TRUE);
  // A tools' cross table has no radio. SetCreationType is not called here, so the tabs keep what
  // they had, and the radios and portrait box go away.
  if (m_State.m_ReportKind == DOC_KIND_TOOL_CROSS) {
    m_TypeRadio = -1;
    EnableTypeRadios(false);
    m_PortraitCheck.ShowWindow(SW_HIDE);
  } else if (m_State.m_ReportKind == DOC_KIND_TABULATION && m_State.m_SubKind == TAB_SUBKIND_TYPET) {
    SetCreationType(1, 0);
    m_TypeRadio = 1;
  } else if (m_State.m_ReportKind == DOC_KIND_TABULATION && m_State.m_SubKind == TAB_SUBKIND_TYPETX) {
    SetCreationType(1, 2);
    m_TypeRadio = 2;
  } else if (m_State.m_ReportKind == DOC_KIND_NONE) {
    SetCreationType(0, 0);
    m_TypeRadio = 0;
  } else {
    // Kinds without a radio of their own (1 with sub-kind 1, 5) become single forms.
    SetCreationType(m_State.m_ReportKind == DOC_KIND_LIST ? 3 : (m_State.m_ReportKind == DOC_KIND_LABELS ? 4 : 5), 0);
    m_TypeRadio = m_State.m_ReportKind + 1;
  }
  UpdatePreviews();
  UpdateData(FALSE);
  // The tab dialogs are refreshed only after the type is settled, so they see the final kind.
  m_TabDlg4->Refresh();
  m_TabDlg1->LoadFrom(m_State.m_ReportKind, m_State.m_SubKind, m_State.m_ColumnCodes, m_State.m_SubjectCol, m_State.m_OutputFormat);
  m_TabDlg2->LoadFrom();
  m_TabDlg3->LoadFrom(m_State.m_OutputFormat);
  return TRUE;
}

BOOL CCommandPropPage::OnKillActive() {
  // The title is checked only when one is specified. Returning FALSE keeps this page active.
  if (m_TabDlg2->m_TitleSpecified == 1) {
    // A refused title is never taken in (and so never sent): the page stays.
    const CString title = m_TabDlg2->m_TitleEdit.GetWindowText();
    if (!TitleFits(title)) return FALSE;
    m_TabDlg2->m_Title = title;
  }
  CTabDlg3& tab3 = *m_TabDlg3;
  // A disabled password box yields an empty password.
  tab3.m_UserPasswd = tab3.m_ReadPasswordEdit.IsWindowEnabled() ? tab3.m_ReadPasswordEdit.GetWindowText() : CString();
  tab3.m_OwnerPasswd = tab3.m_EditPasswordEdit.IsWindowEnabled() ? tab3.m_EditPasswordEdit.GetWindowText() : CString();
  // The main dialog reads the page after the title and passwords are taken in, so it stores them.
  if (CEditPropSheet* sheet = SheetOf(*this)) {
    if (sheet->m_MainDlg) sheet->m_MainDlg->ReadCommandPage(this);
  }
  return TRUE;
}

// Dereferences all four tab dialogs, so it may be called only after OnInitDialog has created them.
DETAILTABS CCommandPropPage::DetailTabs() const {
  return DETAILTABS{*m_TabDlg1, *m_TabDlg2, *m_TabDlg3, *m_TabDlg4, m_State};
}

// Tab 1 also gets the kind and sub-kind, whether or not a record is set.
void CCommandPropPage::PushToTabs() {
  if (m_Record) LoadDetailedFields(*m_Record, DetailTabs());
  m_TabDlg1->m_DocKind = m_State.m_ReportKind;
  m_TabDlg1->m_SubKind = m_State.m_SubKind;
}

void CCommandPropPage::RefreshPages() {
  // Before OnInitDialog there are no tabs to reset.
  if (!m_TabDlg1 || !m_TabDlg2 || !m_TabDlg3 || !m_TabDlg4) return;
  PushToTabs();
  m_TabDlg2->Reset();
  CTabDlg3& t3 = *m_TabDlg3;
  // Password display goes back to masked.
  if (t3.m_ShowPassword) {
    t3.m_ShowPassword = 0;
    t3.UpdateData(FALSE);
    t3.m_ReadPasswordEdit.SetPasswordChar(u'*');
    t3.m_EditPasswordEdit.SetPasswordChar(u'*');
  }
  CTabDlg4& t4 = *m_TabDlg4;
  // This runs after PushToTabs, so the label use just loaded from the record is set back to 0 with
  // the first sheet and disabled buttons.
  t4.m_UsageRadio = 0;
  t4.UpdateData(FALSE);
  t4.m_SheetCombo.SetCurSel(0);
  t4.m_LabelUse = 0;
  t4.m_SheetCombo.EnableWindow(FALSE);
  t4.m_StartButton.EnableWindow(FALSE);
  // Only the active page re-settles its type; the refills below run either way.
  if (GetSheet() && GetSheet()->GetActivePage() == this) OnSetActive();
  t4.Refresh();
  m_TabDlg1->LoadFrom(m_State.m_ReportKind, m_State.m_SubKind, m_State.m_ColumnCodes, m_State.m_SubjectCol, m_State.m_OutputFormat);
  m_TabDlg2->LoadFrom();
  m_TabDlg3->LoadFrom(m_State.m_OutputFormat);
  UpdateData(FALSE);
}

// The selected index is mapped through the current tab list to its dialog; an index outside the
// list changes nothing but the pictures.
void CCommandPropPage::OnTabSelChange(NMHDR*, LRESULT* result) {
  const TABENTRY* tabs = nullptr;
  const int count = Tabs(&tabs);
  const int sel = m_Tab.GetCurSel();
  if (sel >= 0 && sel < count) ShowTabDialog(tabs[sel].dialog);
  UpdatePreviews();
  if (result) *result = 0;
}
