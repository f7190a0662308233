#pragma once
// The two questions printing asks the user: which printer, and which file for a PDF. Behind an
// interface so that tests answer them without dialogs.

#include "platform/provider.h"

#include <QString>

#include <memory>

class QPrinter;
class QWidget;

class ReceiptDialogs {
 public:
  virtual ~ReceiptDialogs() = default;
  // Lets the user pick and set up a printer, starting from `printer` (paper already set). False
  // when the user cancelled.
  virtual bool choosePrinter(QPrinter& printer, QWidget* parent) = 0;
  // The PDF file to write, suggested as `suggestedPath`; empty when the user cancelled.
  virtual QString choosePdfPath(QWidget* parent, const QString& suggestedPath) = 0;
};

// The system's print dialog and save-file dialog.
class SystemReceiptDialogs final : public ReceiptDialogs {
 public:
  bool choosePrinter(QPrinter& printer, QWidget* parent) override;
  QString choosePdfPath(QWidget* parent, const QString& suggestedPath) override;
};

inline const Provider<ReceiptDialogs> receiptDialogsProvider{
    "receiptDialogsProvider", [](Ref&) -> std::shared_ptr<ReceiptDialogs> { return std::make_shared<SystemReceiptDialogs>(); }};
