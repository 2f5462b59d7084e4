// CDC and the GDI objects over QPainter.

#include "platform/ui/dc.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

#include "platform/ui/ui_driver.h"
#include "platform/ui/ui_internal.h"
#include "platform/ui/wnd.h"

using layer::FromQ;
using layer::ToQ;
using layer::ToQColor;

// One SaveDC snapshot. The font, pen and brush are kept as pointers, not copies, so each one must
// still exist when RestoreDC puts it back. The painter's own state is saved and restored
// separately, through QPainter::save and restore.
struct DcSaved {
  CFont* font;
  CPen* pen;
  CBrush* brush;
  COLORREF text;
  COLORREF bk;
  int mode;
  CRect clip;
};

namespace {
// Set only by SetImageFolder. When it is non-empty, ImageFolder returns it without checking that
// the folder exists.
CString g_imageFolder;

// Tries the candidate folders in order and returns the first that exists, as an absolute path. The
// result is not cached, so the search runs again on each call. An empty result makes both
// LoadBitmap overloads fail.
CString ImageFolder() {
  if (!g_imageFolder.IsEmpty()) return g_imageFolder;
  QStringList candidates;
  // applicationDirPath needs an application object. Without one, only the source-tree candidate is
  // tried.
  if (QCoreApplication::instance()) {
    QString dir = QCoreApplication::applicationDirPath();
    candidates << dir + QStringLiteral("/res/images") << dir + QStringLiteral("/../res/images")
               << dir + QStringLiteral("/../share/tabroconnect/images");   // installed
  }
  // A program run from its build folder finds the source tree's images.
  QString source = QString::fromUtf8(__FILE__);
  // Cutting this file's own relative path off __FILE__ leaves the folder that holds platform/. For
  // example, "/src/app/platform/ui/dc.cpp" becomes "/src/app/", and "res/images" is appended to
  // that.
  source.chop(static_cast<int>(qstrlen("platform/ui/dc.cpp")));
  candidates << source + QStringLiteral("res/images");
  for (const QString& c : candidates)
    if (QFileInfo(c).isDir()) return FromQ(QDir(c).absolutePath());
  return CString();
}
}  // namespace

void SetImageFolder(const CString& folder) { g_imageFolder = folder; }

// A null or never-created font falls back to the dialog font. A named face keeps the dialog family
// as a second choice for glyphs the face lacks. A negative height is the character height in
// pixels. A positive height is a cell height, cut to 4/5: 20 gives 16, and 1 gives max(1, 0) = 1.
// Zero gives the dialog size. Weight has only two levels, so 600 draws as normal.
QFont layer::ToQFont(const CFont* font) {
  if (!font || !font->GetSafeHandle()) return DialogQFont();
  const LOGFONT& lf = font->LogFont();
  QFont f = lf.lfFaceName.IsEmpty() ? DialogQFont() : QFont(ToQ(lf.lfFaceName));
  if (!lf.lfFaceName.IsEmpty()) f.setFamilies({ToQ(lf.lfFaceName), QString::fromUtf8(kDialogFontFamily)});
  int h = lf.lfHeight;
  if (h < 0) f.setPixelSize(-h);
  else if (h > 0) f.setPixelSize(std::max(1, h * 4 / 5));   // cell height to character height
  else f.setPixelSize(kDialogFontPixels);
  f.setWeight(lf.lfWeight >= FW_BOLD ? QFont::Bold : QFont::Normal);
  f.setItalic(lf.lfItalic != 0);
  f.setUnderline(lf.lfUnderline != 0);
  f.setStrikeOut(lf.lfStrikeOut != 0);
  return f;
}

// Fonts.

BOOL CFont::CreateFontIndirect(const LOGFONT* font) {
  // Stores a copy of the description. A null pointer returns FALSE and leaves any earlier font
  // unchanged.
  if (!font) return FALSE;
  m_log = *font;
  m_created = true;
  return TRUE;
}

