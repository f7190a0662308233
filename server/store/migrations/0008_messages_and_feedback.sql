-- Messages a business receives when the other side of an order or a bid acts, or when its own stock
-- runs low. "is_read" is set once a signed-in user of the business has fetched them.
CREATE TABLE messages (
  id {{ID}},
  business_id BIGINT NOT NULL REFERENCES businesses (id),
  action TEXT NOT NULL,
  message TEXT NOT NULL,
  body TEXT,
  is_read INTEGER NOT NULL DEFAULT 0,
  created_at BIGINT NOT NULL
);
CREATE INDEX messages_by_business ON messages (business_id, id);

-- What users tell us from inside the application. The screenshot is a file under DATA/feedback/;
-- the row keeps its name there.
CREATE TABLE feedback (
  id {{ID}},
  user_id BIGINT NOT NULL REFERENCES users (id),
  business_id BIGINT NOT NULL REFERENCES businesses (id),
  feedback_text TEXT NOT NULL,
  route TEXT NOT NULL,
  app_version TEXT NOT NULL,
  screenshot TEXT,
  created_at BIGINT NOT NULL
);
CREATE INDEX feedback_by_time ON feedback (created_at);
