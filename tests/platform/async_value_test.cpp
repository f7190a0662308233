/*
 * Pins down the three cases of AsyncValue: loading, data and error. The tests build each case
 * through its factory, then check its accessors, the branch that when() picks, what whenData()
 * passes on, and equality. The describe() helper turns a value into text, so one comparison shows
 * both the branch taken and what it received.
 */
#include "platform/async_value.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

QString describe(const AsyncValue<int>& value) {
  return value.when([](int v) { return QStringLiteral("data %1").arg(v); },
                    [] { return QStringLiteral("loading"); },
                    [](std::exception_ptr, const QString& message) { return QStringLiteral("error ") + message; });
}

TEST(AsyncValue, EachCaseAnswersItsOwnQuestions) {
  const auto loading = AsyncValue<int>::loading();
  const auto data = AsyncValue<int>::data(7);
  const auto error = AsyncValue<int>::error(std::make_exception_ptr(std::runtime_error("boom")));

  EXPECT_TRUE(loading.isLoading());
  EXPECT_FALSE(loading.hasData() || loading.hasError());
  // Asking for data that isn't there gives null rather than throwing, so callers can test the
  // pointer.
  EXPECT_EQ(loading.dataOrNull(), nullptr);

  ASSERT_NE(data.dataOrNull(), nullptr);
  EXPECT_EQ(*data.dataOrNull(), 7);
  EXPECT_EQ(data.valueOrNone(), 7);
  EXPECT_FALSE(data.isLoading() || data.hasError());

  EXPECT_TRUE(error.hasError());
  // No message was passed to error(), so it comes from the exception's what().
  EXPECT_EQ(error.errorMessage(), "boom");
  EXPECT_THROW(std::rethrow_exception(error.errorPtr()), std::runtime_error);
  EXPECT_EQ(error.dataOrNull(), nullptr);

  // A default-constructed value counts as loading, not as data holding 0.
  EXPECT_TRUE(AsyncValue<int>().isLoading());
}

TEST(AsyncValue, WhenCallsTheMatchingBranch) {
  EXPECT_EQ(describe(AsyncValue<int>::loading()), "loading");
  EXPECT_EQ(describe(AsyncValue<int>::data(3)), "data 3");
  // An error may carry a message without an exception.
  EXPECT_EQ(describe(AsyncValue<int>::error(nullptr, "offline")), "error offline");
}

TEST(AsyncValue, WhenDataMapsOnlyTheValue) {
  const auto doubled = [](int v) { return QString::number(v * 2); };
  EXPECT_EQ(*AsyncValue<int>::data(4).whenData(doubled).dataOrNull(), "8");
  EXPECT_TRUE(AsyncValue<int>::loading().whenData(doubled).isLoading());
  // The function is not applied to an error; its message moves over to the new value type.
  EXPECT_EQ(AsyncValue<int>::error(nullptr, "x").whenData(doubled).errorMessage(), "x");
}

TEST(AsyncValue, EqualityComparesCaseAndContent) {
  const auto failure = std::make_exception_ptr(std::runtime_error("a"));
  EXPECT_EQ(AsyncValue<int>::data(1), AsyncValue<int>::data(1));
  EXPECT_NE(AsyncValue<int>::data(1), AsyncValue<int>::data(2));
  EXPECT_EQ(AsyncValue<int>::loading(), AsyncValue<int>::loading());
  // 0 is what a default int holds, so this shows that the case is compared and not just the
  // content.
  EXPECT_NE(AsyncValue<int>::loading(), AsyncValue<int>::data(0));
  // Both sides share one exception pointer, which leaves the message as the only difference in the
  // next check.
  EXPECT_EQ(AsyncValue<int>::error(failure, "a"), AsyncValue<int>::error(failure, "a"));
  EXPECT_NE(AsyncValue<int>::error(failure, "a"), AsyncValue<int>::error(failure, "b"));
}

}  // namespace
