/*
 * Offers a row of paper names and closes the surrounding dialog with the one clicked. Clicking the
 * checked paper closes it too, with that same name. An empty list leaves just the title.
 */
#include "app_ui/src/sreens/settings_ui/receipt_paper_choice.h"

#include "app_ui/src/shared/placeholder/a_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ReceiptPaperChoice::ReceiptPaperChoice(const QStringList& papers, const QString& current, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("ReceiptPaperChoice"));
  auto* column = new QVBoxLayout(this);
  auto* title = new QLabel(QStringLiteral("Receipt paper"), this);
  QFont font = title->font();
  font.setBold(true);
  font.setPixelSize(20);
  title->setFont(font);
  column->addWidget(title);
  auto* row = new QHBoxLayout;
  for (const QString& paper : papers) {
    auto* choice = new QPushButton(paper, this);
    choice->setObjectName(QStringLiteral("ReceiptPaper_") + paper);
    choice->setCheckable(true);
    // If the current name matches none of the papers, no button starts checked.
    choice->setChecked(paper == current);
    choice->setAutoDefault(false);
    choice->setMinimumHeight(40);
    // The name is captured by value because the list behind the loop reference may be gone by the
    // time of the click. The first click closes the dialog, so the buttons need no exclusive
    // group.
    connect(choice, &QPushButton::clicked, this, [this, paper] { closeAdialog(this, paper); });
    row->addWidget(choice);
  }
  column->addLayout(row);
}
