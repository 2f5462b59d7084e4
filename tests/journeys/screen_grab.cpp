// tabro_screen_grab: saves what the X screen shows, whole or a rectangle, as a PNG
// and prints how many distinct colours the picture holds.
//
//   tabro_screen_grab OUT.png [X Y WIDTH HEIGHT]
//   tabro_screen_grab --pixel X Y      prints the colour at (X, Y) as rrggbb
//   tabro_screen_grab --cover X Y WIDTH HEIGHT HOLD_MS
//       keeps what the rectangle shows, covers it with a window of its own for
//       HOLD_MS once the cover shows, takes the cover away and prints how many
//       milliseconds later the rectangle shows what it showed before (exit status
//       1 when it does not within 3 s)
//
// It reads the root window as one image, the way the display shows it. (xwd
// composes windows that carry their own colormap by itself and can draw a
// window black that the screen shows whole, so journeys do not rely on it.)

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRasterWindow>
#include <QScreen>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_set>

namespace {

constexpr QRgb kCoverColour = 0xFFFF00FF;

// A plain window of one colour that the window manager leaves alone.
class Cover : public QRasterWindow {
 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(QRect(QPoint(), size()), QColor(kCoverColour)); }
};

QImage Grab(QScreen* screen, const QRect& r) {
  return screen->grabWindow(0, r.x(), r.y(), r.width(), r.height()).toImage().convertToFormat(QImage::Format_RGB32);
}

// Serves the cover's events until cond holds or ms have passed.
template <class Cond>
bool ServeUntil(int ms, Cond cond) {
  QElapsedTimer t;
  t.start();
  while (!cond()) {
    if (t.elapsed() > ms) return false;
    QGuiApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::msleep(5);
  }
  return true;
}

int CoverAndWait(QScreen* screen, const QRect& area, int holdMs) {
  const QImage before = Grab(screen, area);
  Cover cover;
  cover.setFlags(Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  cover.setGeometry(area);
  cover.show();
  const QPoint middle(area.width() / 2, area.height() / 2);
  if (!ServeUntil(3000, [&] { return (Grab(screen, area).pixel(middle) | 0xFF000000) == kCoverColour; })) {
    std::fprintf(stderr, "the cover did not show\n");
    return 1;
  }
  ServeUntil(holdMs, [] { return false; });
  cover.hide();
  QGuiApplication::sync();
  QElapsedTimer uncovered;
  uncovered.start();
  if (!ServeUntil(3000, [&] { return Grab(screen, area) == before; })) {
    std::printf("not back after %lld ms\n", static_cast<long long>(uncovered.elapsed()));
    return 1;
  }
  std::printf("back after %lld ms\n", static_cast<long long>(uncovered.elapsed()));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const bool cover = argc == 7 && std::strcmp(argv[1], "--cover") == 0;
  const bool pixel = argc == 4 && std::strcmp(argv[1], "--pixel") == 0;
  if (argc != 2 && argc != 6 && !pixel && !cover) {
    std::fprintf(stderr,
                 "usage: tabro_screen_grab OUT.png [X Y WIDTH HEIGHT] | --pixel X Y"
                 " | --cover X Y WIDTH HEIGHT HOLD_MS\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "xcb");
  QGuiApplication app(argc, argv);
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) {
    std::fprintf(stderr, "no screen\n");
    return 1;
  }
  if (cover)
    return CoverAndWait(screen, QRect(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5])),
                        std::atoi(argv[6]));
  if (pixel) {
    const QImage dot = screen->grabWindow(0, std::atoi(argv[2]), std::atoi(argv[3]), 1, 1).toImage();
    if (dot.isNull()) {
      std::fprintf(stderr, "cannot read the screen\n");
      return 1;
    }
    std::printf("%06x\n", static_cast<unsigned>(dot.pixel(0, 0) & 0xFFFFFF));
    return 0;
  }
  QPixmap shot = argc == 6 ? screen->grabWindow(0, std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]),
                                                std::atoi(argv[5]))
                           : screen->grabWindow(0);
  const QImage image = shot.toImage().convertToFormat(QImage::Format_RGB32);
  if (image.isNull() || !image.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "cannot save %s\n", argv[1]);
    return 1;
  }
  std::unordered_set<QRgb> colours;
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) colours.insert(line[x]);
  }
  std::printf("%zu\n", colours.size());
  return 0;
}
