#pragma once
// Making a bid order: the reorder proposals as items (taken once, when the screen is made), each with
// its "Bid quantity"; items can be removed, and more added from the branch's stock while its list is
// there; "    CREATE  BID   " hands the items over.

#include "app_ui/src/sreens/bidding_ui/create_bid_items.h"

#include <QHash>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class CreateBidTile;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

struct UICreateBidInputs {
  std::optional<StockList> stocks{};  // none while the stock list is loading or failed
  std::function<void()> onBack{};
  std::function<void(QList<Json> items)> onCreate{};  // the item objects, in order
};

class UICreateBid : public QWidget {
  Q_OBJECT
 public:
  UICreateBid(const QList<PharmaBidItemData>& proposals, UICreateBidInputs inputs, QWidget* parent = nullptr);
  // New stock or callbacks; the items and what was typed stay.
  void setInputs(UICreateBidInputs inputs);

  const CreateBidItems& items() const { return items_; }
  // What picking a stock line in "Tap to add" does.
  void addFromStock(const StockData& line);

  // "Add More Items" in the header (object name "AddMoreItems") and in the middle of an empty page
  // ("AddMoreItemsCentre").
  QPushButton* addMoreButton() const { return addMore_; }
  QPushButton* centreAddMoreButton() const { return centreAddMore_; }
  QPushButton* createButton() const { return create_; }
  CreateBidTile* tile(qint64 productId) const { return tiles_.value(productId); }

 private:
  CreateBidTile* makeTile(qint64 productId);
  void removeItem(qint64 productId);
  void openStock();
  void refresh();

  UICreateBidInputs inputs_;
  CreateBidItems items_;
  QHash<qint64, CreateBidTile*> tiles_;
  QPushButton* addMore_;
  QPushButton* centreAddMore_;
  QPushButton* create_;
  QStackedWidget* pages_;
  QVBoxLayout* tileColumn_;
};
