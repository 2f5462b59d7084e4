#include "edittools/chain/ui/tool_button_images.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "edittools/chain/tool_kinds.h"
#include "platform/ui/dialog_template.h"

namespace {

// The symbol on each kind's tile, by ToolKindIndex: a sum, a file joined on, a
// funnel, an up-and-down order, a formula.
constexpr const char16_t* kSymbols[] = {u"Σ", u"＋", u"▽", u"⇅", u"ƒx"};
static_assert(std::size(kSymbols) == TOOL_KIND_COUNT);

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kEdge = RGB(143, 170, 220);
constexpr COLORREF kPressedEdge = RGB(47, 85, 151);
constexpr COLORREF kCaption = RGB(38, 38, 38);
constexpr COLORREF kEmptyEdge = RGB(191, 191, 191);

void Frame(CDC& dc, const CRect& r, COLORREF colour, int style) {
  CPen pen(style, 1, colour);
  CPen* oldPen = dc.SelectObject(&pen);
  CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
  dc.Rectangle(r);
  dc.SelectObject(oldPen);
  dc.SelectObject(static_cast<CBrush*>(oldBrush));
}

// The largest font size from maxPixels down to minPixels at which each of the
// lines fits width; 0 when none does.
int FittingPixels(CDC& dc, const std::vector<CString>& lines, int width, int maxPixels, int minPixels,
                  int weight) {
  for (int px = maxPixels; px >= minPixels; --px) {
    CFont font;
    font.CreateFont(-px, 0, 0, 0, weight, 0, 0, 0, 0, 0, 0, 0, 0, CString(kDialogFontFamily));
    CFont* old = dc.SelectObject(&font);
    bool fits = true;
    for (const CString& line : lines) fits = fits && dc.GetTextExtent(line).cx <= width;
    dc.SelectObject(old);
    if (fits) return px;
  }
  return 0;
}

// Lines centred in r, one above the other, in a font of px pixels.
void CentredLines(CDC& dc, const std::vector<CString>& lines, const CRect& r, int px, int weight, COLORREF colour) {
  CFont font;
  font.CreateFont(-px, 0, 0, 0, weight, 0, 0, 0, 0, 0, 0, 0, 0, CString(kDialogFontFamily));
  CFont* old = dc.SelectObject(&font);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(colour);
  const int count = static_cast<int>(lines.size());
  for (int i = 0; i < count; ++i) {
    CRect line(r.left, r.top + r.Height() * i / count, r.right, r.top + r.Height() * (i + 1) / count);
    dc.DrawText(lines[static_cast<size_t>(i)], &line, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  dc.SelectObject(old);
}

// Text centred in r with the largest font up to maxPixels that fits its width.
void FittedText(CDC& dc, const CString& text, CRect r, int maxPixels, int weight, COLORREF colour) {
  const int px = FittingPixels(dc, {text}, r.Width(), maxPixels, 8, weight);
  CentredLines(dc, {text}, r, px > 0 ? px : 8, weight, colour);
}

// A caption in one line when it is readable so; else in two lines of about
// equal length (a long caption in a narrow slot), never cut at the sides.
void FittedCaption(CDC& dc, const CString& text, CRect r, int maxPixels, COLORREF colour) {
  constexpr int kReadable = 10;
  r.DeflateRect(2, 0);  // the ink keeps clear of the tile and the frame
  if (FittingPixels(dc, {text}, r.Width(), maxPixels, kReadable, 400) > 0) {
    FittedText(dc, text, r, maxPixels, 400, colour);
    return;
  }
  const int half = (text.GetLength() + 1) / 2;
  const std::vector<CString> lines = {text.Left(text.GetLength() - half), text.Mid(text.GetLength() - half)};
  const int px = FittingPixels(dc, lines, r.Width(), std::min(maxPixels, r.Height() / 2), 8, 400);
  if (px == 0) {
    FittedText(dc, text, r, maxPixels, 400, colour);
    return;
  }
  CentredLines(dc, lines, r, px, 400, colour);
}

void DrawTool(CDC& dc, const ToolKindInfo& info, bool pressed, int w, int h) {
  dc.FillSolidRect(0, 0, w, h, pressed ? kToolImageBlue : kWhite);
  Frame(dc, CRect(0, 0, w, h), pressed ? kPressedEdge : kEdge, PS_SOLID);
  // The symbol tile on the left, the caption beside it.
  const int tile = h - 6;
  const CRect tileRect(3, 3, 3 + tile, 3 + tile);
  dc.FillSolidRect(tileRect, pressed ? kWhite : kToolImageBlue);
  FittedText(dc, CString(kSymbols[ToolKindIndex(info.kind)]), tileRect, tile - 4, 700, pressed ? kToolImageBlue : kWhite);
  const CRect captionRect(tileRect.right + 3, 1, w - 3, h - 1);
  FittedCaption(dc, CString(info.caption), captionRect, std::min(13, h / 2), pressed ? kWhite : kCaption);
}

void DrawEmpty(CDC& dc, int w, int h) {
  dc.FillSolidRect(0, 0, w, h, kToolImageEmptyFill);
  Frame(dc, CRect(0, 0, w, h), kEmptyEdge, PS_DASH);
}

}  // namespace

const CBitmap* ToolButtonImage(ToolKind kind, bool pressed, CSize size) {
  if (size.cx < 8 || size.cy < 8) return nullptr;
  const ToolKindInfo* info = FindToolKind(kind);
  if (!info) {
    kind = ToolKind::kNone;
    pressed = false;
  }
  static std::map<std::tuple<ToolKind, bool, int, int>, std::unique_ptr<CBitmap>> cache;
  const auto key = std::make_tuple(kind, pressed, size.cx, size.cy);
  if (auto it = cache.find(key); it != cache.end()) return it->second.get();
  auto bitmap = std::make_unique<CBitmap>();
  CDC screen;
  CDC dc;
  dc.CreateCompatibleDC(&screen);
  bitmap->CreateCompatibleBitmap(&screen, size.cx, size.cy);
  CBitmap* old = dc.SelectObject(bitmap.get());
  if (info) DrawTool(dc, *info, pressed, size.cx, size.cy);
  else DrawEmpty(dc, size.cx, size.cy);
  dc.SelectObject(old);
  return (cache[key] = std::move(bitmap)).get();
}
