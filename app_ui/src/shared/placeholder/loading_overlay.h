#pragma once
// The blocking loading overlay: dims the window, plays the heartwave, swallows input until closed.
#include <QPointer>
#include <QWidget>

class LoadingOverlay : public QWidget {
  Q_OBJECT
 public:
  explicit LoadingOverlay(QWidget* window);
  ~LoadingOverlay() override;
  int order() const { return order_; }

 signals:
  void closed();  // the overlay's completion

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  int order_;
  QPointer<QWidget> previousFocus_;
};

// Opens one more overlay over the context's window. Overlays stack: each needs its own close. An
// overlay also closes when `context` (the page waiting under it) is destroyed.
QPointer<LoadingOverlay> loading(QWidget* context);
// Closes the most recent overlay of the context's window (one step back); false when none is open.
bool closeLoading(QWidget* context);
// Closes every overlay of the window, for when the whole navigation is rebuilt.
void closeAllLoading(QWidget* context);
int openLoadingCount(QWidget* context);
