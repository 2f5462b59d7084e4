// Driving windows as a user would (tests and modal scripts).

#include "platform/ui/ui_driver.h"

#include <QAbstractButton>
#include <QTabBar>
#include <QTabWidget>
#include <atomic>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QEnterEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTimer>
#include <QUrl>
#include <QWheelEvent>
#include <QWindow>

#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/modal_driver.h"
#include "platform/ui/ui_internal.h"

using layer::FromQ;
using layer::ToQ;

namespace ui {

namespace {

// Looks up the control's widget through the dialog's item lookup; an unknown id gives null, which
// every caller below treats as failure.
QWidget* Control(CWnd& dlg, int id) {
  CWnd* c = dlg.GetDlgItem(id);
  return c ? c->m_hWnd : nullptr;
}

using layer::Usable;

// Where the mouse of a window lands: a scroll area (a list) takes it in its viewport.
QWidget* MouseTarget(QWidget* w) {
  // Any other widget takes the mouse itself and is returned unchanged.
  if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) return area->viewport();
  return w;
}

Qt::Key QtKey(UINT vk) { return layer::QtKeyOf(vk); }

// The keys held in the driven action running now (-1: none).
std::atomic<int> g_drivenKeys{-1};

// Holds keys for the length of one driven action.
class HoldKeys {
 public:
  // exchange stores this action's keys and keeps the value that was there before, so a driven
  // action nested inside another puts the outer action's keys back when it ends, and the outermost
  // one restores -1.
  explicit HoldKeys(unsigned keys) : m_outer(g_drivenKeys.exchange(static_cast<int>(keys))) {}
  ~HoldKeys() { g_drivenKeys.store(m_outer); }

 private:
  int m_outer;
};

// Only the shift, control and alt bits count; other bits are ignored, and 0 gives no modifiers.
Qt::KeyboardModifiers Modifiers(unsigned keys) {
  Qt::KeyboardModifiers mods;
  if (keys & kShift) mods |= Qt::ShiftModifier;
  if (keys & kControl) mods |= Qt::ControlModifier;
  if (keys & kAlt) mods |= Qt::AltModifier;
  return mods;
}

// False, with a script problem, when the window belongs to a dialog that has
// ended: a user can no longer reach it.
bool Live(CWnd& wnd) {
  // A dialog counts as ended only when it exists and reports HasEnded; a null dialog never counts.
  auto ended = [](const CDialog* d) { return d && d->HasEnded(); };
  const CDialog* found = dynamic_cast<const CDialog*>(&wnd);
  bool dead = ended(found);
  // Walks wnd and its ancestors until an ended dialog is found; found then points at that dialog,
  // so it is never null when dead is true. An ended wnd that is itself the dialog stops the walk
  // before it starts.
  for (QWidget* p = wnd.m_hWnd; p && !dead; p = p->parentWidget())
    if (WidgetInfo* info = layer::Info(p); info && info->dialog) dead = ended(info->dialog) ? (found = info->dialog, true) : false;
  if (!dead) return true;
  CString problem = CString::Build(u"action on dialog %u after it ended", found->GetTemplateId());
  // A scripted modal driver collects the problem; without one it goes to the general script
  // problem report.
  if (auto* driver = dynamic_cast<ScriptedModalDriver*>(GetModalDriver())) driver->ReportProblem(problem);
  else ReportScriptProblem(problem);
  return false;
}

// A mouse button pressed and released at a point of target, as from the window
// system: to the top-level window, which finds the widget under the point (so
// a covered or disabled control does not get it). A control not on screen (a
// window not shown, a page behind another) has no such road; it gets the
// events directly.
void SendMouseClick(QWidget* target, QPoint local, Qt::MouseButton button, Qt::KeyboardModifiers mods) {
  QWidget* top = target->window();
  QWindow* window = top ? top->windowHandle() : nullptr;
  const bool onScreen = window && target->isVisible();
  // On screen, the event enters through the window handle in top-level coordinates; otherwise it
  // goes straight to the target in its own coordinates.
  QObject* receiver = onScreen ? static_cast<QObject*>(window) : static_cast<QObject*>(target);
  const QPointF at = onScreen ? QPointF(target->mapTo(top, local)) : QPointF(local);
  const QPoint global = target->mapToGlobal(local);
  // The press may destroy the receiver (a click that closes a window), so the release and the menu
  // are sent only while it still exists.
  QPointer<QObject> guard(receiver);
  QMouseEvent press(QEvent::MouseButtonPress, at, at, global, button, button, mods);
  QApplication::sendEvent(receiver, &press);
  if (!guard) return;
  QMouseEvent release(QEvent::MouseButtonRelease, at, at, global, button, Qt::NoButton, mods);
  QApplication::sendEvent(receiver, &release);
  // A window follows a right button with the context-menu event itself.
  if (!onScreen && guard && button == Qt::RightButton) {
    QContextMenuEvent menu(QContextMenuEvent::Mouse, local, global, mods);
    QApplication::sendEvent(target, &menu);
  }
}

}  // namespace

