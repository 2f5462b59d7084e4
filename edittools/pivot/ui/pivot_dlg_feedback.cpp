// What the aggregation dialog shows while it is set up: the sample layout, the
// previews of the first data row, the level labels and the cross-mode controls.
#include <algorithm>
#include <iterator>

#include "app/tabro_client_app.h"
#include "edittools/pivot/pivot_groups.h"
#include "edittools/pivot/ui/pivot_dlg.h"
#include "platform/ui/dc.h"
#include "res/pivot_dlg.h"

namespace {

using namespace res;

// Sample layouts by row items (X) and column items plus one (Y).
struct Layout {
  // x and y are matched against the counts DrawSampleLayout takes from the group items; key is the
  // text shown in the layout label and picture is the control shown for that match.
  int x, y;
  const char16_t* key;
  int picture;
};
constexpr Layout kLayouts[] = {
    {1, 1, u"X1,Y1", IDC_PV_PIC_X1Y1}, {2, 1, u"X2,Y1", IDC_PV_PIC_X2Y1}, {3, 1, u"X3,Y1", IDC_PV_PIC_X3Y1},
    {1, 2, u"X1,Y2", IDC_PV_PIC_X1Y2}, {1, 3, u"X1,Y3", IDC_PV_PIC_X1Y3}, {2, 2, u"X2,Y2", IDC_PV_PIC_X2Y2},
};
// DrawSampleLayout walks the whole table, so adding a layout means changing this count along with
// it.
static_assert(std::size(kLayouts) == 6);

// Name of an item's grouping unit in labels; the kind comes from its column's type.
CString UnitName(const GRPCLM& g) {
  // The stored unit is read through GroupUnitFromStored, together with the kind derived from the
  // column's type. kNone gives an empty name, so a label then carries only its subtotal mark. Each
  // non-empty name ends in a full-width space that separates it from what follows.
  switch (GroupUnitFromStored(GroupKindOfColumnType(g.columnType), g.groupUnit)) {
    case GroupUnit::kNone: return CString();
    case GroupUnit::kFiscalYear: return CString(u"年度　");
    case GroupUnit::kHalfYear: return CString(u"半期　");
    case GroupUnit::kQuarter: return CString(u"四半期　");
    case GroupUnit::kMonth: return CString(u"月　");
    case GroupUnit::kWeekday: return CString(u"曜日　");
    case GroupUnit::kAmPm: return CString(u"午前・午後　");
    case GroupUnit::kHour: return CString(u"毎時　");
  }
  // Reached only for a value outside the listed enumerators, and it gives the same empty name as
  // kNone.
  return CString();
}

// These are the cross-mode controls; ShowCrossControls toggles them as one set.
constexpr int kCrossControls[] = {IDC_PV_ROW_SIDE,    IDC_PV_COL_SIDE,    IDC_PV_COL_CAPTION, IDC_PV_ROW_CAPTION,
                                  IDC_PV_LEVEL4_NAME, IDC_PV_LEVEL5_NAME, IDC_PV_LEVEL4_TEXT, IDC_PV_LEVEL5_TEXT};

}  // namespace

// In confirm mode names come from the stored copy, bounded by GRID_COLS, so a negative or
// too-large column gives an empty string. Otherwise the title row of the live data grid is read.
CString CPivotDlg::ColumnName(int column) const {
  if (m_ConfirmMode) return column >= 0 && column < GRID_COLS ? m_StoredNames[column] : CString();
  return theApp.m_DataGrid.GetAt(theApp.m_TitleRow, column);
}

// Uses the same source split as ColumnName but reads the row after the title row, so the previews
// show the first data row.
CString CPivotDlg::SampleCell(int column) const {
  if (m_ConfirmMode) return column >= 0 && column < GRID_COLS ? m_StoredSamples[column] : CString();
  return theApp.m_DataGrid.GetAt(theApp.m_TitleRow + 1, column);
}

