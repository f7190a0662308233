#pragma once
// One signal for "the dialog finished or is gone", so a caller waiting on it always resumes, and the
// value the dialog was accepted with, kept here because the dialog deletes itself once it closes.
#include "app_ui/src/shared/placeholder/a_dialog.h"

#include <QObject>

#include <any>

class DialogDoneRelay : public QObject {
  Q_OBJECT
 public:
  explicit DialogDoneRelay(ADialog* dialog) {
    connect(dialog, &QDialog::finished, this, [this, dialog](int result) {
      if (result == QDialog::Accepted) answer_ = dialog->value();
      fire();
    });
    connect(dialog, &QObject::destroyed, this, &DialogDoneRelay::fire);
  }

  // What the dialog was closed with; empty when it was dismissed or destroyed.
  const std::any& answer() const { return answer_; }

 signals:
  void done();

 private:
  void fire() {
    if (fired_) return;
    fired_ = true;
    emit done();
  }
  bool fired_ = false;
  std::any answer_;
};