BOOL CFont::CreatePointFont(int pointTenths, const CString& face, CDC*) {
  LOGFONT lf;
  // Converts tenths of a point to pixels at 96 dpi. 90 gives 12 and is stored as -12, a character
  // height. 100 gives 13.33, which rounds to 13. The DC argument is ignored.
  lf.lfHeight = -static_cast<LONG>(std::lround(pointTenths * 96.0 / 720.0));
  lf.lfFaceName = face;
  return CreateFontIndirect(&lf);
}

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                       BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                       BYTE quality, BYTE pitchAndFamily, const CString& face) {
  LOGFONT lf;
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  // A weight of 0 means normal. Width, escapement, orientation, charset and the precision fields
  // are stored, but ToQFont never reads them.
  lf.lfWeight = weight == 0 ? FW_NORMAL : weight;
  lf.lfItalic = italic;
  lf.lfUnderline = underline;
  lf.lfStrikeOut = strikeOut;
  lf.lfCharSet = charSet;
  lf.lfOutPrecision = outPrecision;
  lf.lfClipPrecision = clipPrecision;
  lf.lfQuality = quality;
  lf.lfPitchAndFamily = pitchAndFamily;
  lf.lfFaceName = face;
  return CreateFontIndirect(&lf);
}

// Copies the description and returns 1. Returns 0 for a null pointer or a font that was never
// created.
int CFont::GetLogFont(LOGFONT* font) const {
  if (!font || !m_created) return 0;
  *font = m_log;
  return 1;
}

CFont* CFont::DialogFont() {
  // Built once on first use and never freed. Every caller gets the same object, so a change made
  // through the pointer is seen by all of them.
  static CFont* font = [] {
    auto* f = new CFont();
    LOGFONT lf;
    lf.lfHeight = -kDialogFontPixels;
    lf.lfCharSet = SHIFTJIS_CHARSET;
    lf.lfFaceName = CString(kDialogFontFamily);
    f->CreateFontIndirect(&lf);
    return f;
  }();
  return font;
}

// Only records the values. A width below 1 is drawn as 1 when the pen is applied.
BOOL CPen::CreatePen(int style, int width, COLORREF color) {
  m_style = style;
  m_width = width;
  m_color = color;
  m_created = true;
  return TRUE;
}

BOOL CBrush::CreateSolidBrush(COLORREF color) {
  m_color = color;
  m_hollow = false;
  m_created = true;
  return TRUE;
}

// The single shared hollow brush, marked as created. Its colour is never used, because every fill
// path checks IsHollow first.
CBrush* CBrush::Hollow() {
  static CBrush* b = [] {
    auto* br = new CBrush();
    br->m_hollow = true;
    br->m_created = true;
    return br;
  }();
  return b;
}

// Bitmaps.

CBitmap::CBitmap() = default;
CBitmap::~CBitmap() = default;

// A size that is not positive fails and keeps any existing image. Otherwise the old image is
// replaced by a white RGB32 one. The DC argument is ignored.
BOOL CBitmap::CreateCompatibleBitmap(CDC*, int width, int height) {
  if (width <= 0 || height <= 0) return FALSE;
  m_data = std::make_unique<BitmapData>();
  m_data->image = QImage(width, height, QImage::Format_RGB32);
  m_data->image.fill(Qt::white);
  m_created = true;
  return TRUE;
}

// A failed load keeps the previous image. The converted ARGB32 copy keeps alpha for drawing and
// for GetPixel.
BOOL CBitmap::LoadFromFile(const CString& path) {
  QImage img;
  if (!img.load(ToQ(path))) return FALSE;
  m_data = std::make_unique<BitmapData>();
  m_data->image = img.convertToFormat(QImage::Format_ARGB32);
  m_created = true;
  return TRUE;
}

// Fails without touching the disk if no image folder was found or the name is empty.
BOOL CBitmap::LoadBitmap(const CString& name) {
  CString folder = ImageFolder();
  if (folder.IsEmpty() || name.IsEmpty()) return FALSE;
  return LoadFromFile(folder + u"/" + name);
}

BOOL CBitmap::LoadBitmap(UINT id) {
  // Tries PNG before BMP: id 130 looks for "130.png", then "130.bmp".
  return LoadBitmap(CString::Build(u"%u.png", id)) || LoadBitmap(CString::Build(u"%u.bmp", id));
}

CSize CBitmap::GetSize() const {
  return m_data ? CSize(m_data->image.width(), m_data->image.height()) : CSize();
}

// valid() is the bounds check. A point outside the image, or a bitmap with no image, gives
// CLR_NONE.
COLORREF CBitmap::GetPixel(int x, int y) const {
  if (!m_data || !m_data->image.valid(x, y)) return CLR_NONE;
  return layer::FromQColor(m_data->image.pixelColor(x, y));
}