void CPivotDlg::ShowCrossControls() {
  const bool cross = m_SumType == PIVOT_CROSS;
  // Each listed control is visible only in cross mode. In confirm mode the row and column side
  // selectors stay hidden even then.
  for (int id : kCrossControls) Show(id, cross && !(m_ConfirmMode && (id == IDC_PV_ROW_SIDE || id == IDC_PV_COL_SIDE)));
  // The two boxes are never shown; OnPaint uses their rectangles to place the red frame.
  Show(IDC_PV_ROW_BOX, false);
  Show(IDC_PV_COL_BOX, false);
}

void CPivotDlg::DrawSampleLayout() {
  // x counts row items (orientation 1). y starts at one, so it equals the column items plus one,
  // as kLayouts expects. For example, two row items and one column item give x 2, y 2, which
  // selects the X2,Y2 picture.
  int x = 0;
  int y = 1;
  for (const GRPCLM& g : m_GrpClmArry) {
    if (g.orientation == 1) ++x;
    if (g.orientation == 2) ++y;
  }
  // A count pair that is not in the table hides every picture and leaves the text empty.
  m_LayoutText.Empty();
  for (const Layout& l : kLayouts) {
    const bool chosen = l.x == x && l.y == y;
    Show(l.picture, chosen);
    if (chosen) m_LayoutText.Format(u"( %s )", l.key);
  }
  UpdateData(FALSE);
}

void CPivotDlg::BuildPreview() {
  m_RowPreview.DeleteAllItems();
  // Level 3 leftmost, level 1 rightmost.
  for (int level = 3; level >= 1; --level) {
    // Column 3 - level puts level 3 in column 0 and level 1 in column 2. A level with no item, or
    // whose item is not a row item, gets an empty heading.
    const GRPCLM* g = ItemOfLevel(level);
    LVCOLUMN col{};
    col.mask = LVCF_TEXT;
    col.pszText = g && g->orientation == 1 ? ColumnName(g->column) : CString();
    m_RowPreview.SetColumn(3 - level, &col);
  }
  // Row 0 holds the sample cells and row 1 the labels that BuildLevelLabels(0) writes.
  m_RowPreview.InsertItem(0, CString());
  m_RowPreview.InsertItem(1, CString());
  for (int level = 3; level >= 1; --level) {
    const GRPCLM* g = ItemOfLevel(level);
    if (g && g->orientation == 1) m_RowPreview.SetItemText(0, 3 - level, SampleCell(g->column));
  }
  // Side 1 also refreshes the column-side names and texts, so both label sets follow the current
  // items.
  BuildLevelLabels(0);
  BuildLevelLabels(1);
  UpdateData(FALSE);
}

void CPivotDlg::BuildValuePreview() {
  m_ValuePreview.DeleteAllItems();
  while (m_ValuePreview.GetColumnCount() > 0) m_ValuePreview.DeleteColumn(0);
  // This is recorded before the empty check, so an empty list still records zero.
  m_PrevValueCount = static_cast<int>(m_SumClmArry.size());
  if (m_SumClmArry.empty()) return;
  static constexpr const char16_t* kMacroHeads[] = {u"マクロ式 １", u"マクロ式 ２", u"マクロ式 ３"};
  // 80 pixels a column, more for a heading that needs it (a count's " (件)").
  CClientDC dc(&m_ValuePreview);
  dc.SelectObject(m_ValuePreview.GetFont());
  constexpr int kHeadingPadding = 12;
  int c = 0;
  for (const SUMCLM& s : m_SumClmArry) {
    CString head;
    // For sumKind 3 the column field picks one of the three macro headings, and any other value
    // gives an empty heading. Other kinds use the column name, with the count suffix added for
    // sumKind 2.
    if (s.sumKind == 3) head = s.column >= 0 && s.column < 3 ? CString(kMacroHeads[s.column]) : CString();
    else head = ColumnName(s.column) + CString(s.sumKind == 2 ? u" (件)" : u"");
    // The width is the larger of 80 and the heading's extent in the list's font plus 12. For
    // example, a heading 100 pixels wide gets 112.
    m_ValuePreview.InsertColumn(c++, head, LVCFMT_LEFT, std::max(80, dc.GetTextExtent(head).cx + kHeadingPadding));
  }
  m_ValuePreview.InsertItem(0, CString());
  c = 0;
  for (const SUMCLM& s : m_SumClmArry) {
    // Macro columns get no sample; the other columns show the first data row's cell.
    m_ValuePreview.SetItemText(0, c++, s.sumKind == 3 ? CString() : SampleCell(s.column));
  }
}

