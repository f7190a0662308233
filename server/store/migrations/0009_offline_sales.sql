-- A till that lost its connection keeps its sales and sends them later, perhaps more than once. It
-- names each sale with its own id; a business records an id once, which the unique index enforces
-- even for two deliveries racing each other (rows without an id never collide: NULLs are distinct).
-- The digest of the request that recorded the sale tells a retry from another sale reusing the id.
ALTER TABLE orders ADD COLUMN client_sale_id TEXT;
ALTER TABLE orders ADD COLUMN client_request_digest TEXT;
CREATE UNIQUE INDEX orders_by_client_sale ON orders (business_id, client_sale_id);

-- Units a late sale could not take from the stock line because the shelf was sold meanwhile: the
-- goods had already left the counter, so the sale stands and the line stops at zero.
ALTER TABLE order_details ADD COLUMN shortfall BIGINT NOT NULL DEFAULT 0;