// -1 outside any driven action; otherwise the key bits of the action running now.
int DrivenKeys() { return g_drivenKeys.load(); }

// Only a usable button is clicked, at its centre. True means the click was delivered, not that it
// had an effect.
bool Click(CWnd& dlg, int id, unsigned keys) {
  if (!Live(dlg)) return false;
  QWidget* w = Control(dlg, id);
  auto* b = qobject_cast<QAbstractButton*>(w);
  if (!b || !Usable(b)) return false;
  HoldKeys hold(keys);
  SendMouseClick(b, b->rect().center(), Qt::LeftButton, Modifiers(keys));
  ProcessEvents();
  return true;
}

// Replaces the text of a line edit, an editable combo's edit field or a multi-line edit; a
// read-only edit or a drop list gives false.
bool Type(CWnd& dlg, int id, const CString& text) {
  if (!Live(dlg)) return false;
  QWidget* w = Control(dlg, id);
  if (!Usable(w)) return false;
  QString q = ToQ(text);
  if (auto* cb = qobject_cast<QComboBox*>(w)) {
    if (!cb->isEditable()) return false;
    w = cb->lineEdit();
  }
  if (auto* le = qobject_cast<QLineEdit*>(w)) {
    if (le->isReadOnly()) return false;
    // Character by character, so the limit and the digits rule refuse what
    // a user's keystrokes could not enter.
    le->setFocus();
    // Clears the old text first, so the typed text replaces it rather than adding to it.
    le->selectAll();
    le->del();
    bool all = true;
    for (QChar ch : q) {
      QString before = le->text();
      le->insert(QString(ch));
      // A character the validator or the length limit refuses leaves the text as it was, so the
      // result becomes false but the later characters are still tried.
      if (le->text() == before) all = false;
    }
    // Emits textEdited once with the final text, so the combo sends its edit-change notification
    // after the typing.
    if (qobject_cast<QComboBox*>(le->parentWidget())) emit le->textEdited(le->text());
    ProcessEvents();
    return all;
  }
  if (auto* pe = qobject_cast<QPlainTextEdit*>(w)) {
    if (pe->isReadOnly()) return false;
    WidgetInfo* info = layer::Info(pe);
    // Windows line ends become single newlines before the length is measured.
    q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    bool all = true;
    // Unlike the line edit, a multi-line edit is cut to its limit rather than refused per
    // character: with a limit of 5, "abcdefg" becomes "abcde" and the result is false. The cut
    // text fits the limit, so the edit's change handler keeps it.
    if (info && info->limit > 0 && q.size() > info->limit) {
      q.truncate(info->limit);
      all = false;
    }
    pe->setFocus();
    pe->setPlainText(q);
    ProcessEvents();
    return all;
  }
  return false;
}