BOOL CBitmap::SavePng(const CString& path) const {
  return m_data && m_data->image.save(ToQ(path), "PNG") ? TRUE : FALSE;
}

// The device context.

CDC::CDC() : m_font(&m_defaultFont), m_pen(&m_defaultPen), m_brush(&m_defaultBrush) {
  // The DC owns these defaults: the dialog font, a black solid 1-pixel pen and a white brush.
  // m_font, m_pen and m_brush start pointing at them, and a null selection never replaces them, so
  // the three pointers are never null.
  LOGFONT lf;
  lf.lfHeight = -kDialogFontPixels;
  lf.lfFaceName = CString(kDialogFontFamily);
  m_defaultFont.CreateFontIndirect(&lf);
  m_defaultPen.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  m_defaultBrush.CreateSolidBrush(RGB(255, 255, 255));
}

// The painter is borrowed, so SetPainter neither ends nor deletes it.
CDC::CDC(QPainter* painter) : CDC() { SetPainter(painter, false); }

CDC::~CDC() { DeleteDC(); }

// Only a painter the DC owns is ended and deleted. The render hints change the painter itself,
// even a borrowed one: shape antialiasing off for pixel-exact edges, text antialiasing on.
void CDC::SetPainter(QPainter* painter, bool owned) {
  if (m_ownsPainter && m_painter) {
    m_painter->end();
    delete m_painter;
  }
  m_painter = painter;
  m_ownsPainter = owned;
  if (m_painter) {
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    m_painter->setRenderHint(QPainter::TextAntialiasing, true);
  }
}

// Does nothing. A memory DC gets its painter when a bitmap is selected into it.
BOOL CDC::CreateCompatibleDC(CDC*) { return TRUE; }

// Drops the painter, ending it if owned, and forgets the bitmap without deleting it. The
// destructor calls this too.
BOOL CDC::DeleteDC() {
  SetPainter(nullptr, false);
  m_bitmap = nullptr;
  return TRUE;
}

// A null argument keeps the current font but still returns it.
CFont* CDC::SelectObject(CFont* font) {
  CFont* old = m_font;
  if (font) m_font = font;
  return old;
}

CPen* CDC::SelectObject(CPen* pen) {
  CPen* old = m_pen;
  if (pen) m_pen = pen;
  return old;
}

CBrush* CDC::SelectObject(CBrush* brush) {
  CBrush* old = m_brush;
  if (brush) m_brush = brush;
  return old;
}

// An owned painter on the previous bitmap is ended first. A new owned painter then draws straight
// into the new bitmap's image, so that bitmap must outlive the selection. A borrowed painter is
// left in place unless a bitmap with data replaces it. A null bitmap clears m_bitmap, unlike the
// other overloads.
CBitmap* CDC::SelectObject(CBitmap* bitmap) {
  CBitmap* old = m_bitmap;
  if (m_ownsPainter) SetPainter(nullptr, false);
  m_bitmap = bitmap;
  if (bitmap && bitmap->Data()) SetPainter(new QPainter(&bitmap->Data()->image), true);
  return old;
}

CGdiObject* CDC::SelectStockObject(int index) {
  // Function-local statics shared by every DC. HOLLOW_BRUSH equals NULL_BRUSH, so both take the
  // first case. An unknown index returns null and changes nothing. Otherwise the result is the
  // previous object of the kind selected.
  static CPen nullPen(PS_NULL, 0, 0), blackPen(PS_SOLID, 1, RGB(0, 0, 0)), whitePen(PS_SOLID, 1, RGB(255, 255, 255));
  static CBrush whiteBrush(RGB(255, 255, 255)), blackBrush(RGB(0, 0, 0)), grayBrush(RGB(128, 128, 128)),
      ltgrayBrush(RGB(192, 192, 192));
  switch (index) {
    case NULL_BRUSH: return SelectObject(CBrush::Hollow());
    case WHITE_BRUSH: return SelectObject(&whiteBrush);
    case BLACK_BRUSH: return SelectObject(&blackBrush);
    case GRAY_BRUSH: return SelectObject(&grayBrush);
    case LTGRAY_BRUSH: return SelectObject(&ltgrayBrush);
    case NULL_PEN: return SelectObject(&nullPen);
    case BLACK_PEN: return SelectObject(&blackPen);
    case WHITE_PEN: return SelectObject(&whitePen);
    case DEFAULT_GUI_FONT: return SelectObject(CFont::DialogFont());
    default: return nullptr;
  }
}

