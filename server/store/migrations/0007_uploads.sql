-- Pictures uploaded through /api/upload_image. The file lives in DATA/uploads under `name` (random,
-- never the client's file name); the row says who uploaded it, so a business can only take its own
-- uploads as its logo.

CREATE TABLE uploads (
  id {{ID}},
  name TEXT NOT NULL UNIQUE,
  business_id BIGINT NOT NULL REFERENCES businesses (id),
  user_id BIGINT NOT NULL REFERENCES users (id),
  content_type TEXT NOT NULL,
  byte_count BIGINT NOT NULL,
  created_at BIGINT NOT NULL
);
CREATE INDEX uploads_by_business ON uploads (business_id);
