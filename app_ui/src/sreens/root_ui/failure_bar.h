#pragma once
// A line above the screen for when its data cannot come: a short error text and "Retry".
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

class FailureBar : public QWidget {
  Q_OBJECT
 public:
  explicit FailureBar(QWidget* parent = nullptr);

  // Shows `text` with "Retry", which calls `onRetry`; an empty text hides the bar.
  void setFailure(const QString& text, std::function<void()> onRetry);

  QLabel* text() const { return text_; }
  QPushButton* retryButton() const { return retry_; }

 private:
  QLabel* text_;
  QPushButton* retry_;
  std::function<void()> onRetry_;
};
