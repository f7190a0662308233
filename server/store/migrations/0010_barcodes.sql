-- The codes printed on a product's packs. Catalogue codes (business_id NULL) are seen by everyone;
-- a business may add codes of its own for a product whose packs the catalogue does not know. A code
-- names one product among everything a business sees: the catalogue's codes are unique, a business's
-- own codes are unique within it, and the store refuses a business code that the catalogue already has.
CREATE TABLE product_barcodes (
  id {{ID}},
  product_id BIGINT NOT NULL REFERENCES products (id),
  business_id BIGINT REFERENCES businesses (id),
  code TEXT NOT NULL,
  created_by BIGINT,
  created_at BIGINT NOT NULL
);
CREATE UNIQUE INDEX product_barcodes_catalogue ON product_barcodes (code) WHERE business_id IS NULL;
CREATE UNIQUE INDEX product_barcodes_by_business ON product_barcodes (business_id, code);
CREATE INDEX product_barcodes_by_product ON product_barcodes (product_id);
