/*
 * Asks through Qt's file dialog and turns the empty path of a cancelled dialog into nullopt.
 */
#include "app/modules/settings/view/pick_picture.h"

#include <QFileDialog>

std::optional<QString> pickPictureFile(QWidget* parent) {
  const QString path = QFileDialog::getOpenFileName(parent, QString(), QString(),
                                                    QStringLiteral("Pictures (*.png *.jpg *.jpeg *.webp)"));
  if (path.isEmpty()) return std::nullopt;
  return path;
}
