#pragma once
// CMainProptyPage (IDD_MAIN_PROPTY_PAGE, "基本設定"): creation type, output format with its
// Excel list type or CSV character code, deleting the input after the send, the
// review of the job's data-edit tools, and the command text the settings give.
// Every change goes into the sheet's shared state and the record at once.

#include <cstdint>

#include "jobsheet/command/job_setting.h"
#include "jobsheet/sheet/sheet_state.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "res/main_propty_page.h"

class CMainProptyPage : public CPropertyPage {
 public:
  // state: the sheet's shared state, which the page reads and writes.
  explicit CMainProptyPage(SHEETSTATE& state);
  DECLARE_MESSAGE_MAP()

 public:
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  // Rebuilds the command text from the record and shows it.
  void UpdateCommandText();
  // "全設定クリア": PDF, no list type, no character code.
  void ResetOutputSettings();
  SHEETSTATE& m_State;
  int m_ListType = 0;         // Excel list type 0 to 3
  int m_DeleteAfter = 0;
  CString m_CommandText;
  int m_OutputRadio = 0;
  int m_CreationRadio = 0;
  CComboBox m_ListTypeCombo;
  CComboBox m_CharCodeCombo;
  CButton m_CharCodeCheck;
  // The template's pictures, each showing its bitmap fitted by aspect.
  static constexpr int kPictureCount = CountControls(res::kMainProptyPageControls, CtlKind::Picture);
  CStatic m_Pictures[kPictureCount];

  // A format's radio on the page. The switch lists every format; the page's
  // build refuses a format whose radio is missing from the group and its box.
  // A click on it reaches OnOutput with the format's row.
  static constexpr int OutputRadioId(OutputFormat format);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;

 private:
  afx_msg void OnOutputRadio(UINT id);
  // A format chosen: list type and character code as the format's row takes them.
  void OnOutput(const OUTPUTFORMATINFO& format);
  // Each format's radio offered as the job allows: an edited grid of a file
  // input and the tools' cross table go out with a layout.
  void EnableOutputRadios();
  // The character code from the tick of 1162 and the selection of its list.
  void TakeCharCodeChoice();
  afx_msg void OnPaperPriority();
  afx_msg void OnFormatPriority();
  afx_msg void OnListTypeChange();
  afx_msg void OnCharCodeCheck();
  afx_msg void OnCharCodeChange();
  afx_msg void OnDeleteAfter();
  afx_msg void OnConfirmTools();
  // The record from this page and the shared state; the test run as the format allows.
  void Store();
  void Enable(int id, bool enable);
  void DrawBitmaps();
  void AfterOutputChoice();
};
