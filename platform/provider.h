#pragma once
// The service registry: providers declared once, instances created lazily per container.
//
//   inline const Provider<StockNotifier> stockServiceProvider{"stockServiceProvider", [](Ref& ref) {
//     auto session = ref.watch(sessionProvider);   // recreated whenever the session's state changes
//     return std::make_shared<StockNotifier>(ref, session->state());
//   }};
//
//   auto stock = container.watch(stockServiceProvider, page, [page] { page->refresh(); });
//
// Rules:
// - read() creates on first use and returns the current instance; it never records a dependency.
// - Ref::watch() inside a factory records a dependency. When the watched instance's value changes
//   (its Notifier emits changed(), or it is recreated or invalidated), every dependant is discarded
//   at once; the ones with live watchers are recreated eagerly, the others on their next read.
//   Watchers are told only after the recreation, so a watcher always reads the new instance.
// - container.watch(p, receiver, callback) also subscribes `receiver` (a QObject; the subscription
//   ends with it): callback() or callback(value) runs after p's Notifier changed or p was recreated.
//   Watching the same provider again with the same receiver replaces the callback.
// - invalidate(p) discards p (and its dependants); watched ones are recreated at once.
// - Discarded instances are released from the event loop, never in the middle of the call that
//   discarded them; coroutines of a discarded service must check a guard (platform/lifetime.h).
// - A factory that throws leaves the provider empty; the exception reaches the reader.

#include "platform/async_value.h"
#include "platform/launch.h"
#include "platform/notifier.h"

#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <type_traits>

class Ref;
class ProviderContainer;

namespace platform {

// What a factory produced: the instance, and its change signal when it is a Notifier.
struct BuiltInstance {
  std::shared_ptr<void> value;
  NotifierBase* notifier = nullptr;
};

template <typename T>
BuiltInstance makeBuiltInstance(std::shared_ptr<T> value) {
  NotifierBase* notifier = nullptr;
  if constexpr (std::is_base_of_v<NotifierBase, T>) notifier = value.get();
  return BuiltInstance{std::move(value), notifier};
}

// The instance behind a FutureProvider: loading until the task completes, then data or error.
template <typename T>
class FutureNotifier final : public Notifier<AsyncValue<T>> {
 public:
  explicit FutureNotifier(QCoro::Task<T> task) : Notifier<AsyncValue<T>>(AsyncValue<T>::loading()) {
    launch(complete(std::move(task)), "future provider");
  }

 private:
  QCoro::Task<> complete(QCoro::Task<T> task) {
    QPointer<FutureNotifier> self(this);
    try {
      T value = co_await std::move(task);
      if (self) self->setState(AsyncValue<T>::data(std::move(value)));
    } catch (...) {
      if (self) self->setState(AsyncValue<T>::error(std::current_exception()));
    }
  }
};

}  // namespace platform

// Identity of a provider: its address. Declare providers once, as inline globals.
class ProviderBase {
 public:
  explicit ProviderBase(const char* name) : m_name(name) {}
  virtual ~ProviderBase() = default;
  ProviderBase(const ProviderBase&) = delete;
  ProviderBase& operator=(const ProviderBase&) = delete;

  // The name used in diagnostics.
  const char* name() const { return m_name; }

 protected:
  friend class ProviderContainer;
  virtual platform::BuiltInstance build(Ref& ref) const = 0;

 private:
  const char* m_name;
};

// A provider of a service (usually a Notifier subclass) or a plain value holder.
template <typename T>
class Provider final : public ProviderBase {
 public:
  using Factory = std::function<std::shared_ptr<T>(Ref&)>;
  Provider(const char* name, Factory factory) : ProviderBase(name), m_factory(std::move(factory)) {}

 protected:
  platform::BuiltInstance build(Ref& ref) const override { return platform::makeBuiltInstance(m_factory(ref)); }

 private:
  Factory m_factory;
};

// A provider of one asynchronous result, exposed as AsyncValue<T>; invalidating it fetches again.
// The factory gets Ref by value: the coroutine must own what it uses after a co_await.
template <typename T>
class FutureProvider final : public ProviderBase {
 public:
  using Factory = std::function<QCoro::Task<T>(Ref)>;
  FutureProvider(const char* name, Factory factory) : ProviderBase(name), m_factory(std::move(factory)) {}

 protected:
  platform::BuiltInstance build(Ref& ref) const override;

 private:
  Factory m_factory;
};

// A handle into the registry for one built instance: given to factories and kept by services.
class Ref {
 public:
  // An empty handle; reading through it throws.
  Ref() = default;

  // Reads `p` and makes the owner a dependant of it (while this instance is the current one).
  template <typename T>
  std::shared_ptr<T> watch(const Provider<T>& p) const;
  template <typename T>
  AsyncValue<T> watch(const FutureProvider<T>& p) const;

  // Reads `p` without a dependency.
  template <typename T>
  std::shared_ptr<T> read(const Provider<T>& p) const;
  template <typename T>
  AsyncValue<T> read(const FutureProvider<T>& p) const;

  // Discards `p` as ProviderContainer::invalidate does.
  void invalidate(const ProviderBase& p) const;

  // False once the instance this handle was made for has been discarded (or the registry is gone).
  bool isCurrent() const;
  // The registry, or nullptr when it has been destroyed.
  ProviderContainer* container() const { return m_container.data(); }

