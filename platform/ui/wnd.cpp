// CWnd over a widget.

#include "platform/ui/wnd.h"

#include <QAbstractScrollArea>
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QWindow>
#include <QGroupBox>
#include <QIcon>
#include <QPixmap>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <future>
#include <memory>
#include <type_traits>
#include <QThread>

#include "platform/ui/controls.h"
#include "platform/ui/dc.h"
#include "platform/ui/dialog.h"
#include "platform/ui/list_ctrl.h"
#include "platform/ui/menu.h"
#include "platform/ui/paint_only_wait.h"
#include "platform/ui/ui_driver.h"
#include "platform/ui/ui_internal.h"

using layer::FromQ;
using layer::ToQ;

// Kept as a complete type in this file because CWnd's destructor, defined here, destroys the
// std::unique_ptr<WndState> member, and unique_ptr needs the complete type wherever its deleter is
// instantiated.
struct WndState {};

namespace {

// How long UpdateWindow waits for a window just shown to be on the screen.
constexpr int kExposeWaitMs = 2000;

bool OnUiThread() {
  // With no application object yet there is no user-interface thread to hop to, so every call
  // counts as on it and runs directly.
  return !QCoreApplication::instance() || QThread::currentThread() == QCoreApplication::instance()->thread();
}

// A window call made off the user-interface thread runs there; the caller
// waits for it (widgets belong to that thread).
template <class F>
auto UiCall(F&& f) {
  using R = decltype(f());
  // Both branches block until the lambda has run on the user-interface thread, so lambdas
  // capturing the caller's locals by reference stay valid; the result type must be
  // default-constructible because it is created before the call fills it.
  if constexpr (std::is_void_v<R>) {
    CallOnUiThread(f);
  } else {
    R result{};
    CallOnUiThread([&]() { result = f(); });
    return result;
  }
}

}  // namespace

// These four objects are never attached to a widget; SetWindowPos only compares its insertAfter
// argument against their addresses.
const CWnd CWnd::wndTop;
const CWnd CWnd::wndTopMost;
const CWnd CWnd::wndNoTopMost;
const CWnd CWnd::wndBottom;

// A null drop counts as zero files.
UINT DragQueryFileCount(HDROP drop) { return drop ? static_cast<UINT>(drop->paths.size()) : 0; }

// Out-of-range or null input empties path and returns 0; otherwise the return is the path's
// length, e.g. "C:\a.txt" gives 8.
UINT DragQueryFile(HDROP drop, UINT index, CString& path) {
  if (!drop || index >= drop->paths.size()) {
    path.Empty();
    return 0;
  }
  path = drop->paths[index];
  return static_cast<UINT>(path.GetLength());
}

// Fixed colours, not read from the running style; any index not listed gives black.
COLORREF GetSysColor(int index) {
  switch (index) {
    case COLOR_WINDOW: return RGB(255, 255, 255);
    case COLOR_WINDOWTEXT: return RGB(0, 0, 0);
    case COLOR_HIGHLIGHT: return RGB(0, 120, 215);
    case COLOR_HIGHLIGHTTEXT: return RGB(255, 255, 255);
    case COLOR_BTNFACE: return RGB(240, 240, 240);
    case COLOR_BTNSHADOW: return RGB(160, 160, 160);
    case COLOR_GRAYTEXT: return RGB(109, 109, 109);
    case COLOR_BTNTEXT: return RGB(0, 0, 0);
    case COLOR_BTNHIGHLIGHT: return RGB(255, 255, 255);
    default: return RGB(0, 0, 0);
  }
}

CWnd::CWnd() = default;

// The owner entry is removed before any delete so the layer no longer reaches this object; the
// widget itself is deleted only when CreateControl made it (m_ownsWidget), while attached or
// subclassed widgets are left to their parent.
CWnd::~CWnd() {
  if (m_hWnd) {
    QWidget* w = m_hWnd;
    layer::RemoveOwner(w, this);
    m_hWnd = nullptr;
    if (m_ownsWidget) delete w;
  }
}

CWnd* CWnd::FromHandle(HWND hwnd) {
  if (!hwnd) return nullptr;
  // Register makes sure the widget has layer info, so Router can hand back the routing object, or
  // a layer-owned temporary wrapper when none is attached.
  layer::Register(hwnd);
  return layer::Router(hwnd);
}

BOOL CWnd::Attach(HWND hwnd) {
  // An object holds at most one widget: attaching while already attached fails rather than
  // replacing it.
  if (!hwnd || m_hWnd) return FALSE;
  m_hWnd = hwnd;
  layer::AddOwner(hwnd, this, false);
  return TRUE;
}

