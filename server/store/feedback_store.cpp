/*
 * Stores feedback sent by users and reads it back with the sender's business name and email. A new
 * row is stamped with the time given to the constructor, and since filters and sorts on that same
 * column.
 */
#include "server/store/feedback_store.h"

#include "server/store/row_reader.h"

namespace selvarinex::server {

void FeedbackStore::add(const NewFeedback& feedback) {
  // An absent screenshot sets the indicator to i_null, so NULL is written rather than an empty
  // text. It is a named local because the insert binds both its members by reference.
  Nullable<std::string> screenshot(feedback.screenshot);
  connection_.sql() << "INSERT INTO feedback (user_id, business_id, feedback_text, route, app_version, screenshot,"
                       " created_at) VALUES (:user, :business, :text, :route, :version, :screenshot, :at)",
      soci::use(feedback.userId), soci::use(feedback.businessId), soci::use(feedback.text), soci::use(feedback.route),
      soci::use(feedback.version), soci::use(screenshot.value, screenshot.indicator), soci::use(now_);
}

std::vector<FeedbackRow> FeedbackStore::since(long long fromMs) {
  std::vector<FeedbackRow> rows;
  // The start is inclusive, and rows with the same time come in id order. The inner joins leave
  // out feedback whose business or user row no longer exists.
  soci::rowset<soci::row> found =
      (connection_.sql().prepare << "SELECT f.id, f.created_at, b.name, u.email, f.route, f.app_version,"
                                    " f.feedback_text, f.screenshot FROM feedback f"
                                    " JOIN businesses b ON b.id = f.business_id JOIN users u ON u.id = f.user_id"
                                    " WHERE f.created_at >= :from ORDER BY f.created_at, f.id",
       soci::use(fromMs));
  for (const auto& row : found) {
    RowReader reader(row);
    FeedbackRow feedback;
    feedback.id = reader.integer();
    feedback.createdAt = reader.integer();
    feedback.businessName = reader.text();
    feedback.userEmail = reader.text();
    feedback.route = reader.text();
    feedback.version = reader.text();
    feedback.text = reader.text();
    feedback.screenshot = reader.optionalText();
    rows.push_back(std::move(feedback));
  }
  return rows;
}

}  // namespace selvarinex::server
