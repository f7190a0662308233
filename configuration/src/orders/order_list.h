#pragma once
// A list of orders shared between a service's state and the screens that show it:
// a large supplier's orders are far too many records to copy on every notification.

#include "configuration/src/orders/data_order_model.h"

#include <cstddef>
#include <memory>
#include <vector>

class OrderList {
 public:
  OrderList() : m_orders(std::make_shared<const std::vector<DataOrderItem>>()) {}
  explicit OrderList(std::vector<DataOrderItem> orders)
      : m_orders(std::make_shared<const std::vector<DataOrderItem>>(std::move(orders))) {}

  std::size_t size() const { return m_orders->size(); }
  bool empty() const { return m_orders->empty(); }
  const DataOrderItem& operator[](std::size_t i) const { return (*m_orders)[i]; }
  auto begin() const { return m_orders->begin(); }
  auto end() const { return m_orders->end(); }
  const std::vector<DataOrderItem>& items() const { return *m_orders; }

  // The same list (not merely equal records): screens keep what they built when nothing changed.
  bool sameAs(const OrderList& other) const { return m_orders == other.m_orders; }

 private:
  std::shared_ptr<const std::vector<DataOrderItem>> m_orders;
};