HWND CWnd::Detach() {
  HWND h = m_hWnd;
  if (h) layer::RemoveOwner(h, this);
  m_hWnd = nullptr;
  // Clearing m_routes with m_hWnd makes a later Attach or SubclassWindow start from the plain
  // state.
  m_routes = false;
  return h;
}

BOOL CWnd::SubclassWindow(HWND hwnd) {
  if (!hwnd || m_hWnd) return FALSE;
  m_hWnd = hwnd;
  m_routes = true;
  layer::AddOwner(hwnd, this, true);
  PreSubclassWindow();
  // Queues a repaint so the widget's next paint goes through the object that now receives its
  // messages.
  hwnd->update();
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
  if (!parent) return FALSE;
  CWnd* item = parent->GetDlgItem(static_cast<int>(id));
  // Fails when the parent has no control with that id.
  return item ? SubclassWindow(item->m_hWnd) : FALSE;
}

HWND CWnd::UnsubclassWindow() { return Detach(); }

BOOL CWnd::DestroyWindow() {
  if (!OnUiThread()) return UiCall([&] { return DestroyWindow(); });
  if (!m_hWnd) return FALSE;
  QWidget* w = m_hWnd;
  MsgArgs args;
  // WM_DESTROY is sent while the widget still exists, so handlers can still read its state.
  layer::SendWindowMessage(w, WM_DESTROY, args);
  // Checked again because handling WM_DESTROY can leave this object already detached; the widget
  // is deleted either way, taking its child widgets with it.
  if (m_hWnd) {
    layer::RemoveOwner(w, this);
    m_hWnd = nullptr;
  }
  delete w;
  return TRUE;
}

int CWnd::GetDlgCtrlID() const {
  WidgetInfo* info = layer::Info(m_hWnd);
  // 0 for a widget the layer never registered.
  return info ? info->id : 0;
}

CWnd* CWnd::GetDlgItem(int id) const {
  QWidget* w = layer::FindChildById(m_hWnd, id);
  return w ? layer::Router(w) : nullptr;
}

CWnd* CWnd::GetParent() const { return m_hWnd ? layer::ParentRouter(m_hWnd) : nullptr; }

void CWnd::SetWindowText(const CString& text) {
  if (!OnUiThread()) return UiCall([&] { SetWindowText(text); });
  QWidget* w = m_hWnd;
  if (!w) return;
  QString q = ToQ(text);
  if (auto* le = qobject_cast<QLineEdit*>(w)) {
    // The typing limit does not cut program text.
    if (auto* v = dynamic_cast<const layer::EditValidator*>(le->validator()))
      const_cast<layer::EditValidator*>(v)->SetProgramText(q);
    else
      le->setText(q);
  } else if (auto* pe = qobject_cast<QPlainTextEdit*>(w)) {
    // Program text uses CRLF line ends while the plain-text widget stores LF; GetWindowText
    // converts back.
    q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The tabro_quiet property is true only for the duration of setPlainText, so layer code
    // reading it can tell this change is the program's own.
    pe->setProperty("tabro_quiet", true);
    pe->setPlainText(q);
    pe->setProperty("tabro_quiet", false);
  } else if (auto* cb = qobject_cast<QComboBox*>(w)) {
    // A drop-list combo has no edit field, so text sent to it is ignored.
    if (cb->isEditable()) cb->setEditText(q);
  } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    b->setText(q);
  } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
    g->setTitle(q);
  } else if (auto* l = qobject_cast<QLabel*>(w)) {
    WidgetInfo* info = layer::Info(w);
    // Mnemonic prefixes are left literal when the label is unregistered or carries tpl::kNoPrefix.
    layer::SetStaticText(l, q, !info || (info->flags & tpl::kNoPrefix));
  } else {
    // Any other widget, top-level windows included, takes the text as its window title.
    w->setWindowTitle(q);
  }
}

void CWnd::GetWindowText(CString& text) const { text = GetWindowText(); }

