#pragma once
// Tells a barcode scanner from a person at the keyboard. A USB scanner is a keyboard that types the
// code's digits a few milliseconds apart and ends with Enter; people leave far more time between keys.
// Keys are only observed here (with the time they were pressed), never held back, so typing that turns
// out not to be a scan has already reached its widget.

#include <QString>
#include <QStringView>

#include <optional>

class BarcodeScanRhythm {
 public:
  // The longest pause between two keys of a scan, Enter included. Scanners leave a few ms; even fast
  // typists leave more than this between most keys, and a scan is at least 8 keys in a row.
  static constexpr qint64 kMaxGapMs = 40;

  // A key that types `text`, pressed at `atMs`. True when it starts a run of digits (the first digit
  // after a pause or after another key): what its widget held before it is what a scan would undo.
  bool key(QStringView text, qint64 atMs);
  // A key that types nothing the code could hold (an arrow, a function key): no run goes on past it.
  void interrupt() { digits_.clear(); }
  // Enter or Return at `atMs`: the code when the run before it was typed at a scanner's pace, right up
  // to this Enter, and is a whole valid GTIN; none otherwise. The run is over either way.
  std::optional<QString> enter(qint64 atMs);

 private:
  QString digits_;
  qint64 last_ = 0;
};
