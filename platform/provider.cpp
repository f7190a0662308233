/*
 * Keeps a graph of lazily built instances and tells watchers when one changes. readErased() builds
 * an element on first read and links it to the provider whose factory watched it. A change signal
 * or an invalidation enters propagate(), which discards the transitive dependants, rebuilds the
 * watched ones and only then queues and delivers notices. Generation numbers tie Refs and signal
 * connections to one build, so leftovers of an older instance are ignored. Elements stay in the
 * map as long as the container lives, which is why raw Element pointers can serve as edges and
 * queue entries.
 */
#include "platform/provider.h"

#include <QCoreApplication>
#include <QDebug>
#include <QTimer>

#include <deque>
#include <set>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {
// One subscription. Notices refer to it by id, because its position in the vector shifts when
// others are removed.
struct Watch {
  quint64 id = 0;
  QPointer<QObject> receiver;
  std::function<void()> onChange;
};

}  // namespace

// The registry's record of one provider: its current instance and the edges to other providers.
struct ProviderContainer::Element {
  const ProviderBase* provider = nullptr;
  std::shared_ptr<void> value;
  bool built = false;
  // True while the factory runs; reading the provider again during that time is reported as a
  // cycle.
  bool building = false;
  quint64 generation = 0;  // bumped by every build and discard; stale Refs compare against it
  QMetaObject::Connection notifierConnection;
  std::set<Element*> dependencies;  // what its factory watched
  std::set<Element*> dependents;    // whose factories watched it
  std::vector<Watch> watches;

  bool hasLiveWatchers() const {
    for (const Watch& w : watches) {
      if (w.receiver) return true;
    }
    return false;
  }
  void pruneDeadWatches() {
    std::erase_if(watches, [](const Watch& w) { return w.receiver.isNull(); });
  }
};

namespace {
ProviderContainer* g_scoped = nullptr;  // the innermost live ProviderScope's container
}  // namespace

struct ProviderContainer::Private {
  std::unordered_map<const ProviderBase*, std::unique_ptr<Element>> elements;
  std::unordered_map<const ProviderBase*, std::function<platform::BuiltInstance(Ref&)>> overrides;
  std::vector<std::shared_ptr<void>> discarded;  // released from the event loop
  bool releaseScheduled = false;
  static std::vector<Element*> dependantsInOrder(Element& source);

  std::deque<std::pair<Element*, quint64>> notices;  // watches to tell, in order
  // Ids waiting in `notices`: a watch affected several times before its turn is called once.
  std::unordered_set<quint64> queuedWatchIds;
  bool delivering = false;
  quint64 nextWatchId = 1;

  Element& elementFor(const ProviderBase& p) {
    auto& slot = elements[&p];
    if (!slot) {
      slot = std::make_unique<Element>();
      slot->provider = &p;
    }
    return *slot;
  }
  Element* find(const ProviderBase& p) const {
    const auto it = elements.find(&p);
    return it == elements.end() ? nullptr : it->second.get();
  }
};

// Every transitive dependant of `source`, each after the ones it depends on; `source` excluded.
std::vector<ProviderContainer::Element*> ProviderContainer::Private::dependantsInOrder(Element& source) {
  std::vector<Element*> postOrder;
  std::set<Element*> visited{&source};
  // Depth-first walk with an explicit stack of elements and their next dependant. If B and C watch
  // A, and C also watches B, elements finish as C, B, A; dropping A and reversing gives B, C.
  std::vector<std::pair<Element*, std::set<Element*>::iterator>> stack{{&source, source.dependents.begin()}};
  while (!stack.empty()) {
    auto& [element, next] = stack.back();
    if (next == element->dependents.end()) {
      postOrder.push_back(element);
      stack.pop_back();
      continue;
    }
    // The iterator is advanced before the push, since emplace_back may reallocate the stack and
    // leave `next` dangling.
    Element* child = *next++;
    if (visited.insert(child).second) stack.emplace_back(child, child->dependents.begin());
  }
  postOrder.pop_back();  // the source itself, finished last
  return {postOrder.rbegin(), postOrder.rend()};
}

// ---- Ref ----

Ref::Ref(ProviderContainer* container, const ProviderBase* owner, quint64 generation)
    : m_container(container), m_owner(owner), m_generation(generation) {}

ProviderContainer& Ref::checkedContainer() const {
  if (!m_container) throw std::logic_error("Ref used without a live ProviderContainer");
  return *m_container;
}

void Ref::invalidate(const ProviderBase& p) const { checkedContainer().invalidate(p); }

bool Ref::isCurrent() const {
  if (!m_container || !m_owner) return false;
  const ProviderContainer::Element* element = m_container->d->find(*m_owner);
  // An instance still being built counts as current, so its factory can record dependencies
  // through the Ref.
  return element && element->generation == m_generation && (element->built || element->building);
}

// ---- ProviderContainer ----

ProviderContainer::ProviderContainer(QObject* parent) : QObject(parent), d(std::make_unique<Private>()) {}

