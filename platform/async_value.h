#pragma once
// A value that is still loading, has arrived, or failed: the shape of every backend-fed state.

#include <QString>

#include <concepts>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

namespace platform {
// The readable text of a captured exception (what() for std::exception, a fixed text otherwise).
QString describeException(const std::exception_ptr& error);
}  // namespace platform

template <typename T>
class AsyncValue {
 public:
  using ValueType = T;

  // Loading, so a state struct can default-initialise its fields.
  AsyncValue() : m_state(Loading{}) {}

  // Starts loading; no value yet.
  static AsyncValue loading() { return AsyncValue(Loading{}); }
  // Holds the arrived value.
  static AsyncValue data(T value) { return AsyncValue(std::move(value)); }
  // Holds a failure and its readable message.
  static AsyncValue error(std::exception_ptr error, QString message) {
    return AsyncValue(Failure{std::move(error), std::move(message)});
  }
  // Holds a failure; the message is taken from the exception itself.
  static AsyncValue error(std::exception_ptr error) {
    QString message = platform::describeException(error);
    return AsyncValue(Failure{std::move(error), std::move(message)});
  }

  bool isLoading() const { return std::holds_alternative<Loading>(m_state); }
  bool hasData() const { return std::holds_alternative<T>(m_state); }
  bool hasError() const { return std::holds_alternative<Failure>(m_state); }

  // The value when there is one, else nullptr. Valid until this AsyncValue changes.
  const T* dataOrNull() const { return std::get_if<T>(&m_state); }
  // A copy of the value when there is one.
  std::optional<T> valueOrNone() const { return hasData() ? std::optional<T>(std::get<T>(m_state)) : std::nullopt; }
  // The captured failure, or nullptr.
  std::exception_ptr errorPtr() const { return hasError() ? std::get<Failure>(m_state).error : nullptr; }
  // The failure's message, or an empty text.
  QString errorMessage() const { return hasError() ? std::get<Failure>(m_state).message : QString(); }

  // Calls exactly one of onData(const T&), onLoading(), onError(std::exception_ptr, const QString&).
  template <typename OnData, typename OnLoading, typename OnError>
  decltype(auto) when(OnData&& onData, OnLoading&& onLoading, OnError&& onError) const {
    if (const T* value = dataOrNull()) return std::forward<OnData>(onData)(*value);
    if (hasError()) {
      const Failure& failure = std::get<Failure>(m_state);
      return std::forward<OnError>(onError)(failure.error, failure.message);
    }
    return std::forward<OnLoading>(onLoading)();
  }

  // The same loading/error, or data transformed by fn.
  template <typename Fn>
  auto whenData(Fn&& fn) const -> AsyncValue<std::invoke_result_t<Fn, const T&>> {
    using U = std::invoke_result_t<Fn, const T&>;
    if (const T* value = dataOrNull()) return AsyncValue<U>::data(std::forward<Fn>(fn)(*value));
    if (hasError()) return AsyncValue<U>::error(errorPtr(), errorMessage());
    return AsyncValue<U>::loading();
  }

  friend bool operator==(const AsyncValue& a, const AsyncValue& b)
    requires std::equality_comparable<T>
  {
    return a.m_state == b.m_state;
  }

 private:
  struct Loading {
    friend bool operator==(const Loading&, const Loading&) = default;
  };
  struct Failure {
    std::exception_ptr error;
    QString message;
    friend bool operator==(const Failure&, const Failure&) = default;
  };

  explicit AsyncValue(Loading) : m_state(Loading{}) {}
  explicit AsyncValue(T value) : m_state(std::in_place_type<T>, std::move(value)) {}
  explicit AsyncValue(Failure failure) : m_state(std::move(failure)) {}

  std::variant<Loading, T, Failure> m_state;
};