CString CWnd::GetWindowText() const {
  if (!OnUiThread()) return UiCall([&] { return GetWindowText(); });
  QWidget* w = m_hWnd;
  if (!w) return CString();
  if (auto* le = qobject_cast<QLineEdit*>(w)) return FromQ(le->text());
  if (auto* pe = qobject_cast<QPlainTextEdit*>(w)) {
    QString t = pe->toPlainText();
    // "a\nb" comes back as "a\r\nb", so GetWindowTextLength counts 4 for it, not 3.
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return FromQ(t);
  }
  // For a combo box this is the edit text, or the selected item's text when it is not editable.
  if (auto* cb = qobject_cast<QComboBox*>(w)) return FromQ(cb->currentText());
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return FromQ(b->text());
  if (auto* g = qobject_cast<QGroupBox*>(w)) return FromQ(g->title());
  if (auto* l = qobject_cast<QLabel*>(w)) return FromQ(layer::StaticText(l));
  return FromQ(w->windowTitle());
}

int CWnd::GetWindowTextLength() const { return GetWindowText().GetLength(); }

void CWnd::SetDlgItemText(int id, const CString& text) {
  if (CWnd* c = GetDlgItem(id)) c->SetWindowText(text);
}

int CWnd::GetDlgItemText(int id, CString& text) const {
  CWnd* c = GetDlgItem(id);
  // A missing control yields empty text and a length of 0.
  text = c ? c->GetWindowText() : CString();
  return text.GetLength();
}

UINT CWnd::IsDlgButtonChecked(int id) const {
  // A control that is not a CButton reads as unchecked.
  auto* b = dynamic_cast<CButton*>(GetDlgItem(id));
  return b ? static_cast<UINT>(b->GetCheck()) : 0;
}

int CWnd::GetCheckedRadioButton(int first, int last) const {
  // Scans ids from first to last and returns the lowest checked one; for example, with 101 and 103
  // checked in 100..105 it returns 101, and first > last returns 0.
  for (int id = first; id <= last; ++id)
    if (IsDlgButtonChecked(id) == BST_CHECKED) return id;
  return 0;
}

BOOL CWnd::ShowWindow(int cmd) {
  if (!OnUiThread()) return UiCall([&] { return ShowWindow(cmd); });
  if (!m_hWnd) return FALSE;
  // isHidden reflects only this widget's own hidden flag, so a shown child of a hidden dialog
  // counts as visible here.
  BOOL was = !m_hWnd->isHidden();
  switch (cmd) {
    case SW_HIDE: m_hWnd->hide(); break;
    case SW_MINIMIZE: m_hWnd->showMinimized(); break;
    case SW_RESTORE: m_hWnd->showNormal(); break;
    // Any other command, SW_SHOW and SW_SHOWNORMAL included, simply shows the widget.
    default: m_hWnd->show(); break;
  }
  return was;
}

BOOL CWnd::IsWindowVisible() const { return m_hWnd && m_hWnd->isVisible(); }

