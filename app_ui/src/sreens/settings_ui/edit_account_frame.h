#pragma once
// The frame both account editing screens share: the back arrow, the centred title balanced by a
// blank of the arrow's size, the scrollable form (as wide as the window, at most 500) and "Update".

#include <QWidget>

#include <functional>

class BigBtn;
class BackIconButton;
class QLabel;
class QScrollArea;
class QVBoxLayout;

class EditAccountFrame : public QWidget {
  Q_OBJECT
 public:
  static constexpr int maxFormWidth = 500;
  // The button keeps the toolkit's minimum height: 20 cannot hold its 20-pixel label.
  static constexpr int updateButtonHeight = 36;

  EditAccountFrame(const QString& title, std::function<void()> onBack, std::function<void()> onUpdate,
                   QWidget* parent = nullptr);

  void setOnBack(std::function<void()> onBack) { onBack_ = std::move(onBack); }
  void setOnUpdate(std::function<void()> onUpdate) { onUpdate_ = std::move(onUpdate); }

  // The form's column; rows are added with addLabelled() and addGap().
  QWidget* form() const { return form_; }
  // `label` as a caption above `field`.
  void addLabelled(const QString& label, QWidget* field);
  void addRow(QWidget* row);
  void addGap(int height);

  BackIconButton* backButton() const { return back_; }
  QLabel* title() const { return title_; }
  BigBtn* updateButton() const { return update_; }
  QScrollArea* scrollArea() const { return scroll_; }

 private:
  std::function<void()> onBack_;
  std::function<void()> onUpdate_;
  BackIconButton* back_;
  QLabel* title_;
  QScrollArea* scroll_;
  QWidget* form_;
  QVBoxLayout* column_;
  BigBtn* update_;
};