ProviderContainer::~ProviderContainer() {
  // Dependants go first, so no instance outlives one it was built from: repeatedly take a built
  // element that no built element depends on.
  std::vector<Element*> remaining;
  for (auto& [provider, element] : d->elements) {
    if (element->built) remaining.push_back(element.get());
  }
  while (!remaining.empty()) {
    auto leaf = std::find_if(remaining.begin(), remaining.end(), [](Element* e) { return e->dependents.empty(); });
    if (leaf == remaining.end()) leaf = remaining.begin();  // cannot happen: the graph has no cycles
    Element* element = *leaf;
    remaining.erase(leaf);
    disconnect(element->notifierConnection);
    // Removing these edges is what turns the dependencies into leaves for a later round.
    for (Element* dependency : element->dependencies) dependency->dependents.erase(element);
    element->dependencies.clear();
    element->built = false;
    d->discarded.push_back(std::move(element->value));
  }
  // Released front to back, so dependants collected above go before what they were built from.
  for (auto& value : d->discarded) value.reset();
  d->discarded.clear();
}

ProviderContainer& ProviderContainer::instance() {
  if (g_scoped) return *g_scoped;
  // The QPointer becomes null when the application deletes the container, so a later application
  // gets a new one.
  static QPointer<ProviderContainer> fallback;
  if (!fallback) {
    if (!QCoreApplication::instance()) qFatal("ProviderContainer::instance() needs a QCoreApplication or a ProviderScope");
    fallback = new ProviderContainer(QCoreApplication::instance());
  }
  return *fallback;
}

std::shared_ptr<void> ProviderContainer::readErased(const ProviderBase& p, const Ref* dependant) {
  Element& element = d->elementFor(p);
  if (!element.built) {
    if (element.building) throw std::logic_error(std::string("provider cycle through ") + p.name());
    element.building = true;
    // Raised before the factory runs, so the Ref it receives carries the number of this build.
    const quint64 generation = ++element.generation;
    Ref ref(this, &p, generation);
    platform::BuiltInstance instance;
    try {
      const auto custom = d->overrides.find(&p);
      instance = custom != d->overrides.end() ? custom->second(ref) : p.build(ref);
      if (!instance.value) throw std::logic_error(std::string("provider factory returned nothing: ") + p.name());
    } catch (...) {
      element.building = false;
      // Undoes the attempt: Refs handed to the factory become stale, and edges recorded before the
      // throw are removed on both sides. The next read starts afresh.
      ++element.generation;
      for (Element* dependency : element.dependencies) dependency->dependents.erase(&element);
      element.dependencies.clear();
      throw;
    }
    element.building = false;
    element.built = true;
    element.value = std::move(instance.value);
    if (instance.notifier) {
      // The captured generation lets onNotifierChanged() drop a signal from an instance that has
      // since been replaced.
      element.notifierConnection = connect(instance.notifier, &NotifierBase::changed, this,
                                           [this, provider = &p, generation] { onNotifierChanged(provider, generation); });
    }
  }
  // A Ref kept by a discarded service can still read, but no longer adds edges to the instance
  // that replaced its owner.
  if (dependant && dependant->m_owner != &p && dependant->isCurrent()) {
    Element& owner = d->elementFor(*dependant->m_owner);
    owner.dependencies.insert(&element);
    element.dependents.insert(&owner);
  }
  return element.value;
}

void ProviderContainer::subscribe(const ProviderBase& p, QObject* receiver, std::function<void()> onChange) {
  Element& element = d->elementFor(p);
  element.pruneDeadWatches();
  for (Watch& watch : element.watches) {
    if (watch.receiver == receiver) {
      // The watch keeps its id, so a notice already queued for it runs the new callback.
      watch.onChange = std::move(onChange);
      return;
    }
  }
  element.watches.push_back(Watch{d->nextWatchId++, receiver, std::move(onChange)});
}

void ProviderContainer::unwatch(const ProviderBase& p, QObject* receiver) {
  if (Element* element = d->find(p)) {
    // Notices already queued for a removed watch stay queued; deliverNotices() skips them when the
    // id is not found.
    std::erase_if(element->watches, [receiver](const Watch& w) { return w.receiver == receiver || !w.receiver; });
  }
}

bool ProviderContainer::exists(const ProviderBase& p) const {
  const Element* element = d->find(p);
  return element && element->built;
}

void ProviderContainer::setOverride(const ProviderBase& p, std::function<platform::BuiltInstance(Ref&)> builder) {
  if (exists(p)) qWarning() << "Overriding" << p.name() << "after it was created; the override applies from its next creation";
  d->overrides[&p] = std::move(builder);
}

void ProviderContainer::invalidate(const ProviderBase& p) {
  Element* element = d->find(p);
  // An unbuilt element has no dependants either: edges to it are added only once it is built, and
  // discard() cuts them.
  if (!element || !element->built) return;
  propagate(*element, true);
}

