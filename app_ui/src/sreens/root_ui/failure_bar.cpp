/*
 * Builds a hidden one-row error bar. setFailure is the single entry point: it replaces the text
 * and the retry action together, and the text alone decides whether the bar is visible.
 */
#include "app_ui/src/sreens/root_ui/failure_bar.h"

#include "app_ui/theme/style_selectors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

FailureBar::FailureBar(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("FailureBar"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 6, 16, 6);
  text_ = new QLabel(this);
  text_->setObjectName(QStringLiteral("FailureText"));
  text_->setWordWrap(true);
  setStyleProperty(text_, StyleSelectors::textRole, QStringLiteral("error"));
  retry_ = new QPushButton(QStringLiteral("Retry"), this);
  retry_->setObjectName(QStringLiteral("FailureRetry"));
  retry_->setCursor(Qt::PointingHandCursor);
  setStyleProperty(retry_, StyleSelectors::textButton, true);
  // The lambda reads onRetry_ when clicked, so this one connection serves later setFailure calls
  // too, and an empty function makes the click do nothing.
  connect(retry_, &QPushButton::clicked, this, [this] {
    if (onRetry_) onRetry_();
  });
  row->addWidget(text_, 1);
  row->addWidget(retry_);
  hide();
}

void FailureBar::setFailure(const QString& text, std::function<void()> onRetry) {
  text_->setText(text);
  onRetry_ = std::move(onRetry);
  setVisible(!text.isEmpty());
}