BOOL CWnd::EnableWindow(BOOL enable) {
  if (!OnUiThread()) return UiCall([&] { return EnableWindow(enable); });
  if (!m_hWnd) return FALSE;
  BOOL wasDisabled = !m_hWnd->isEnabled();
  m_hWnd->setEnabled(enable != FALSE);
  // Mirrors the platform's convention: the return says whether it was disabled before, not whether
  // the call succeeded.
  return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const { return m_hWnd && m_hWnd->isEnabled(); }

CWnd* CWnd::SetFocus() {
  if (!OnUiThread()) return UiCall([&] { return SetFocus(); });
  // Read before moving focus so the caller gets the previously focused window.
  CWnd* old = GetFocus();
  if (m_hWnd) m_hWnd->setFocus(Qt::OtherFocusReason);
  return old;
}

CWnd* CWnd::GetFocus() {
  QWidget* w = QApplication::focusWidget();
  // Through FromHandle, so a focused widget with no attached object gets a temporary wrapper.
  return w ? FromHandle(w) : nullptr;
}

// A list or grid paints its rows in its viewport: repainting the frame alone
// would leave them as they were.
void CWnd::Invalidate(BOOL) {
  // Forwards with the default erase argument, which is ignored anyway.
  if (!OnUiThread()) return UiCall([&] { Invalidate(); });
  if (!m_hWnd) return;
  m_hWnd->update();
  if (auto* area = qobject_cast<QAbstractScrollArea*>(m_hWnd)) area->viewport()->update();
}
void CWnd::InvalidateRect(const CRect* rect, BOOL) {
  if (!OnUiThread()) return UiCall([&] { InvalidateRect(rect); });
  if (!m_hWnd) return;
  // A null rectangle means the whole window, as Invalidate.
  if (!rect) return Invalidate();
  m_hWnd->update(rect->left, rect->top, rect->Width(), rect->Height());
  if (auto* area = qobject_cast<QAbstractScrollArea*>(m_hWnd)) {
    QWidget* view = area->viewport();
    // The rectangle is given in the frame's coordinates and moved into the viewport's; with a
    // 1-pixel frame the viewport starts at (1,1), so a rectangle at (10,10) becomes (9,9) there.
    view->update(QRect(view->mapFrom(m_hWnd, QPoint(rect->left, rect->top)), QSize(rect->Width(), rect->Height())));
  }
}
void CWnd::UpdateWindow() {
  if (!OnUiThread()) return UiCall([&] { UpdateWindow(); });
  if (!m_hWnd) return;
  // A window just shown is on the screen only once the window system says so:
  // wait for that, serving nothing but painting, so that what follows at once,
  // a slow request, finds it painted.
  if (m_hWnd->isWindow() && m_hWnd->isVisible() && m_hWnd->windowHandle()) {
    QWindow* window = m_hWnd->windowHandle();
    layer::ServePaintingOnly([window] { return window->isExposed(); }, kExposeWaitMs);
  }
  // repaint paints at once, unlike update, which only schedules a paint.
  m_hWnd->repaint();
  // For a top-level window the layer's paint-only service runs again with an already-met condition
  // and no wait, so painting that is still pending can be served before returning.
  if (m_hWnd->isWindow()) layer::ServePaintingOnly([] { return true; }, 0);
}

void CWnd::SetRedraw(BOOL redraw) {
  if (!OnUiThread()) return UiCall([&] { SetRedraw(redraw); });
  if (!m_hWnd) return;
  WidgetInfo& info = layer::Register(m_hWnd);
  // The redraw counter and updates state are left untouched while the widget is painting itself.
  if (info.painter) return;   // inside its own paint handler: nothing to suspend
  if (!redraw) {
    // Only the first FALSE turns updates off; further FALSE calls just count.
    if (info.redrawOff++ == 0) m_hWnd->setUpdatesEnabled(false);
  } else if (info.redrawOff > 0) {
    // One TRUE ends the suspension whatever the count: FALSE, FALSE, TRUE leaves painting on.
    info.redrawOff = 0;
    m_hWnd->setUpdatesEnabled(true);
  }
}

void CWnd::GetClientRect(CRect* rect) const {
  // The client rectangle is the widget's whole size at origin (0,0); a null widget gives an empty
  // rectangle.
  if (!rect) return;
  *rect = m_hWnd ? CRect(0, 0, m_hWnd->width(), m_hWnd->height()) : CRect();
}

void CWnd::GetWindowRect(CRect* rect) const {
  if (!rect) return;
  if (!m_hWnd) {
    *rect = CRect();
    return;
  }
  // Takes the widget's origin on the screen; for a top-level window this excludes the window
  // system's title bar and border.
  QPoint p = m_hWnd->mapToGlobal(QPoint(0, 0));
  *rect = CRect(p.x(), p.y(), p.x() + m_hWnd->width(), p.y() + m_hWnd->height());
}

void CWnd::ScreenToClient(CPoint* point) const {
  // With no widget the point is left unchanged.
  if (!point || !m_hWnd) return;
  QPoint p = m_hWnd->mapFromGlobal(QPoint(point->x, point->y));
  *point = CPoint(p.x(), p.y());
}
void CWnd::ScreenToClient(CRect* rect) const {
  if (!rect) return;
  // Maps both corners separately, so a rectangle keeps its size under a pure translation.
  CPoint a = rect->TopLeft(), b = rect->BottomRight();
  ScreenToClient(&a);
  ScreenToClient(&b);
  *rect = CRect(a.x, a.y, b.x, b.y);
}
void CWnd::ClientToScreen(CPoint* point) const {
  if (!point || !m_hWnd) return;
  QPoint p = m_hWnd->mapToGlobal(QPoint(point->x, point->y));
  *point = CPoint(p.x(), p.y());
}
void CWnd::ClientToScreen(CRect* rect) const {
  if (!rect) return;
  CPoint a = rect->TopLeft(), b = rect->BottomRight();
  ClientToScreen(&a);
  ClientToScreen(&b);
  *rect = CRect(a.x, a.y, b.x, b.y);
}

namespace {
// Resizes a widget; a dialog's fixed size follows the program's resizing.
void Resize(QWidget* w, int width, int height) {
  // Negative sizes are clamped to 0.
  width = std::max(0, width);
  height = std::max(0, height);
  // A window whose minimum equals its maximum is fixed-size; a plain resize would be held to those
  // bounds, so the fixed size itself moves to the new value.
  if (w->isWindow() && w->minimumSize() == w->maximumSize()) w->setFixedSize(width, height);
  else w->resize(width, height);
}
}  // namespace

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL) {
  // The repaint flag is ignored; Qt repaints a moved or resized widget by itself.
  if (!OnUiThread()) return UiCall([&] { MoveWindow(x, y, width, height); });
  if (!m_hWnd) return;
  // Size is set before position.
  Resize(m_hWnd, width, height);
  m_hWnd->move(x, y);
}
void CWnd::MoveWindow(const CRect& rect, BOOL repaint) {
  MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), repaint);
}

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags) {
  if (!OnUiThread()) return UiCall([&] { return SetWindowPos(insertAfter, x, y, cx, cy, flags); });
  if (!m_hWnd) return FALSE;
  if (!(flags & SWP_NOZORDER)) {
    if (insertAfter == &wndTopMost || insertAfter == &wndNoTopMost) {
      if (m_hWnd->isWindow()) {
        bool visible = m_hWnd->isVisible();
        // setWindowFlag on a shown window hides it, so a window that was visible is shown again
        // afterwards.
        m_hWnd->setWindowFlag(Qt::WindowStaysOnTopHint, insertAfter == &wndTopMost);
        if (visible) m_hWnd->show();
      }
    } else if (insertAfter == &wndTop) {
      // wndTop and wndBottom only restack the widget among its siblings; any other insertAfter
      // changes nothing.
      m_hWnd->raise();
    } else if (insertAfter == &wndBottom) {
      m_hWnd->lower();
    }
  }
  // Steps run in order: z-order, move, size, then showing; with both SWP_SHOWWINDOW and
  // SWP_HIDEWINDOW the hide comes last and wins. SWP_NOACTIVATE has no effect.
  if (!(flags & SWP_NOMOVE)) m_hWnd->move(x, y);
  if (!(flags & SWP_NOSIZE)) Resize(m_hWnd, cx, cy);
  if (flags & SWP_SHOWWINDOW) m_hWnd->show();
  if (flags & SWP_HIDEWINDOW) m_hWnd->hide();
  return TRUE;
}

