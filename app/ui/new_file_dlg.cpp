#include "app/ui/new_file_dlg.h"

#include "platform/paths.h"
#include "res/new_file_dlg.h"

CNewFileDlg::CNewFileDlg(CWnd* parent) : CDialogEx(res::IDD_NEW_FILE_DLG, parent) {}

BOOL CNewFileDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  if (CWnd* name = GetDlgItem(res::IDC_NEWFILE_NAME)) name->SetWindowText(DisplayNameOf(FileNameOf(m_FileName)));
  // The box has the focus and Space ticks it: its mark shows from the start, once
  // the window is on the screen (a window opens with the marks hidden).
  PostMessage(WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS));
  return TRUE;
}

void CNewFileDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogEx::DoDataExchange(pDX);
  DDX_Control(pDX, res::IDC_NEWFILE_RUN_TOOLS, m_RunToolsCheck);
  DDX_Check(pDX, res::IDC_NEWFILE_RUN_TOOLS, m_RunTools);
}
