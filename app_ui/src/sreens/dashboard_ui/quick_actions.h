#pragma once
// The narrow layout's shortcuts: "POS" and "MANAGE\nSTOCK" badges, each shown only when the roles
// allow it.
#include <QWidget>

#include <functional>

class QAbstractButton;

class QuickActions : public QWidget {
  Q_OBJECT
 public:
  explicit QuickActions(std::function<void(const QString& route)> onNavigate, QWidget* parent = nullptr);

  void setInputs(bool showPos, bool showManageStock);

  QAbstractButton* pos() const { return pos_; }
  QAbstractButton* manageStock() const { return manageStock_; }

 private:
  QAbstractButton* pos_;
  QAbstractButton* manageStock_;
};