DWORD CWnd::GetStyle() const {
  if (!m_hWnd) return 0;
  DWORD s = 0;
  // Like ShowWindow, WS_VISIBLE follows the widget's own hidden flag, not its parents'.
  if (!m_hWnd->isHidden()) s |= WS_VISIBLE;
  if (!m_hWnd->isEnabled()) s |= WS_DISABLED;
  // An unregistered widget reports neither WS_GROUP nor WS_TABSTOP; a registered one has
  // WS_TABSTOP unless tpl::kNoTabStop is set.
  if (WidgetInfo* info = layer::Info(m_hWnd)) {
    if (info->flags & tpl::kGroup) s |= WS_GROUP;
    if (!(info->flags & tpl::kNoTabStop)) s |= WS_TABSTOP;
  }
  if (m_hWnd->isWindow() && (m_hWnd->windowFlags() & Qt::WindowMinimizeButtonHint)) s |= WS_MINIMIZEBOX;
  return s;
}

DWORD CWnd::GetExStyle() const {
  if (!m_hWnd || !m_hWnd->isWindow()) return 0;
  // WS_EX_TOPMOST is the only extended style reported, and only for top-level windows.
  return (m_hWnd->windowFlags() & Qt::WindowStaysOnTopHint) ? static_cast<DWORD>(WS_EX_TOPMOST) : 0u;
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT) {
  if (!OnUiThread()) return UiCall([&] { return ModifyStyle(remove, add); });
  if (!m_hWnd) return FALSE;
  // For a header only the HDS_ bits are applied; the call returns before any WS_ bit is looked at.
  if (auto* header = qobject_cast<QHeaderView*>(m_hWnd)) {
    if (add & HDS_HIDDEN) header->hide();
    if (remove & HDS_HIDDEN) header->show();
    if (add & HDS_NOSIZING) header->setSectionResizeMode(QHeaderView::Fixed);
    if (remove & HDS_NOSIZING) header->setSectionResizeMode(QHeaderView::Interactive);
    return TRUE;
  }
  if (m_hWnd->isWindow() && ((add | remove) & WS_MINIMIZEBOX)) {
    bool visible = m_hWnd->isVisible();
    // The hint follows the add bits: a box named in both remove and add ends up shown, one named
    // only in remove is cleared.
    m_hWnd->setWindowFlag(Qt::WindowMinimizeButtonHint, (add & WS_MINIMIZEBOX) != 0);
    if (visible) m_hWnd->show();
  }
  if (auto* area = qobject_cast<QAbstractScrollArea*>(m_hWnd)) {
    // A list or multi-line edit without its scroll bars (it still scrolls by keys and code).
    if (remove & WS_VSCROLL) area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (add & WS_VSCROLL) area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    if (remove & WS_HSCROLL) area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (add & WS_HSCROLL) area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  }
  // Additions are applied after removals, so a bit named in both ends up set.
  if (remove & WS_VISIBLE) m_hWnd->hide();
  if (add & WS_VISIBLE) m_hWnd->show();
  if (remove & WS_DISABLED) m_hWnd->setEnabled(true);
  if (add & WS_DISABLED) m_hWnd->setEnabled(false);
  return TRUE;
}

