/*
 * Keeps the header tab's title, date and hide choices in its TAB2FIELDS members as the user
 * clicks, and LoadFrom puts stored members back on the controls. Title and date each have three
 * radios. Their handlers rewrite the radio index, the matching member and whether the edit or
 * picker is enabled, wrapping the change in an UpdateData read and write. Page-number and date
 * hiding share m_HideBits: bit 1 hides page numbers and bit 2 hides the date. A specified date is
 * kept as text built by DateTextOf, and LoadFrom reads the day back from fixed positions in that
 * text.
 */
#include "jobsheet/sheet/ui/tab_dlg2.h"

#include <ctime>

#include "app/tabro_client_app.h"
#include "res/tab_dlgs.h"

namespace {

constexpr int kMaxTitleChars = 32;

// Returns local time in SYSTEMTIME form; tm counts years from 1900 and months from 0, so both are
// shifted.
SYSTEMTIME Now() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  SYSTEMTIME s;
  s.wYear = static_cast<WORD>(local.tm_year + 1900);
  s.wMonth = static_cast<WORD>(local.tm_mon + 1);
  s.wDay = static_cast<WORD>(local.tm_mday);
  s.wDayOfWeek = static_cast<WORD>(local.tm_wday);
  s.wHour = static_cast<WORD>(local.tm_hour);
  s.wMinute = static_cast<WORD>(local.tm_min);
  s.wSecond = static_cast<WORD>(local.tm_sec);
  return s;
}

// Digits at [from, from + count) of text as a number; -1 when they are not all digits.
int DigitsAt(const CString& text, int from, int count) {
  // A text that is too short gives -1 before any character is read; for example, count 2 at
  // position 8 needs at least 10 characters.
  if (text.GetLength() < from + count) return -1;
  int value = 0;
  for (int i = from; i < from + count; ++i) {
    const char16_t c = text[i];
    if (c < u'0' || c > u'9') return -1;
    value = value * 10 + (c - u'0');
  }
  return value;
}

}  // namespace

// The fixed widths put the year at positions 0 to 3, the month at 5 and 6 and the day at 8 and 9,
// which are the positions LoadFrom reads back.
CString DateTextOf(const SYSTEMTIME& t) { return CString::Build(u"%04d年%02d月%02d日", t.wYear, t.wMonth, t.wDay); }

BEGIN_MESSAGE_MAP(CTabDlg2, CDialogEx)
  ON_BN_CLICKED(res::IDC_TAB2_TITLE_FILE, &CTabDlg2::OnTitleFromFile)
  ON_BN_CLICKED(res::IDC_TAB2_TITLE_HIDDEN, &CTabDlg2::OnTitleHidden)
  ON_BN_CLICKED(res::IDC_TAB2_TITLE_SPECIFIED, &CTabDlg2::OnTitleSpecified)
  ON_EN_KILLFOCUS(res::IDC_TAB2_TITLE, &CTabDlg2::OnTitleKillFocus)
  ON_BN_CLICKED(res::IDC_TAB2_DATE_CREATED, &CTabDlg2::OnDateCreated)
  ON_BN_CLICKED(res::IDC_TAB2_DATE_HIDDEN, &CTabDlg2::OnDateHidden)
  ON_BN_CLICKED(res::IDC_TAB2_DATE_SPECIFIED, &CTabDlg2::OnDateSpecified)
  ON_NOTIFY(DTN_DATETIMECHANGE, res::IDC_TAB2_DATE, &CTabDlg2::OnDateTimeChange)
  ON_BN_CLICKED(res::IDC_TAB2_HIDEPAGE, &CTabDlg2::OnHidePageNumber)
  ON_BN_CLICKED(res::IDC_TAB2_HIDEFIELDNAME, &CTabDlg2::OnHideFieldName)
  ON_BN_CLICKED(res::IDC_TAB2_HIDEERR, &CTabDlg2::OnHideErrors)
END_MESSAGE_MAP()

CTabDlg2::CTabDlg2(CWnd* parent) : CDialogEx(res::IDD_TAB_DLG2, parent) {}

