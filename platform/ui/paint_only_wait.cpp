#include "platform/ui/paint_only_wait.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <atomic>
#include <exception>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace layer {
namespace {

// Set on the user-interface thread for the length of a wait.
bool g_waiting = false;

struct DeferredCall {
  QPointer<QObject> receiver;
  std::function<void()> fn;
};
// Calls that came due during the wait (user-interface thread only).
std::vector<DeferredCall> g_deferred;

// The user asked to quit during a wait; read by the work's thread.
std::atomic<bool> g_quitAsked{false};
// What ends the program then, and the controls whose click asks it
// (user-interface thread only).
std::function<void()> g_quit;
std::vector<QPointer<QWidget>> g_quitControls;

// The windows the window system asked to close during the wait that are not
// asked to quit by it: closed once the wait has ended (user-interface thread only).
std::vector<QPointer<QWindow>> g_closesHeld;

// Whether the close of a window asks to quit: the program's modal windows
// (the main window runs as one, and so does each dialog before it) but not a
// box, whose close closes the box.
bool CloseAsksToQuit(QWindow* window) {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->windowHandle() != window) continue;
    return widget->windowModality() != Qt::NonModal && !qobject_cast<QMessageBox*>(widget);
  }
  return false;
}

// Whether an event the window system hands to a window asks to quit: the close
// of a window that quits, or a left click released over a quit control in it.
bool AsksToQuit(QObject* target, QEvent* ev) {
  if (!target->isWindowType()) return false;
  if (ev->type() == QEvent::Close) return CloseAsksToQuit(static_cast<QWindow*>(target));
  if (ev->type() != QEvent::MouseButtonRelease) return false;
  const auto* mouse = static_cast<QMouseEvent*>(ev);
  if (mouse->button() != Qt::LeftButton) return false;
  const QPoint at = mouse->globalPosition().toPoint();
  for (const QPointer<QWidget>& control : g_quitControls) {
    if (!control || !control->isVisible() || !control->isEnabled()) continue;
    if (control->window()->windowHandle() != target) continue;
    if (control->rect().contains(control->mapFromGlobal(at))) return true;
  }
  return false;
}

// Whether an event of this type would take the user's input or run the
// program's handlers: input, focus and activation, closing, timers, sockets.
bool HeldBack(QEvent* ev) {
  if (ev->isInputEvent()) return true;  // mouse, keys, wheel, touch, tablet, hover, context menu
  switch (ev->type()) {
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::ToolTip:
    case QEvent::WhatsThis:
    case QEvent::Close:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::FocusAboutToChange:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::ActivationChange:
    case QEvent::Timer:
    case QEvent::SockAct:
    case QEvent::SockClose:
      return true;
    default:
      return false;
  }
}

class PaintOnlyFilter : public QObject {
 public:
  bool quitAllowed = false;  // a wait for work, which a quit can end
  bool eventFilter(QObject* target, QEvent* ev) override {
    if (ev->type() == QEvent::Close && target->isWindowType() && !CloseAsksToQuit(static_cast<QWindow*>(target))) {
      g_closesHeld.emplace_back(static_cast<QWindow*>(target));
    } else if (quitAllowed && AsksToQuit(target, ev)) {
      g_quitAsked.store(true);
    }
    return HeldBack(ev);
  }
};

// Ends the wait's state however the wait ends.
struct WaitScope {
  QCoreApplication* app;
  PaintOnlyFilter filter;
  WaitScope(QCoreApplication* a, bool quitAllowed) : app(a) {
    filter.quitAllowed = quitAllowed;
    app->installEventFilter(&filter);
    g_waiting = true;
  }
  ~WaitScope() {
    g_waiting = false;
    app->removeEventFilter(&filter);
    // What came due meanwhile runs now, in the order it came.
    std::vector<DeferredCall> due;
    due.swap(g_deferred);
    for (DeferredCall& d : due)
      if (d.receiver) PostCall(d.receiver, std::move(d.fn));
    // A box the user closed meanwhile closes now, as the window system asked.
    std::vector<QPointer<QWindow>> closes;
    closes.swap(g_closesHeld);
    for (const QPointer<QWindow>& window : closes)
      if (window) PostCall(window, [window] {
          if (window) window->close();
        });
  }
};

// What the dispatcher serves during a wait: no timers and no socket notifiers.
constexpr QEventLoop::ProcessEventsFlags kServed = QEventLoop::X11ExcludeTimers | QEventLoop::ExcludeSocketNotifiers;

}  // namespace

void PostCall(QObject* receiver, std::function<void()> fn) {
  QPointer<QObject> target(receiver);
  QMetaObject::invokeMethod(
      receiver,
      [target, fn = std::move(fn)]() mutable {
        if (g_waiting && QThread::currentThread() == QCoreApplication::instance()->thread()) {
          g_deferred.push_back({target, std::move(fn)});
          return;
        }
        fn();
      },
      Qt::QueuedConnection);
}

void WaitPaintingOnly(const std::function<void()>& work) {
  QCoreApplication* app = QCoreApplication::instance();
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  if (!app || !dispatcher || QThread::currentThread() != app->thread() || g_waiting) {
    work();
    return;
  }
  g_quitAsked.store(false);
  std::exception_ptr error;
  {
    WaitScope scope(app, true);
    std::atomic<bool> done{false};
    std::thread worker;
    try {
      worker = std::thread([&] {
        try {
          work();
        } catch (...) {
          error = std::current_exception();
        }
        done.store(true);
        dispatcher->wakeUp();
      });
    } catch (const std::system_error&) {
      work();  // no thread to be had: the plain blocking call
      return;
    }
    // Timers and socket notifiers are not served at all; what else arrives passes
    // the filter above.
    while (!done.load())
      dispatcher->processEvents(QEventLoop::WaitForMoreEvents | kServed);
    worker.join();
  }
  // Out of the wait, so that whatever the quit routine shows takes input.
  if (g_quitAsked.load() && g_quit) g_quit();
  if (error) std::rethrow_exception(error);
}

bool QuitAsked() { return g_quitAsked.load(); }

void QuitOnClickDuringWait(QWidget* control) {
  std::erase_if(g_quitControls, [](const QPointer<QWidget>& c) { return c.isNull(); });
  g_quitControls.emplace_back(control);
}

void SetQuitDuringWait(std::function<void()> quit) { g_quit = std::move(quit); }

bool ServePaintingOnly(const std::function<bool()>& ready, int limit_ms) {
  QCoreApplication* app = QCoreApplication::instance();
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  if (!app || !dispatcher || QThread::currentThread() != app->thread()) return ready();
  std::optional<WaitScope> scope;
  if (!g_waiting) scope.emplace(app, false);  // inside a wait its filter is already on
  // No work runs meanwhile that would make the user's input stale: the window
  // system keeps it for afterwards, as it did before this wait.
  constexpr QEventLoop::ProcessEventsFlags kKeepInput = kServed | QEventLoop::ExcludeUserInputEvents;
  QDeadlineTimer deadline(limit_ms);
  dispatcher->processEvents(kKeepInput);
  while (!ready()) {
    if (deadline.hasExpired()) return false;
    // Nothing may wake the dispatcher when what is awaited comes: look again soon.
    QThread::msleep(5);
    dispatcher->processEvents(kKeepInput);
  }
  return true;
}

}  // namespace layer
