/*
 * Gathers what a receipt needs from the app's state and hands it to the output functions. Session,
 * settings and stock are read afresh on each call, so a changed paper or branch counts from the
 * next receipt on. Printing and saving both take the dialogs from their provider, pass on the
 * paper and the logo, and turn the outcome into a toast.
 */
#include "app/modules/receipts/view/receipt_desk.h"

#include "app/modules/authentication/service/authentication_notifier.h"
#include "app/modules/receipts/view/receipt_dialogs.h"
#include "app/modules/receipts/view/receipt_output.h"
#include "app/modules/settings/service/settings_service.h"
#include "app/modules/stock_management/service/stock_management_notifier.h"
#include "app_ui/src/shared/image_display/network_image_cache.h"
#include "app_ui/src/shared/placeholder/toast.h"
#include "platform/provider.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

ReceiptShop ReceiptDesk::shop() const {
  ReceiptShop shop;
  const AuthData* session = container_.read(authenticationServiceProvider)->state().dataOrNull();
  // Without a session the shop keeps its default texts, and the receipt can still be made.
  if (!session) return shop;
  const Branch& branch = session->branch;
  shop.branchName = branch.name.value_or(QString());
  shop.branchAddress = branch.address.value_or(QString());
  if (branch.business) {
    shop.businessName = branch.business->name.value_or(QString());
    shop.logoLink = branch.business->businessLogo.value_or(QString());
  }
  return shop;
}

QString ReceiptDesk::servedBy() const {
  const AuthData* session = container_.read(authenticationServiceProvider)->state().dataOrNull();
  // Trimming drops the joining space when one name is empty: an empty first name and "Doe" give
  // "Doe".
  return session ? (session->user.firstName + QLatin1Char(' ') + session->user.lastName).trimmed() : QString();
}

ReceiptPaper ReceiptDesk::paper() const { return container_.read(settingsServiceProvider)->state().receiptPaper; }

Receipt ReceiptDesk::receiptOf(const SoldSale& sale) const {
  const StockList* stock = container_.read(stockManageMentServiceProvider)->state().allStockData.dataOrNull();
  // Until the stock has loaded, the receipt is made with default-constructed rates.
  return receiptFromSale(sale, shop(), stock ? taxRatesOf(*stock) : ReceiptTaxRates());
}

QImage ReceiptDesk::logo(const ReceiptShop& shop) const {
  if (shop.logoLink.isEmpty()) return {};
  const QUrl url(shop.logoLink);
  NetworkImageCache& cache = NetworkImageCache::instance();
  // This check also guards the capture further down: image is a local taken by reference, so that
  // load must call back before it returns, which is expected only for a picture already held.
  if (!cache.contains(url)) {
    // The callback is empty because only filling the cache matters here. The application object is
    // the context, so the fetch is not tied to a page.
    cache.load(url, QCoreApplication::instance(), [](const QPixmap&) {});
    return {};
  }
  QImage image;
  cache.load(url, QCoreApplication::instance(), [&image](const QPixmap& picture) { image = picture.toImage(); });
  return image;
}

void ReceiptDesk::print(const Receipt& receipt, QWidget* context) const {
  const auto dialogs = container_.read(receiptDialogsProvider);
  switch (printReceipt(*dialogs, context, receipt, paper(), logo(receipt.shop))) {
    case ReceiptOutcome::done: showToast(context, QStringLiteral("Receipt sent to the printer")); break;
    case ReceiptOutcome::failed: showToast(context, QStringLiteral("Unable to print the receipt")); break;
    case ReceiptOutcome::cancelled: break;
  }
}

void ReceiptDesk::savePdf(const Receipt& receipt, QWidget* context) const {
  const auto dialogs = container_.read(receiptDialogsProvider);
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // The home folder stands in when the system names no documents folder.
  if (folder.isEmpty()) folder = QDir::homePath();
  QString path;
  // path is filled once the user has picked a file, so the failure toast can name it as well;
  // after a cancel it stays empty and is not used.
  const ReceiptOutcome outcome = saveReceiptPdf(*dialogs, context, QDir(folder).filePath(receiptFileName(receipt)),
                                                receipt, paper(), logo(receipt.shop), &path);
  switch (outcome) {
    case ReceiptOutcome::done: showToast(context, QStringLiteral("Receipt saved to ") + QDir::toNativeSeparators(path)); break;
    case ReceiptOutcome::failed:
      showToast(context, QStringLiteral("Unable to write ") + QDir::toNativeSeparators(path));
      break;
    case ReceiptOutcome::cancelled: break;
  }
}
