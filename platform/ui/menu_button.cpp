// The menu button.

#include "platform/ui/menu_button.h"

#include <QPoint>
#include <QWidget>

// Opens the button's popup menu below it on a click, keeps the chosen command in m_nMenuResult,
// then forwards BN_CLICKED to the parent; drawing narrows the button's own text area to leave a
// strip for a down arrow.
BEGIN_MESSAGE_MAP(CMFCMenuButton, CMFCButton)
  ON_CONTROL_REFLECT(BN_CLICKED, &CMFCMenuButton::OnClicked)
END_MESSAGE_MAP()

void CMFCMenuButton::OnClicked() {
  // Reset first, so a click with no menu or no window reports 0.
  m_nMenuResult = 0;
  if (m_hMenu && m_hWnd) {
    QPoint below = m_hWnd->mapToGlobal(QPoint(0, m_hWnd->height()));
    m_nMenuResult = static_cast<int>(m_hMenu->TrackPopupMenu(TPM_RETURNCMD | TPM_LEFTALIGN, below.x(), below.y(), this));
  }
  // The parent hears the click once the menu closed.
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(GetDlgCtrlID()), BN_CLICKED),
                        reinterpret_cast<LPARAM>(m_hWnd));
}

void CMFCMenuButton::OnDraw(CDC* dc, const CRect& rect, UINT state) {
  constexpr int kArrowRoom = 12;
  CRect text = rect;
  text.right -= kArrowRoom;
  CMFCButton::OnDraw(dc, text, state);
  // A small filled triangle, pointing down.
  const COLORREF colour = GetSysColor((state & ODS_DISABLED) ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
  const int cx = rect.right - kArrowRoom / 2 - 1, cy = rect.top + rect.Height() / 2;
  for (int i = 0; i < 4; ++i) {
    // Rows shrink by two pixels, widths 7, 5, 3, 1, each centred on cx.
    dc->FillSolidRect(cx - 3 + i, cy - 2 + i, 7 - 2 * i, 1, colour);
  }
}
