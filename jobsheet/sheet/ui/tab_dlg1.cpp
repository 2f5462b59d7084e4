/*
 * Keeps the "特殊設定" tab's choices in its TAB1FIELDS members while the user works. Each click or
 * list change writes one member at once, except line numbering, which goes to the sheet's shared
 * state. LoadFrom works the other way: it puts the members back on the controls and enables each
 * control as the job's kind, sub-kind, column codes, subject column and output format allow. It
 * relies on the lists that OnInitDialog fills. The graph is kept as m_Graph, which is 0 when off
 * and otherwise the chosen radio plus one, with m_GraphType holding the code of the chosen list
 * entry.
 */
#include "jobsheet/sheet/ui/tab_dlg1.h"

#include "app/tabro_client_app.h"
#include "jobsheet/sheet/csv_page_types.h"
#include "res/tab_dlgs.h"

namespace {

struct GraphType {
  const char16_t* text;
  const char16_t* code;
};
// Rows are in list order, because OnInitDialog adds the texts in this order. A list index is
// therefore a row index, and the code of the selected row becomes m_GraphType.
constexpr GraphType kGraphTypes[] = {
    {u"指定なし", u""}, {u"棒グラフ", u"Bar"}, {u"折れ線グラフ", u"Lin"}, {u"円グラフ", u"Pai"}, {u"パレート図", u"Prt"},
};
// ChooseGraph, OnGraphTypeChange and SelectGraphType bound their indexes with a literal 5, so this
// row count must stay in step with them.
static_assert(sizeof(kGraphTypes) / sizeof(kGraphTypes[0]) == 5);

// OnDateFormatChange keeps the list index, not the text, in m_DateFormat, and LoadFrom selects
// that index again.
constexpr const char16_t* kDateFormats[] = {u"yy年m月d日",    u"yy年mm月dd日", u"y年m月d日",
                                            u"和暦y年m月d日", u"W暦y.m.d",     u"yyyy/mm/dd"};
static_assert(sizeof(kDateFormats) / sizeof(kDateFormats[0]) == 6);

// Gives 1 only for a plain tick; an indeterminate or clear box gives 0, the form the uint8_t
// members keep.
uint8_t Ticked(const CButton& b) { return b.GetCheck() == BST_CHECKED ? 1 : 0; }

}  // namespace

BEGIN_MESSAGE_MAP(CTabDlg1, CDialogEx)
  ON_BN_CLICKED(res::IDC_TAB1_NUMBERING, &CTabDlg1::OnNumbering)
  ON_BN_CLICKED(res::IDC_TAB1_GRAYBAND, &CTabDlg1::OnGrayband)
  ON_BN_CLICKED(res::IDC_TAB1_HIDEDETAIL, &CTabDlg1::OnHideDetail)
  ON_CBN_SELCHANGE(res::IDC_TAB1_DATEFORMAT, &CTabDlg1::OnDateFormatChange)
  ON_BN_CLICKED(res::IDC_TAB1_GRAPH, &CTabDlg1::OnGraph)
  ON_BN_CLICKED(res::IDC_TAB1_GRAPH_AUTO, &CTabDlg1::OnGraphAuto)
  ON_BN_CLICKED(res::IDC_TAB1_GRAPH_TOTAL, &CTabDlg1::OnGraphTotal)
  ON_BN_CLICKED(res::IDC_TAB1_GRAPH_GROUP, &CTabDlg1::OnGraphGroup)
  ON_CBN_SELCHANGE(res::IDC_TAB1_GRAPH_TYPE, &CTabDlg1::OnGraphTypeChange)
END_MESSAGE_MAP()

CTabDlg1::CTabDlg1(SHEETSTATE& state, CWnd* parent) : CDialogEx(res::IDD_TAB_DLG1, parent), m_State(state) {}

void CTabDlg1::DoDataExchange(CDataExchange* pDX) {
  CDialogEx::DoDataExchange(pDX);
  DDX_Control(pDX, res::IDC_TAB1_NUMBERING, m_NumberingCheck);
  DDX_Control(pDX, res::IDC_TAB1_GRAYBAND, m_GraybandCheck);
  DDX_Control(pDX, res::IDC_TAB1_HIDEDETAIL, m_HideDetailCheck);
  DDX_Control(pDX, res::IDC_TAB1_GRAPH, m_GraphCheck);
  DDX_Control(pDX, res::IDC_TAB1_GRAPH_TYPE, m_GraphTypeCombo);
  DDX_Control(pDX, res::IDC_TAB1_DATEFORMAT, m_DateFormatCombo);
  DDX_Control(pDX, res::IDC_TAB1_GRAPH_AUTO, m_GraphAuto);
  DDX_Control(pDX, res::IDC_TAB1_GRAPH_TOTAL, m_GraphTotal);
  DDX_Control(pDX, res::IDC_TAB1_GRAPH_GROUP, m_GraphGroup);
  DDX_Control(pDX, res::IDC_TAB1_GRAPH_BOX, m_GraphBox);
  // DDX_Radio names the first radio of the graph group, and m_GraphRadio is the index within that
  // group: 0 auto, 1 total, 2 group.
  DDX_Radio(pDX, res::IDC_TAB1_GRAPH_AUTO, m_GraphRadio);
}

BOOL CTabDlg1::OnInitDialog() {
  CDialogEx::OnInitDialog();
  // With m_HasSum at 0, ticking the graph before LoadFrom leaves its choices disabled.
  m_Grayband = m_HideDetail = m_Graph = m_HasSum = 0;
  m_GraphRadio = m_DateFormat = 0;
  m_GraphType.Empty();
  for (const GraphType& t : kGraphTypes) m_GraphTypeCombo.AddString(t.text);
  for (const char16_t* f : kDateFormats) m_DateFormatCombo.AddString(f);
  m_GraphTypeCombo.SetCurSel(0);
  m_DateFormatCombo.SetCurSel(0);
  // Radio 0 (auto) is preselected, and the type list is off for it.
  m_GraphTypeCombo.EnableWindow(FALSE);
  UpdateData(FALSE);
  return TRUE;
}

