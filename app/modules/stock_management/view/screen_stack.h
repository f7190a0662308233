#pragma once
// The body of a stock page whose screen needs data: a loading screen while it comes, an empty page
// when it is missing, and the page's screen, made at the first data and given new inputs after that.

#include "app_ui/src/shared/placeholder/loading_screen.h"

#include <QStackedWidget>
#include <QVBoxLayout>

#include <utility>

class ScreenStack : public QStackedWidget {
 public:
  // Fills `page` edge to edge.
  explicit ScreenStack(QWidget* page) : QStackedWidget(page), loading_(loadingScreen(false, this)), empty_(new QWidget(this)) {
    addWidget(loading_);
    addWidget(empty_);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(this);
  }

  void showLoading() { setCurrentWidget(loading_); }
  void showEmpty() { setCurrentWidget(empty_); }
  // Shows `screen`, making it with `inputs` the first time.
  template <typename Screen, typename Inputs>
  void showScreen(Screen*& screen, Inputs inputs) {
    if (!screen) {
      screen = new Screen(std::move(inputs), this);
      addWidget(screen);
    } else {
      screen->setInputs(std::move(inputs));
    }
    setCurrentWidget(screen);
  }
  // `screen` when it is the one shown, else null.
  template <typename Screen>
  Screen* shown(Screen* screen) const {
    return currentWidget() == screen ? screen : nullptr;
  }

 private:
  QWidget* loading_;
  QWidget* empty_;
};