// The colour is only stored. DrawText and DrawFocusRect read it when they draw.
COLORREF CDC::SetTextColor(COLORREF color) {
  COLORREF old = m_textColor;
  m_textColor = color;
  return old;
}
COLORREF CDC::SetBkColor(COLORREF color) {
  COLORREF old = m_bkColor;
  m_bkColor = color;
  return old;
}
// Only the value OPAQUE changes anything: it makes DrawText fill behind the text.
int CDC::SetBkMode(int mode) {
  int old = m_bkMode;
  m_bkMode = mode;
  return old;
}

// Translates the selected pen into a QPen. A null pen or PS_NULL draws no outline. Unknown styles
// draw solid. Flat caps and miter joins stop strokes at their end coordinates, instead of
// extending them by half the width.
void CDC::ApplyPen() {
  if (!m_painter) return;
  if (!m_pen || m_pen->Style() == PS_NULL) {
    m_painter->setPen(Qt::NoPen);
    return;
  }
  QPen pen(ToQColor(m_pen->Color()));
  pen.setWidth(std::max(1, m_pen->Width()));
  switch (m_pen->Style()) {
    case PS_DASH: pen.setStyle(Qt::DashLine); break;
    case PS_DOT: pen.setStyle(Qt::DotLine); break;
    case PS_DASHDOT: pen.setStyle(Qt::DashDotLine); break;
    default: pen.setStyle(Qt::SolidLine); break;
  }
  pen.setJoinStyle(Qt::MiterJoin);
  pen.setCapStyle(Qt::FlatCap);
  m_painter->setPen(pen);
}

// A null or hollow brush fills nothing. Otherwise the brush fills in its solid colour.
void CDC::ApplyBrush() {
  if (!m_painter) return;
  if (!m_brush || m_brush->IsHollow()) m_painter->setBrush(Qt::NoBrush);
  else m_painter->setBrush(ToQColor(m_brush->Color()));
}

// The background colour changes even when nothing is drawn, because there is no painter or the
// rectangle is empty.
void CDC::FillSolidRect(const CRect& rect, COLORREF color) {
  m_bkColor = color;
  if (!m_painter || rect.IsRectEmpty()) return;
  m_painter->fillRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()), ToQColor(color));
}

// Four 1-pixel strips just inside the rectangle. The right and bottom strips sit at right-1 and
// bottom-1, because those edges lie outside. For (0,0,4,3), the rows are y 0 and y 2 and the
// columns are x 0 and x 3.
void CDC::FrameRect(const CRect& rect, const CBrush* brush) {
  if (!m_painter || !brush || brush->IsHollow() || rect.IsRectEmpty()) return;
  QColor c = ToQColor(brush->Color());
  int w = rect.Width(), h = rect.Height();
  m_painter->fillRect(QRect(rect.left, rect.top, w, 1), c);
  m_painter->fillRect(QRect(rect.left, rect.bottom - 1, w, 1), c);
  m_painter->fillRect(QRect(rect.left, rect.top, 1, h), c);
  m_painter->fillRect(QRect(rect.right - 1, rect.top, 1, h), c);
}

// The top and left strips stop one pixel short, so the top-right and bottom-left corners take the
// bottom-right colour. The bottom and right strips run the full length.
void CDC::Draw3dRect(const CRect& rect, COLORREF topLeft, COLORREF bottomRight) {
  if (!m_painter || rect.IsRectEmpty()) return;
  int w = rect.Width(), h = rect.Height();
  m_painter->fillRect(QRect(rect.left, rect.top, w - 1, 1), ToQColor(topLeft));
  m_painter->fillRect(QRect(rect.left, rect.top, 1, h - 1), ToQColor(topLeft));
  m_painter->fillRect(QRect(rect.right - 1, rect.top, 1, h), ToQColor(bottomRight));
  m_painter->fillRect(QRect(rect.left, rect.bottom - 1, w, 1), ToQColor(bottomRight));
}

