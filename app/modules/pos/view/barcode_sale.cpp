/*
 * One code makes at most one cart change and always asks for one toast; the pick is made from the
 * list shown, the cart as it stands and the current time.
 */
#include "app/modules/pos/view/barcode_sale.h"

#include "app/modules/pos/model/barcode_pick.h"
#include "app/modules/stock_management/service/stock_management_notifier.h"
#include "app_ui/src/shared/placeholder/toast.h"
#include "platform/clock.h"

#include <QLabel>

bool sellByBarcode(QWidget* page, StockManageMentNotifier& stock, const StockList& shown, const QString& code) {
  const BarcodePick pick = pickForBarcode(code, shown, stock.state().posCart, platform::Clock::now());
  if (pick.cartLine) {
    if (pick.alreadyInCart) stock.editPosCart(*pick.cartLine);
    else stock.addToPosCart(*pick.cartLine);
  }
  // Product names are the backend's words: shown as they are, never as markup.
  QWidget* toast = showToast(page, pick.message);
  if (auto* label = toast ? toast->findChild<QLabel*>(QStringLiteral("ToastText")) : nullptr)
    label->setTextFormat(Qt::PlainText);
  // A pick without a line leaves the cart alone: its message is still shown, and the answer is
  // false.
  return pick.cartLine.has_value();
}
