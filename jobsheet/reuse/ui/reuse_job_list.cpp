/*
 * Paints the reusable-job lists as their owner. Custom draw asks for each cell, and DrawCell fills
 * it, draws the kind badge in the badge column through m_BadgeOf, draws the text, and on the focus
 * row adds its part of a dotted frame. PreSubclassWindow hands the list's header to
 * CReuseJobHeader, which fills it light grey and centres every caption but m_LeftAlignedColumn.
 * DrawJobBadge reads a stored kind text back into a format and a char code and draws that format's
 * word in its colours.
 */
#include "jobsheet/reuse/ui/reuse_job_list.h"

#include "jobsheet/reuse/reuse_command.h"

namespace {

constexpr COLORREF kRed = RGB(220, 0, 0);
constexpr COLORREF kGreen = RGB(0, 150, 60);
constexpr COLORREF kBlack = RGB(0, 0, 0);

struct BadgeColours {
  COLORREF text;
  COLORREF frame;
};
// The colours of a format's badges; its words come with its stored kinds.
constexpr BadgeColours BadgeColoursOf(OutputFormat format) {
  switch (format) {
    case OutputFormat::kPdf: return {kRed, kRed};
    case OutputFormat::kExcel: return {kGreen, kGreen};
    case OutputFormat::kCsv: return {kBlack, kGreen};
  }
  return {kBlack, kBlack};
}

constexpr int kBadgeWidth = 42;
constexpr int kBadgeHeight = 16;
constexpr COLORREF kHeaderFill = RGB(0xF0, 0xF0, 0xF0);

}  // namespace

