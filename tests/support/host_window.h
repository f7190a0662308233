#pragma once

// A shown top-level window that holds a screen under test at the window's size, as the application's
// shell holds its pages.

#include <QSize>
#include <QWidget>

namespace test_support {

class HostWindow : public QWidget {
 public:
  explicit HostWindow(QSize size) {
    resize(size);
    show();
  }

  template <typename Screen>
  Screen* host(Screen* screen) {
    screen->setParent(this);
    screen->resize(size());
    screen->show();
    return screen;
  }
};

}  // namespace test_support
