#pragma once
// Stands in for a screen that is not built yet: names what will be there and the route parameters it
// was opened with, so every path of the navigation already leads somewhere.
#include <QVariantMap>
#include <QWidget>

class ComingLaterPage : public QWidget {
  Q_OBJECT
 public:
  ComingLaterPage(const QString& title, QVariantMap arguments = {}, QWidget* parent = nullptr);

  QString title() const { return title_; }
  // The parsed route parameters ("sid" -> 0, ...).
  const QVariantMap& arguments() const { return arguments_; }

 private:
  QString title_;
  QVariantMap arguments_;
};
