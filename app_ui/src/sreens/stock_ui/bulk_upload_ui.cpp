/*
 * Switches between a guide for choosing a file and a table of the file's rows, both built up front
 * as pages of one stacked layout. refresh is where inputs_ reaches the widgets, once at the end of
 * construction and again after each setInputs. The buttons only call back to the owner, through
 * whatever inputs_ holds at the time of the click. For retrying, saving the problem rows and
 * uploading, a missing callback also hides or disables the button.
 */
#include "app_ui/src/sreens/stock_ui/bulk_upload_ui.h"

#include "app_ui/src/shared/inputs/back_icon.h"
#include "app_ui/src/sreens/stock_ui/bulk_cell_delegate.h"
#include "app_ui/src/sreens/stock_ui/empty_csv.h"
#include "app_ui/theme/style_selectors.h"
#include "app_ui/theme/theme_switcher.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QTableView>

namespace {

constexpr int kCellWidth = 130;
constexpr int kStatusWidth = 320;
constexpr int kRowHeight = 34;

QPushButton* textButton(const QString& text, const char* name, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setCursor(Qt::PointingHandCursor);
  setStyleProperty(button, StyleSelectors::textButton, true);
  return button;
}

}  // namespace

UIBulkUpload::UIBulkUpload(UIBulkUploadInputs inputs, QWidget* parent) : QWidget(parent), inputs_(std::move(inputs)) {
  setObjectName(QStringLiteral("UIBulkUpload"));
  pages_ = new QStackedLayout(this);
  guide_ = emptyCsv(isDarkMode(), [this] {
    if (inputs_.onPick) inputs_.onPick();
  }, this);
  pages_->addWidget(guide_);

  tablePage_ = new QWidget(this);
  auto* column = new QVBoxLayout(tablePage_);
  column->setContentsMargins(8, 8, 8, 8);
  auto* top = new QHBoxLayout;
  CloseIconButton* close = closeIcon([this] {
    if (inputs_.onClear) inputs_.onClear();
  }, tablePage_);
  close->setObjectName(QStringLiteral("BulkUploadClear"));
  top->addWidget(close);
  top->addSpacing(10);
  fileName_ = new QLabel(tablePage_);
  fileName_->setObjectName(QStringLiteral("BulkUploadFileName"));
  QFont bold = fileName_->font();
  bold.setPointSize(16);
  bold.setBold(true);
  fileName_->setFont(bold);
  top->addWidget(fileName_);
  top->addStretch(1);
  summary_ = new QLabel(tablePage_);
  summary_->setObjectName(QStringLiteral("BulkUploadSummary"));
  setStyleProperty(summary_, StyleSelectors::textRole, QStringLiteral("grey"));
  top->addWidget(summary_);
  retry_ = textButton(QStringLiteral("Retry"), "BulkUploadRetryProducts", tablePage_);
  connect(retry_, &QPushButton::clicked, this, [this] {
    if (inputs_.onRetryProducts) inputs_.onRetryProducts();
  });
  top->addWidget(retry_);
  saveProblems_ = textButton(QStringLiteral("Download rows with errors"), "BulkUploadSaveProblems", tablePage_);
  connect(saveProblems_, &QPushButton::clicked, this, [this] {
    if (inputs_.onSaveProblems) inputs_.onSaveProblems();
  });
  top->addWidget(saveProblems_);
  upload_ = textButton(QStringLiteral("Upload"), "BulkUploadUpload", tablePage_);
  connect(upload_, &QPushButton::clicked, this, [this] {
    if (inputs_.onUpload) inputs_.onUpload();
  });
  top->addWidget(upload_);
  column->addLayout(top);

  model_ = new BulkRowsModel(this);
  table_ = new QTableView(tablePage_);
  table_->setObjectName(QStringLiteral("BulkUploadTable"));
  table_->setModel(model_);
  table_->setItemDelegate(new BulkCellDelegate(table_));
  // The delegate draws the cell borders itself; a grid would add second lines.
  table_->setShowGrid(false);
  table_->setFrameShape(QFrame::NoFrame);
  table_->setSelectionMode(QAbstractItemView::NoSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setFocusPolicy(Qt::NoFocus);
  table_->setWordWrap(false);
  table_->horizontalHeader()->hide();
  table_->verticalHeader()->hide();
  // Fixed sizes: no pass over 20,000 rows to measure them.
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table_->horizontalHeader()->setDefaultSectionSize(kCellWidth);
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table_->verticalHeader()->setDefaultSectionSize(kRowHeight);
  table_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  table_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  table_->viewport()->setCursor(Qt::PointingHandCursor);
  // Column 0 gets its 320 pixels again after each reset, which is when other rows come in. The
  // section is there even for an empty file, because the model counts the status column in any
  // case. A change of statuses alone causes no reset and leaves the widths as they are.
  connect(model_, &QAbstractItemModel::modelReset, this,
          [this] { table_->horizontalHeader()->resizeSection(BulkRowsModel::kStatusColumn, kStatusWidth); });
  column->addWidget(table_, 1);
  pages_->addWidget(tablePage_);
  // Needs the widgets of both pages, so it runs after the last of them is built.
  refresh();
}

void UIBulkUpload::setInputs(UIBulkUploadInputs inputs) {
  inputs_ = std::move(inputs);
  refresh();
}

bool UIBulkUpload::showsGuide() const { return pages_->currentWidget() == guide_; }

void UIBulkUpload::refresh() {
  // No rows at all and a file with zero rows are treated alike: both give an empty list and lead
  // back to the guide.
  items_ = inputs_.rows.value_or(platform::CsvRows());
  if (items_.isEmpty()) {
    pages_->setCurrentWidget(guide_);
    // Drops the former file's rows from the model. The next file then differs in row count, so it
    // arrives as a reset and the status column gets its width.
    model_->setRows({}, {});
    return;
  }
  fileName_->setText(inputs_.fileName.value_or(QString()));
  fileName_->setVisible(inputs_.fileName.has_value());
  summary_->setText(inputs_.summary);
  // The callback's presence is the switch: the owner shows or hides these buttons by passing a
  // function or leaving it empty. Upload stays visible and is only greyed out.
  saveProblems_->setVisible(bool(inputs_.onSaveProblems));
  retry_->setVisible(bool(inputs_.onRetryProducts));
  upload_->setEnabled(bool(inputs_.onUpload));
  // The model recognises unchanged rows by their data pointer, not by their contents. To keep the
  // scroll position on a status update, the owner has to pass the same shared list again; an equal
  // list built anew counts as other rows.
  model_->setRows(items_, inputs_.statuses);
  // Switched last, so the table page appears with its labels and rows already filled in.
  pages_->setCurrentWidget(tablePage_);
}
