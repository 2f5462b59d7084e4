#pragma once
// CNewFileDlg: asked when a new file has no command of its own, whether the
// data-edit tools start with their dialogs. m_RunTools is 1 when the box is
// ticked after OK, 0 when not. The dialog shows the box, "OK" and the name of
// the file it asks about (m_FileName, a path; its name is shown).

#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"

class CNewFileDlg : public CDialogEx {
 public:
  explicit CNewFileDlg(CWnd* parent = nullptr);

  int m_RunTools = 0;
  CString m_FileName;
  CButton m_RunToolsCheck;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
};
