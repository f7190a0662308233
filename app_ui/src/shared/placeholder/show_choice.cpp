/*
 * Asks a yes/no question and reduces however it ends to a bool. The content holds the texts and
 * two buttons, and each button closes the surrounding dialog with its own fixed answer. One entry
 * point returns that answer directly, the other hands it over through a coroutine.
 */
#include "app_ui/src/shared/placeholder/show_choice.h"

#include "app_ui/src/shared/placeholder/a_dialog.h"
#include "app_ui/theme/style_selectors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton* textButton(const QString& text, const char* name, bool answer, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  button->setFlat(true);
  // Inside a QDialog push buttons are auto-default, so Enter could press one that the user never
  // picked.
  button->setAutoDefault(false);
  button->setCursor(Qt::PointingHandCursor);
  setStyleProperty(button, StyleSelectors::textButton, true);
  // The answer is sent as a bool, the same type both callers request from the dialog.
  QObject::connect(button, &QPushButton::clicked, button, [button, answer] { closeAdialog(button, answer); });
  return button;
}

}  // namespace

QWidget* choiceContent(const QString& title, const QString& message) {
  // Starts without a parent; the labels and buttons are its children and are deleted with it.
  auto* content = new QWidget;
  content->setObjectName("ChoiceDialog");
  content->setMinimumWidth(280);
  content->setMaximumWidth(560);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(8, 8, 8, 0);
  column->setSpacing(16);
  auto* titleLabel = new QLabel(title, content);
  titleLabel->setObjectName("ChoiceTitle");
  titleLabel->setWordWrap(true);
  titleLabel->setStyleSheet("font-size: 24px;");
  auto* messageLabel = new QLabel(message, content);
  messageLabel->setObjectName("ChoiceMessage");
  messageLabel->setWordWrap(true);
  messageLabel->setStyleSheet("font-size: 14px;");
  setStyleProperty(messageLabel, StyleSelectors::textRole, "grey");
  column->addWidget(titleLabel);
  column->addWidget(messageLabel);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(textButton(QStringLiteral("no"), "ChoiceNo", false, content));
  buttons->addWidget(textButton(QStringLiteral("yes"), "ChoiceYes", true, content));
  column->addLayout(buttons);
  return content;
}

bool showChoice(const QString& title, QWidget* context, const QString& message) {
  // A dialog closed without a button yields no value, which counts as "no".
  return showAdialog<bool>(context, choiceContent(title, message)).value_or(false);
}

QCoro::Task<bool> showChoiceAsync(const QString& title, QWidget* context, const QString& message) {
  const auto answer = co_await showAdialogAsync<bool>(context, choiceContent(title, message));
  co_return answer.value_or(false);
}
