/*
 * Builds and runs the job settings sheet. Prepare adds the basic, CSV and detailed pages in that
 * order and copies the job's kind, output format, header type, character code and numbering into
 * the SHEETSTATE held by the CSV page's data. OnInitDialog then hides the stock OK button and lays
 * out the sheet's own buttons and the usage line. "実行" and "テスト実行" both go through Send, which
 * reads the active page and the CSV page into the main dialog's record before sending. Cancel also
 * stores the pages, and "全設定クリア" resets the job and the shared state and then pushes them to each
 * page.
 */
#include "jobsheet/sheet/ui/edit_prop_sheet.h"

#include <algorithm>

#include "app/tabro_client_app.h"
#include "app/tabro_client_dlg.h"
#include "jobsheet/command/job_setting.h"
#include "jobsheet/sheet/ui/command_prop_page.h"
#include "jobsheet/sheet/ui/csv_sheet_page.h"
#include "jobsheet/sheet/ui/main_propty_page.h"
#include "jobsheet/sheet/usage_line.h"
#include "platform/ui/dc.h"
#include "platform/ui/menu.h"

BEGIN_MESSAGE_MAP(CEditPropSheet, CPropertySheet)
  ON_BN_CLICKED(IDC_SHEET_EXECUTE, &CEditPropSheet::OnExecute)
  ON_BN_CLICKED(IDC_SHEET_TESTRUN, &CEditPropSheet::OnTestRun)
  ON_BN_CLICKED(IDC_SHEET_CLEARALL, &CEditPropSheet::OnClearAll)
  ON_WM_SYSCOMMAND()
END_MESSAGE_MAP()

CEditPropSheet::CEditPropSheet(const CString& caption, CWnd* parent) : CPropertySheet(caption, parent) {}

void CEditPropSheet::Prepare(CTabroClientDlg* mainDlg, CMainProptyPage* mainPage, CCsvSheetPage* csvPage,
                             CCommandPropPage* commandPage, int startPage) {
  m_MainDlg = mainDlg;
  m_MainPage = mainPage;
  m_CsvPage = csvPage;
  m_CommandPage = commandPage;
  AddPage(mainPage);
  AddPage(csvPage);
  AddPage(commandPage);
  m_psh.dwFlags |= PSH_NOAPPLYNOW;
  // The sheet opens on the job's kind and output; the CSV page's own settings
  // (codes, subject column, page break, edit mode) are its data's already.
  const JOBSETTING& job = mainDlg->m_JobSetting;
  m_State = &csvPage->Page().m_State;
  SHEETSTATE& state = *m_State;
  state.m_OutputFormat = job.m_OutputFormat;
  state.m_ReportKind = job.m_DocKind;
  state.m_SubKind = job.m_SubKind;
  state.m_DataHeader = job.m_CsvHederTyp;
  state.m_CharCode = job.m_CharCode;
  // The CSV page's subject button reads it before the detailed page is shown.
  state.m_Numbering = job.m_Numbering;
  state.m_EditModeForced = theApp.m_InputKind == INPUT_CLIPBOARD;
  mainPage->m_ListType = job.m_ListDoc;
  // A start page outside 0 to 2 falls back to 0, and clipboard input always opens on the CSV page:
  // startPage 2 with clipboard input gives 1.
  int start = (startPage >= 0 && startPage <= 2) ? startPage : 0;
  if (state.m_EditModeForced) start = 1;
  m_psh.nStartPage = static_cast<UINT>(start);
}