void DrawJobBadge(CDC* dc, const CRect& rect, const CString& kind) {
  OutputFormat format = OutputFormat::kPdf;
  OutputCharCode code = OutputCharCode::kNone;
  // A kind text that does not read as a format leaves the cell without a badge.
  if (!OutputKindToFormat(kind, &format, &code)) return;
  const BadgeColours b = BadgeColoursOf(format);
  // The word comes from the format's stored-kind table indexed by the char code, so the CSV kinds
  // can show different words while sharing one set of colours.
  const char16_t* word = OutputFormatInfo(format).stored[CharCodeNumber(code)].badgeWord;
  // The box is always 42 x 16 from rect's top left, whatever rect's width.
  const CRect box(rect.left, rect.top, rect.left + kBadgeWidth, rect.top + kBadgeHeight);
  CPen pen(PS_SOLID, 1, b.frame);
  CBrush white(RGB(255, 255, 255));
  CPen* oldPen = dc->SelectObject(&pen);
  CBrush* oldBrush = dc->SelectObject(&white);
  dc->RoundRect(box, CPoint(6, 6));
  // Pen and brush go back into the DC before the local CPen and CBrush are destroyed at the end of
  // the function.
  dc->SelectObject(oldBrush);
  dc->SelectObject(oldPen);
  CFont small;
  // CreatePointFont takes tenths of a point: 70 is a 7-point font, with the face name left empty.
  small.CreatePointFont(70, CString());
  CFont* oldFont = dc->SelectObject(&small);
  const COLORREF oldText = dc->SetTextColor(b.text);
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  dc->DrawText(CString(word), box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  dc->SetBkMode(oldMode);
  dc->SetTextColor(oldText);
  dc->SelectObject(oldFont);
}

BEGIN_MESSAGE_MAP(CReuseJobHeader, CHeaderCtrl)
  ON_WM_PAINT()
END_MESSAGE_MAP()

void CReuseJobHeader::OnPaint() {
  CPaintDC dc(this);
  CFont* font = GetFont();
  // Without a header font the DC's own font is used, and nothing needs restoring afterwards.
  CFont* oldFont = font != nullptr ? dc.SelectObject(font) : nullptr;
  const int oldMode = dc.SetBkMode(TRANSPARENT);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(client, kHeaderFill);
  for (int i = 0; i < GetItemCount(); ++i) {
    CRect item;
    if (!GetItemRect(i, &item)) continue;
    item.bottom -= 1;
    dc.FillSolidRect(item, kHeaderFill);
    const UINT align = i == m_LeftAlignedColumn ? DT_LEFT : DT_CENTER;
    // Captions are cut to 255 characters before drawing.
    dc.DrawText(GetItemText(i).Left(255), item, align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  dc.SetBkMode(oldMode);
  if (oldFont != nullptr) dc.SelectObject(oldFont);
}

BEGIN_MESSAGE_MAP(CReuseJobList, CListCtrl)
  ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &CReuseJobList::OnCustomDraw)
END_MESSAGE_MAP()

void CReuseJobList::PreSubclassWindow() {
  CListCtrl::PreSubclassWindow();
  CHeaderCtrl* header = GetHeaderCtrl();
  // Subclassing the existing header window routes its WM_PAINT to m_Header; a list with no header
  // window is left as it is.
  if (header != nullptr && header->GetSafeHwnd() != nullptr) m_Header.SubclassWindow(header->GetSafeHwnd());
}

void CReuseJobList::OnCustomDraw(NMHDR* hdr, LRESULT* result) {
  auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(hdr);
  switch (cd->nmcd.dwDrawStage) {
    // Asking for item notifications here, and for sub-item notifications at each item, makes the
    // list send one notification per cell.
    case CDDS_PREPAINT:
      *result = CDRF_NOTIFYITEMDRAW;
      return;
    case CDDS_ITEMPREPAINT:
      *result = CDRF_NOTIFYSUBITEMDRAW;
      return;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
      const int row = static_cast<int>(cd->nmcd.dwItemSpec);
      DrawCell(cd->nmcd.hdc, row, cd->iSubItem, cd->nmcd.rc, (cd->nmcd.uItemState & ODS_SELECTED) != 0);
      *result = CDRF_SKIPDEFAULT;
      return;
    }
    default:
      *result = CDRF_DODEFAULT;
  }
}

void CReuseJobList::DrawCell(CDC* dc, int row, int column, const CRect& cell, bool selected) {
  dc->FillSolidRect(cell, selected ? GetSysColor(COLOR_HIGHLIGHT) : RGB(255, 255, 255));
  // The text is centred on the row's height: the fixed insets of small rows would
  // cut the descenders of this font.
  CRect text(cell.left + 4, cell.top, cell.right - 4, cell.bottom);
  // The badge is drawn only when m_BadgeOf is set; the text then starts 16 pixels further right,
  // and in that column it is centred in the rest of the cell.
  if (column == m_BadgeColumn && m_BadgeOf) {
    DrawJobBadge(dc, CRect(text.left, cell.top + 2, text.right, cell.bottom), m_BadgeOf(row));
    text.left += 16;
  }
  // Unused entries are -1 and match no column.
  const bool centred = column == m_CenteredColumns[0] || column == m_CenteredColumns[1];
  const COLORREF oldText = dc->SetTextColor(selected ? RGB(255, 255, 255) : RGB(0, 0, 0));
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  CFont* font = GetFont();
  CFont* oldFont = font != nullptr ? dc->SelectObject(font) : nullptr;
  // DT_END_ELLIPSIS shortens text that is too long with an ellipsis, so it stays inside its own
  // cell.
  dc->DrawText(GetItemText(row, column), text,
               (centred || column == m_BadgeColumn ? DT_CENTER : DT_LEFT) | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX |
                   DT_END_ELLIPSIS);
  if (oldFont != nullptr) dc->SelectObject(oldFont);
  dc->SetBkMode(oldMode);
  dc->SetTextColor(oldText);
  // Checked for every cell, so the focus frame is drawn piece by piece as each cell of that row
  // paints.
  if (row == FocusMarkRow()) DrawFocusMark(dc, column, cell, selected);
}

int CReuseJobList::FocusMarkRow() const {
  const CWnd* focus = CWnd::GetFocus();
  // No mark while another window holds the focus or while the list has no rows.
  if (focus == nullptr || focus->GetSafeHwnd() != GetSafeHwnd() || GetItemCount() == 0) return -1;
  int row = GetNextItem(-1, LVNI_FOCUSED);
  if (row < 0) row = GetNextItem(-1, LVNI_SELECTED);
  // With neither a focused nor a selected row, the first row carries the mark.
  return row < 0 ? 0 : row;
}

// A dotted frame around the whole row, drawn cell by cell: the top and bottom
// of every cell, the left side in the first column and the right in the last.
void CReuseJobList::DrawFocusMark(CDC* dc, int column, const CRect& cell, bool selected) {
  const COLORREF dot = selected ? RGB(255, 255, 255) : RGB(0, 0, 0);
  // The frame sits one pixel inside the cell's right and bottom edges.
  const CRect r(cell.left, cell.top, cell.right - 1, cell.bottom - 1);
  // x starts at the next even coordinate (a left of 101 gives 102), so the dots of neighbouring
  // cells keep one two-pixel pitch across cell borders.
  for (int x = r.left + (r.left & 1); x < r.right; x += 2) {
    dc->FillSolidRect(CRect(x, r.top, x + 1, r.top + 1), dot);
    dc->FillSolidRect(CRect(x, r.bottom - 1, x + 1, r.bottom), dot);
  }
  for (int y = r.top; y < r.bottom; y += 2) {
    if (column == 0) dc->FillSolidRect(CRect(r.left, y, r.left + 1, y + 1), dot);
    // The right side is drawn only in the last column, counted from the list's current columns.
    if (column == GetColumnCount() - 1) dc->FillSolidRect(CRect(r.right - 1, y, r.right, y + 1), dot);
  }
}
