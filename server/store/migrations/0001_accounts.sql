-- Businesses, their branches, their users with roles, sign-in sessions, password resets,
-- attempt counters and the record of which demo data has been seeded.
-- Booleans are 0/1 integers and instants epoch milliseconds, the same on both engines.

CREATE TABLE businesses (
  id {{ID}},
  name TEXT NOT NULL,
  type TEXT NOT NULL,
  address TEXT,
  country TEXT,
  currency TEXT,
  pharmacode TEXT,
  status TEXT NOT NULL DEFAULT 'ACTIVE',
  latitude DOUBLE PRECISION,
  longitude DOUBLE PRECISION,
  is_test INTEGER NOT NULL DEFAULT 0,
  website TEXT,
  logo TEXT,
  time_zone TEXT NOT NULL DEFAULT 'Africa/Nairobi',
  utc_offset_minutes INTEGER NOT NULL DEFAULT 180,
  created_by BIGINT,
  created_at BIGINT NOT NULL,
  modified_by BIGINT,
  modified_at BIGINT NOT NULL
);

CREATE TABLE branches (
  id {{ID}},
  business_id BIGINT NOT NULL REFERENCES businesses (id),
  name TEXT NOT NULL,
  address TEXT,
  is_main INTEGER NOT NULL DEFAULT 0,
  latitude DOUBLE PRECISION,
  longitude DOUBLE PRECISION,
  created_by BIGINT,
  created_at BIGINT NOT NULL,
  modified_by BIGINT,
  modified_at BIGINT NOT NULL
);
CREATE INDEX branches_by_business ON branches (business_id);

CREATE TABLE users (
  id {{ID}},
  business_id BIGINT NOT NULL REFERENCES businesses (id),
  branch_id BIGINT NOT NULL REFERENCES branches (id),
  email TEXT NOT NULL,
  email_key TEXT NOT NULL UNIQUE,
  password_hash TEXT NOT NULL,
  first_name TEXT NOT NULL,
  last_name TEXT NOT NULL,
  phone TEXT NOT NULL,
  is_owner INTEGER NOT NULL DEFAULT 0,
  status TEXT NOT NULL DEFAULT 'ACTIVE',
  mail_verified INTEGER NOT NULL DEFAULT 0,
  phone_verified INTEGER NOT NULL DEFAULT 0,
  notifications INTEGER NOT NULL DEFAULT 1,
  notification_id TEXT,
  created_by BIGINT,
  created_at BIGINT NOT NULL,
  modified_by BIGINT,
  modified_at BIGINT NOT NULL
);
CREATE INDEX users_by_business ON users (business_id);

CREATE TABLE roles (
  id {{ID}},
  name TEXT NOT NULL UNIQUE,
  description TEXT NOT NULL
);
INSERT INTO roles (name, description) VALUES ('ALL', 'Everything the business can do');
INSERT INTO roles (name, description) VALUES ('ADMIN', 'Administration of the business');
INSERT INTO roles (name, description) VALUES ('MANAGE', 'Branch management');
INSERT INTO roles (name, description) VALUES ('STOCK', 'Stock keeping');
INSERT INTO roles (name, description) VALUES ('SALES', 'Sales');
INSERT INTO roles (name, description) VALUES ('POS', 'Point of sale');
INSERT INTO roles (name, description) VALUES ('PROCUREMENT', 'Buying from distributors');
INSERT INTO roles (name, description) VALUES ('BIDDING', 'Reorder bids');

CREATE TABLE user_roles (
  user_id BIGINT NOT NULL REFERENCES users (id) ON DELETE CASCADE,
  role_id BIGINT NOT NULL REFERENCES roles (id),
  PRIMARY KEY (user_id, role_id)
);

CREATE TABLE sessions (
  id {{ID}},
  user_id BIGINT NOT NULL REFERENCES users (id) ON DELETE CASCADE,
  token_hash TEXT NOT NULL UNIQUE,
  created_at BIGINT NOT NULL,
  expires_at BIGINT NOT NULL
);
CREATE INDEX sessions_by_user ON sessions (user_id);

CREATE TABLE password_resets (
  id {{ID}},
  user_id BIGINT NOT NULL REFERENCES users (id) ON DELETE CASCADE,
  code_hash TEXT NOT NULL,
  created_at BIGINT NOT NULL,
  expires_at BIGINT NOT NULL,
  used_at BIGINT
);
CREATE INDEX password_resets_by_code ON password_resets (code_hash);
CREATE INDEX password_resets_by_user ON password_resets (user_id);

CREATE TABLE rate_limits (
  bucket TEXT PRIMARY KEY,
  window_start BIGINT NOT NULL,
  hits BIGINT NOT NULL
);

CREATE TABLE seed_runs (
  name TEXT PRIMARY KEY,
  applied_at BIGINT NOT NULL
);
