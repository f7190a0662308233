/*
 * Keeps sales as immutable shared pages behind one position index. Adding older sales or replacing
 * newer ones builds a new SalesList that reuses the untouched pages, so lists already handed to
 * screens do not change. All constructors end in the one taking pages, which sets up the rules
 * that lookup and iteration rely on.
 */
#include "configuration/src/orders/sales_list.h"

#include <algorithm>

SalesList::SalesList() : SalesList(std::vector<Page>{}) {}

SalesList::SalesList(std::vector<SoldSale> sales)
    : SalesList(std::vector<Page>{std::make_shared<const std::vector<SoldSale>>(std::move(sales))}) {}

SalesList::SalesList(const std::vector<DataOrderItem>& sales) : SalesList(SoldSaleCompactor().compact(sales)) {}

SalesList::SalesList(std::vector<Page> pages) {
  auto held = std::make_shared<Held>();
  for (Page& page : pages) {
    // Empty pages are dropped because oldest(), newest(), the id cut and the iterator all assume
    // that a page has a sale.
    if (!page || page->empty()) continue;
    held->size += page->size();
    held->ends.push_back(held->size);
    held->pages.push_back(std::move(page));
  }
  held_ = std::move(held);
}

const SoldSale& SalesList::operator[](std::size_t i) const {
  const auto& ends = held_->ends;
  // Finds the first page ending after i. With pages of 3 and 2 sales, ends is {3, 5}: position 3
  // skips the end 3, lands in page 1 and becomes offset 0 there.
  const std::size_t page = std::size_t(std::upper_bound(ends.begin(), ends.end(), i) - ends.begin());
  const std::size_t start = page == 0 ? 0 : ends[page - 1];
  return (*held_->pages[page])[i - start];
}

SalesList SalesList::withOlder(std::vector<SoldSale> older) const {
  std::vector<Page> pages;
  pages.reserve(held_->pages.size() + 1);
  pages.push_back(std::make_shared<const std::vector<SoldSale>>(std::move(older)));
  pages.insert(pages.end(), held_->pages.begin(), held_->pages.end());
  return SalesList(std::move(pages));
}

SalesList SalesList::olderThanThenNewer(qint64 id, std::vector<SoldSale> newer) const {
  std::vector<Page> pages;
  for (const Page& page : held_->pages) {
    // Sales run oldest first, so when a page's last id is below the cut the whole page is, and it
    // is shared, not copied.
    if (!page->back().id || *page->back().id < id) {
      pages.push_back(page);
      continue;
    }
    // The page the cut falls in is copied up to the cut; the newer pages are left out.
    std::vector<SoldSale> kept;
    for (const SoldSale& sale : *page)
      if (sale.id && *sale.id < id) kept.push_back(sale);
    pages.push_back(std::make_shared<const std::vector<SoldSale>>(std::move(kept)));
    break;
  }
  pages.push_back(std::make_shared<const std::vector<SoldSale>>(std::move(newer)));
  return SalesList(std::move(pages));
}

SalesList::const_iterator& SalesList::const_iterator::operator++() {
  // Stepping off the last page leaves page_ at the page count and at_ at 0, exactly what end()
  // holds.
  if (++at_ == (*pages_)[page_]->size()) {
    ++page_;
    at_ = 0;
  }
  return *this;
}
