/*
 * Blocks a window with a translucent, animated cover while work is under way. Covers can stack:
 * each loading() call adds one, closeLoading() removes the newest and closeAllLoading() removes
 * them all. No list is kept; openOverlays finds the covers among the window's direct children by
 * name, so the object name set in the constructor is part of how closing works.
 */
#include "app_ui/src/shared/placeholder/loading_overlay.h"

#include "app_ui/gen/assets_gen.h"
#include "app_ui/src/shared/placeholder/window_cover.h"
#include "platform/lottie_player.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr char kName[] = "LoadingOverlay";

QList<LoadingOverlay*> openOverlays(QWidget* context) {
  QWidget* window = contextWindow(context);
  if (!window) return {};
  auto overlays = window->findChildren<LoadingOverlay*>(kName, Qt::FindDirectChildrenOnly);
  // A closed cover remains a child until the event loop deletes it. Without this filter, two
  // closeLoading() calls in a row would both pick the same one.
  overlays.removeIf([](LoadingOverlay* o) { return o->property("closing").toBool(); });
  // Oldest first, by the number given at construction, so that last() is the newest.
  std::sort(overlays.begin(), overlays.end(), [](auto* a, auto* b) { return a->order() < b->order(); });
  return overlays;
}

void close(LoadingOverlay* overlay) {
  overlay->setProperty("closing", true);
  overlay->hide();
  // Deletion is deferred, so closed() and the return of the focus, both in the destructor, come
  // after the caller has gone back to the event loop.
  overlay->deleteLater();
}

}  // namespace

LoadingOverlay::LoadingOverlay(QWidget* window) : QWidget(nullptr), previousFocus_(QApplication::focusWidget()) {
  static int counter = 0;
  order_ = ++counter;
  setObjectName(kName);
  setFocusPolicy(Qt::StrongFocus);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* animation = Assets::lottie::heartwave.lottie({.width = 100, .height = 100}, this);
  layout->addWidget(animation, 0, Qt::AlignCenter);
  coverWindow(this, window);
}

LoadingOverlay::~LoadingOverlay() {
  emit closed();
  // Focus is given back only if no widget has it now, so a field focused in the meantime keeps it.
  if (previousFocus_ && !QApplication::focusWidget()) previousFocus_->setFocus();
}

void LoadingOverlay::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor(255, 255, 255, 179));  // white at 70 %
}

void LoadingOverlay::keyPressEvent(QKeyEvent* event) { event->accept(); }

void LoadingOverlay::mousePressEvent(QMouseEvent* event) { event->accept(); }

// Reports Tab as handled without moving, which keeps the focus from reaching the page below.
bool LoadingOverlay::focusNextPrevChild(bool) { return true; }

QPointer<LoadingOverlay> loading(QWidget* context) {
  QWidget* window = contextWindow(context);
  if (!window) return nullptr;
  auto* overlay = new LoadingOverlay(window);
  // The page that opened it closes it when its request ends; a page destroyed before that (the
  // navigation rebuilt on a session change) would leave the window blocked for good.
  if (context && context != window)
    QObject::connect(context, &QObject::destroyed, overlay, [overlay] { close(overlay); });
  overlay->show();
  // Must follow construction, where the widget focused until now is remembered.
  overlay->setFocus();
  return overlay;
}

bool closeLoading(QWidget* context) {
  const auto overlays = openOverlays(context);
  if (overlays.isEmpty()) return false;
  close(overlays.last());
  return true;
}

void closeAllLoading(QWidget* context) {
  // Works on a list collected beforehand, so closing covers does not disturb the loop.
  for (auto* overlay : openOverlays(context)) close(overlay);
}

int openLoadingCount(QWidget* context) { return static_cast<int>(openOverlays(context).size()); }