void CWnd::SetFont(CFont* font, BOOL) {
  if (!OnUiThread()) return UiCall([&] { SetFont(font); });
  if (!m_hWnd) return;
  // The font pointer is stored, not copied, and GetFont returns that same object.
  layer::Register(m_hWnd).font = font;
  m_hWnd->setFont(layer::ToQFont(font));
}

CFont* CWnd::GetFont() const {
  WidgetInfo* info = layer::Info(m_hWnd);
  if (info && info->font) return info->font;
  // Unregistered widgets, or ones with no font set, report the shared dialog font.
  return CFont::DialogFont();
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, void*) {
  if (!OnUiThread()) return UiCall([&] { return SetTimer(id, elapse); });
  if (!m_hWnd) return 0;
  WidgetInfo& info = layer::Register(m_hWnd);
  // Timers are keyed by id: calling SetTimer again with a live id restarts the same timer with the
  // new interval rather than adding a second one.
  QTimer*& t = info.timers[id];
  if (!t) {
    // Parented to the widget, so the timer goes away with the widget.
    t = new QTimer(m_hWnd);
    QWidget* w = m_hWnd;
    // The slot captures the widget, not this object, so each WM_TIMER goes to whichever object
    // routes the widget when it fires.
    QObject::connect(t, &QTimer::timeout, w, [w, id]() {
      MsgArgs args;
      args.wParam = id;
      layer::SendWindowMessage(w, WM_TIMER, args);
    });
  }
  // Returns the caller's id, which may be 0; 0 also means no widget.
  t->start(static_cast<int>(elapse));
  return id;
}

BOOL CWnd::KillTimer(UINT_PTR id) {
  if (!OnUiThread()) return UiCall([&] { return KillTimer(id); });
  WidgetInfo* info = layer::Info(m_hWnd);
  if (!info) return FALSE;
  auto it = info->timers.find(id);
  if (it == info->timers.end()) return FALSE;
  it->second->stop();
  // deleteLater rather than delete, since KillTimer may be called from inside that very timer's
  // timeout handling.
  it->second->deleteLater();
  info->timers.erase(it);
  return TRUE;
}

std::vector<UINT_PTR> CWnd::ActiveTimers() const {
  std::vector<UINT_PTR> ids;
  if (WidgetInfo* info = layer::Info(m_hWnd))
    for (auto& [id, t] : info->timers)
      if (t->isActive()) ids.push_back(id);
  return ids;
}

