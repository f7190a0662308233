#pragma once
// The body of a stock page whose screen needs data: a loading screen while it comes, a short error
// text with "Retry" when fetching it failed, an empty page when it is missing, and the page's screen,
// made at the first data and given new inputs after that.

#include "app_ui/src/shared/placeholder/loading_screen.h"
#include "app_ui/src/sreens/stock_ui/fetch_failed_box.h"

#include <QStackedWidget>
#include <QVBoxLayout>

#include <functional>
#include <utility>

class ScreenStack : public QStackedWidget {
 public:
  // Fills `page` edge to edge. A failed fetch shows `failedText` with "Retry" (named `retryName`),
  // which runs `onRetry`.
  ScreenStack(QWidget* page, const QString& failedText, std::function<void()> onRetry,
              const QString& retryName)
      : QStackedWidget(page),
        loading_(loadingScreen(false, this)),
        failed_(fetchFailedBox(failedText, std::move(onRetry), retryName, this)),
        empty_(new QWidget(this)) {
    addWidget(loading_);
    addWidget(failed_);
    addWidget(empty_);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(this);
  }

  void showLoading() { setCurrentWidget(loading_); }
  void showFailed() { setCurrentWidget(failed_); }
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
  QWidget* failed_;
  QWidget* empty_;
};
