#pragma once
// The branch switcher: "All branches" and one tile per branch, the current one in the accent colour.
#include "configuration/src/data_models/business_model.h"
#include "platform/async_value.h"

#include <QAbstractButton>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QVBoxLayout;

using BranchList = std::vector<Branch>;

class BranchTile : public QAbstractButton {
  Q_OBJECT
 public:
  BranchTile(const QString& title, bool selected, QWidget* parent = nullptr);
  bool isSelected() const { return selected_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  bool selected_;
  bool hovered_ = false;
};

class UISwitchBranch : public QWidget {
  Q_OBJECT
 public:
  // `onSelect` gets the tapped branch (the current one too); `onRetry` asks for the list again
  // after a failed fetch.
  UISwitchBranch(std::function<void(const Branch&)> onSelect, std::function<void()> onRetry, QWidget* parent = nullptr);

  void setInputs(const AsyncValue<BranchList>& branches, std::optional<qint64> currentBranchId);

  const std::vector<BranchTile*>& tiles() const { return tiles_; }

 private:
  void rebuild();

  std::function<void(const Branch&)> onSelect_;
  std::function<void()> onRetry_;
  QVBoxLayout* layout_;
  QWidget* body_ = nullptr;
  std::vector<BranchTile*> tiles_;
  AsyncValue<BranchList> branches_;
  std::optional<qint64> currentBranchId_;
  bool built_ = false;
};
