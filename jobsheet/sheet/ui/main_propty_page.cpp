/*
 * Runs the basic page of the settings sheet: the output format radios, the creation radios, the
 * list type and character code choices, and the pictures. Each handler writes the shared
 * SHEETSTATE, then Store reads the page into the main dialog's record and offers the test run
 * again, and the command line text is rebuilt from that record. Compile-time checks over the
 * dialog template tie the format radios to the output format table, so the radio index DDX_Radio
 * uses, the message map's id range and the enabling all agree. OnSetActive reapplies the state
 * each time the page is shown, since other pages may have changed it.
 */
#include "jobsheet/sheet/ui/main_propty_page.h"

#include <algorithm>
#include <iterator>

#include "app/tabro_client_app.h"
#include "app/tabro_client_dlg.h"
#include "edittools/chain/ui/data_edit.h"
#include "jobsheet/sheet/page_values.h"
#include "jobsheet/sheet/ui/edit_prop_sheet.h"
#include "jobsheet/sheet/ui/preview_bitmap.h"
#include "res/main_propty_page.h"

namespace {

constexpr const char16_t* kListTypes[] = {u"通常", u"リスト形式", u"分析用リスト形式(TypeA)",
                                          u"分析用リスト形式(TypeB)"};
constexpr const char16_t* kCharCodes[] = {u"UTF-8", u"Shift-JIS"};
// The combo's indexes stand for chosen codes: the last entry's index is a chosen code and the
// index one past it is not.
static_assert(IsChosenCharCode(static_cast<int>(std::size(kCharCodes)) - 1) &&
              !IsChosenCharCode(static_cast<int>(std::size(kCharCodes))));

// The pictures with their bitmaps; the large one fills the right half.
struct PICTURE {
  // The template control the picture is drawn into.
  int id;
  // The bitmap resource drawn into that control.
  UINT bitmap;
};
constexpr PICTURE kPictures[] = {{res::IDC_MAIN_PAPER_PICTURE, 139}, {res::IDC_MAIN_FORMAT_PICTURE, 140},
                                 {res::IDC_MAIN_PDF_PICTURE, 141},   {res::IDC_MAIN_EXCEL_PICTURE, 142},
                                 {res::IDC_MAIN_CSV_PICTURE, 268},   {res::IDC_MAIN_PICTURE, 144}};
// Every picture of the template has its bitmap.
static_assert(std::size(kPictures) == CMainProptyPage::kPictureCount);

}  // namespace

// Gives 0 for any format the switch does not name.
constexpr int CMainProptyPage::OutputRadioId(OutputFormat format) {
  switch (format) {
    case OutputFormat::kPdf: return res::IDC_MAIN_PDF;
    case OutputFormat::kExcel: return res::IDC_MAIN_EXCEL;
    case OutputFormat::kCsv: return res::IDC_MAIN_CSV;
  }
  return 0;
}

