#pragma once
// "/update": the screen every signed-in location leads to once the backend asks for a newer build.
#include <QWidget>

class UIUpdatePage;

class UpdatePage : public QWidget {
  Q_OBJECT
 public:
  explicit UpdatePage(QWidget* parent = nullptr);
  UIUpdatePage* screen() const { return screen_; }

 private:
  UIUpdatePage* screen_;
};
