#include "platform/ui/paint_only_wait.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QPointer>
#include <QThread>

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
  bool eventFilter(QObject*, QEvent* ev) override { return HeldBack(ev); }
};

// Ends the wait's state however the wait ends.
struct WaitScope {
  QCoreApplication* app;
  PaintOnlyFilter filter;
  explicit WaitScope(QCoreApplication* a) : app(a) {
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
  WaitScope scope(app);
  std::atomic<bool> done{false};
  std::exception_ptr error;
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
  if (error) std::rethrow_exception(error);
}

bool ServePaintingOnly(const std::function<bool()>& ready, int limit_ms) {
  QCoreApplication* app = QCoreApplication::instance();
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  if (!app || !dispatcher || QThread::currentThread() != app->thread()) return ready();
  std::optional<WaitScope> scope;
  if (!g_waiting) scope.emplace(app);  // inside a wait its filter is already on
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
