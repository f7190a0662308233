#pragma once
// The body of a page whose screen needs data: a loading screen while it comes, a short error
// text with "Retry" when fetching it failed, an empty page when it is missing, and the page's screen,
// made at the first data and given new inputs after that.

#include "app/modules/app/view/fetch_failure_reason.h"
#include "app_ui/src/shared/inputs/back_icon.h"
#include "app_ui/src/shared/placeholder/fetch_failed_box.h"
#include "app_ui/src/shared/placeholder/loading_screen.h"

#include <QStackedWidget>
#include <QVBoxLayout>

#include <functional>
#include <utility>

class ScreenStack : public QStackedWidget {
 public:
  // Fills `page` edge to edge. A failed fetch shows `failedText` with "Retry" (named `retryName`),
  // which runs `onRetry`. `materialLoading` puts the loading screen on the page background.
  ScreenStack(QWidget* page, const QString& failedText, std::function<void()> onRetry,
              const QString& retryName, bool materialLoading = false)
      : QStackedWidget(page),
        failedText_(failedText),
        loading_(loadingScreen(materialLoading, this)),
        failed_(fetchFailedBox(failedText, std::move(onRetry), retryName, this)),
        empty_(new QWidget(this)) {
    addWidget(loading_);
    addWidget(failed_);
    addWidget(empty_);
    layout_ = new QVBoxLayout(page);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    layout_->addWidget(this);
  }

  // For a page that covers the window: a back arrow above the loading, failed and empty views, so a
  // page whose data never comes still has a way out. The screen brings its own.
  void addBackWhileNoScreen(std::function<void()> onBack, const QString& name) {
    auto* back = backIcon(std::move(onBack), parentWidget());
    back->setObjectName(name);
    layout_->insertWidget(0, back, 0, Qt::AlignLeft);
    const auto follow = [this, back] {
      const QWidget* current = currentWidget();
      back->setVisible(current == loading_ || current == failed_ || current == empty_);
    };
    connect(this, &QStackedWidget::currentChanged, back, follow);
    follow();
  }

  void showLoading() { setCurrentWidget(loading_); }
  void showFailed() { setCurrentWidget(failed_); }
  // The same with the backend's reason under the text, when it gave one.
  void showFailed(std::exception_ptr failure) {
    explainFetchFailure(failed_, failedText_, failure);
    setCurrentWidget(failed_);
  }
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
  QVBoxLayout* layout_;
  QString failedText_;
  QWidget* loading_;
  QWidget* failed_;
  QWidget* empty_;
};
