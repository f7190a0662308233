/*
 * Centres a picture and a text between two equal stretches, and sizes the picture from the
 * top-level window instead of from its own height. To follow that window it filters the window's
 * events and refits the picture on a resize.
 */
#include "app_ui/src/sreens/dashboard_ui/empty_graph.h"

#include "app_ui/gen/assets_gen.h"
#include "app_ui/src/shared/image_display/picture_view.h"
#include "app_ui/theme/style_selectors.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int kLargestPicture = 180;
}

EmptyGraph::EmptyGraph(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("EmptyGraph"));
  auto* column = new QVBoxLayout(this);
  column->addStretch(1);
  picture_ = Assets::images::hotAirBalloon.svg({}, this);
  picture_->setObjectName(QStringLiteral("EmptyGraphPicture"));
  column->addWidget(picture_, 0, Qt::AlignHCenter);
  auto* text = new QLabel(QStringLiteral("Oh my! No Sales Yet ?"), this);
  text->setObjectName(QStringLiteral("EmptyGraphText"));
  text->setAlignment(Qt::AlignCenter);
  setStyleProperty(text, StyleSelectors::textRole, QStringLiteral("grey"));
  column->addWidget(text);
  column->addStretch(1);
  fitPicture();
}

void EmptyGraph::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The widget may have been placed in another window since it was built, so the filter and the
  // size are renewed at each show.
  window()->removeEventFilter(this);
  if (window() != this) window()->installEventFilter(this);
  fitPicture();
}

bool EmptyGraph::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window() && event->type() == QEvent::Resize) fitPicture();
  return QWidget::eventFilter(watched, event);
}

// A quarter of the window's height, at most 180.
void EmptyGraph::fitPicture() {
  // A window 600 high gives 150; from 720 upwards the cap holds.
  const int side = qMin(kLargestPicture, window()->height() / 4);
  picture_->setFixedSize(side, side);
}
