-- Sign-ins to one account from every address are slowed down rather than locked out: past a number
-- of failures, each further attempt waits until this instant (epoch ms).
ALTER TABLE rate_limits ADD COLUMN next_attempt_at BIGINT NOT NULL DEFAULT 0;