namespace {

// A linear search of the template in order; null when no control has the id.
constexpr const ControlTemplate* FindControl(int id) {
  for (const ControlTemplate& c : res::kMainProptyPageControls) {
    if (c.id == id) return &c;
  }
  return nullptr;
}
// The box "出力形式": the last group box before the first radio of the group.
constexpr const ControlTemplate* OutputBox() {
  // Keeps the most recent group box while scanning in template order; null when no box comes
  // before the PDF radio or the PDF radio is missing.
  const ControlTemplate* box = nullptr;
  for (const ControlTemplate& c : res::kMainProptyPageControls) {
    if (c.id == res::IDC_MAIN_PDF) return box;
    if (c.kind == CtlKind::GroupBox) box = &c;
  }
  return nullptr;
}
constexpr bool Inside(const ControlTemplate& c, const ControlTemplate& box) {
  // Containment counts the box's own edges as inside.
  return c.x >= box.x && c.y >= box.y && c.x + c.cx <= box.x + box.cx && c.y + c.cy <= box.y + box.cy;
}
constexpr bool Overlap(const ControlTemplate& a, const ControlTemplate& b) {
  // Overlap is strict, so touching edges do not overlap: a at x 0 with cx 10 and b at x 10 do not.
  return a.x < b.x + b.cx && b.x < a.x + a.cx && a.y < b.y + b.cy && b.y < a.y + a.cy;
}
// The place of a format's radio in the group that starts at IDC_MAIN_PDF, as
// DDX_Radio counts it; -1 when the template has no such radio there.
constexpr int OutputRadioIndex(OutputFormat format) {
  int index = -1;
  for (const ControlTemplate& c : res::kMainProptyPageControls) {
    if (c.id == res::IDC_MAIN_PDF) {
      index = 0;
    } else if (index >= 0) {
      // The group ends at the first control that is not a radio or that starts a new group; PDF
      // counts as 0 and each following radio adds one.
      if (c.kind != CtlKind::Radio || (c.flags & tpl::kGroup) != 0) break;
      ++index;
    }
    if (index >= 0 && c.id == CMainProptyPage::OutputRadioId(format)) return index;
  }
  return -1;
}
// Each format's radio is a visible radio of the group at the place of the
// format's number, inside the group's box, clear of the other formats' radios.
constexpr bool EachFormatHasItsRadio() {
  const ControlTemplate* box = OutputBox();
  if (box == nullptr) return false;
  for (const OUTPUTFORMATINFO& row : kOutputFormats) {
    // The radio's place in the group must equal the format's number, or the index DDX_Radio stores
    // would name a different format.
    if (OutputRadioIndex(row.format) != OutputFormatNumber(row.format)) return false;
    const ControlTemplate* radio = FindControl(CMainProptyPage::OutputRadioId(row.format));
    if ((radio->flags & tpl::kHidden) != 0 || !Inside(*radio, *box)) return false;
    for (const OUTPUTFORMATINFO& other : kOutputFormats) {
      const ControlTemplate* o = FindControl(CMainProptyPage::OutputRadioId(other.format));
      if (other.format != row.format && Overlap(*radio, *o)) return false;
    }
  }
  return true;
}
// GCC's undefined-behaviour sanitizer makes a pointer's test against null
// non-constant; the plain build, which every run of the tests makes, checks it.
#ifndef TABRO_SANITIZED
static_assert(EachFormatHasItsRadio());
#endif

// The ids the format radios span: one range entry of the message map takes
// their clicks.
constexpr int OutputRadioIdBound(bool last) {
  // The smallest or largest radio id over all formats; the range between them may also hold ids
  // that are not format radios.
  int bound = CMainProptyPage::OutputRadioId(kOutputFormats[0].format);
  for (const OUTPUTFORMATINFO& row : kOutputFormats) {
    const int id = CMainProptyPage::OutputRadioId(row.format);
    bound = last ? std::max(bound, id) : std::min(bound, id);
  }
  return bound;
}

}  // namespace

BEGIN_MESSAGE_MAP(CMainProptyPage, CPropertyPage)
  ON_BN_CLICKED(res::IDC_MAIN_PAPER, &CMainProptyPage::OnPaperPriority)
  ON_BN_CLICKED(res::IDC_MAIN_FORMAT, &CMainProptyPage::OnFormatPriority)
  ON_CBN_SELCHANGE(res::IDC_MAIN_LISTTYPE, &CMainProptyPage::OnListTypeChange)
  ON_BN_CLICKED(res::IDC_MAIN_CHARCODE_CHECK, &CMainProptyPage::OnCharCodeCheck)
  ON_CBN_SELCHANGE(res::IDC_MAIN_CHARCODE, &CMainProptyPage::OnCharCodeChange)
  ON_BN_CLICKED(res::IDC_MAIN_DELETE_AFTER, &CMainProptyPage::OnDeleteAfter)
  ON_BN_CLICKED(res::IDC_MAIN_TOOLS, &CMainProptyPage::OnConfirmTools)
  // Last: the controls between the format radios keep their own entries above.
  ON_CONTROL_RANGE(BN_CLICKED, OutputRadioIdBound(false), OutputRadioIdBound(true), &CMainProptyPage::OnOutputRadio)
END_MESSAGE_MAP()

CMainProptyPage::CMainProptyPage(SHEETSTATE& state) : CPropertyPage(res::IDD_MAIN_PROPTY_PAGE), m_State(state) {}

