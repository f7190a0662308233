#pragma once
// The branch's counter sales held by the history, oldest first, shared between the service's state and
// the screens that show it. Held as the pages they arrived in: joining an older page to 100,000 sales
// copies a few pointers, not the sales.

#include "configuration/src/orders/sold_sale.h"

#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

// The sales older than the ones held.
enum class OlderSales {
  more,     // there are (or may be) more; asked for when the list nears its end
  loading,  // a page of them is on its way
  failed,   // the last page asked for failed; a retry asks again
  none,     // the history is held whole
};

class SalesList {
 public:
  using Page = std::shared_ptr<const std::vector<SoldSale>>;

  SalesList();
  explicit SalesList(std::vector<SoldSale> sales);
  // Freshly converted sales, made compact.
  explicit SalesList(const std::vector<DataOrderItem>& sales);

  std::size_t size() const { return held_->size; }
  bool empty() const { return held_->size == 0; }
  const SoldSale& operator[](std::size_t i) const;
  const SoldSale& oldest() const { return held_->pages.front()->front(); }
  const SoldSale& newest() const { return held_->pages.back()->back(); }

  // `older` (oldest first, all older than what is held) before these sales.
  SalesList withOlder(std::vector<SoldSale> older) const;
  // The sales numbered below `id`, then `newer` (oldest first).
  SalesList olderThanThenNewer(qint64 id, std::vector<SoldSale> newer) const;

  // The same list (not merely equal records): screens keep what they built when nothing changed.
  bool sameAs(const SalesList& other) const { return held_ == other.held_; }

  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = SoldSale;
    using difference_type = std::ptrdiff_t;
    using pointer = const SoldSale*;
    using reference = const SoldSale&;

    const_iterator() = default;
    const_iterator(const std::vector<Page>* pages, std::size_t page, std::size_t at) : pages_(pages), page_(page), at_(at) {}
    reference operator*() const { return (*(*pages_)[page_])[at_]; }
    pointer operator->() const { return &**this; }
    const_iterator& operator++();
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const const_iterator& other) const { return page_ == other.page_ && at_ == other.at_; }

   private:
    const std::vector<Page>* pages_ = nullptr;
    std::size_t page_ = 0;
    std::size_t at_ = 0;
  };
  const_iterator begin() const { return {&held_->pages, 0, 0}; }
  const_iterator end() const { return {&held_->pages, held_->pages.size(), 0}; }

 private:
  struct Held {
    std::vector<Page> pages;        // none empty
    std::vector<std::size_t> ends;  // the position after each page's last sale
    std::size_t size = 0;
  };
  explicit SalesList(std::vector<Page> pages);

  std::shared_ptr<const Held> held_;
};
