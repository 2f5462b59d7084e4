#pragma once
// CCommandPropPage (IDD_COMMAND_PROP_PAGE, "カスタマイズ2(詳細設定)"): the creation type of
// the document, portrait output, and the tabs CTabDlg1 to CTabDlg4. Two panes
// show a picture of the chosen type and of the chosen tab.
//
// The page keeps no copy of the record: CTabroClientDlg::FillCommandPage tells
// it which record it shows, PushToTabs loads the tabs from that record by the
// table of detailed fields (detail_fields.h), and ReadCommandPage stores the
// tabs back by the same table. Kind, output format and the CSV page's codes are
// the sheet's shared state, read through m_State; so is the numbering, which the
// tab "特殊設定" sets there and the table carries to and from the record.

#include <cstdint>
#include <memory>

#include "jobsheet/sheet/detail_fields.h"
#include "jobsheet/sheet/sheet_state.h"
#include "jobsheet/sheet/ui/tab_dlg1.h"
#include "jobsheet/sheet/ui/tab_dlg2.h"
#include "jobsheet/sheet/ui/tab_dlg3.h"
#include "jobsheet/sheet/ui/tab_dlg4.h"
#include "grid/grid_store.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"

class CCommandPropPage : public CPropertyPage {
 public:
  // state: the sheet's shared state, which the page reads and writes.
  explicit CCommandPropPage(SHEETSTATE& state);
  ~CCommandPropPage() override;
  DECLARE_MESSAGE_MAP()

 public:
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  // After "全設定クリア": the cleared copy into the tabs, which start afresh.
  void RefreshPages();
  // Kind and sub-kind of type button b (0 to 5 in radio order), with the tabs
  // and the enabled controls that go with them.
  void SetCreationType(int b, int s);
  // The record's detailed fields into the tab dialogs and the shared numbering.
  void PushToTabs();
  // The tabs' fields and the shared state, as the table of detailed fields
  // names them; only once the tabs exist.
  DETAILTABS DetailTabs() const;
  // Which tab dialog a tab shows, its caption and its lower picture.
  struct TABENTRY {
    const char16_t* text;
    int dialog;     // 1 to 4
    UINT bitmap;
  };
  // The tabs of the current kind and output format.
  int Tabs(const TABENTRY** entries) const;
  // The pictures of the current state in the two panes.
  void UpdatePreviews();
  UINT UpperBitmap() const;
  UINT LowerBitmap() const;

  SHEETSTATE& m_State;
  // The record the page shows (CTabroClientDlg::FillCommandPage); null before.
  const JOBSETTING* m_Record = nullptr;
  uint8_t m_Portrait = 0;
  int m_TypeRadio = 0;        // -1 when no type is chosen
  CTabCtrl m_Tab;
  CButton m_AutoRadio;
  CButton m_TableRadio;
  CButton m_ListRadio;
  CButton m_LabelRadio;
  CButton m_TableA3Radio;
  CButton m_SingleRadio;
  CButton m_PortraitCheck;
  std::unique_ptr<CTabDlg1> m_TabDlg1;
  std::unique_ptr<CTabDlg2> m_TabDlg2;
  std::unique_ptr<CTabDlg3> m_TabDlg3;
  std::unique_ptr<CTabDlg4> m_TabDlg4;
  // The panes show their pictures as the static controls' own bitmaps.
  CStatic m_UpperPane;
  CStatic m_LowerPane;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;

 private:
  afx_msg void OnAutoType();
  afx_msg void OnTableType();
  afx_msg void OnListType();
  afx_msg void OnLabelType();
  afx_msg void OnTableA3Type();
  afx_msg void OnSingleFormType();
  afx_msg void OnPortrait();
  afx_msg void OnTabSelChange(NMHDR* nmhdr, LRESULT* result);
  void EnableTypeRadios(bool enable);
  void ShowTabDialog(int dialog);
  CDialog* TabDialog(int dialog) const;
  bool HasSumColumn() const;
};