// Selects an item by index, as a user's choice; an index out of range gives false without any
// change.
bool Choose(CWnd& dlg, int id, int index) {
  if (!Live(dlg)) return false;
  QWidget* w = Control(dlg, id);
  if (!Usable(w)) return false;
  if (auto* cb = qobject_cast<QComboBox*>(w)) {
    if (index < 0 || index >= cb->count()) return false;
    cb->setCurrentIndex(index);
    // setCurrentIndex alone does not emit activated, and the combo's selection-change notification
    // hangs on activated, so it is emitted here.
    emit cb->activated(index);
    ProcessEvents();
    return true;
  }
  if (auto* lw = qobject_cast<QListWidget*>(w)) {
    if (index < 0 || index >= lw->count()) return false;
    // The list's selection signal fires from this call and sends the selection-change notification
    // unless the list is marked quiet.
    lw->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    ProcessEvents();
    return true;
  }
  return false;
}

bool SetChecked(CWnd& dlg, int id, bool checked) {
  if (!Live(dlg)) return false;
  auto* b = qobject_cast<QAbstractButton*>(Control(dlg, id));
  if (!b || !Usable(b) || !b->isCheckable()) return false;
  // click() toggles the button and runs its click handler. A radio's handler checks it again, so
  // asking to uncheck a checked radio ends checked and returns false.
  if (b->isChecked() != checked) b->click();
  ProcessEvents();
  return b->isChecked() == checked;
}

// Sends a focus-in and then a focus-out without moving the real focus, so the edit's set-focus and
// kill-focus notifications both go out.
bool FocusThenLeave(CWnd& dlg, int id) {
  if (!Live(dlg)) return false;
  QWidget* w = Control(dlg, id);
  if (!Usable(w)) return false;
  QWidget* target = w;
  // A multi-line edit's focus-out comes from its viewport, which the focus watcher maps back to
  // the edit.
  if (auto* pe = qobject_cast<QPlainTextEdit*>(w)) target = pe->viewport();
  QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
  QApplication::sendEvent(w, &in);
  QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
  QApplication::sendEvent(target == w ? w : target, &out);
  ProcessEvents();
  return true;
}

bool PressKey(CWnd& dlg, int id, UINT vk, bool shift, bool control, bool alt) {
  if (!Live(dlg)) return false;
  // Id 0 drives the dialog window itself, without the usability check or a change of focus.
  QWidget* w = id == 0 ? dlg.m_hWnd : Control(dlg, id);
  if (!w || (id != 0 && !Usable(w))) return false;
  if (id != 0) w->setFocus();
  QWidget* target = w;
  if (auto* pe = qobject_cast<QPlainTextEdit*>(w)) target = pe;
  // The Alt key itself (VK_MENU) also counts as holding Alt.
  HoldKeys hold((shift ? kShift : 0u) | (control ? kControl : 0u) | (alt || vk == VK_MENU ? kAlt : 0u));
  Qt::KeyboardModifiers mods;
  if (shift) mods |= Qt::ShiftModifier;
  if (control) mods |= Qt::ControlModifier;
  if (alt || vk == VK_MENU) mods |= Qt::AltModifier;
  QString text;
  if (vk == VK_RETURN) text = QStringLiteral("\r");
  else if (vk == VK_SPACE) text = QStringLiteral(" ");
  else if (vk >= 'A' && vk <= 'Z') text = QString(QChar(shift ? vk : vk + 32));
  else if (vk >= '0' && vk <= '9') text = QString(QChar(vk));
  // As from the window system: to the top-level window, which hands the key to
  // its focus widget.
  QWidget* top = target->window();
  // The window handle is used only when the target already holds the window's focus; otherwise the
  // key goes straight to the target.
  QObject* receiver = top && top->windowHandle() && top->focusWidget() == target
                          ? static_cast<QObject*>(top->windowHandle())
                          : static_cast<QObject*>(target);
  QKeyEvent press(QEvent::KeyPress, QtKey(vk), mods, text);
  QApplication::sendEvent(receiver, &press);
  QKeyEvent release(QEvent::KeyRelease, QtKey(vk), mods, text);
  QApplication::sendEvent(receiver, &release);
  ProcessEvents();
  return true;
}

