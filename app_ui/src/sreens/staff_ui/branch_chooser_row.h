#pragma once
// The branch line of the staff forms: "Branch" in bold over the chosen branch's name and address, or
// "No Branch selected", with a down arrow. Tapping it opens the branch picker and keeps the branch
// picked there; closing the picker keeps the branch it had.
#include "configuration/src/data_models/business_model.h"

#include <QList>
#include <QPushButton>

#include <optional>
#include <qcoro/qcorotask.h>

class QLabel;

class BranchChooserRow : public QPushButton {
  Q_OBJECT
 public:
  explicit BranchChooserRow(QWidget* parent = nullptr);

  // The branches offered by the picker.
  void setBranches(QList<Branch> branches) { branches_ = std::move(branches); }
  void setBranch(std::optional<Branch> branch);
  const std::optional<Branch>& branch() const { return branch_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  void branchChosen();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QCoro::Task<> chooseBranch();

  QList<Branch> branches_;
  std::optional<Branch> branch_;
  QLabel* name_;
  QLabel* address_;
};