void CPivotDlg::BuildLevelLabels(int side) {
  if (side == 0) {
    for (int level = 1; level <= 3; ++level) {
      const GRPCLM* g = ItemOfLevel(level);
      CString cell;
      if (g && g->orientation == 1) {
        CString label = UnitName(*g);
        if (g->subtotal) label += CString(u"計");
        if (!label.IsEmpty()) cell.Format(u"(%s)", label);
      }
      // Uses the same reversed column order as BuildPreview. If row 1 does not exist yet, the
      // label is built but not stored.
      if (m_RowPreview.GetItemCount() > 1) m_RowPreview.SetItemText(1, 3 - level, cell);
    }
  } else {
    int n = 0;
    for (const GRPCLM& g : m_GrpClmArry) {
      // Only the first two column items are used; in the order of m_GrpClmArry they become levels
      // 4 and 5 and fill the Level4 and Level5 fields.
      if (g.orientation != 2 || n >= 2) continue;
      const int level = 4 + n;
      CString& name = n == 0 ? m_Level4Name : m_Level5Name;
      CString& text = n == 0 ? m_Level4Text : m_Level5Text;
      name.Format(u"%s", ColumnName(g.column));
      CString label = UnitName(g);
      // Unlike the row side, the subtotal flag comes from m_LevelSubtotal indexed by level, so
      // level 4 reads index 3, and not from the item itself.
      if (m_LevelSubtotal[level - 1]) label += CString(u"計　");
      // The text is a space and the sample cell, followed by the unit label in parentheses only
      // when that label is non-empty.
      if (!label.IsEmpty()) text.Format(u" %s  (%s)", SampleCell(g.column), label);
      else text.Format(u" %s", SampleCell(g.column));
      ++n;
    }
    // Only this side pushes member values to the controls; side 0 writes into the list directly.
    UpdateData(FALSE);
  }
  UpdateTotalRules();
}

void CPivotDlg::SetModeButtonLooks() {
  // The pressed look is the check state of the push-like buttons; the tooltips say what each does.
  static_cast<CButton*>(GetDlgItem(IDC_PV_SIMPLE))->SetCheck(m_SumType == PIVOT_SIMPLE ? 1 : 0);
  static_cast<CButton*>(GetDlgItem(IDC_PV_CROSS))->SetCheck(m_SumType == PIVOT_CROSS ? 1 : 0);
  struct Look {
    int id;
    UINT image;
    const char16_t* tip;
  };
  static constexpr Look kLooks[] = {
      {IDC_PV_SIMPLE, 312,
       u"列グループに最大3つまでの項目を設定し、それぞれの組み合わせごとに数値の集計、件数を設定できます。"},
      {IDC_PV_CROSS, 309,
       u"列グループに最大2つ、行グループに最大2つの項目を設定し、それぞれの組み合わせごとに数値の集計、件数を設定できます。"},
      {IDC_PV_SUBTOTALS, 315, u"合計チェックボックスの表示/非表示を切り替えます。"},
  };
  // m_LooksLoaded limits creating the tooltips, loading the bitmaps and adding tools to the first
  // call. Later calls only reassign the bitmaps already loaded. Entry i of kLooks uses
  // m_ButtonImages[i].
  const bool first = !m_LooksLoaded;
  if (first) m_ToolTips.Create(this);
  m_LooksLoaded = true;
  for (size_t i = 0; i < std::size(kLooks); ++i) {
    auto* button = static_cast<CButton*>(GetDlgItem(kLooks[i].id));
    // A button that is not found is skipped on every call, so its bitmap and tooltip are never set
    // up.
    if (!button) continue;
    if (first) {
      m_ButtonImages[i].LoadBitmap(kLooks[i].image);
      m_ToolTips.AddTool(button, CString(kLooks[i].tip));
    }
    button->SetBitmap(&m_ButtonImages[i]);
  }
}

