#pragma once
// The header's business box: the business name over the branch name and a down arrow; tapping it
// opens the branch switcher.
#include <QAbstractButton>

class BusinessBox : public QAbstractButton {
  Q_OBJECT
 public:
  explicit BusinessBox(QWidget* parent = nullptr);

  void setNames(const QString& businessName, const QString& branchName);
  QString businessName() const { return businessName_; }
  QString branchName() const { return branchName_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QSize naturalSize() const;
  qreal fitScale(const QSize& room) const;
  QFont businessFont() const;
  QFont branchFont() const;

  QString businessName_;
  QString branchName_;
};
