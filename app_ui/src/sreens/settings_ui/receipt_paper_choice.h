#pragma once
// "Receipt paper": one button per paper, the current one checked; closes its dialog with the name
// of the paper picked (QString).

#include <QStringList>
#include <QWidget>

class ReceiptPaperChoice : public QWidget {
  Q_OBJECT
 public:
  ReceiptPaperChoice(const QStringList& papers, const QString& current, QWidget* parent = nullptr);
};
