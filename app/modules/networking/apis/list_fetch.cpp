/*
 * Two ways to deal with a failed list fetch: hold it until a second fetch has run, or log it and
 * let the caller go on.
 */
#include "app/modules/networking/apis/list_fetch.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcBidding, "Bidding")

QCoro::Task<> fetchInTurn(QPointer<QObject> owner, std::function<QCoro::Task<>()> first,
                          std::function<QCoro::Task<>()> second) {
  std::exception_ptr failure;
  try {
    co_await first();
  } catch (...) {
    // Kept for later because co_await is not allowed inside a catch block.
    failure = std::current_exception();
  }
  if (!owner) co_return;
  try {
    co_await second();
  } catch (...) {
    // When both fail, the second failure is dropped.
    if (!failure) failure = std::current_exception();
  }
  if (failure) std::rethrow_exception(failure);
}

QCoro::Task<> refreshAfterChange(QCoro::Task<> refresh, const char* what) {
  try {
    co_await std::move(refresh);
  } catch (...) {
    qCWarning(lcBidding).noquote() << "Unable to refresh" << what << "-"
                                   << platform::describeException(std::current_exception());
  }
}