void CallOnUiThread(const std::function<void()>& fn) {
  if (OnUiThread()) {
    fn();
    return;
  }
  // Queued like the layer's other calls, so that a call arriving during a send
  // waits for its end; the caller is released when fn has run, or when the call
  // is dropped with the application.
  struct Completion {
    // The promise is completed by whichever comes first: the posted call finishing, or the last
    // owner of Completion being destroyed.
    std::promise<void> done;
    ~Completion() {
      try {
        // When the posted call already set the value, setting it again throws future_error, which
        // is swallowed here.
        done.set_value();
      } catch (const std::future_error&) {
      }
    }
  };
  auto completion = std::make_shared<Completion>();
  std::future<void> ended = completion->done.get_future();
  // fn is captured by reference; this stays valid because the caller blocks below until the call
  // has run or been dropped.
  layer::PostCall(QCoreApplication::instance(), [&fn, completion]() {
    try {
      fn();
      completion->done.set_value();
    } catch (...) {
      completion->done.set_exception(std::current_exception());
    }
  });
  // Dropping the local reference leaves the posted call as the only owner, so destroying it unrun
  // runs ~Completion and releases the waiter.
  completion.reset();
  // Rethrows on this thread any exception fn threw on the user-interface thread.
  ended.get();
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!OnUiThread()) {
    LRESULT r = 0;
    CallOnUiThread([&]() { r = SendMessage(message, wParam, lParam); });
    return r;
  }
  // Dispatches on this object itself, not on the widget's current router.
  return WindowProc(message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!m_hWnd) return FALSE;
  // QPointer turns null if the widget is deleted before the queued call runs, so the message is
  // then dropped.
  QPointer<QWidget> w(m_hWnd);
  layer::PostCall(m_hWnd, [w, message, wParam, lParam]() {
    if (!w) return;
    // The receiver is looked up at delivery time, so the object attached last when it runs gets
    // it, not necessarily this one.
    if (CWnd* r = layer::Router(w)) r->WindowProc(message, wParam, lParam);
  });
  // TRUE only means the call was queued.
  return TRUE;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // WM_COMMAND always goes to OnCommand, before any of the defaults below.
  if (message == WM_COMMAND) return OnCommand(wParam, lParam);
  // Each built-in default below runs only when the message map has no entry for that message, so a
  // mapped handler replaces it.
  if (message == WM_CHANGEUISTATE && LOWORD(wParam) == UIS_CLEAR && (HIWORD(wParam) & UISF_HIDEFOCUS) && m_hWnd &&
      !FindEntry(message, 0, 0, false)) {
    // The style draws focus marks once the keyboard has moved the focus.
    QWidget* top = m_hWnd->window();
    top->setAttribute(Qt::WA_KeyboardFocusChange);
    top->update();
    // Every descendant is updated too, since each control draws its own focus mark.
    for (QWidget* child : top->findChildren<QWidget*>()) child->update();
    return 0;
  }
  if (message >= WM_CUT && message <= WM_CLEAR && !FindEntry(message, 0, 0, false)) {
    // Clipboard messages to an edit act as its menu commands do.
    if (qobject_cast<QLineEdit*>(m_hWnd) || qobject_cast<QPlainTextEdit*>(m_hWnd)) {
      // A temporary CEdit is attached without routing; detaching it before it goes out of scope
      // keeps its destructor from touching the widget.
      CEdit edit;
      edit.Attach(m_hWnd);
      if (message == WM_CUT) edit.Cut();
      else if (message == WM_COPY) edit.Copy();
      else if (message == WM_PASTE) edit.Paste();
      else edit.Clear();
      edit.Detach();
    }
    // On a non-edit window these messages do nothing and return 0.
    return 0;
  }
  MsgArgs args;
  args.wParam = wParam;
  args.lParam = lParam;
  LRESULT r = 0;
  if (message == WM_CLOSE && !FindEntry(WM_CLOSE, 0, 0, false)) {
    // An unmapped WM_CLOSE on a dialog runs its OnClose default; other windows fall through to
    // Dispatch.
    if (auto* dlg = dynamic_cast<CDialog*>(this)) {
      dlg->OnClose();
      return 0;
    }
  }
  // Key messages take this path whether or not the map has an entry for them.
  if ((message == WM_KEYDOWN || message == WM_KEYUP || message == WM_CHAR || message == WM_SYSKEYDOWN) && m_hWnd) {
    // The control's own key handling runs, with its message-map handler first.
    layer::DeliverKey(m_hWnd, message, static_cast<UINT>(wParam));
    return 0;
  }
  // An unmapped WM_SYSCOMMAND runs OnSysCommand's default handling.
  if (message == WM_SYSCOMMAND && !FindEntry(WM_SYSCOMMAND, 0, 0, false)) {
    OnSysCommand(static_cast<UINT>(wParam), lParam);
    return 0;
  }
  // Everything else goes through the message map, which writes its result into r; unhandled
  // messages return 0.
  Dispatch(message, 0, 0, false, args, &r);
  return r;
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM) {
  MsgArgs args;
  int id = static_cast<int>(LOWORD(wParam));
  int code = static_cast<int>(HIWORD(wParam));
  // LOWORD cannot carry -1: MAKEWPARAM(-1, 0) stores 0xFFFF, which is read back here as -1 so the
  // id survives the round trip.
  if (id == 0xFFFF) id = -1;
  return Dispatch(WM_COMMAND, code, id, false, args) ? TRUE : FALSE;
}

