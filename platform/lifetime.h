#pragma once
// Guards for coroutines that resume after their owner may have been destroyed.
//
// The registry discards a service whenever the value it watched changes (every sign-in, branch
// switch, ...), often while one of its requests is still in flight. The answer then resumes the
// coroutine of a destroyed object. Every service coroutine therefore checks a guard after EVERY
// co_await, before it touches a member:
//
//   QCoro::Task<> StockNotifier::init() {
//     auto self = platform::alive(this);           // before the first co_await
//     const auto answer = co_await api.get("/stock", token);
//     if (!self) co_return;                         // discarded meanwhile: touch nothing
//     setState(...);
//   }
//
// Also in catch blocks that follow a co_await (the exception may arrive after the destruction).
// A helper object that is a member (an API client) must copy what it needs into locals before its
// own first co_await, because its `this` dies with the service. Non-QObject owners hold a
// LifetimeGuard member and check a token instead of a QPointer.
//
// One more coroutine rule (a GCC 12 fault): never write a brace-initialised aggregate or an
// initializer list inside a co_await expression; build the value in a named variable first.

#include <QObject>
#include <QPointer>

#include <memory>
#include <type_traits>

namespace platform {

// A weak handle to a QObject: false once the object is destroyed.
template <typename T>
  requires std::is_base_of_v<QObject, T>
QPointer<T> alive(T* object) {
  return QPointer<T>(object);
}

// For owners that are not QObjects: keep one as a member; tokens expire with it.
class LifetimeGuard {
 public:
  class Token {
   public:
    Token() = default;
    // True while the owning guard exists.
    bool isAlive() const { return !m_alive.expired(); }
    explicit operator bool() const { return isAlive(); }

   private:
    friend class LifetimeGuard;
    explicit Token(std::weak_ptr<void> alive) : m_alive(std::move(alive)) {}
    std::weak_ptr<void> m_alive;
  };

  LifetimeGuard() : m_alive(std::make_shared<int>(0)) {}
  // A copy or move of the owner gets its own lifetime; tokens stay with the original.
  LifetimeGuard(const LifetimeGuard&) : LifetimeGuard() {}
  LifetimeGuard& operator=(const LifetimeGuard&) { return *this; }

  // A token that is alive as long as this guard.
  Token token() const { return Token(m_alive); }

 private:
  std::shared_ptr<void> m_alive;
};

}  // namespace platform
