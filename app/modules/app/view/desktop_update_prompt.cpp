#include "app/modules/app/view/desktop_update_prompt.h"

#include "app/modules/app/service/desktop_update_notifier.h"
#include "app_ui/src/shared/placeholder/toast.h"
#include "app_ui/src/sreens/update_screen/update_ready_card.h"
#include "platform/provider.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

DesktopUpdatePrompt::DesktopUpdatePrompt(ProviderContainer& container, QWidget* shell)
    : QWidget(shell), container_(container) {
  setObjectName(QStringLiteral("DesktopUpdatePrompt"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  hide();
  shell->installEventFilter(this);
  container_.watch(desktopUpdateServiceProvider, this, [this] { refresh(); })->start();
  refresh();
}

void DesktopUpdatePrompt::refresh() {
  const auto service = container_.read(desktopUpdateServiceProvider);
  const DesktopUpdateState& state = service->state();
  followWindow();
  if (!state.showsCard()) {
    hide();
    return;
  }
  UpdateReadyCardInputs inputs{
      .latestVersion = state.latestVersion,
      .installedVersion = service->settings().installedVersion,
      .onLater = [this] { container_.read(desktopUpdateServiceProvider)->later(); },
      .onInstall =
          [this] {
            if (!container_.read(desktopUpdateServiceProvider)->installNow())
              showToast(window(), QStringLiteral("Unable to start the installer"));
          },
  };
  if (card_) {
    card_->setInputs(std::move(inputs));
  } else {
    card_ = new UpdateReadyCard(std::move(inputs), this);
    layout()->addWidget(card_);
  }
  show();
  place();
}

void DesktopUpdatePrompt::place() {
  QWidget* shell = parentWidget();
  if (!shell || !card_) return;
  const QSize size = sizeHint().boundedTo(shell->size() - QSize(2 * margin, 2 * margin));
  setGeometry(shell->width() - margin - size.width(), shell->height() - margin - size.height(), size.width(), size.height());
  raise();
}

void DesktopUpdatePrompt::followWindow() {
  // The shell itself is watched already; a window above it is watched for its close.
  QWidget* current = window();
  if (current == window_) return;
  if (window_ && window_ != parentWidget()) window_->removeEventFilter(this);
  window_ = current;
  if (window_ != parentWidget()) window_->installEventFilter(this);
}

bool DesktopUpdatePrompt::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && event->type() == QEvent::Close) {
    // The installer starts before the window goes; the window still closes.
    container_.read(desktopUpdateServiceProvider)->launchAtClose();
  }
  if (watched == parentWidget()) {
    // The shell is put into the window after it is made: follow it there.
    if (event->type() == QEvent::Show || event->type() == QEvent::ParentChange) followWindow();
    if ((event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded) && isVisible()) place();
  }
  return QWidget::eventFilter(watched, event);
}

void DesktopUpdatePrompt::paintEvent(QPaintEvent*) {
  // The card's colour is translucent in the dark theme; the page's colour beneath keeps it opaque
  // over whatever the shell shows there.
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath rounded;
  rounded.addRoundedRect(QRectF(rect()), 12, 12);
  painter.fillPath(rounded, palette().color(QPalette::Window));
}
