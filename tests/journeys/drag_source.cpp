// tabro_drag_source: a window that drags a file, as a file manager does, when
// the left button is pressed in it. It serves the file's name to the target
// and prints "answered" when the target tells it that the drop is done
// (XdndFinished), then ends.
//
//   tabro_drag_source FILE

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDrag>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The toolkit keeps the target's answer to itself: read it off the X events.
class AnswerWatch : public QAbstractNativeEventFilter {
 public:
  explicit AnswerWatch(xcb_atom_t finished) : m_finished(finished) {}
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
    if (reinterpret_cast<const xcb_client_message_event_t*>(event)->type != m_finished) return false;
    std::printf("answered\n");
    std::fflush(stdout);
    QMetaObject::invokeMethod(qApp, &QApplication::quit, Qt::QueuedConnection);
    return false;
  }

 private:
  xcb_atom_t m_finished;
};

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

class DragSource : public QLabel {
 public:
  explicit DragSource(const QString& path) : QLabel(QStringLiteral("drag me")), m_path(path) {
    setWindowTitle(QStringLiteral("drag-source"));
    setMinimumSize(160, 80);
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    auto* mime = new QMimeData;
    mime->setUrls({QUrl::fromLocalFile(m_path)});
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->exec(Qt::CopyAction);
  }

 private:
  QString m_path;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tabro_drag_source FILE\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication app(argc, argv);
  auto* x11 = app.nativeInterface<QNativeInterface::QX11Application>();
  if (!x11) {
    std::fprintf(stderr, "tabro_drag_source: no X display\n");
    return 1;
  }
  AnswerWatch watch(Atom(x11->connection(), "XdndFinished"));
  app.installNativeEventFilter(&watch);
  DragSource source(QString::fromLocal8Bit(argv[1]));
  source.show();
  return QApplication::exec();
}
