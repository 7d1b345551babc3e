// Starts as the program does, shows the main window (menus and combo box
// filled, flag sheet cut) and ends at the window's first paint. Timed as a
// whole process, e.g. under Xvfb:
//   hyperfine --warmup 3 build/release/bench/app/window_shown_bench
#include <QApplication>
#include <QEvent>

#include "app/Unit1.h"

namespace {

class QuitOnFirstPaint : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Queued, so that the painted window reaches the screen first.
    if (event->type() == QEvent::Paint) {
      QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  TForm1 form;
  QuitOnFirstPaint quit;
  form.installEventFilter(&quit);
  form.show();
  return application.exec();
}