void CMainProptyPage::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  // DDX_Radio moves the index of the checked button within the group, not its control id.
  DDX_Radio(pDX, res::IDC_MAIN_PAPER, m_CreationRadio);
  DDX_Radio(pDX, res::IDC_MAIN_PDF, m_OutputRadio);
  DDX_Check(pDX, res::IDC_MAIN_DELETE_AFTER, m_DeleteAfter);
  DDX_Text(pDX, res::IDC_MAIN_COMMAND, m_CommandText);
  DDX_Control(pDX, res::IDC_MAIN_LISTTYPE, m_ListTypeCombo);
  DDX_Control(pDX, res::IDC_MAIN_CHARCODE, m_CharCodeCombo);
  DDX_Control(pDX, res::IDC_MAIN_CHARCODE_CHECK, m_CharCodeCheck);
  // Each picture control is bound to m_Pictures in the order of kPictures.
  for (size_t i = 0; i < std::size(kPictures); ++i) DDX_Control(pDX, kPictures[i].id, m_Pictures[i]);
}

void CMainProptyPage::Enable(int id, bool enable) {
  if (CWnd* w = GetDlgItem(id)) w->EnableWindow(enable);
}

void CMainProptyPage::Store() {
  CEditPropSheet* sheet = SheetOf(*this);
  // Without a sheet, as when the page stands alone, nothing is stored.
  if (!sheet) return;
  if (sheet->m_MainDlg) sheet->m_MainDlg->ReadMainPage(this);
  // The format may have changed, so whether a test run is offered is decided again.
  sheet->OfferTestRun();
}

void CMainProptyPage::DrawBitmaps() {
  for (size_t i = 0; i < std::size(kPictures); ++i) {
    if (!m_Pictures[i].GetSafeHwnd()) continue;
    FitOptions fit;
    fit.centred = true;
    if (kPictures[i].id == res::IDC_MAIN_PICTURE) fit.widthScale = 0.991;
    ShowFittedBitmap(m_Pictures[i], kPictures[i].bitmap, fit);
  }
}

BOOL CMainProptyPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  // The format's radio index is set before UpdateData(FALSE) pushes it to the controls.
  m_OutputRadio = OutputRadioIndex(m_State.m_OutputFormat);
  Enable(res::IDC_MAIN_PAPER, HasLayout(m_State.m_OutputFormat));
  Enable(res::IDC_MAIN_FORMAT, HasLayout(m_State.m_OutputFormat));
  Enable(res::IDC_MAIN_CHARCODE_CHECK, TakesCharCode(m_State.m_OutputFormat));
  // The tick starts cleared; the activation that follows shows the job's code.
  Enable(res::IDC_MAIN_CHARCODE, false);
  m_CreationRadio = 0;
  m_DeleteAfter = 0;
  for (const char16_t* t : kListTypes) m_ListTypeCombo.AddString(t);
  for (const char16_t* t : kCharCodes) m_CharCodeCombo.AddString(t);
  m_ListTypeCombo.SetCurSel(0);
  m_CharCodeCombo.SetCurSel(0);
  // Clipboard input has no file to delete.
  if (m_State.m_EditModeForced) GetDlgItem(res::IDC_MAIN_DELETE_AFTER)->ShowWindow(SW_HIDE);
  // The tools box and its button are hidden when the first entry of the tool order is empty.
  if (theApp.m_ToolOrder[0].toolKind == ToolKind::kNone) {
    GetDlgItem(res::IDC_MAIN_TOOLS_BOX)->ShowWindow(SW_HIDE);
    GetDlgItem(res::IDC_MAIN_TOOLS)->ShowWindow(SW_HIDE);
  }
  UpdateData(FALSE);
  DrawBitmaps();
  return TRUE;
}