// Line numbering is written to the shared SHEETSTATE rather than to a member here, so other pages
// read the same value.
void CTabDlg1::OnNumbering() { m_State.m_Numbering = Ticked(m_NumberingCheck); }
void CTabDlg1::OnGrayband() { m_Grayband = Ticked(m_GraybandCheck); }
void CTabDlg1::OnHideDetail() { m_HideDetail = Ticked(m_HideDetailCheck); }
void CTabDlg1::OnDateFormatChange() { m_DateFormat = m_DateFormatCombo.GetCurSel(); }

void CTabDlg1::EnableGraphChoice(bool enable) {
  m_GraphAuto.EnableWindow(enable);
  m_GraphTotal.EnableWindow(enable);
  m_GraphGroup.EnableWindow(enable);
  m_GraphBox.EnableWindow(enable);
  // Example: m_Graph 1 (auto) keeps the type list off even when enabling, while m_Graph 2 or 3
  // turns it on.
  m_GraphTypeCombo.EnableWindow(enable && (m_Graph == 2 || m_Graph == 3));
}

void CTabDlg1::OnGraph() {
  if (Ticked(m_GraphCheck)) {
    // The graph kind follows the radio already selected, so radio 1 (total) gives m_Graph 2.
    m_Graph = static_cast<uint8_t>(m_GraphRadio + 1);
    // The choices open only for the kind and sub-kind that LoadFrom stored, and only when a sum
    // column was found; otherwise the box stays ticked with its choices greyed.
    EnableGraphChoice(m_DocKind == DOC_KIND_TABULATION && m_SubKind == TAB_SUBKIND_TYPETX && m_HasSum == 1);
  } else {
    m_Graph = 0;
    EnableGraphChoice(false);
  }
}

void CTabDlg1::ChooseGraph(int radio) {
  // Reads the radios into m_GraphRadio first, then overrides it with the clicked radio, and writes
  // it back at the end.
  UpdateData(TRUE);
  m_GraphRadio = radio;
  m_Graph = static_cast<uint8_t>(radio + 1);
  if (radio == 0) {
    m_GraphTypeCombo.EnableWindow(FALSE);
    m_GraphType.Empty();
  } else {
    m_GraphTypeCombo.EnableWindow(TRUE);
    const int sel = m_GraphTypeCombo.GetCurSel();
    // A selection outside 0 to 4, such as -1 when nothing is selected, gives an empty code instead
    // of reading past the table.
    m_GraphType = (sel >= 0 && sel < 5) ? kGraphTypes[sel].code : u"";
  }
  UpdateData(FALSE);
}

void CTabDlg1::OnGraphAuto() { ChooseGraph(0); }
void CTabDlg1::OnGraphTotal() { ChooseGraph(1); }
void CTabDlg1::OnGraphGroup() { ChooseGraph(2); }

void CTabDlg1::OnGraphTypeChange() {
  const int sel = m_GraphTypeCombo.GetCurSel();
  m_GraphType = (sel >= 0 && sel < 5) ? kGraphTypes[sel].code : u"";
}

void CTabDlg1::SelectGraphType() {
  int index = 0;
  // The last row whose code equals m_GraphType wins; with no match the index stays 0, the first
  // row.
  for (int i = 0; i < 5; ++i) {
    if (m_GraphType == kGraphTypes[i].code) index = i;
  }
  m_GraphTypeCombo.SetCurSel(index);
}

void CTabDlg1::LoadFrom(int k, int s, const int* codes, int c, OutputFormat f) {
  UpdateData(TRUE);
  m_NumberingCheck.SetCheck(m_State.m_Numbering ? BST_CHECKED : BST_UNCHECKED);
  m_GraybandCheck.SetCheck(m_Grayband ? BST_CHECKED : BST_UNCHECKED);
  m_HideDetailCheck.SetCheck(m_HideDetail ? BST_CHECKED : BST_UNCHECKED);
  m_DateFormatCombo.SetCurSel(m_DateFormat);
  // Reverses the m_Graph encoding: m_Graph 3 selects radio 2 and ticks the box.
  if (m_Graph == 0) {
    m_GraphRadio = 0;
    m_GraphCheck.SetCheck(BST_UNCHECKED);
  } else {
    m_GraphRadio = m_Graph - 1;
    m_GraphCheck.SetCheck(BST_CHECKED);
  }
  SelectGraphType();
  m_HasSum = 0;
  // Only the first theApp.m_EditCols codes count, capped at GRID_COLS so that codes is never read
  // past the grid.
  for (int i = 0; i < theApp.m_EditCols && i < GRID_COLS; ++i) {
    if (codes[i] == CODE_SUM) m_HasSum = 1;
  }
  // Kept so that a later tick in OnGraph can decide whether to enable the graph choices.
  m_DocKind = k;
  m_SubKind = s;
  // The graph choices need all five conditions: a tick, a format with a layout, kind 1, sub-kind 2
  // and a sum column. If any fails, they are disabled while the tick stays.
  EnableGraphChoice(Ticked(m_GraphCheck) && HasLayout(f) && k == 1 && s == 2 && m_HasSum == 1);
  m_HideDetailCheck.EnableWindow(m_HasSum == 1);
  // Numbering is offered only when there is no subject column (c of 0 or less) and the format has
  // a layout.
  m_NumberingCheck.EnableWindow(c <= 0 && HasLayout(f));
  UpdateData(FALSE);
}