void CWnd::DragAcceptFiles(BOOL accept) {
  if (!OnUiThread()) return UiCall([&] { DragAcceptFiles(accept); });
  if (!m_hWnd) return;
  // The flag is stored in the layer's info as well as on the widget.
  layer::Register(m_hWnd).acceptFiles = accept != FALSE;
  m_hWnd->setAcceptDrops(accept != FALSE);
}

HICON CWnd::SetIcon(HICON icon, BOOL bigIcon) {
  if (!OnUiThread()) return UiCall([&] { return SetIcon(icon, bigIcon); });
  if (!m_hWnd) return nullptr;
  const char* key = bigIcon ? "tabro_icon_big" : "tabro_icon_small";
  // Read before the property is overwritten so the previous icon can be returned.
  HICON previous = GetIcon(bigIcon);
  m_hWnd->setProperty(key, QVariant::fromValue(reinterpret_cast<quintptr>(icon)));
  // Both sizes set the same top-level window icon; a null icon, or one without image data, is
  // stored but leaves the shown icon unchanged.
  if (icon && icon->Data()) m_hWnd->window()->setWindowIcon(QIcon(QPixmap::fromImage(icon->Data()->image)));
  return previous;
}

HICON CWnd::GetIcon(BOOL bigIcon) const {
  if (!m_hWnd) return nullptr;
  // An unset property reads as 0, which becomes a null icon.
  return reinterpret_cast<HICON>(m_hWnd->property(bigIcon ? "tabro_icon_big" : "tabro_icon_small").value<quintptr>());
}

CMenu* CWnd::GetSystemMenu(BOOL revert) {
  // The menu is rebuilt on first use and whenever revert is set, dropping items the program
  // appended earlier.
  if (revert || !m_systemMenu) {
    // The stock entries; the program appends its own below them.
    m_systemMenu = std::make_unique<CMenu>();
    m_systemMenu->CreatePopupMenu();
    if (m_hWnd && m_hWnd->property("tabro_stock_minimize").toBool()) {
      m_systemMenu->AppendMenu(MF_STRING, SC_MINIMIZE, u"最小化(&N)");
      m_systemMenu->AppendMenu(MF_SEPARATOR);
    }
    m_systemMenu->AppendMenu(MF_STRING, SC_CLOSE, u"閉じる(&C)\tAlt+F4");
  }
  return m_systemMenu.get();
}

// An empty caption is replaced by the application's title.
int CWnd::MessageBox(const CString& text, const CString& caption, UINT type) {
  return GetUiHooks().MessageBox(text, caption.IsEmpty() ? layer::AppTitle() : caption, type);
}

BOOL CWnd::CreateControl(int kind, const CString& text, uint32_t flags, const CRect& rect, CWnd* parent, UINT id) {
  // Fails when this object already holds a widget or the parent has none.
  if (m_hWnd || !parent || !parent->m_hWnd) return FALSE;
  // The template stores only a pointer to the caption, so the string is kept in a local that
  // outlives BuildControl.
  std::u16string caption(text.View());
  ControlTemplate ct{static_cast<CtlKind>(kind), static_cast<int>(id), caption.c_str(), 0, 0, 0, 0, flags};
  QWidget* w = layer::BuildControl(parent->m_hWnd, ct, nullptr);
  if (!w) return FALSE;
  // A combo's rectangle includes its drop-down list; the box keeps its own height.
  bool combo = ct.kind == CtlKind::ComboDropDown || ct.kind == CtlKind::ComboDropList;
  // Negative width or height is clamped to 0; a combo keeps the height BuildControl gave it.
  w->setGeometry(rect.left, rect.top, std::max(0, rect.Width()), combo ? w->height() : std::max(0, rect.Height()));
  if (!(flags & tpl::kHidden)) w->show();
  m_hWnd = w;
  m_routes = true;
  // Unlike Attach and SubclassWindow, this object owns the widget, and its destructor deletes it.
  m_ownsWidget = true;
  layer::AddOwner(w, this, true);
  PreSubclassWindow();
  return TRUE;
}

SHORT GetKeyState(int vk) {
  UiKey key;
  switch (vk) {
    case VK_SHIFT: key = UiKey::Shift; break;
    case VK_CONTROL: key = UiKey::Control; break;
    case VK_MENU: key = UiKey::Alt; break;
    // Any key other than Shift, Control or Alt reports 0, as if not held.
    default: return 0;
  }
  // 0x8000 sets the sign bit of the 16-bit SHORT, so a held key reads as negative.
  return GetUiHooks().IsKeyDown(key) ? static_cast<SHORT>(0x8000) : SHORT{0};
}
