/*
 * Collects a feedback text and a choice about attaching a screenshot, then passes both to the
 * onSend callback. Pressing Send runs send(), which either shows a problem under the text or makes
 * the call. The prompt does not close itself after sending or on the close button; onClose and
 * onSend leave that to the owner.
 */
#include "app_ui/src/sreens/settings_ui/feedback_prompt.h"

#include "app_ui/src/shared/inputs/big_btn.h"
#include "app_ui/theme/style_selectors.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

FeedbackPrompt::FeedbackPrompt(FeedbackPromptInputs inputs, QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs)) {
  setObjectName(QStringLiteral("FeedbackPrompt"));
  setMinimumWidth(420);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 16, 20, 20);
  column->setSpacing(10);

  auto* title = new QLabel(QStringLiteral("Send Feedback"), this);
  QFont titleFont = title->font();
  titleFont.setPixelSize(18);
  titleFont.setBold(true);
  title->setFont(titleFont);
  auto* close = new QToolButton(this);
  close->setObjectName(QStringLiteral("FeedbackClose"));
  close->setText(QStringLiteral("\u2715"));
  close->setAutoRaise(true);
  auto* header = new QHBoxLayout;
  header->addWidget(title, 1);
  header->addWidget(close);
  column->addLayout(header);

  text_ = new QPlainTextEdit(this);
  text_->setObjectName(QStringLiteral("FeedbackText"));
  text_->setPlaceholderText(QStringLiteral("What went wrong, or what would help?"));
  text_->setMinimumHeight(140);
  column->addWidget(text_);
  problem_ = new QLabel(this);
  problem_->setObjectName(QStringLiteral("FeedbackProblem"));
  setStyleProperty(problem_, StyleSelectors::textRole, QStringLiteral("error"));
  problem_->hide();
  column->addWidget(problem_);

  include_ = new QCheckBox(QStringLiteral("Include a screenshot"), this);
  include_->setObjectName(QStringLiteral("FeedbackIncludeScreenshot"));
  // Without a screenshot the box is both unticked and disabled, so the user cannot ask for a
  // picture that does not exist.
  include_->setChecked(!inputs_.screenshot.isNull());
  include_->setEnabled(!inputs_.screenshot.isNull());
  column->addWidget(include_);
  auto* preview = new QLabel(this);
  preview->setObjectName(QStringLiteral("FeedbackScreenshot"));
  if (!inputs_.screenshot.isNull())
    preview->setPixmap(inputs_.screenshot.scaled(240, 150, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  preview->setStyleSheet(QStringLiteral("border: 1px solid rgba(128, 128, 128, 0.4);"));
  preview->setVisible(!inputs_.screenshot.isNull());
  column->addWidget(preview, 0, Qt::AlignLeft);
  // Connected after the first setChecked(), so the initial visibility is set separately above.
  connect(include_, &QCheckBox::toggled, preview, &QWidget::setVisible);

  send_ = new BigBtn(QStringLiteral("Send"), [this] { send(); }, QSize(380, 48), false, this);
  send_->setObjectName(QStringLiteral("FeedbackSend"));
  column->addWidget(send_, 0, Qt::AlignHCenter);
  connect(close, &QToolButton::clicked, this, [this] {
    if (inputs_.onClose) inputs_.onClose();
  });
}

// isVisible() is also false while the prompt itself is not on screen, so the result is then empty
// whatever the label holds.
QString FeedbackPrompt::problem() const { return problem_->isVisible() ? problem_->text() : QString(); }

void FeedbackPrompt::send() {
  // Outer white space is removed first, so a text of blanks counts as empty and padding does not
  // use up the limit.
  const QString text = text_->toPlainText().trimmed();
  QString problem;
  if (text.isEmpty()) problem = QStringLiteral("Please write what went wrong");
  else if (text.size() > inputs_.maxCharacters)
    problem = QStringLiteral("At most %1 characters, not %2").arg(inputs_.maxCharacters).arg(text.size());
  // Set on each attempt, so a message from an earlier try disappears once the text is acceptable.
  problem_->setText(problem);
  problem_->setVisible(!problem.isEmpty());
  if (problem.isEmpty() && inputs_.onSend) inputs_.onSend(text, include_->isChecked());
}