// Dots every second pixel, counted from the left and top. They are plain fills in the text colour,
// so drawing the frame twice does not erase it.
void CDC::DrawFocusRect(const CRect& rect) {
  if (!m_painter || rect.IsRectEmpty()) return;
  const QColor c = ToQColor(m_textColor);
  for (int x = rect.left; x < rect.right; x += 2) {
    m_painter->fillRect(QRect(x, rect.top, 1, 1), c);
    m_painter->fillRect(QRect(x, rect.bottom - 1, 1, 1), c);
  }
  for (int y = rect.top; y < rect.bottom; y += 2) {
    m_painter->fillRect(QRect(rect.left, y, 1, 1), c);
    m_painter->fillRect(QRect(rect.right - 1, y, 1, 1), c);
  }
}

// The fill is inset by the pen width on every side: (0,0,10,10) with a 2-pixel pen fills 6x6 at
// (2,2). A solid pen draws four strips of that width inside the rectangle. Other styles stroke
// with drawRect over width-1 by height-1, so a 1-pixel stroke falls on the last inside column and
// row. The brush colour is used directly, not through ApplyBrush.
BOOL CDC::Rectangle(int left, int top, int right, int bottom) {
  if (!m_painter) return FALSE;
  CRect r(left, top, right, bottom);
  if (r.IsRectEmpty()) return FALSE;
  // A null pen gives 0, so the fill covers the whole rectangle.
  int pw = (m_pen && m_pen->Style() != PS_NULL) ? std::max(1, m_pen->Width()) : 0;
  if (m_brush && !m_brush->IsHollow())
    m_painter->fillRect(QRect(left + pw, top + pw, r.Width() - 2 * pw, r.Height() - 2 * pw), ToQColor(m_brush->Color()));
  if (pw > 0) {
    if (m_pen->Style() == PS_SOLID) {
      QColor c = ToQColor(m_pen->Color());
      m_painter->fillRect(QRect(left, top, r.Width(), pw), c);
      m_painter->fillRect(QRect(left, bottom - pw, r.Width(), pw), c);
      m_painter->fillRect(QRect(left, top, pw, r.Height()), c);
      m_painter->fillRect(QRect(right - pw, top, pw, r.Height()), c);
    } else {
      ApplyPen();
      // drawRect would also fill with the painter's brush. The inside is already filled, so the
      // brush is cleared.
      m_painter->setBrush(Qt::NoBrush);
      m_painter->drawRect(QRect(left, top, r.Width() - 1, r.Height() - 1));
    }
  }
  return TRUE;
}

// save and restore keep the antialiasing and the pen and brush change local to this call. The
// rectangle is inset by half the pen width, so a stroke centred on the path stays inside. The
// corner values are ellipse sizes, halved to radii: (8,8) gives radius 4.
BOOL CDC::RoundRect(const CRect& rect, CPoint corner) {
  if (!m_painter) return FALSE;
  m_painter->save();
  m_painter->setRenderHint(QPainter::Antialiasing, true);
  ApplyPen();
  ApplyBrush();
  int pw = (m_pen && m_pen->Style() != PS_NULL) ? std::max(1, m_pen->Width()) : 0;
  QRectF r(rect.left + pw / 2.0, rect.top + pw / 2.0, rect.Width() - pw, rect.Height() - pw);
  m_painter->drawRoundedRect(r, corner.x / 2.0, corner.y / 2.0);
  m_painter->restore();
  return TRUE;
}

// Returns the previous position. Nothing is drawn.
CPoint CDC::MoveTo(int x, int y) {
  CPoint old = m_pos;
  m_pos = CPoint(x, y);
  return old;
}

// The position moves even when nothing is drawn. A solid horizontal or vertical line is filled
// pixel by pixel. From x 2 to x 5, the fill covers x 2 to 4. From x 5 to x 2, it covers x 3 to 5:
// the start pixel is kept and the end pixel is dropped. A zero-length line leaves b < a and draws
// nothing.
BOOL CDC::LineTo(int x, int y) {
  CPoint from = m_pos;
  m_pos = CPoint(x, y);
  if (!m_painter || !m_pen || m_pen->Style() == PS_NULL) return TRUE;
  int w = std::max(1, m_pen->Width());
  if (m_pen->Style() == PS_SOLID && (from.x == x || from.y == y)) {
    // The end point is left out, as on the platform.
    QColor c = ToQColor(m_pen->Color());
    // Centres a thick line on the coordinate: width 3 gives off 1, covering rows y-1 to y+1.
    int off = (w - 1) / 2;
    if (from.y == y) {
      int a = std::min(from.x, x), b = std::max(from.x, x);
      if (x < from.x) ++a; else --b;
      if (b >= a) m_painter->fillRect(QRect(a, y - off, b - a + 1, w), c);
    } else {
      int a = std::min(from.y, y), b = std::max(from.y, y);
      if (y < from.y) ++a; else --b;
      if (b >= a) m_painter->fillRect(QRect(x - off, a, w, b - a + 1), c);
    }
    return TRUE;
  }
  // Diagonal and dashed or dotted lines go through QPainter with the converted pen.
  ApplyPen();
  m_painter->drawLine(QPoint(from.x, from.y), QPoint(x, y));
  return TRUE;
}