void CTabDlg2::DoDataExchange(CDataExchange* pDX) {
  CDialogEx::DoDataExchange(pDX);
  DDX_Control(pDX, res::IDC_TAB2_TITLE, m_TitleEdit);
  DDX_Control(pDX, res::IDC_TAB2_DATE, m_DatePicker);
  DDX_Control(pDX, res::IDC_TAB2_HIDEPAGE, m_HidePageCheck);
  DDX_Control(pDX, res::IDC_TAB2_HIDEERR, m_HideErrCheck);
  DDX_Control(pDX, res::IDC_TAB2_HIDEFIELDNAME, m_HideFieldNameCheck);
  DDX_Radio(pDX, res::IDC_TAB2_TITLE_FILE, m_TitleRadio);
  DDX_Radio(pDX, res::IDC_TAB2_DATE_CREATED, m_DateRadio);
}

BOOL CTabDlg2::PreTranslateMessage(MSG* msg) {
  // Returning FALSE without calling the base skips its dialog-key handling, so the key is
  // dispatched to the focused control as usual.
  if (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE)) return FALSE;
  return CDialogEx::PreTranslateMessage(msg);
}

BOOL CTabDlg2::OnInitDialog() {
  CDialogEx::OnInitDialog();
  UpdateData(TRUE);
  m_TitleRadio = m_DateRadio = 0;
  m_TitleEdit.EnableWindow(FALSE);
  m_DatePicker.EnableWindow(FALSE);
  // Nothing is hidden at the start: m_HideBits 0 shows both the page numbers and the date.
  m_HideBits = m_HideErr = m_HideFieldName = 0;
  m_TitleSpecified = 0;
  UpdateData(FALSE);
  return TRUE;
}

uint8_t CTabDlg2::PageBit() const { return m_HidePageCheck.GetCheck() == BST_CHECKED ? 1 : 0; }

void CTabDlg2::OnTitleFromFile() {
  UpdateData(TRUE);
  m_TitleRadio = 0;
  m_HideTitleName = 0;
  m_Title.Empty();
  m_TitleEdit.EnableWindow(FALSE);
  m_TitleSpecified = 0;
  UpdateData(FALSE);
}

void CTabDlg2::OnTitleHidden() {
  UpdateData(TRUE);
  m_TitleRadio = 1;
  m_HideTitleName = 1;
  m_Title.Empty();
  m_TitleEdit.EnableWindow(FALSE);
  m_TitleSpecified = 0;
  UpdateData(FALSE);
}

void CTabDlg2::OnTitleSpecified() {
  UpdateData(TRUE);
  m_TitleRadio = 2;
  m_HideTitleName = 0;
  m_TitleEdit.EnableWindow(TRUE);
  m_TitleSpecified = 1;
  // The edit's current text is taken at once; its length is checked only when the edit loses
  // focus.
  m_Title = m_TitleEdit.GetWindowText();
  UpdateData(FALSE);
}

bool TitleFits(const CString& title) {
  // Exactly 32 characters pass; 33 raise the box and return false.
  if (title.GetLength() <= kMaxTitleChars) return true;
  theApp.DoMessageBox(CString(u"タイトル名は32文字以内に設定してください。"), MB_OK);
  return false;
}

void CTabDlg2::OnTitleKillFocus() {
  m_Title = m_TitleEdit.GetWindowText();
  // Leaving for キャンセル: the user gives the page up, so a title too long is
  // dropped without a box (a box there would also swallow the click).
  const CWnd* next = CWnd::GetFocus();
  if (next && next->GetDlgCtrlID() == IDCANCEL && m_Title.GetLength() > kMaxTitleChars) {
    m_Title.Empty();
    return;
  }
  // Outside the cancel case, a long title is refused: m_Title is emptied and focus returns to the
  // edit, whose text is left as typed.
  if (!TitleFits(m_Title)) {
    m_Title.Empty();
    m_TitleEdit.SetFocus();
  }
}

void CTabDlg2::OnDateCreated() {
  UpdateData(TRUE);
  m_DateRadio = 0;
  // Choosing a shown date drops bit 2 and keeps only the page bit.
  m_HideBits = PageBit();
  m_Date.Empty();
  m_DatePicker.EnableWindow(FALSE);
  UpdateData(FALSE);
}