void CEditPropSheet::PlaceButtons() {
  CWnd* ok = GetDlgItem(IDOK);
  CWnd* cancel = GetDlgItem(IDCANCEL);
  CWnd* help = GetDlgItem(IDHELP);
  if (!ok || !cancel || !help) return;
  CRect okRect, cancelRect, helpRect, tabRect;
  ok->GetWindowRect(&okRect);
  cancel->GetWindowRect(&cancelRect);
  help->GetWindowRect(&helpRect);
  ScreenToClient(&okRect);
  ScreenToClient(&cancelRect);
  ScreenToClient(&helpRect);
  // Every new button is one cancel button wide (w) and keeps the stock gap between OK and cancel
  // (g).
  const int w = cancelRect.Width();
  const int g = cancelRect.left - okRect.right;
  ok->ShowWindow(SW_HIDE);
  // "実行" and "キャンセル" end the row. Without a help button its stock place is
  // the cancel button's own, so the row is laid out from the cancel button leftwards.
  if (helpRect.left > cancelRect.left) {
    // With the help button right of cancel, "実行" takes the cancel button's place, cancel moves to
    // help's, and help moves to OK's.
    m_ExecuteButton.Create(u"実行", WS_VISIBLE | BS_PUSHBUTTON, cancelRect, this, IDC_SHEET_EXECUTE);
    cancel->MoveWindow(helpRect);
    help->MoveWindow(okRect);
  } else {
    m_ExecuteButton.Create(u"実行", WS_VISIBLE | BS_PUSHBUTTON, okRect, this, IDC_SHEET_EXECUTE);
    okRect.OffsetRect(-(w + g), 0);
  }
  // As wide as its caption needs, at least one button wide.
  constexpr char16_t kClearAllCaption[] = u"全設定クリア";
  // At least one button wide: a caption 80 wide plus the 24 margin gives 104, which is used when w
  // is 75.
  const int clearWidth = std::max(w, CClientDC(this).GetTextExtent(kClearAllCaption).cx + 24);
  const CRect clearRect(okRect.left - g - clearWidth, okRect.top, okRect.left - g, okRect.bottom);
  m_ClearAllButton.Create(kClearAllCaption, WS_VISIBLE | BS_PUSHBUTTON, clearRect, this, IDC_SHEET_CLEARALL);
  // The test run button lines up with the tab control's left edge, or sits at 4 when there is no
  // tab control.
  int left = 4;
  if (CTabCtrl* tab = GetTabControl()) {
    tab->GetWindowRect(&tabRect);
    ScreenToClient(&tabRect);
    left = tabRect.left;
  }
  m_TestRunButton.Create(u"テスト実行", WS_VISIBLE | BS_PUSHBUTTON, CRect(left, okRect.top, left + w, okRect.bottom),
                         this, IDC_SHEET_TESTRUN);
  m_ExecuteButton.SetFont(ok->GetFont());
  m_TestRunButton.SetFont(ok->GetFont());
  m_ToolTip.Create(this);
  m_ToolTip.AddTool(&m_TestRunButton, u"クレジットを消費せず、1ページのみ表示します。");
  if (theApp.m_PrintCountKnown) {
    const int usageRight = clearRect.left - g;
    // Three and a half buttons wide, or what the longest line needs in this font.
    const int needed = CClientDC(this).GetTextExtent(UsageLineText(99999, 99999)).cx + 16;
    // With w 75 the line is at least 262 wide; the text is measured with five-digit counts on both
    // sides, and the title one button wide stands a gap to its left.
    const int usageLeft = usageRight - std::max(static_cast<int>(3.5 * w), needed);
    m_UsageText.Create(CString(), WS_VISIBLE | SS_CENTER | SS_SUNKEN,
                       CRect(usageLeft, okRect.top, usageRight, okRect.bottom), this, IDC_SHEET_USAGE);
    m_UsageTitle.Create(u"使用状況", WS_VISIBLE | SS_CENTER,
                        CRect(usageLeft - g - w, okRect.top, usageLeft - g, okRect.bottom), this,
                        IDC_SHEET_USAGE_TITLE);
    m_UsageText.SetFont(ok->GetFont());
    m_UsageTitle.SetFont(ok->GetFont());
  }
}

BOOL CEditPropSheet::OnInitDialog() {
  CPropertySheet::OnInitDialog();
  // The buttons come first because RefreshUsage writes to the usage text only once that window
  // exists.
  PlaceButtons();
  RefreshUsage();
  // The minimize box and the system menu entry both lead to SC_MINIMIZE, which OnSysCommand
  // handles.
  ModifyStyle(0, WS_MINIMIZEBOX);
  if (CMenu* menu = GetSystemMenu(FALSE)) {
    menu->AppendMenu(MF_SEPARATOR);
    menu->AppendMenu(MF_STRING, SC_MINIMIZE, u"最小化");
  }
  OfferTestRun();
  // Decided once: a cross table from the data-edit tools has nothing to clear to.
  m_ClearAllButton.ShowWindow(State().m_ReportKind == DOC_KIND_TOOL_CROSS ? SW_HIDE : SW_SHOW);
  return TRUE;
}

void CEditPropSheet::RefreshUsage() {
  // The counts are asked for on every call; a warning shows whenever nothing is left, for example
  // 100 used out of a contract of 100.
  theApp.m_Operation.QueryPrintCount();
  if (!theApp.m_PrintCountKnown) return;
  if (m_UsageText.GetSafeHwnd()) {
    m_UsageText.SetWindowText(UsageLineText(theApp.m_PrintUsed, theApp.m_PrintContract));
  }
  if (theApp.m_PrintContract - theApp.m_PrintUsed <= 0) {
    GetUiHooks().MessageBox(kUsageExceededText, kUsageExceededCaption, MB_OK | MB_ICONEXCLAMATION);
  }
}

