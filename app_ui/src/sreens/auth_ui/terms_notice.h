#pragma once
// "By proceeding you agree to our Terms of Service & Privacy Policy." with the two links.
#include <QLabel>
#include <functional>

// An underlined text in the primary colour that runs an action when clicked (or activated by keyboard).
class LinkText : public QLabel {
  Q_OBJECT
 public:
  LinkText(const QString& text, std::function<void()> onPressed, QWidget* parent = nullptr);

 signals:
  void pressed();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void refreshColor();
};

class TermsNotice : public QWidget {
  Q_OBJECT
 public:
  TermsNotice(std::function<void()> onTerms, std::function<void()> onPrivacy, QWidget* parent = nullptr);
};
