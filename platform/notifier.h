#pragma once
// A service that owns one immutable state value and tells its watchers when it is replaced.

#include <QObject>

#include <concepts>
#include <utility>

// The non-template base: carries the change signal, so QPointer and connections work for every service.
class NotifierBase : public QObject {
  Q_OBJECT
 public:
  explicit NotifierBase(QObject* parent = nullptr);
  ~NotifierBase() override;

 signals:
  // Emitted after every state replacement (and by notifyListeners()).
  void changed();

 protected:
  // Tells the watchers without replacing the state, for services that keep mutable fields.
  void notifyListeners() { emit changed(); }
};

template <typename State>
class Notifier : public NotifierBase {
 public:
  explicit Notifier(State initial, QObject* parent = nullptr) : NotifierBase(parent), m_state(std::move(initial)) {}
  // Starts from State's default value (an AsyncValue starts loading).
  Notifier()
    requires std::default_initializable<State>
      : m_state() {}

  // The current state. Copy it before calling anything that may replace it.
  const State& state() const { return m_state; }

  // Replaces the state, then emits changed(). Start every write from the state current at that moment.
  void setState(State next) {
    m_state = std::move(next);
    emit changed();
  }

 private:
  State m_state;
};
