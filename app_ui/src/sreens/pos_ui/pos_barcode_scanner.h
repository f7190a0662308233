#pragma once
// Hears a barcode scanner on the counter, whichever of its widgets has the keyboard focus. Keys reach
// their widgets as usual while they are typed; only a run that proves to be a scan (BarcodeScanRhythm)
// is taken back: its final Enter is kept from the widget and a text field gets back the text it held
// before the scan's first digit. Then `onScan` gets the code.

#include "app_ui/src/sreens/pos_ui/barcode_scan_rhythm.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QKeyEvent;
class QLineEdit;
class QWidget;

class PosBarcodeScanner : public QObject {
  Q_OBJECT
 public:
  // Listens while `counter` is visible, to keys sent to any widget of its window (not to dialogs).
  PosBarcodeScanner(QWidget* counter, std::function<void(const QString&)> onScan);

  // When each key was pressed, in ms; by default the key's own time stamp (or a steady clock for keys
  // sent without one).
  void setClock(std::function<qint64()> clock) { clock_ = std::move(clock); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool hears(QObject* watched) const;
  qint64 pressedAt(const QKeyEvent& key) const;
  void rememberField(QWidget* focused);
  void undoTyping();

  QWidget* counter_;
  std::function<void(const QString&)> onScan_;
  std::function<qint64()> clock_;
  QElapsedTimer steady_;
  BarcodeScanRhythm rhythm_;
  QPointer<QLineEdit> field_;  // the field the current run types into, and what it held before
  QString fieldText_;
  int fieldCursor_ = 0;
};
