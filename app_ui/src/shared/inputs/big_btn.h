#pragma once
// The large rounded button of the forms: brand-coloured, or white with a brand label (light).
#include <QPushButton>
#include <functional>
#include <optional>

class BigBtn : public QPushButton {
  Q_OBJECT
  Q_PROPERTY(bool light READ isLight WRITE setLight)
 public:
  static constexpr int cornerRadius = 30;

  BigBtn(const QString& text, std::function<void()> onPressed, std::optional<QSize> fixedSize = std::nullopt,
         bool light = false, QWidget* parent = nullptr);

  bool isLight() const { return light_; }
  void setLight(bool light);
  QSize sizeHint() const override;

 protected:
  // Painted by hand: style sheets drop the rounding when the radius exceeds half the height,
  // while the design wants a pill whenever the button is lower than 60.
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  bool light_ = false;
  bool hovered_ = false;
};
