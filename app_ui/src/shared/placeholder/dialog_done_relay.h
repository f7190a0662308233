#pragma once
// One signal for "the dialog finished or is gone", so a coroutine waiting on it always resumes.
#include <QDialog>
#include <QObject>

class DialogDoneRelay : public QObject {
  Q_OBJECT
 public:
  explicit DialogDoneRelay(QDialog* dialog) {
    connect(dialog, &QDialog::finished, this, &DialogDoneRelay::fire);
    connect(dialog, &QObject::destroyed, this, &DialogDoneRelay::fire);
  }

 signals:
  void done();

 private:
  void fire() {
    if (fired_) return;
    fired_ = true;
    emit done();
  }
  bool fired_ = false;
};
