#pragma once
// The header's business box: the business's logo when it has one, the business name over the branch
// name and a down arrow; tapping it opens the branch switcher.
#include <QAbstractButton>
#include <QPixmap>

class BusinessBox : public QAbstractButton {
  Q_OBJECT
 public:
  explicit BusinessBox(QWidget* parent = nullptr);

  void setNames(const QString& businessName, const QString& branchName);
  // Loads the logo at this address ("" for none); the box shows it once it has come.
  void setLogoUrl(const QString& url);
  bool showsLogo() const { return !logo_.isNull(); }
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

  int logoSide() const;

  QString businessName_;
  QString branchName_;
  QString logoUrl_;
  QPixmap logo_;
};
