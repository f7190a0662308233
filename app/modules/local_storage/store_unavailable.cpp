/*
 * Words an unwritable settings folder twice: for what(), and with native separators for the user.
 */
#include "app/modules/local_storage/store_unavailable.h"

#include <QDir>

// The base class is initialised first, so the folder is read before it is moved.
StoreUnavailable::StoreUnavailable(QString folder)
    : std::runtime_error("cannot write to the settings folder " + folder.toStdString()), folder_(std::move(folder)) {}

QString StoreUnavailable::text() const {
  return QStringLiteral("Cannot write to the settings folder %1").arg(QDir::toNativeSeparators(folder_));
}