BOOL CMainProptyPage::OnSetActive() {
  // The list type is read first because the code below may reset m_ListType to 0. With a list
  // type, the state's format becomes the first format in the table that takes one.
  const int listType = m_ListType;
  EnableOutputRadios();
  // A job with a list type is sent in the format that takes one.
  if (listType != 0) {
    for (const OUTPUTFORMATINFO& row : kOutputFormats) {
      if (row.takesListType) {
        m_State.m_OutputFormat = row.format;
        break;
      }
    }
    m_ListTypeCombo.SetCurSel(listType);
  }
  // tableX is tabulation with the TAB_SUBKIND_TYPETX subkind; the creation radios are enabled only
  // for a format with layout and for no kind or tableX.
  const bool tableX = m_State.m_ReportKind == DOC_KIND_TABULATION && m_State.m_SubKind == TAB_SUBKIND_TYPETX;
  const bool creation = HasLayout(m_State.m_OutputFormat) && (m_State.m_ReportKind == DOC_KIND_NONE || tableX);
  Enable(res::IDC_MAIN_PAPER, creation);
  Enable(res::IDC_MAIN_FORMAT, creation);
  if (tableX && TakesListType(m_State.m_OutputFormat)) {
    Enable(res::IDC_MAIN_LISTTYPE, true);
  } else {
    Enable(res::IDC_MAIN_LISTTYPE, false);
    Enable(res::IDC_MAIN_CHARCODE, false);
    m_ListType = 0;
  }
  // No code clears the tick and disables the combo, and a chosen code ticks it and selects its
  // number; any other code leaves both controls as they were.
  if (TakesCharCode(m_State.m_OutputFormat)) {
    if (m_State.m_CharCode == OutputCharCode::kNone) {
      m_CharCodeCheck.SetCheck(BST_UNCHECKED);
      Enable(res::IDC_MAIN_CHARCODE, false);
    } else if (IsChosenCharCode(CharCodeNumber(m_State.m_CharCode))) {
      m_CharCodeCheck.SetCheck(BST_CHECKED);
      Enable(res::IDC_MAIN_CHARCODE, true);
      m_CharCodeCombo.SetCurSel(CharCodeNumber(m_State.m_CharCode));
    }
  }
  // The report kind's value is used directly as the index of the checked creation radio.
  m_CreationRadio = m_State.m_ReportKind;
  m_OutputRadio = OutputRadioIndex(m_State.m_OutputFormat);
  UpdateData(FALSE);
  UpdateCommandText();
  return TRUE;
}

BOOL CMainProptyPage::OnKillActive() {
  Store();
  return TRUE;
}

void CMainProptyPage::EnableOutputRadios() {
  // An edited grid of a file input is sent as it is, and the tools' cross table
  // is a laid-out table: neither goes out as the data alone.
  const bool editedFile = m_State.m_EditMode && !m_State.m_EditModeForced;
  const bool layoutOnly = editedFile || m_State.m_ReportKind == DOC_KIND_TOOL_CROSS;
  // When only laid-out output is allowed, the formats without layout are disabled.
  for (const OUTPUTFORMATINFO& row : kOutputFormats) Enable(OutputRadioId(row.format), row.hasLayout || !layoutOnly);
}

void CMainProptyPage::AfterOutputChoice() {
  Store();
  Enable(res::IDC_MAIN_PAPER, m_State.m_ReportKind != DOC_KIND_TOOL_CROSS);
  Enable(res::IDC_MAIN_FORMAT, m_State.m_ReportKind != DOC_KIND_TOOL_CROSS);
  UpdateCommandText();
}

void CMainProptyPage::OnOutputRadio(UINT id) {
  for (const OUTPUTFORMATINFO& row : kOutputFormats) {
    // Ids in the range that are no format's radio match nothing and are ignored.
    if (OutputRadioId(row.format) == static_cast<int>(id)) OnOutput(row);
  }
}

void CMainProptyPage::OnOutput(const OUTPUTFORMATINFO& format) {
  m_State.m_OutputFormat = format.format;
  if (format.takesListType) {
    const bool tableX = m_State.m_ReportKind == DOC_KIND_TABULATION && m_State.m_SubKind == TAB_SUBKIND_TYPETX;
    Enable(res::IDC_MAIN_LISTTYPE, tableX);
    const bool formatPriority = IsDlgButtonChecked(res::IDC_MAIN_FORMAT) == BST_CHECKED;
    // The combo's list type is kept only while format priority is checked; otherwise it is cleared
    // to 0.
    m_ListType = formatPriority ? m_ListTypeCombo.GetCurSel() : 0;
  } else {
    m_ListType = 0;
    Enable(res::IDC_MAIN_LISTTYPE, false);
  }
  Enable(res::IDC_MAIN_CHARCODE_CHECK, format.takesCharCode);
  if (format.takesCharCode) {
    TakeCharCodeChoice();
  } else {
    Enable(res::IDC_MAIN_CHARCODE, false);
  }
  AfterOutputChoice();
}