// Converts the rectangle to client coordinates because OnPaint draws in this dialog's client area.
CRect CPivotDlg::ControlRect(int id) {
  CRect r;
  if (CWnd* w = GetDlgItem(id)) {
    w->GetWindowRect(&r);
    ScreenToClient(&r);
  }
  return r;
}

void CPivotDlg::OnPaint() {
  CPaintDC dc(this);
  constexpr COLORREF kWhite = RGB(255, 255, 255);
  // Paints a white band over the top 48 pixels, outlined in grey on its top, right and bottom. The
  // 2000-pixel width reaches past the client edge.
  dc.FillSolidRect(CRect(-1, -1, 2000, 48), kWhite);
  CPen grey(PS_SOLID, 1, RGB(145, 145, 145));
  CPen* old = dc.SelectObject(&grey);
  dc.MoveTo(0, 0);
  dc.LineTo(2000, 0);
  dc.LineTo(2000, 48);
  dc.LineTo(0, 48);
  // Separators right of the mode buttons, the "合計方法" list and "設定クリア".
  CPen light(PS_SOLID, 1, RGB(204, 204, 204));
  dc.SelectObject(&light);
  for (int id : {IDC_PV_CROSS, IDC_PV_SUM_STYLE, IDC_PV_CLEAR}) {
    const CRect r = ControlRect(id);
    // Each separator sits 15 pixels right of its control and is as tall as the control.
    dc.MoveTo(r.right + 15, r.top);
    dc.LineTo(r.right + 15, r.bottom);
  }
  // The side being edited is framed in red.
  if (!m_ConfirmMode && m_SumType == PIVOT_CROSS) {
    CPen red(PS_DOT, 1, RGB(255, 0, 0));
    dc.SelectObject(&red);
    CBrush* oldBrush = dc.SelectObject(&m_WhiteBrush);
    dc.Rectangle(ControlRect(m_GroupSide == 0 ? IDC_PV_ROW_BOX : IDC_PV_COL_BOX));
    dc.SelectObject(oldBrush);
  }
  // Putting the first pen back deselects whichever local pen is current before those pens are
  // destroyed at scope end.
  dc.SelectObject(old);
}

HBRUSH CPivotDlg::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) {
  const int id = wnd ? wnd->GetDlgCtrlID() : 0;
  constexpr COLORREF kWhite = RGB(255, 255, 255);
  bool white = id == IDC_PV_SUM_STYLE_LABEL || id == IDC_PV_STEPS_TEXT;
  if (id == IDC_PV_LEVEL4_NAME || id == IDC_PV_LEVEL5_NAME) {
    white = true;
    dc->SetTextColor(RGB(0, 0, 0));
  }
  // In confirm mode the note and the red mark get white. Otherwise the caption of the side being
  // edited gets white, and for the column side also the level 4 and 5 check boxes, matching the
  // red frame that OnPaint draws.
  if (m_ConfirmMode) {
    if (id == IDC_PV_VIEW_NOTE) white = true;
    if (id == IDC_PV_VIEW_MARK) {
      white = true;
      dc->SetTextColor(RGB(255, 0, 0));
    }
  } else if (m_GroupSide == 1) {
    white = white || id == IDC_PV_COL_CAPTION || id == IDC_PV_LEVEL4_CHECK || id == IDC_PV_LEVEL5_CHECK;
  } else {
    white = white || id == IDC_PV_ROW_CAPTION;
  }
  // Every other control keeps the base class's colours; the ones chosen above get a white text
  // background and m_WhiteBrush.
  if (!white) return CDialogEx::OnCtlColor(dc, wnd, ctlColor);
  dc->SetBkColor(kWhite);
  return &m_WhiteBrush;
}
