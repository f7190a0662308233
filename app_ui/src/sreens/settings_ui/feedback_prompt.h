#pragma once
// "Send Feedback": a text to write, "Include a screenshot" (ticked at first) with the picture of the
// window shown small, and "Send". The prompt checks the text's length before anything is sent.

#include <QPixmap>
#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

struct FeedbackPromptInputs {
  QPixmap screenshot;
  int maxCharacters = 5000;
  std::function<void(const QString& text, bool withScreenshot)> onSend{};
  std::function<void()> onClose{};
};

class FeedbackPrompt : public QWidget {
  Q_OBJECT
 public:
  explicit FeedbackPrompt(FeedbackPromptInputs inputs, QWidget* parent = nullptr);

  QPlainTextEdit* textEdit() const { return text_; }
  QCheckBox* screenshotBox() const { return include_; }
  QPushButton* sendButton() const { return send_; }
  // The message under the text when it cannot be sent ("" when none).
  QString problem() const;

 private:
  void send();

  FeedbackPromptInputs inputs_;
  QPlainTextEdit* text_;
  QLabel* problem_;
  QCheckBox* include_;
  QPushButton* send_;
};
