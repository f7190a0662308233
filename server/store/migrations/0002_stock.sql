-- The product catalogue and the stock lines that branches hold of it.
-- Money is integer cents; instants epoch milliseconds; booleans 0/1.

CREATE TABLE products (
  id {{ID}},
  name TEXT NOT NULL,
  brand TEXT,
  -- JSON arrays of texts, answered as they are stored.
  alternative_names TEXT NOT NULL DEFAULT '[]',
  strengths TEXT NOT NULL DEFAULT '[]',
  pack_size TEXT,
  created_by BIGINT,
  created_at BIGINT NOT NULL,
  modified_by BIGINT,
  modified_at BIGINT NOT NULL
);
CREATE INDEX products_by_name ON products (name);

CREATE TABLE stock (
  id {{ID}},
  business_id BIGINT NOT NULL REFERENCES businesses (id),
  branch_id BIGINT NOT NULL REFERENCES branches (id),
  product_id BIGINT NOT NULL REFERENCES products (id),
  quantity BIGINT NOT NULL,
  alert_quantity BIGINT,
  desired_quantity BIGINT,
  strength TEXT,
  notification_period BIGINT,
  selling_price_cents BIGINT,
  cost_price_cents BIGINT,
  promotion INTEGER NOT NULL DEFAULT 0,
  promotion_amt_cents BIGINT,
  is_taxable INTEGER NOT NULL DEFAULT 0,
  tax_rate DOUBLE PRECISION,
  expiry_date BIGINT,
  -- Deleted lines stay, so past sales still name what they sold.
  deleted_at BIGINT,
  created_by BIGINT,
  created_at BIGINT NOT NULL,
  modified_by BIGINT,
  modified_at BIGINT NOT NULL,
  CHECK (quantity >= 0)
);
CREATE INDEX stock_by_branch ON stock (branch_id, deleted_at);