// Drops local file paths onto a window that accepts files, at point (5,5) of that window. The
// result is whether the drop was accepted; it starts unaccepted so that a window that ignores the
// drop gives false.
bool DeliverDrop(CWnd& wnd, const std::vector<CString>& paths) {
  if (!Live(wnd)) return false;
  if (!wnd.m_hWnd) return false;
  WidgetInfo* info = layer::Info(wnd.m_hWnd);
  if (!info || !info->acceptFiles) return false;
  QMimeData mime;
  QList<QUrl> urls;
  for (const CString& p : paths) urls << QUrl::fromLocalFile(ToQ(p));
  mime.setUrls(urls);
  // As from the window system: to the top-level window, which hands the drag
  // to the widget under the point.
  QWidget* top = wnd.m_hWnd->window();
  QObject* receiver = top->windowHandle() ? static_cast<QObject*>(top->windowHandle()) : wnd.m_hWnd;
  const QPoint pos = receiver == wnd.m_hWnd ? QPoint(5, 5) : wnd.m_hWnd->mapTo(top, QPoint(5, 5));
  QDragEnterEvent enter(pos, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(receiver, &enter);
  QDropEvent drop(QPointF(pos), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  drop.setAccepted(false);
  QApplication::sendEvent(receiver, &drop);
  return drop.isAccepted();
}

// Events are processed only after a drop that was accepted.
bool DropFiles(CWnd& wnd, const std::vector<CString>& paths) {
  if (!DeliverDrop(wnd, paths)) return false;
  ProcessEvents();
  return true;
}

// Sends the timer message at once, as if it had elapsed, but only for a timer that the window set
// and that is still active.
bool FireTimer(CWnd& wnd, UINT_PTR id) {
  if (!Live(wnd)) return false;
  WidgetInfo* info = layer::Info(wnd.m_hWnd);
  if (!info) return false;
  auto it = info->timers.find(id);
  if (it == info->timers.end() || !it->second->isActive()) return false;
  MsgArgs args;
  args.wParam = id;
  layer::SendWindowMessage(wnd.m_hWnd, WM_TIMER, args);
  ProcessEvents();
  return true;
}

namespace {
// Presses and releases one mouse button at a point of wnd, as a user's click;
// a right click also asks for the context menu. False when wnd takes no input.
bool ClickButtonAt(CWnd& wnd, CPoint point, Qt::MouseButton button, unsigned keys) {
  if (!Live(wnd)) return false;
  QWidget* w = wnd.m_hWnd;
  if (!Usable(w)) return false;
  HoldKeys hold(keys);
  const Qt::KeyboardModifiers mods = Modifiers(keys);
  QWidget* target = MouseTarget(w);
  // The point is in wnd's coordinates and is mapped into the mouse target, such as a list's
  // viewport.
  SendMouseClick(target, target->mapFrom(w, QPoint(point.x, point.y)), button, mods);
  ProcessEvents();
  return true;
}
}  // namespace

bool ClickAt(CWnd& wnd, CPoint point, unsigned keys) { return ClickButtonAt(wnd, point, Qt::LeftButton, keys); }

// Clicks the centre of a tab. True only when the current page changed: clicking the current tab,
// or a change the page being left refuses, gives false.
bool ClickTab(CWnd& dlg, int id, int index) {
  if (!Live(dlg)) return false;
  auto* tabs = qobject_cast<QTabWidget*>(Control(dlg, id));
  if (!tabs || !Usable(tabs) || index < 0 || index >= tabs->count()) return false;
  QTabBar* bar = tabs->tabBar();
  const int before = tabs->currentIndex();
  SendMouseClick(bar, bar->tabRect(index).center(), Qt::LeftButton, Qt::NoModifier);
  ProcessEvents();
  return tabs->currentIndex() != before;
}

// Press, four moves and release, sent straight to the target rather than through the window. The
// moves step by integer division: from (0,0) to (10,20) they go to (2,5), (5,10), (7,15) and
// (10,20).
bool Drag(CWnd& wnd, CPoint from, CPoint to, bool shift) {
  if (!Live(wnd)) return false;
  QWidget* w = wnd.m_hWnd;
  if (!Usable(w)) return false;
  QWidget* target = MouseTarget(w);
  QPointer<QWidget> guard(target);
  HoldKeys hold(shift ? kShift : 0u);
  Qt::KeyboardModifiers mods = shift ? Qt::ShiftModifier : Qt::NoModifier;
  auto send = [&](QEvent::Type type, CPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    // A target destroyed during the drag gets no further events; the drag still returns true.
    if (!guard) return;
    QPointF local = target->mapFrom(w, QPoint(at.x, at.y));
    QMouseEvent e(type, local, target->mapToGlobal(local), button, held, mods);
    QApplication::sendEvent(target, &e);
    ProcessEvents();
  };
  send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
  constexpr int kSteps = 4;
  for (int i = 1; i <= kSteps; ++i)
    send(QEvent::MouseMove,
         CPoint(from.x + (to.x - from.x) * i / kSteps, from.y + (to.y - from.y) * i / kSteps), Qt::NoButton,
         Qt::LeftButton);
  send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
  return true;
}

// One notch is 120 units of vertical angle, and a positive count turns the wheel up; the pointer
// sits at (5,5) of the target.
bool Wheel(CWnd& wnd, int notches) {
  if (!Live(wnd)) return false;
  QWidget* w = wnd.m_hWnd;
  if (!Usable(w)) return false;
  QWidget* target = MouseTarget(w);
  QPointF local(5, 5);
  // As from the window system: to the top-level window, which hands the wheel
  // to the widget under the pointer.
  QWidget* top = target->window();
  const QPointF global = target->mapToGlobal(local);
  if (QWindow* window = top->windowHandle(); window && top->isVisible()) {
    QWheelEvent e(target->mapTo(top, local), global, QPoint(), QPoint(0, notches * 120), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(window, &e);
  } else {
    QWheelEvent e(local, global, QPoint(), QPoint(0, notches * 120), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &e);
  }
  ProcessEvents();
  return true;
}

// Drags the vertical scroll bar's thumb by pixels, positive down. The thumb's rectangle comes from
// the style, given an option built from the bar's current state.
bool DragScrollThumb(CWnd& wnd, int pixels) {
  if (!Live(wnd)) return false;
  auto* area = qobject_cast<QAbstractScrollArea*>(wnd.m_hWnd);
  if (!area || !Usable(area)) return false;
  QScrollBar* bar = area->verticalScrollBar();
  if (!bar || !bar->isVisible()) return false;
  QStyleOptionSlider option;
  option.initFrom(bar);
  option.orientation = bar->orientation();
  option.minimum = bar->minimum();
  option.maximum = bar->maximum();
  option.sliderPosition = bar->sliderPosition();
  option.sliderValue = bar->value();
  option.singleStep = bar->singleStep();
  option.pageStep = bar->pageStep();
  option.upsideDown = bar->invertedAppearance();
  const QRect thumb = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
  QWidget* top = bar->window();
  QWindow* window = top->windowHandle();
  // Unlike the clicks above, this needs the window shown: only through the window does the bar
  // keep the mouse while the thumb moves.
  if (!window || !top->isVisible()) return false;
  // Through the top-level window, which gives the mouse to the bar under it
  // and, once pressed, keeps it there until the release.
  auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    const QPointF inTop = bar->mapTo(top, QPointF(at));
    QMouseEvent e(type, inTop, inTop, bar->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(window, &e);
    ProcessEvents();
  };
  const QPoint from = thumb.center();
  send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
  constexpr int kSteps = 4;
  for (int i = 1; i <= kSteps; ++i)
    send(QEvent::MouseMove, from + QPoint(0, pixels * i / kSteps), Qt::NoButton, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, from + QPoint(0, pixels), Qt::LeftButton, Qt::NoButton);
  return true;
}

// A right click carries no modifier keys.
bool RightClickAt(CWnd& wnd, CPoint point) { return ClickButtonAt(wnd, point, Qt::RightButton, 0); }

// Enter and leave go straight to the widget, without a mouse move; the pointer enters at (1,1).
bool Hover(CWnd& wnd, bool over) {
  if (!Live(wnd)) return false;
  QWidget* w = wnd.m_hWnd;
  if (!w) return false;
  if (over) {
    QEnterEvent e(QPointF(1, 1), QPointF(1, 1), w->mapToGlobal(QPointF(1, 1)));
    QApplication::sendEvent(w, &e);
  } else {
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(w, &e);
  }
  ProcessEvents();
  return true;
}

// Asks the dialog to close as its title bar's close box does; the dialog's own close handling
// decides what follows.
bool CloseBox(CWnd& dlg) {
  if (!Live(dlg)) return false;
  if (!dlg.m_hWnd) return false;
  dlg.SendMessage(WM_CLOSE);
  ProcessEvents();
  return true;
}

// An unknown id gives an empty text.
CString TextOf(CWnd& dlg, int id) {
  CWnd* c = dlg.GetDlgItem(id);
  return c ? c->GetWindowText() : CString();
}

bool IsShown(CWnd& dlg, int id) {
  QWidget* w = Control(dlg, id);
  if (!w) return false;
  // A control counts as shown when neither it nor any ancestor up to the dialog is hidden; the
  // dialog's own state is not checked. A control outside the dialog is checked up to its top-level
  // window.
  for (QWidget* p = w; p; p = p->parentWidget()) {
    if (p->isHidden() && p != dlg.m_hWnd) return false;
    if (p == dlg.m_hWnd) break;
  }
  return true;
}

bool IsEnabled(CWnd& dlg, int id) {
  QWidget* w = Control(dlg, id);
  // isEnabled is false also when an ancestor is disabled.
  return w && w->isEnabled();
}

std::vector<int> ControlIds(CWnd& dlg) {
  std::vector<int> ids;
  if (!dlg.m_hWnd) return ids;
  // Only direct children of the dialog widget that were built from a template are listed, in child
  // order.
  for (QObject* o : dlg.m_hWnd->children())
    if (auto* w = qobject_cast<QWidget*>(o))
      if (WidgetInfo* info = layer::Info(w); info && info->hasKind) ids.push_back(info->id);
  return ids;
}

Picture::Picture() = default;
Picture::~Picture() = default;
Picture::Picture(Picture&&) noexcept = default;
Picture& Picture::operator=(Picture&&) noexcept = default;

// A picture that holds no image is 0 by 0.
int Picture::Width() const { return m_image ? m_image->width() : 0; }
int Picture::Height() const { return m_image ? m_image->height() : 0; }

COLORREF Picture::Pixel(int x, int y) const {
  // A point outside the image, or a picture without an image, gives CLR_NONE.
  if (!m_image || !m_image->valid(x, y)) return CLR_NONE;
  return layer::FromQColor(m_image->pixelColor(x, y));
}

// False when there is no image or the file cannot be written.
bool Picture::SavePng(const CString& path) const { return m_image && m_image->save(ToQ(path), "PNG"); }

// The rectangle is half-open: right and bottom are not counted. Points outside the image give
// CLR_NONE, so they are counted only when CLR_NONE is the colour asked for.
int Picture::CountColour(const CRect& rect, COLORREF colour) const {
  int n = 0;
  for (int y = rect.top; y < rect.bottom; ++y)
    for (int x = rect.left; x < rect.right; ++x)
      if (Pixel(x, y) == colour) ++n;
  return n;
}

// A window without a widget gives a picture without an image.
Picture Render(CWnd& wnd) {
  Picture p;
  QWidget* w = wnd.m_hWnd;
  if (!w) return p;
  EnsureApplication();
  // Layouts and style polish happen before the first paint.
  w->ensurePolished();
  ProcessEvents();
  p.m_image = std::make_unique<QImage>(w->size(), QImage::Format_RGB32);
  // The image is filled with a light grey first, so areas the widget does not paint keep that
  // colour.
  p.m_image->fill(QColor(240, 240, 240));
  w->render(p.m_image.get(), QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
  return p;
}

}  // namespace ui
