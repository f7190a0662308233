-- Orders between businesses. A trade order is a row of `orders` whose ordered_by is the pharmacy
-- (business_id and branch_id are the ordering business and branch, where the goods are delivered)
-- and whose ordered_to is the supplier.
--
-- order_details.quantity is what the supplier supplies (the ordered quantity until it answers);
-- ordered_quantity keeps what was ordered. unit_tax_cents is the VAT per unit charged on top of
-- item_price (suppliers' prices are before VAT).
ALTER TABLE orders ADD COLUMN delivery_period TEXT;
-- When the pharmacy took delivery (epoch ms): a supplier's sales count from then.
ALTER TABLE orders ADD COLUMN delivered_at BIGINT;
ALTER TABLE order_details ADD COLUMN ordered_quantity BIGINT;
ALTER TABLE order_details ADD COLUMN unit_tax_cents BIGINT NOT NULL DEFAULT 0;
CREATE INDEX orders_by_supplier ON orders (ordered_to, id);
CREATE INDEX orders_by_customer ON orders (ordered_by, branch_id, id);

-- Which of the supplier's stock lines gave the units of an accepted order line (first expiry first),
-- so units handed back (a declined modified order, an accepted return) go back where they came from.
CREATE TABLE order_stock_takes (
  id {{ID}},
  order_detail_id BIGINT NOT NULL REFERENCES order_details (id) ON DELETE CASCADE,
  stock_id BIGINT NOT NULL REFERENCES stock (id),
  quantity BIGINT NOT NULL,
  CHECK (quantity > 0)
);
CREATE INDEX order_stock_takes_by_detail ON order_stock_takes (order_detail_id);
