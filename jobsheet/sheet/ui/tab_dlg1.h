#pragma once
// CTabDlg1 (IDD_TAB_DLG1, "特殊設定"): line numbers, grey band, totals only,
// graph and date format of the document. The line numbers are the sheet's
// (SHEETSTATE::m_Numbering): the CSV page's subject button reads them too.

#include <cstdint>

#include "jobsheet/command/job_setting.h"
#include "platform/ui/controls.h"
#include "jobsheet/sheet/detail_fields.h"
#include "jobsheet/sheet/sheet_state.h"
#include "platform/ui/dialog.h"

class CTabDlg1 : public CDialogEx, public TAB1FIELDS {
 public:
  // state: the sheet's shared state, whose numbering the tab shows and sets.
  explicit CTabDlg1(SHEETSTATE& state, CWnd* parent = nullptr);
  DECLARE_MESSAGE_MAP()

 public:
  BOOL OnInitDialog() override;
  // Shows the members for a job of kind k, sub-kind s, whose CSV page carries
  // codes (theApp.m_EditCols of them) and subject column c, output format f.
  void LoadFrom(int k, int s, const int* codes, int c, OutputFormat f);
  // Selects the graph-type entry of m_GraphType (entry 0 when none matches).
  void SelectGraphType();
  // Enables or disables the graph's radios and group box; the type list only for
  // graph kinds 2 and 3 when enabling.
  void EnableGraphChoice(bool enable);

  SHEETSTATE& m_State;
  CButton m_NumberingCheck;
  CButton m_GraybandCheck;
  CButton m_HideDetailCheck;
  CButton m_GraphCheck;
  CComboBox m_GraphTypeCombo;
  CComboBox m_DateFormatCombo;
  int m_GraphRadio = 0;
  int m_DocKind = 0;
  int m_SubKind = 0;
  uint8_t m_HasSum = 0;       // one of the columns carries the "Sum=" code
  CButton m_GraphAuto;
  CButton m_GraphTotal;
  CButton m_GraphGroup;
  CButton m_GraphBox;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;

 private:
  afx_msg void OnNumbering();
  afx_msg void OnGrayband();
  afx_msg void OnHideDetail();
  afx_msg void OnDateFormatChange();
  afx_msg void OnGraph();
  afx_msg void OnGraphAuto();
  afx_msg void OnGraphTotal();
  afx_msg void OnGraphGroup();
  afx_msg void OnGraphTypeChange();
  void ChooseGraph(int radio);
};
