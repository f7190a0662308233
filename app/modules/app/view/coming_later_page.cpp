/*
 * Builds a heading and a note in the constructor and changes neither afterwards, so another title
 * or other arguments need a new page.
 */
#include "app/modules/app/view/coming_later_page.h"

#include "app_ui/theme/style_selectors.h"

#include <QLabel>
#include <QVBoxLayout>

ComingLaterPage::ComingLaterPage(const QString& title, QVariantMap arguments, QWidget* parent)
    : QWidget(parent), title_(title), arguments_(std::move(arguments)) {
  setObjectName(QStringLiteral("ComingLaterPage"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 24, 24, 24);
  layout->setSpacing(8);
  // This stretch and the equal one after the note share the spare height, which keeps the two
  // labels in the vertical middle.
  layout->addStretch(1);

  auto* heading = new QLabel(title_, this);
  heading->setObjectName(QStringLiteral("ComingLaterTitle"));
  heading->setAlignment(Qt::AlignCenter);
  QFont f = heading->font();
  f.setPixelSize(22);
  f.setWeight(QFont::Bold);
  heading->setFont(f);
  setStyleProperty(heading, StyleSelectors::textRole, QStringLiteral("brand"));
  layout->addWidget(heading);

  QStringList details;
  // Reads the member because the parameter was moved from. A QVariantMap iterates in key order:
  // {"sid": 0, "id": 4} gives "Coming soon (id: 4, sid: 0)", and an empty map leaves the brackets
  // out.
  for (auto it = arguments_.cbegin(); it != arguments_.cend(); ++it)
    details << QStringLiteral("%1: %2").arg(it.key(), it.value().toString());
  auto* note = new QLabel(details.isEmpty() ? QStringLiteral("Coming soon")
                                            : QStringLiteral("Coming soon (%1)").arg(details.join(QStringLiteral(", "))),
                          this);
  note->setObjectName(QStringLiteral("ComingLaterNote"));
  note->setAlignment(Qt::AlignCenter);
  setStyleProperty(note, StyleSelectors::textRole, QStringLiteral("grey"));
  layout->addWidget(note);
  layout->addStretch(1);
}
