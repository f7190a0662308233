-- Orders and their lines. A counter sale is an order of type 'POS' of the selling branch, with no
-- other party; orders between businesses name both sides.

CREATE TABLE orders (
  id {{ID}},
  order_type TEXT NOT NULL,
  business_id BIGINT NOT NULL REFERENCES businesses (id),
  branch_id BIGINT NOT NULL REFERENCES branches (id),
  ordered_by BIGINT REFERENCES businesses (id),
  ordered_to BIGINT REFERENCES businesses (id),
  order_status TEXT,
  order_date BIGINT NOT NULL,
  payment_amount_cents BIGINT NOT NULL,
  discount_cents BIGINT NOT NULL DEFAULT 0,
  payment_status TEXT,
  payment_method TEXT,
  payment_ref TEXT,
  payment_date BIGINT,
  placed_by TEXT,
  delivery_date TEXT,
  delivery_status TEXT,
  delivery_type TEXT,
  delivery_address TEXT,
  created_by BIGINT,
  created_at BIGINT NOT NULL,
  modified_by BIGINT,
  modified_at BIGINT NOT NULL
);
CREATE INDEX orders_by_branch ON orders (branch_id, order_type, order_date);

CREATE TABLE order_details (
  id {{ID}},
  order_id BIGINT NOT NULL REFERENCES orders (id) ON DELETE CASCADE,
  stock_id BIGINT REFERENCES stock (id),
  product_id BIGINT REFERENCES products (id),
  quantity BIGINT NOT NULL,
  item_price_cents BIGINT NOT NULL,
  total_price_cents BIGINT NOT NULL,
  status TEXT,
  created_by BIGINT,
  created_at BIGINT NOT NULL,
  modified_by BIGINT,
  modified_at BIGINT NOT NULL
);
CREATE INDEX order_details_by_order ON order_details (order_id);
