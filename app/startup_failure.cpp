/*
 * Logs the text before opening the message box, which blocks until the user closes it.
 */
#include "app/startup_failure.h"

#include "app/modules/local_storage/store_unavailable.h"

#include <QDebug>
#include <QMessageBox>

int reportStoreUnavailable(const StoreUnavailable& unavailable) {
  qCritical().noquote() << unavailable.text();
  QMessageBox::critical(nullptr, QStringLiteral("Selvarinex Business"), unavailable.text());
  return 1;
}
