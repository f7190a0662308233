#pragma once
// The side panel of the wide layout: one card per destination, the selected one raised and coloured.
#include "app_ui/src/sreens/root_ui/root_destinations.h"

#include <QAbstractButton>
#include <QWidget>

#include <functional>
#include <vector>

class QVBoxLayout;

class DestinationCard : public QAbstractButton {
  Q_OBJECT
 public:
  DestinationCard(RootDestination destination, QWidget* parent = nullptr);

  const RootDestination& destination() const { return destination_; }
  bool isSelected() const { return selected_; }
  void setSelected(bool selected);
  // The leading icon is shown only when the panel is wide enough.
  bool showsIcon() const { return showIcon_; }
  void setShowIcon(bool show);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  RootDestination destination_;
  bool selected_ = false;
  bool showIcon_ = true;
  bool hovered_ = false;
};

class DestinationPanel : public QWidget {
  Q_OBJECT
 public:
  static constexpr double widthShare = 0.26;
  static constexpr double maxWidth = 250;
  static constexpr double iconsAbove = 200;

  explicit DestinationPanel(std::function<void(const QString& page)> onDestination, QWidget* parent = nullptr);

  // The panel's width for a window of `windowWidth`: 26 % of it, at most 250.
  static double widthFor(double windowWidth);

  void setDestinations(const std::vector<RootDestination>& destinations);
  void setLocation(const QString& location);
  // Sizes the panel for the window width; icons appear only above 200.
  void fitWindowWidth(double windowWidth);

  const std::vector<DestinationCard*>& cards() const { return cards_; }

 private:
  void refreshSelection();

  std::function<void(const QString&)> onDestination_;
  QVBoxLayout* layout_;
  std::vector<DestinationCard*> cards_;
  QString location_;
  bool showIcons_ = true;
};