BOOL CEditPropSheet::PreTranslateMessage(MSG* msg) {
  // Enter never presses a button and Esc never closes the sheet: both reach the
  // focused control as ordinary keys.
  if (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE)) return FALSE;
  // Alt pressed alone is kept from the sheet's default handling.
  if (msg->message == WM_SYSKEYDOWN && msg->wParam == VK_MENU) return FALSE;
  return CPropertySheet::PreTranslateMessage(msg);
}

void CEditPropSheet::OnSysCommand(UINT id, LPARAM lParam) {
  // The low four bits of a system command id are used by the system, so the id is masked.
  // Minimizing the sheet minimizes its parent window as well.
  if ((id & 0xFFF0) == SC_MINIMIZE && m_pParentWnd) m_pParentWnd->ShowWindow(SW_MINIMIZE);
  CPropertySheet::OnSysCommand(id, lParam);
}

void CEditPropSheet::OfferTestRun() {
  if (m_TestRunButton.GetSafeHwnd() && m_State) m_TestRunButton.EnableWindow(OffersTestRun(m_State->m_OutputFormat));
}

void CEditPropSheet::StoreActivePage() {
  if (!m_MainDlg) return;
  // The indexes follow the order in which Prepare added the pages.
  switch (GetActiveIndex()) {
    case 0: m_MainDlg->ReadMainPage(m_MainPage); break;
    case 1: m_MainDlg->ReadCsvPage(&m_CsvPage->Page()); break;
    case 2: m_MainDlg->ReadCommandPage(m_CommandPage); break;
    default: break;
  }
}

unsigned CEditPropSheet::Send(int test) {
  // The detailed page refuses a title it cannot take: nothing is sent then.
  if (GetActiveIndex() == 2 && m_CommandPage && !m_CommandPage->OnKillActive()) return 1;
  StoreActivePage();
  // The CSV page is read on every send, whichever page is active.
  m_MainDlg->ReadCsvPage(&m_CsvPage->Page());
  const int source =
      (theApp.m_EditModeEntered || theApp.m_InputKind == INPUT_CLIPBOARD) ? SEND_EDIT_GRID : SEND_AS_LOADED;
  return m_MainDlg->SendJob(test, source, CString(), SEND_OPEN_AFTER_SAVE, TIMESTAMP_NONE);
}

void CEditPropSheet::OnExecute() {
  if (Send(SEND_DOCUMENT) == 0) EndDialog(IDOK);
}

void CEditPropSheet::OnTestRun() {
  // The button stays disabled while the send runs, so a second click cannot start another one.
  m_TestRunButton.EnableWindow(FALSE);
  Send(SEND_TEST_RUN);
  m_TestRunButton.EnableWindow(TRUE);
}

void CEditPropSheet::OnCancel() {
  StoreActivePage();
  if (m_MainDlg && m_CsvPage) m_MainDlg->ReadCsvPage(&m_CsvPage->Page());
  EndDialog(IDCANCEL);
}

void CEditPropSheet::OnClearAll() {
  CWaitCursor wait;
  // The kind follows the default command: "TypeTX" gives tabulation with TAB_SUBKIND_TYPETX,
  // anything else no kind with TAB_SUBKIND_TYPET. The job and the shared state get the same values
  // and the format returns to PDF.
  m_MainDlg->ResetJobSettings(RESET_JOB_ONLY);
  const bool tableX = theApp.m_DefaultCommand == u"TypeTX";
  const int32_t kind = tableX ? DOC_KIND_TABULATION : DOC_KIND_NONE;
  const uint8_t subKind = tableX ? TAB_SUBKIND_TYPETX : TAB_SUBKIND_TYPET;
  JOBSETTING& job = m_MainDlg->m_JobSetting;
  job.m_DocKind = kind;
  job.m_SubKind = subKind;
  SHEETSTATE& state = State();
  state.m_ReportKind = kind;
  state.m_SubKind = subKind;
  state.m_OutputFormat = OutputFormat::kPdf;
  // Cleared before the CSV page sets its buttons again.
  state.m_Numbering = job.m_Numbering;
  m_CsvPage->ResetToSource();
  // The detailed page is refilled from the reset record, and the basic page is reset last, once
  // the state is final.
  m_MainDlg->FillCommandPage(m_CommandPage);
  m_CommandPage->RefreshPages();
  m_MainPage->ResetOutputSettings();
}
