/*
 * Trims the name before taking its ends, so outer spaces never count.
 */
#include "app_ui/src/sreens/buy_ui/distributor_initials.h"

QString distributorInitials(const QString& businessName) {
  const QString name = businessName.trimmed();
  if (name.isEmpty()) return {};
  return QString(name.front()).toUpper() + QString(name.back()).toUpper();
}