void CTabDlg2::OnDateHidden() {
  UpdateData(TRUE);
  m_DateRadio = 1;
  // Bit 2 marks the date as hidden, so with page numbers also hidden this gives 3.
  m_HideBits = static_cast<uint8_t>(PageBit() + 2);
  m_Date.Empty();
  m_DatePicker.EnableWindow(FALSE);
  UpdateData(FALSE);
}

void CTabDlg2::OnDateSpecified() {
  UpdateData(TRUE);
  m_DateRadio = 2;
  m_HideBits = PageBit();
  SYSTEMTIME t;
  // The picker's current day is stored at once, so m_Date is set even if the picker is never
  // changed.
  m_DatePicker.GetTime(&t);
  m_Date = DateTextOf(t);
  m_DatePicker.EnableWindow(TRUE);
  UpdateData(FALSE);
}

void CTabDlg2::OnDateTimeChange(NMHDR*, LRESULT* result) {
  SYSTEMTIME t;
  m_DatePicker.GetTime(&t);
  m_Date = DateTextOf(t);
  // The notification's result is written only when a pointer is given.
  if (result) *result = 0;
}

void CTabDlg2::OnHidePageNumber() {
  const bool hidden = m_DateRadio == 1;
  // Rebuilds both bits from the check and the date radio: page ticked with the date hidden gives
  // 3, and unticked with the date shown gives 0.
  m_HideBits = PageBit() ? (hidden ? 3 : 1) : (hidden ? 2 : 0);
}

void CTabDlg2::OnHideFieldName() { m_HideFieldName = m_HideFieldNameCheck.GetCheck() == BST_CHECKED ? 1 : 0; }
void CTabDlg2::OnHideErrors() { m_HideErr = m_HideErrCheck.GetCheck() == BST_CHECKED ? 1 : 0; }

void CTabDlg2::LoadFrom() {
  UpdateData(TRUE);
  // A hidden title wins over any stored text; otherwise an empty title means the file name, and
  // any other text is shown as specified.
  if (m_HideTitleName) {
    m_TitleRadio = 1;
  } else if (m_Title.IsEmpty()) {
    m_TitleRadio = 0;
  } else {
    m_TitleRadio = 2;
    m_TitleEdit.EnableWindow(TRUE);
    m_TitleEdit.SetWindowText(m_Title);
  }
  m_HidePageCheck.SetCheck((m_HideBits & 1) ? BST_CHECKED : BST_UNCHECKED);
  // Bit 2 is tested before the date text, so a hidden date shows radio 1 whatever m_Date holds.
  if (m_HideBits & 2) {
    m_DateRadio = 1;
    m_DatePicker.EnableWindow(FALSE);
  } else if (m_Date.IsEmpty()) {
    m_DateRadio = 0;
    m_DatePicker.EnableWindow(FALSE);
  } else {
    // A stored text that is no real day leaves the picker where it was.
    const int year = DigitsAt(m_Date, 0, 4);
    const int month = DigitsAt(m_Date, 5, 2);
    const int day = DigitsAt(m_Date, 8, 2);
    // Only a rough range is checked: month 1 to 12 and day 1 to 31, whatever the month.
    if (year >= 1900 && month >= 1 && month <= 12 && day >= 1 && day <= 31) {
      SYSTEMTIME t;
      t.wYear = static_cast<WORD>(year);
      t.wMonth = static_cast<WORD>(month);
      t.wDay = static_cast<WORD>(day);
      m_DatePicker.SetTime(&t);
    }
    // Any stored text is shown as radio 2, even when its day could not be put on the picker.
    m_DateRadio = 2;
    m_DatePicker.EnableWindow(TRUE);
  }
  m_HideErrCheck.SetCheck(m_HideErr ? BST_CHECKED : BST_UNCHECKED);
  m_HideFieldNameCheck.SetCheck(m_HideFieldName ? BST_CHECKED : BST_UNCHECKED);
  UpdateData(FALSE);
}

void CTabDlg2::Reset() {
  m_Title.Empty();
  m_TitleEdit.SetWindowText(CString());
  m_HidePageCheck.SetCheck(BST_UNCHECKED);
  // The picker is put on the current local day before the title is reset.
  const SYSTEMTIME now = Now();
  m_DatePicker.SetTime(&now);
  // Called last, so its UpdateData round sets the title radio to the file name and disables the
  // edit.
  OnTitleFromFile();
}
