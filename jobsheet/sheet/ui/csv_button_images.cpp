/*
 * Draws and caches the small square pictures on the CSV page's command buttons. kGlyphs pairs each
 * button id with a symbol and a tile colour, and two compile-time checks tie that table to the
 * page's control template: every push button or check box has exactly one glyph or is listed in
 * kWithoutGlyph, and every glyph names exactly one such control. CsvButtonImageSize turns a
 * button's client height into a size class. CsvButtonImage draws a glyph at that size once for
 * each (id, size, ticked) and returns the cached bitmap on later calls.
 */
#include "jobsheet/sheet/ui/csv_button_images.h"

#include <iterator>
#include <map>
#include <memory>
#include <tuple>

#include "res/csv_prop_page.h"

namespace {

struct ButtonGlyph {
  int id;
  const char16_t* symbol;
  COLORREF tile;
};

constexpr COLORREF kData = RGB(70, 130, 180);
constexpr COLORREF kTotals = RGB(46, 139, 87);
constexpr COLORREF kLayout = RGB(205, 133, 63);
constexpr COLORREF kStamps = RGB(178, 34, 34);
constexpr COLORREF kTicked = RGB(0, 120, 215);

constexpr ButtonGlyph kGlyphs[] = {
    {res::IDC_CSV_COLUMNS, u"▥", kData},   {res::IDC_CSV_DATAHEADER, u"H", kData},
    {res::IDC_CSV_EDITMODE, u"編", kData}, {res::IDC_CSV_SORT, u"⇅", kData},
    {res::IDC_CSV_FILTER, u"▽", kData},    {res::IDC_CSV_CLIPBOARD, u"貼", kData},
    {res::IDC_CSV_SUM, u"Σ", kTotals},     {res::IDC_CSV_COUNT, u"#", kTotals},
    {res::IDC_CSV_AVERAGE, u"μ", kTotals}, {res::IDC_CSV_ROWTOTAL, u"⇒", kTotals},
    {res::IDC_CSV_TIMESPAN, u"◷", kTotals}, {res::IDC_CSV_COLOR, u"■", kTotals},
    {res::IDC_CSV_GROUP, u"⊞", kLayout},   {res::IDC_CSV_PAGEBREAK, u"¶", kLayout},
    {res::IDC_CSV_CODE39, u"▮", kStamps},  {res::IDC_CSV_QR, u"▣", kStamps},
    {res::IDC_CSV_SEAL, u"◎", kStamps},    {res::IDC_CSV_APPROVAL, u"◉", kStamps},
    {res::IDC_CSV_SUBJECT, u"科", kLayout},
};
// The buttons drawn without a picture: the corner button is too low for one,
// and the clear button is a plain text button.
constexpr int kWithoutGlyph[] = {res::IDC_CSV_LETTERS, res::IDC_CSV_CLEAR};

// Each button of the page has one glyph or is listed without one.
constexpr bool EachButtonHasItsGlyph() {
  // Only push buttons and check boxes are checked. found counts matches in both lists, so an id
  // missing from both, listed twice in one list, or listed in both fails the check.
  for (const ControlTemplate& c : res::kCsvPropPageControls) {
    if (c.kind != CtlKind::PushButton && c.kind != CtlKind::CheckBox) continue;
    int found = 0;
    for (const ButtonGlyph& g : kGlyphs) found += g.id == c.id ? 1 : 0;
    for (int id : kWithoutGlyph) found += id == c.id ? 1 : 0;
    if (found != 1) return false;
  }
  return true;
}
static_assert(EachButtonHasItsGlyph());
// Each glyph draws one button of the page, and no button has two.
constexpr bool EachGlyphIsOneButton() {
  for (size_t i = 0; i < std::size(kGlyphs); ++i) {
    const int id = kGlyphs[i].id;
    if (!HasControl(res::kCsvPropPageControls, CtlKind::PushButton, id) &&
        !HasControl(res::kCsvPropPageControls, CtlKind::CheckBox, id)) {
      return false;
    }
    // Only earlier entries are compared, so a duplicate id is caught at its second occurrence.
    for (size_t j = 0; j < i; ++j) {
      if (kGlyphs[j].id == id) return false;
    }
  }
  return true;
}
static_assert(EachGlyphIsOneButton());

// Indexed directly by the size class in CsvButtonImage, so the classes must serve as indices 0, 1
// and 2 in this order.
constexpr int kPixels[] = {14, 18, 22};

}  // namespace

// Heights below 43 give the small class, 43 to 58 the medium one, and 59 or more the large one.
// For example, a height of 50 gives medium, which draws an 18-pixel tile.
int CsvButtonImageSize(int clientHeight) {
  if (clientHeight < 43) return CSVIMG_SMALL;
  if (clientHeight < 59) return CSVIMG_MEDIUM;
  return CSVIMG_LARGE;
}

const CBitmap* CsvButtonImage(int id, int size, bool ticked) {
  // The map owns the bitmaps for the rest of the run, so a returned pointer stays valid after
  // later insertions.
  static std::map<std::tuple<int, int, bool>, std::unique_ptr<CBitmap>> cache;
  const auto key = std::make_tuple(id, size, ticked);
  if (auto it = cache.find(key); it != cache.end()) return it->second.get();
  const ButtonGlyph* glyph = nullptr;
  for (const ButtonGlyph& g : kGlyphs)
    if (g.id == id) glyph = &g;
  // An id without a glyph, including both ids in kWithoutGlyph, or a size outside the classes
  // returns null. Nothing is cached in that case, so the search repeats on every such call.
  if (!glyph || size < CSVIMG_SMALL || size > CSVIMG_LARGE) return nullptr;
  const int px = kPixels[size];
  auto bitmap = std::make_unique<CBitmap>();
  CDC screen;
  CDC dc;
  dc.CreateCompatibleDC(&screen);
  bitmap->CreateCompatibleBitmap(&screen, px, px);
  CBitmap* old = dc.SelectObject(bitmap.get());
  // A one-pixel white border, then the inner tile in the glyph's colour, or in kTicked while the
  // check is down.
  dc.FillSolidRect(0, 0, px, px, RGB(255, 255, 255));
  dc.FillSolidRect(1, 1, px - 2, px - 2, ticked ? kTicked : glyph->tile);
  CFont font;
  // A negative height requests that character height at weight 700: an 18-pixel tile gets 14-pixel
  // characters.
  font.CreateFont(-(px - 4), 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 0, CString(kDialogFontFamily));
  CFont* oldFont = dc.SelectObject(&font);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(RGB(255, 255, 255));
  CRect r(0, 0, px, px);
  dc.DrawText(glyph->symbol, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  // The old font and bitmap go back before the DC is destroyed, so the cached bitmap is not left
  // selected in a DC.
  dc.SelectObject(oldFont);
  dc.SelectObject(old);
  return (cache[key] = std::move(bitmap)).get();
}
