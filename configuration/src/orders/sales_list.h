#pragma once
// The branch's counter sales, oldest first, shared between the state and the screens that show them:
// a year of sales is far too many records to copy on every notification.

#include "configuration/src/orders/data_order_model.h"

#include <cstddef>
#include <memory>
#include <vector>

class SalesList {
 public:
  SalesList() : m_sales(std::make_shared<const std::vector<DataOrderItem>>()) {}
  explicit SalesList(std::vector<DataOrderItem> sales)
      : m_sales(std::make_shared<const std::vector<DataOrderItem>>(std::move(sales))) {}

  std::size_t size() const { return m_sales->size(); }
  bool empty() const { return m_sales->empty(); }
  const DataOrderItem& operator[](std::size_t i) const { return (*m_sales)[i]; }
  auto begin() const { return m_sales->begin(); }
  auto end() const { return m_sales->end(); }
  const std::vector<DataOrderItem>& items() const { return *m_sales; }

  // The same list (not merely equal records): screens keep what they built when nothing changed.
  bool sameAs(const SalesList& other) const { return m_sales == other.m_sales; }

 private:
  std::shared_ptr<const std::vector<DataOrderItem>> m_sales;
};
