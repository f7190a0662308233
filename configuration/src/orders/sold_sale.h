#pragma once
// A counter sale as the history keeps it: what the list, a sale's detail, its receipt and the sales
// export read, nothing else. A year of sales repeats the same few products, sellers and payment
// methods, so those parts are records shared between the sales that use them.

#include "configuration/src/orders/data_order_model.h"

#include <QDateTime>
#include <QMutex>
#include <QString>

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

// The stock line and product a sold line drew on.
struct SoldItem {
  bool stocked = false;  // the line named a stock line
  std::optional<qint64> stockId;
  std::optional<QString> name;   // the product's name as sent
  std::optional<QString> brand;
  QString productStrengths;      // the product's strengths, ", " between them
  std::optional<QString> stockStrength;  // the stock line's strength, unless null
  bool stockStrengthIsText = false;      // ... and it was sent as text
  bool onPromotion = false;
  std::optional<double> sellingPrice;

  bool operator==(const SoldItem&) const = default;
};

// The texts of a sale that many sales share.
struct SaleTexts {
  std::optional<QString> orderStatus, orderType;
  std::optional<QString> paymentStatus;  // as text ("PAID"), unless null
  std::optional<QString> paymentType;
  std::optional<QString> servedBy;       // who created the sale, as text, unless null
  bool servedByIsText = false;           // ... and it was sent as text

  bool operator==(const SaleTexts&) const = default;
};

struct SoldLine {
  std::shared_ptr<const SoldItem> item;  // never null
  std::optional<qint64> quantity;
  std::optional<double> itemPrice;
  std::optional<double> totalPrice;
};

struct SoldSale {
  std::optional<qint64> id;
  std::optional<QDateTime> orderDate;  // as DataOrderItem holds it
  std::optional<double> paymentAmount;
  std::shared_ptr<const SaleTexts> texts;  // never null
  std::vector<SoldLine> lines;
};

// Turns converted sales into compact ones, handing out one shared record per distinct item and text
// set. Safe to use from a worker thread while the window reads the sales it made before.
class SoldSaleCompactor {
 public:
  std::vector<SoldSale> compact(const std::vector<DataOrderItem>& sales);
  SoldSale compact(const DataOrderItem& sale);
  // The sales of a history page's answer, each made compact as soon as it is read: the page's full
  // records never exist all at once. Refused as DataOrderItem::listFromAnswer refuses it.
  std::vector<SoldSale> compactAnswer(const QByteArray& answer);

 private:
  struct ItemHash {
    std::size_t operator()(const SoldItem& item) const;
  };
  struct TextsHash {
    std::size_t operator()(const SaleTexts& texts) const;
  };
  SoldSale compactLocked(const DataOrderItem& sale);

  QMutex mutex_;
  std::unordered_map<SoldItem, std::shared_ptr<const SoldItem>, ItemHash> items_;
  std::unordered_map<SaleTexts, std::shared_ptr<const SaleTexts>, TextsHash> texts_;
};