void CMainProptyPage::TakeCharCodeChoice() {
  // Unticked means no code (kNone); ticked maps the combo's index to its code.
  if (m_CharCodeCheck.GetCheck() == BST_CHECKED) {
    Enable(res::IDC_MAIN_CHARCODE, true);
    m_State.m_CharCode = ChosenCharCode(m_CharCodeCombo.GetCurSel());
  } else {
    Enable(res::IDC_MAIN_CHARCODE, false);
    m_State.m_CharCode = OutputCharCode::kNone;
  }
}

void CMainProptyPage::OnPaperPriority() {
  // Paper priority means no report kind with TAB_SUBKIND_TYPET, and no list type.
  m_State.m_ReportKind = DOC_KIND_NONE;
  m_State.m_SubKind = TAB_SUBKIND_TYPET;
  m_ListType = 0;
  Enable(res::IDC_MAIN_LISTTYPE, false);
  Enable(res::IDC_MAIN_CHARCODE, false);
  Store();
  UpdateCommandText();
}

void CMainProptyPage::OnFormatPriority() {
  m_State.m_ReportKind = DOC_KIND_TABULATION;
  m_State.m_SubKind = TAB_SUBKIND_TYPETX;
  // The list type is taken from the combo only when the current format takes one.
  if (TakesListType(m_State.m_OutputFormat)) {
    m_ListType = m_ListTypeCombo.GetCurSel();
    Enable(res::IDC_MAIN_LISTTYPE, true);
  } else {
    m_ListType = 0;
    Enable(res::IDC_MAIN_LISTTYPE, false);
  }
  Enable(res::IDC_MAIN_CHARCODE, false);
  Store();
  UpdateCommandText();
}

void CMainProptyPage::OnListTypeChange() {
  m_ListType = m_ListTypeCombo.GetCurSel();
  Store();
  UpdateCommandText();
}

void CMainProptyPage::OnCharCodeCheck() {
  TakeCharCodeChoice();
  Store();
  UpdateData(FALSE);
}

void CMainProptyPage::OnCharCodeChange() {
  m_State.m_CharCode = ChosenCharCode(m_CharCodeCombo.GetCurSel());
  Store();
}

void CMainProptyPage::OnDeleteAfter() { m_DeleteAfter = IsDlgButtonChecked(res::IDC_MAIN_DELETE_AFTER) == BST_CHECKED; }

void CMainProptyPage::UpdateCommandText() {
  CEditPropSheet* sheet = SheetOf(*this);
  // Built from the record that Store has just filled; empty without a sheet or main dialog, and
  // the control is written only once it exists.
  m_CommandText = (sheet && sheet->m_MainDlg) ? sheet->m_MainDlg->BuildCommandText() : CString();
  if (GetSafeHwnd()) SetDlgItemText(res::IDC_MAIN_COMMAND, m_CommandText);
}

void CMainProptyPage::ResetOutputSettings() {
  if (!GetSafeHwnd()) return;
  // When the page is active, OnSetActive first reapplies the reset state; the controls are then
  // cleared and PDF is chosen through OnOutput, so the state and the record take PDF with the
  // cleared tick box's choice.
  if (GetSheet() && GetSheet()->GetActivePage() == this) OnSetActive();
  m_CharCodeCheck.SetCheck(BST_UNCHECKED);
  m_CharCodeCombo.SetCurSel(0);
  m_ListTypeCombo.SetCurSel(0);
  UpdateData(FALSE);
  UpdateCommandText();
  m_OutputRadio = OutputRadioIndex(OutputFormat::kPdf);
  UpdateData(FALSE);
  OnOutput(OutputFormatInfo(OutputFormat::kPdf));
}

void CMainProptyPage::OnConfirmTools() {
  RunOrderConfirmation();
}

void CTabroClientDlg::ReadMainPage(CMainProptyPage* page) {
  // Copies the shared state, the list type and the delete-after tick into the job settings and
  // m_DeleteAfterSend.
  ReadMainValues(m_JobSetting, m_DeleteAfterSend, page->m_State, page->m_ListType, page->m_DeleteAfter);
}
