/*
 * Finds the window to work on and keeps a widget laid over it. A follower object filters the
 * window's events and reapplies the geometry on each resize; being a child of the cover, it
 * disappears with it.
 */
#include "app_ui/src/shared/placeholder/window_cover.h"

#include <QApplication>
#include <QEvent>

namespace {

class CoverFollower : public QObject {
 public:
  CoverFollower(QWidget* cover, std::function<void()> layout) : QObject(cover), cover_(cover), layout_(std::move(layout)) {}

  void relayout() {
    if (layout_) {
      layout_();
    } else {
      cover_->setGeometry(cover_->parentWidget()->rect());
    }
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == cover_->parentWidget() && event->type() == QEvent::Resize) relayout();
    // Returning false lets the window handle the event as usual.
    return false;
  }

 private:
  QWidget* cover_;
  std::function<void()> layout_;
};

}  // namespace

QWidget* contextWindow(QWidget* context) {
  if (context) return context->window();
  if (auto* active = QApplication::activeWindow()) return active;
  for (auto* widget : QApplication::topLevelWidgets()) {
    if (widget->isVisible() && widget->windowType() != Qt::Popup) return widget;
  }
  return nullptr;
}

void coverWindow(QWidget* widget, QWidget* window, std::function<void()> layout) {
  // Comes first because the default layout reads the parent's rectangle. Reparenting also hides
  // the widget, so the caller has to show it afterwards.
  widget->setParent(window);
  auto* follower = new CoverFollower(widget, std::move(layout));
  window->installEventFilter(follower);
  follower->relayout();
  widget->raise();
}

bool focusInside(const QWidget* root, const QWidget* focus) {
  // Starts at `focus` itself, so the root counts as inside; a null `focus` gives false.
  for (auto* w = focus; w; w = w->parentWidget()) {
    if (w == root) return true;
  }
  return false;
}
