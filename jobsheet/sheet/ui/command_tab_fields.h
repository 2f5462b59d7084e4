#pragma once
// The fields the detailed page's tabs hold, each named once as (page field, tab
// field): PushToTabs copies them into the tabs and ReadCommandPage back, both
// from this list. copy(pageField, tabField) moves the value the way its caller goes.

#include "jobsheet/sheet/page_values.h"
#include "jobsheet/sheet/ui/tab_dlg1.h"
#include "jobsheet/sheet/ui/tab_dlg2.h"
#include "jobsheet/sheet/ui/tab_dlg3.h"
#include "jobsheet/sheet/ui/tab_dlg4.h"

template <class Values, class Copy>
void ExchangeTabFields(Values& v, CTabDlg1& t1, CTabDlg2& t2, CTabDlg3& t3, CTabDlg4& t4, Copy copy) {
  copy(v.labelUse, t4.m_LabelUse);
  copy(v.labelLayout1, t4.m_LabelLayout1);
  copy(v.labelLayout2, t4.m_LabelLayout2);
  copy(v.labelSheetKind, t4.m_LabelSheetKind);
  copy(v.startLabel, t4.m_StartLabel);
  copy(v.numbering, t1.m_Numbering);
  copy(v.grayband, t1.m_Grayband);
  copy(v.hideDetail, t1.m_HideDetail);
  copy(v.graph, t1.m_Graph);
  copy(v.graphType, t1.m_GraphType);
  copy(v.dateFormat, t1.m_DateFormat);
  copy(v.hideFieldName, t2.m_HideFieldName);
  copy(v.hideTitleName, t2.m_HideTitleName);
  copy(v.title, t2.m_Title);
  copy(v.hideBits, t2.m_HideBits);
  copy(v.date, t2.m_Date);
  copy(v.hideErr, t2.m_HideErr);
  copy(v.userPasswd, t3.m_UserPasswd);
  copy(v.ownerPasswd, t3.m_OwnerPasswd);
}