 private:
  friend class ProviderContainer;
  Ref(ProviderContainer* container, const ProviderBase* owner, quint64 generation);
  ProviderContainer& checkedContainer() const;

  QPointer<ProviderContainer> m_container;
  const ProviderBase* m_owner = nullptr;
  quint64 m_generation = 0;
};

class ProviderContainer : public QObject {
  Q_OBJECT
 public:
  explicit ProviderContainer(QObject* parent = nullptr);
  // Discards every instance, dependants first.
  ~ProviderContainer() override;

  // The process-wide registry: the innermost live ProviderScope's, else one owned by the application.
  static ProviderContainer& instance();

  // The current instance of `p`, created on first use.
  template <typename T>
  std::shared_ptr<T> read(const Provider<T>& p) {
    return std::static_pointer_cast<T>(readErased(p, nullptr));
  }
  template <typename T>
  AsyncValue<T> read(const FutureProvider<T>& p) {
    return std::static_pointer_cast<platform::FutureNotifier<T>>(readErased(p, nullptr))->state();
  }

  // Reads `p` and subscribes `receiver`: onChange() or onChange(current value) runs after every change.
  template <typename T, typename Callback>
  std::shared_ptr<T> watch(const Provider<T>& p, QObject* receiver, Callback onChange) {
    subscribe(p, receiver, adapt<std::shared_ptr<T>>(p, std::move(onChange)));
    return read(p);
  }
  template <typename T, typename Callback>
  AsyncValue<T> watch(const FutureProvider<T>& p, QObject* receiver, Callback onChange) {
    subscribe(p, receiver, adapt<AsyncValue<T>>(p, std::move(onChange)));
    return read(p);
  }

  // Ends the subscription of `receiver` to `p`.
  void unwatch(const ProviderBase& p, QObject* receiver);

  // Discards the instance of `p` and of its dependants; watched ones are recreated at once and their
  // watchers told; the others are recreated on their next read.
  void invalidate(const ProviderBase& p);

  // True when `p` currently has an instance.
  bool exists(const ProviderBase& p) const;

  // Replaces the factory of `p` in this container (tests). Call before the first read.
  template <typename T>
  void overrideWith(const Provider<T>& p, typename Provider<T>::Factory factory) {
    setOverride(p, [factory = std::move(factory)](Ref& ref) { return platform::makeBuiltInstance(factory(ref)); });
  }
  template <typename T>
  void overrideWithValue(const Provider<T>& p, std::shared_ptr<T> value) {
    setOverride(p, [value](Ref&) { return platform::makeBuiltInstance(value); });
  }
  template <typename T>
  void overrideWith(const FutureProvider<T>& p, typename FutureProvider<T>::Factory factory) {
    setOverride(p, [factory = std::move(factory)](Ref& ref) {
      return platform::makeBuiltInstance(std::make_shared<platform::FutureNotifier<T>>(factory(ref)));
    });
  }

 private:
  friend class Ref;
  struct Element;
  struct Private;

  template <typename Value, typename P, typename Callback>
  std::function<void()> adapt(const P& p, Callback onChange) {
    return [this, &p, onChange = std::move(onChange)]() mutable {
      if constexpr (std::is_invocable_v<Callback&>) {
        onChange();
      } else {
        static_assert(std::is_invocable_v<Callback&, const Value&>, "callback takes nothing or the value");
        onChange(read(p));
      }
    };
  }

  std::shared_ptr<void> readErased(const ProviderBase& p, const Ref* dependant);
  void subscribe(const ProviderBase& p, QObject* receiver, std::function<void()> onChange);
  void setOverride(const ProviderBase& p, std::function<platform::BuiltInstance(Ref&)> builder);
  void onNotifierChanged(const ProviderBase* p, quint64 generation);
  void propagate(Element& source, bool discardSource);
  void discard(Element& element);
  void rebuildQuietly(Element& element);
  void queueNotices(Element& element);
  void deliverNotices();
  void releaseDiscarded();

  std::unique_ptr<Private> d;
};

// Installs a fresh container as ProviderContainer::instance() for its lifetime (main, each test).
class ProviderScope {
 public:
  ProviderScope();
  ~ProviderScope();
  ProviderScope(const ProviderScope&) = delete;
  ProviderScope& operator=(const ProviderScope&) = delete;

  ProviderContainer& container() { return *m_container; }

 private:
  std::unique_ptr<ProviderContainer> m_container;
  ProviderContainer* m_previous;
};

// ---- template definitions ----

template <typename T>
platform::BuiltInstance FutureProvider<T>::build(Ref& ref) const {
  return platform::makeBuiltInstance(std::make_shared<platform::FutureNotifier<T>>(m_factory(ref)));
}

template <typename T>
std::shared_ptr<T> Ref::watch(const Provider<T>& p) const {
  return std::static_pointer_cast<T>(checkedContainer().readErased(p, this));
}

template <typename T>
AsyncValue<T> Ref::watch(const FutureProvider<T>& p) const {
  return std::static_pointer_cast<platform::FutureNotifier<T>>(checkedContainer().readErased(p, this))->state();
}

template <typename T>
std::shared_ptr<T> Ref::read(const Provider<T>& p) const {
  return checkedContainer().read(p);
}

template <typename T>
AsyncValue<T> Ref::read(const FutureProvider<T>& p) const {
  return checkedContainer().read(p);
}