// Reads from the selected bitmap's image, not from the painter, so it works only on memory DCs.
COLORREF CDC::GetPixel(int x, int y) const { return m_bitmap ? m_bitmap->GetPixel(x, y) : CLR_NONE; }

// CRLF becomes LF first. Mnemonic markers are stripped unless DT_NOPREFIX is given. DT_SINGLELINE
// turns line breaks into spaces. Vertical centre and bottom apply only with DT_SINGLELINE;
// otherwise text is top-aligned. The three ellipsis flags all cut each line at its right end, and
// only when not word-wrapping. OPAQUE fills only the text's bounds within the rectangle. Without a
// painter, the measured height is still returned.
int CDC::DrawText(const CString& text, CRect* rect, UINT format) {
  if (!rect) return 0;
  QFont f = layer::ToQFont(m_font);
  QFontMetrics fm(f);
  QString q = ToQ(text);
  q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  if (!(format & DT_NOPREFIX)) q = layer::StripMnemonic(q);
  if (format & DT_SINGLELINE) q.replace(QLatin1Char('\n'), QLatin1Char(' '));
  int flags = 0;
  if (format & DT_CENTER) flags |= Qt::AlignHCenter;
  else if (format & DT_RIGHT) flags |= Qt::AlignRight;
  else flags |= Qt::AlignLeft;
  if ((format & DT_SINGLELINE) && (format & DT_VCENTER)) flags |= Qt::AlignVCenter;
  else if ((format & DT_SINGLELINE) && (format & DT_BOTTOM)) flags |= Qt::AlignBottom;
  else flags |= Qt::AlignTop;
  if (format & DT_WORDBREAK) flags |= Qt::TextWordWrap;
  if (format & DT_EXPANDTABS) flags |= Qt::TextExpandTabs;
  QRect r(rect->left, rect->top, rect->Width(), rect->Height());
  if (format & DT_CALCRECT) {
    // Measures in a box 100000 wide unless word-wrapping, where the rectangle's width limits the
    // lines. Only right and bottom change: 80x16 text at (10,20) sets right 90 and bottom 36.
    QRect bound = fm.boundingRect(QRect(rect->left, rect->top, (format & DT_WORDBREAK) ? rect->Width() : 100000, 100000),
                                  flags & ~(Qt::AlignHCenter | Qt::AlignRight | Qt::AlignVCenter | Qt::AlignBottom), q);
    rect->right = rect->left + bound.width();
    rect->bottom = rect->top + bound.height();
    return bound.height();
  }
  if ((format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS)) && !(flags & Qt::TextWordWrap)) {
    QStringList lines = q.split(QLatin1Char('\n'));
    for (QString& line : lines) line = fm.elidedText(line, Qt::ElideRight, std::max(0, r.width()));
    q = lines.join(QLatin1Char('\n'));
  }
  QRect bound = fm.boundingRect(r, flags, q);
  if (!m_painter) return bound.height();
  m_painter->save();
  // Intersects with any clip already set. restore undoes it afterwards.
  if (!(format & DT_NOCLIP)) m_painter->setClipRect(r, Qt::IntersectClip);
  if (m_bkMode == OPAQUE) m_painter->fillRect(bound.intersected(r), ToQColor(m_bkColor));
  m_painter->setFont(f);
  m_painter->setPen(ToQColor(m_textColor));
  m_painter->drawText(r, flags, q);
  m_painter->restore();
  return bound.height();
}

// Gives the advance width of a single line and the font's line height. Mnemonics are not stripped
// and line breaks are not split.
CSize CDC::GetTextExtent(const CString& text) const {
  QFontMetrics fm(layer::ToQFont(m_font));
  QString q = ToQ(text);
  return CSize(fm.horizontalAdvance(q), fm.height());
}

