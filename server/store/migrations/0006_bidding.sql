-- Reorder bidding. A pharmacy's branch asks for products in a bid order; distributors offer a unit
-- price for each item (one bid per distributor and item, changed in place); the pharmacy accepts one
-- bid per item, which places an order with that distributor.

CREATE TABLE bid_orders (
  id {{ID}},
  business_id BIGINT NOT NULL REFERENCES businesses (id),
  branch_id BIGINT NOT NULL REFERENCES branches (id),
  -- ACTIVE until every item has an accepted bid or the pharmacy closes it: CLOSED.
  status TEXT NOT NULL,
  created_by BIGINT,
  created_at BIGINT NOT NULL,
  modified_by BIGINT,
  modified_at BIGINT NOT NULL
);
CREATE INDEX bid_orders_by_branch ON bid_orders (business_id, branch_id, id);
CREATE INDEX bid_orders_by_status ON bid_orders (status, id);

CREATE TABLE bid_items (
  id {{ID}},
  bid_order_id BIGINT NOT NULL REFERENCES bid_orders (id) ON DELETE CASCADE,
  product_id BIGINT NOT NULL REFERENCES products (id),
  quantity BIGINT NOT NULL,
  -- Set once, by a conditional update: of two acceptances racing for the item, one wins.
  accepted_bid_id BIGINT,
  created_by BIGINT,
  created_at BIGINT NOT NULL,
  modified_by BIGINT,
  modified_at BIGINT NOT NULL,
  CHECK (quantity > 0)
);
CREATE INDEX bid_items_by_order ON bid_items (bid_order_id);

CREATE TABLE bids (
  id {{ID}},
  bid_item_id BIGINT NOT NULL REFERENCES bid_items (id) ON DELETE CASCADE,
  -- The distributor offering; amount_cents its unit price.
  business_id BIGINT NOT NULL REFERENCES businesses (id),
  amount_cents BIGINT NOT NULL,
  accepted INTEGER NOT NULL DEFAULT 0,
  -- The order the acceptance placed.
  order_id BIGINT REFERENCES orders (id),
  created_by BIGINT,
  created_at BIGINT NOT NULL,
  modified_by BIGINT,
  modified_at BIGINT NOT NULL,
  UNIQUE (bid_item_id, business_id),
  CHECK (amount_cents > 0)
);
CREATE INDEX bids_by_business ON bids (business_id, id);
