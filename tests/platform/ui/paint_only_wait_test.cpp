// A blocking call that keeps the windows painted: paints are served while the
// work runs, input is dropped, and timers and the layer's posted calls wait for
// the end of the work.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QMessageBox>
#include <QPointer>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/paint_only_wait.h"
#include "platform/ui/qt_ui_hooks.h"
#include "platform/ui/ui_driver.h"
#include "platform/ui/wnd.h"

namespace {

using namespace std::chrono_literals;

class CountingWidget : public QWidget {
 public:
  std::atomic<int> paints{0};
  int presses = 0;

 protected:
  void paintEvent(QPaintEvent*) override { ++paints; }
  void mousePressEvent(QMouseEvent*) override { ++presses; }
};

// Tells when an event posted to it has been served.
class EventMarker : public QObject {
 public:
  std::atomic<bool> served{false};
  bool event(QEvent* ev) override {
    if (ev->type() == QEvent::User) served.store(true);
    return QObject::event(ev);
  }
};

// Waits on the worker thread until cond holds or 30 s have passed.
template <class Cond>
bool WaitUntil(Cond cond) {
  const auto end = std::chrono::steady_clock::now() + 30s;
  while (!cond()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

// Serves the user-interface thread until cond holds or 30 s have passed.
template <class Cond>
bool ServeUntil(Cond cond) {
  const auto end = std::chrono::steady_clock::now() + 30s;
  while (!cond()) {
    if (std::chrono::steady_clock::now() > end) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

void Serve(std::chrono::milliseconds length) {
  const auto end = std::chrono::steady_clock::now() + length;
  while (std::chrono::steady_clock::now() < end) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// A left click as the window system hands it to the widget's window.
void PostClick(QWidget& w) {
  const QPointF at(5, 5);
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QCoreApplication::postEvent(w.windowHandle(),
                                new QMouseEvent(type, at, w.mapToGlobal(at), Qt::LeftButton,
                                                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                                Qt::NoModifier));
  }
}

class PaintOnlyWait : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::EnsureApplication();
    widget = std::make_unique<CountingWidget>();
    widget->resize(80, 40);
    widget->setWindowModality(Qt::ApplicationModal);  // as the main window runs
    widget->show();
    ASSERT_TRUE(ServeUntil([&] { return widget->paints > 0; }));
  }
  std::unique_ptr<CountingWidget> widget;
};

TEST_F(PaintOnlyWait, RepaintsDuringTheWorkAndDropsTheInputThatCameMeanwhile) {
  bool paintedDuring = false;
  layer::WaitPaintingOnly([&] {
    const int before = widget->paints;
    PostClick(*widget);
    QMetaObject::invokeMethod(widget.get(), [&] { widget->update(); }, Qt::QueuedConnection);
    paintedDuring = WaitUntil([&] { return widget->paints > before; });
  });
  EXPECT_TRUE(paintedDuring);
  Serve(100ms);
  EXPECT_EQ(widget->presses, 0);  // dropped, not kept for later
  // Input is taken again once the work has ended.
  PostClick(*widget);
  EXPECT_TRUE(ServeUntil([&] { return widget->presses == 1; }));
}

TEST_F(PaintOnlyWait, TimersAndTheLayersCallsRunAfterTheWorkInTheirOrder) {
  std::atomic<bool> working{true};
  std::vector<std::string> ran;
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, [&] { ran.push_back(working ? "timer during" : "timer"); });
  std::thread caller;
  layer::WaitPaintingOnly([&] {
    QMetaObject::invokeMethod(&timer, [&] { timer.start(1); }, Qt::QueuedConnection);
    layer::PostCall(widget.get(), [&] { ran.push_back(working ? "posted during" : "posted"); });
    // Another thread's call to the user-interface thread waits, and then runs.
    caller = std::thread([&] { CallOnUiThread([&] { ran.push_back(working ? "call during" : "call"); }); });
    std::this_thread::sleep_for(100ms);
    working = false;
  });
  EXPECT_TRUE(ServeUntil([&] { return ran.size() == 3; }));
  caller.join();
  EXPECT_THAT(ran, ::testing::UnorderedElementsAre("posted", "call", "timer"));
  EXPECT_LT(std::find(ran.begin(), ran.end(), "posted"), std::find(ran.begin(), ran.end(), "call"));
}

TEST_F(PaintOnlyWait, AnExceptionOfTheWorkReachesTheCaller) {
  EXPECT_THROW(layer::WaitPaintingOnly([] { throw std::runtime_error("x"); }), std::runtime_error);
  PostClick(*widget);
  EXPECT_TRUE(ServeUntil([&] { return widget->presses == 1; }));
}

// UpdateWindow on a window just shown waits until it is on the screen; the
// program's timers ran in that wait, in the middle of start-up.
TEST_F(PaintOnlyWait, UpdateWindowOfAWindowJustShownPaintsItAndRunsNoTimer) {
  bool fired = false;
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, [&] { fired = true; });
  timer.start(0);
  CountingWidget shown;
  shown.resize(80, 40);
  shown.show();
  CWnd wnd;
  ASSERT_TRUE(wnd.Attach(&shown));
  wnd.UpdateWindow();
  EXPECT_TRUE(shown.windowHandle()->isExposed());
  EXPECT_GT(shown.paints, 0);
  EXPECT_FALSE(fired);
  EXPECT_TRUE(ServeUntil([&] { return fired; }));  // it runs once the wait has ended
  wnd.Detach();
}

// The user may always quit: the main window's close, or a click on the quit
// control, during the wait tells the work to end, and the quit routine runs
// once it has. A click anywhere else stays dropped; a box's close (a notice
// that holds nothing up, above the main window) quits nothing and closes the
// box once the wait has ended.
struct QuitCase {
  const char* name;
  enum { kClose, kBoxClose, kClickOnQuitControl, kClickBeside } what;
  bool quits;
};

class PaintOnlyWaitQuit : public PaintOnlyWait, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(PaintOnlyWaitQuit, QuitDuringTheWaitEndsTheWorkThenRunsTheQuitRoutine) {
  const QuitCase& c = GetParam();
  QPointer<QMessageBox> box;
  std::optional<QtUiHooks> hooks;
  if (c.what == QuitCase::kBoxClose) {
    hooks.emplace();
    hooks->ShowModelessBox(u"CSVファイルを出力しました。", u"タブロコネクト", MB_OK | MB_ICONINFORMATION);
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible()) box = b;
    ASSERT_TRUE(box);
    ASSERT_TRUE(ServeUntil([&] { return box->windowHandle() && box->windowHandle()->isExposed(); }));
  }
  QPushButton quit(widget.get());
  quit.setGeometry(0, 0, 40, 20);
  quit.show();
  layer::QuitOnClickDuringWait(&quit);
  std::vector<std::string> ran;
  layer::SetQuitDuringWait([&] { ran.push_back("quit"); });
  // As the window system hands them to the window, made before the work starts.
  QWindow* window = widget->windowHandle();
  const QPointF at = c.what == QuitCase::kClickOnQuitControl ? QPointF(5, 5) : QPointF(60, 30);
  const QPointF global = widget->mapToGlobal(at);
  bool sawQuit = false;
  EventMarker marker;
  layer::WaitPaintingOnly([&] {
    if (c.what == QuitCase::kClose) {
      QCoreApplication::postEvent(window, new QCloseEvent);
    } else if (c.what == QuitCase::kBoxClose) {
      QCoreApplication::postEvent(box->windowHandle(), new QCloseEvent);
      QCoreApplication::postEvent(&marker, new QEvent(QEvent::User));  // served after the close
      WaitUntil([&] { return marker.served.load(); });
    } else {
      for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        QCoreApplication::postEvent(window, new QMouseEvent(type, at, global, Qt::LeftButton,
                                                            type == QEvent::MouseButtonPress ? Qt::LeftButton
                                                                                             : Qt::NoButton,
                                                            Qt::NoModifier));
    }
    sawQuit = c.what == QuitCase::kBoxClose ? layer::QuitAsked() : WaitUntil([] { return layer::QuitAsked(); });
    ran.push_back("work ended");
  });
  layer::SetQuitDuringWait(nullptr);
  EXPECT_EQ(sawQuit, c.quits);
  const std::vector<std::string> expected =
      c.quits ? std::vector<std::string>{"work ended", "quit"} : std::vector<std::string>{"work ended"};
  EXPECT_EQ(ran, expected);
  EXPECT_TRUE(widget->isVisible());  // the close itself never reached the window
  if (c.what == QuitCase::kBoxClose) {
    EXPECT_TRUE(ServeUntil([&] { return box.isNull() || !box->isVisible(); }));
    EXPECT_TRUE(widget->isVisible());
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PaintOnlyWaitQuit,
                         ::testing::Values(QuitCase{"TheMainWindowsClose", QuitCase::kClose, true},
                                           QuitCase{"ABoxsClose", QuitCase::kBoxClose, false},
                                           QuitCase{"AClickOnTheQuitControl", QuitCase::kClickOnQuitControl, true},
                                           QuitCase{"AClickBesideIt", QuitCase::kClickBeside, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A quit asked in one wait is not carried into the next.
TEST_F(PaintOnlyWait, TheNextWaitStartsWithoutAQuit) {
  QWindow* window = widget->windowHandle();
  layer::WaitPaintingOnly([&] {
    QCoreApplication::postEvent(window, new QCloseEvent);
    WaitUntil([] { return layer::QuitAsked(); });
  });
  bool asked = true;
  layer::WaitPaintingOnly([&] { asked = layer::QuitAsked(); });
  EXPECT_FALSE(asked);
}

}  // namespace
