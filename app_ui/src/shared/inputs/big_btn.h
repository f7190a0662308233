#pragma once
// The large rounded button of the forms: brand-coloured, or white with a brand label (light).
#include <QPushButton>
#include <functional>
#include <optional>

class BigBtn : public QPushButton {
  Q_OBJECT
  Q_PROPERTY(bool light READ isLight WRITE setLight)
 public:
  BigBtn(const QString& text, std::function<void()> onPressed, std::optional<QSize> fixedSize = std::nullopt,
         bool light = false, QWidget* parent = nullptr);

  bool isLight() const { return light_; }
  void setLight(bool light);

 private:
  bool light_ = false;
};
