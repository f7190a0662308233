// The yardstick for start-up: the smallest Qt Widgets program that paints a window and exits.
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>

class BareWindow : public QMainWindow {
 protected:
  bool event(QEvent* e) override {
    const bool handled = QMainWindow::event(e);
    if (e->type() == QEvent::Paint && !m_done) {
      m_done = true;
      QTimer::singleShot(0, qApp, [] { QApplication::exit(0); });
    }
    return handled;
  }

 private:
  bool m_done = false;
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  BareWindow window;
  window.resize(1280, 800);
  window.show();
  return app.exec();
}