// The source must be a DC with a selected bitmap that has an image. The source rectangle is scaled
// into the destination rectangle. The raster operation is ignored, so this is always a plain
// drawImage.
BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* src, int srcX, int srcY, int srcWidth, int srcHeight,
                     DWORD) {
  if (!m_painter || !src || !src->m_bitmap || !src->m_bitmap->Data()) return FALSE;
  m_painter->drawImage(QRect(x, y, width, height), src->m_bitmap->Data()->image,
                       QRect(srcX, srcY, srcWidth, srcHeight));
  return TRUE;
}

// Draws nothing without a painter or an image.
void CDC::DrawBitmap(const CBitmap& bitmap, int x, int y) {
  if (m_painter && bitmap.Data()) m_painter->drawImage(QPoint(x, y), bitmap.Data()->image);
}

// Works on an ARGB32 copy, so each scan line is an array of QRgb and the bitmap itself is
// untouched. Each pixel gets level 128 + gray/2: black 0 gives 128, gray 100 gives 178, and white
// gives 255. Alpha is kept.
void CDC::DrawGrayedBitmap(const CBitmap& bitmap, int x, int y) {
  if (!m_painter || !bitmap.Data()) return;
  QImage grey = bitmap.Data()->image.convertToFormat(QImage::Format_ARGB32);
  for (int row = 0; row < grey.height(); ++row) {
    auto* line = reinterpret_cast<QRgb*>(grey.scanLine(row));
    for (int col = 0; col < grey.width(); ++col) {
      // Half the brightness, lifted to the upper half: dark becomes mid grey, white stays.
      const int level = 128 + qGray(line[col]) / 2;
      line[col] = qRgba(level, level, level, qAlpha(line[col]));
    }
  }
  m_painter->drawImage(QPoint(x, y), grey);
}

// Returns the new 1-based depth. The painter is saved only when one is present. RestoreDC restores
// it once for each entry it pops.
int CDC::SaveDC() {
  m_saved.push_back(DcSaved{m_font, m_pen, m_brush, m_textColor, m_bkColor, m_bkMode, m_clip});
  if (m_painter) m_painter->save();
  return static_cast<int>(m_saved.size());
}

// A negative value counts back from the top: -1 is the latest save. A value n pops entries from
// the top down to n, leaving n-1 saves. With 3 saved, RestoreDC(2) pops 3 and then 2, ending in
// the state of save 2. A value out of range returns FALSE and changes nothing.
BOOL CDC::RestoreDC(int saved) {
  if (m_saved.empty()) return FALSE;
  int target = saved < 0 ? static_cast<int>(m_saved.size()) + saved + 1 : saved;
  if (target < 1 || target > static_cast<int>(m_saved.size())) return FALSE;
  while (static_cast<int>(m_saved.size()) >= target) {
    DcSaved s = m_saved.back();
    m_saved.pop_back();
    m_font = s.font;
    m_pen = s.pen;
    m_brush = s.brush;
    m_textColor = s.text;
    m_bkColor = s.bk;
    m_bkMode = s.mode;
    m_clip = s.clip;
    if (m_painter) m_painter->restore();
  }
  return TRUE;
}

// A fixed 96 dpi, the same figure CreatePointFont uses. Every other index gives 0.
int CDC::GetDeviceCaps(int index) const {
  if (index == LOGPIXELSX || index == LOGPIXELSY) return 96;
  return 0;
}

// Borrows the painter that layer::CurrentPainter gives for the widget. m_rcPaint is the whole
// client area. The window's font is selected. With no window, the defaults stay and m_rcPaint is
// left as constructed.
CPaintDC::CPaintDC(CWnd* wnd) {
  QWidget* w = wnd ? wnd->m_hWnd : nullptr;
  QPainter* p = layer::CurrentPainter(w);
  SetPainter(p, false);
  if (w) m_rcPaint = CRect(0, 0, w->width(), w->height());
  if (wnd && w) SelectObject(wnd->GetFont());
}

CPaintDC::~CPaintDC() = default;

// No painter is ever set, so drawing does nothing. Measuring text uses the window's font.
CClientDC::CClientDC(CWnd* wnd) {
  if (wnd && wnd->m_hWnd) SelectObject(wnd->GetFont());
}
CClientDC::~CClientDC() = default;