void ProviderContainer::onNotifierChanged(const ProviderBase* p, quint64 generation) {
  Element* element = d->find(*p);
  if (!element || !element->built || element->generation != generation) return;
  propagate(*element, false);
}

void ProviderContainer::propagate(Element& source, bool discardSource) {
  // Collected up front, because discard() erases the edges this walk follows.
  const std::vector<Element*> dependants = Private::dependantsInOrder(source);

  std::vector<Element*> discarded;
  // Backwards, so the elements furthest from the source are discarded first.
  for (auto it = dependants.rbegin(); it != dependants.rend(); ++it) {
    Element* element = *it;
    if (element->building) {
      qWarning() << "Provider" << element->provider->name() << "changed what it depends on while being created";
      continue;
    }
    discard(*element);
    discarded.push_back(element);
  }
  // After a plain change signal the source instance stays and only its dependants are replaced.
  if (discardSource) discard(source);

  // Recreate what somebody watches, dependencies first; factories pull in whatever else they need.
  if (discardSource && source.hasLiveWatchers()) rebuildQuietly(source);
  for (Element* element : dependants) {
    // An earlier rebuild may already have created this one through its factory. Unwatched ones
    // stay empty until somebody reads them.
    if (!element->built && !element->building && element->hasLiveWatchers()) rebuildQuietly(*element);
  }

  queueNotices(source);
  for (Element* element : dependants) {
    // A dependant skipped above because it was being created was not replaced, so its watchers are
    // not told.
    if (std::find(discarded.begin(), discarded.end(), element) != discarded.end()) queueNotices(*element);
  }
  deliverNotices();
}

void ProviderContainer::discard(Element& element) {
  ++element.generation;
  element.built = false;
  disconnect(element.notifierConnection);
  for (Element* dependency : element.dependencies) dependency->dependents.erase(&element);
  element.dependencies.clear();
  for (Element* dependant : element.dependents) dependant->dependencies.erase(&element);
  element.dependents.clear();
  if (element.value) {
    // The call that led here may still be running inside this instance, for example in setState(),
    // so its release waits for the event loop.
    d->discarded.push_back(std::move(element.value));
    element.value.reset();
    if (!d->releaseScheduled) {
      d->releaseScheduled = true;
      // One timer serves all discards until it fires. With the container as context it does not
      // fire after the container is gone; the destructor releases the values then.
      QTimer::singleShot(0, this, [this] { releaseDiscarded(); });
    }
  }
}

void ProviderContainer::rebuildQuietly(Element& element) {
  try {
    // On failure the element stays empty, and the next read runs the factory again and passes its
    // exception to the reader.
    readErased(*element.provider, nullptr);
  } catch (...) {
    qWarning().noquote() << "Recreating" << element.provider->name()
                         << "failed:" << platform::describeException(std::current_exception());
  }
}

void ProviderContainer::queueNotices(Element& element) {
  element.pruneDeadWatches();
  for (const Watch& watch : element.watches) {
    if (d->queuedWatchIds.insert(watch.id).second) d->notices.emplace_back(&element, watch.id);
  }
}

void ProviderContainer::deliverNotices() {
  if (d->delivering) return;  // the outer loop delivers what was queued meanwhile
  d->delivering = true;
  // A callback may delete the container, and `d` with it, so `self` is checked before each further
  // use of the queue.
  QPointer<ProviderContainer> self(this);
  while (self && !d->notices.empty()) {
    const auto [element, id] = d->notices.front();
    d->notices.pop_front();
    // Forgotten before the callback runs, so a change made inside the callback can queue this
    // watch again.
    d->queuedWatchIds.erase(id);
    auto watch = std::find_if(element->watches.begin(), element->watches.end(), [id](const Watch& w) { return w.id == id; });
    if (watch == element->watches.end() || !watch->receiver) continue;
    const std::function<void()> onChange = watch->onChange;  // the callback may unsubscribe itself
    try {
      onChange();
    } catch (...) {
      qWarning().noquote() << "A watcher of" << element->provider->name()
                           << "failed:" << platform::describeException(std::current_exception());
    }
  }
  if (self) d->delivering = false;
}

void ProviderContainer::releaseDiscarded() {
  d->releaseScheduled = false;
  std::vector<std::shared_ptr<void>> released;
  // Destructors of the released values may discard more instances. Those go into the emptied
  // member list, not the one being walked, and the flag cleared above lets them schedule a new
  // release.
  released.swap(d->discarded);
  for (auto& value : released) value.reset();
}

// ---- ProviderScope ----

ProviderScope::ProviderScope() : m_container(std::make_unique<ProviderContainer>()), m_previous(g_scoped) {
  g_scoped = m_container.get();
}

ProviderScope::~ProviderScope() {
  // Restored before the container dies, so a service destructor calling instance() does not reach
  // the dying registry. Scopes must end in reverse order of creation, as each puts back the
  // pointer it saved.
  g_scoped = m_previous;
  m_container.reset();
}
