/*
 * Keeps a button in its host's bottom right corner by watching the host's events and placing the
 * button again whenever the host's size, layout or children change.
 */
#include "app_ui/src/sreens/buy_ui/floating_cart.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace {
constexpr int kCartButtonMargin = 16;

class CartCornerKeeper : public QObject {
 public:
  // The host owns the keeper, so callers need not hold or delete it.
  CartCornerKeeper(QWidget* host, QWidget* button) : QObject(host), host_(host), button_(button) {
    host->installEventFilter(this);
    place();
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    // A child added later would be stacked above the button, so ChildAdded also leads to place(),
    // which raises it again.
    if (watched == host_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show ||
                             event->type() == QEvent::LayoutRequest || event->type() == QEvent::ChildAdded))
      place();
    return false;
  }

 private:
  void place() {
    // The button may be deleted before the host; the QPointer is then null.
    if (!button_) return;
    button_->adjustSize();
    const QSize size = button_->sizeHint().expandedTo(button_->minimumSize());
    button_->setGeometry(host_->width() - kCartButtonMargin - size.width(), host_->height() - kCartButtonMargin - size.height(),
                         size.width(), size.height());
    button_->raise();
  }

  QWidget* host_;
  QPointer<QWidget> button_;
};
}  // namespace

void floatCartButton(QWidget* host, QWidget* button) {
  if (!host || !button) return;
  button->setParent(host);
  button->show();
  new CartCornerKeeper(host, button);
}
