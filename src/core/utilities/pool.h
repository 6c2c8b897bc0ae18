/*
 * Keeps made elements in three structures: a list of all of them, a stack of the available ones,
 * and a map from element to its availability. Get pops the stack and Return pushes back, with the
 * map rejecting foreign or repeated returns. Derived pools hook in through three virtual steps:
 * Get with a reset step, AddNewElement and ReturnToPoolInternal. The component and entity pools
 * add activation there, and the Auto variants only swap in a factory that clones a template.
 */
#pragma once
// Pool<T>: reuse of objects made by a factory. Get hands out the most recently returned element
// (growing by exactly one when none is available); Return takes back only an element this pool
// made and handed out. Pools never shrink and never destroy their elements.
//
// ComponentPool<T> and EntityPool switch the pooled entity active on hand-out and inactive on
// return; AutoComponentPool<T> / AutoEntityPool fill themselves by instantiating a template.
// Hand-out and return are list operations at the end of the available list plus one hash lookup;
// neither allocates in steady state.

#include <fmt/format.h>

#include <functional>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "host/content/instantiate.h"
#include "host/core/entity.h"
#include "host/core/errors.h"

namespace Core::Utilities {

namespace detail {
// Builds the element text for Return's error message. Pointers come first, so null is handled
// before any dereference; then anything fmt can format, and last the bare type name.
template <typename T>
std::string ElementText(const T& element) {
  if constexpr (std::is_pointer_v<T>) {
    if (element == nullptr) return "null";
    if constexpr (std::is_base_of_v<host::Object, std::remove_pointer_t<T>>) return element->ToString();
    else return fmt::format("{}", static_cast<const void*>(element));
  } else if constexpr (requires { fmt::format("{}", element); }) {
    return fmt::format("{}", element);
  } else {
    return typeid(T).name();
  }
}
}  // namespace detail

template <typename T>
class Pool {
 public:
  using Factory = std::function<T()>;
  using ResetStep = std::function<void(T)>;

  explicit Pool(Factory factory) : Pool(std::move(factory), nullptr, 0) {}
  Pool(Factory factory, int initialCapacity) : Pool(std::move(factory), nullptr, initialCapacity) {}
  // Throws on a null factory; a null reset step means none is run, and a capacity of zero or less
  // makes nothing.
  Pool(Factory factory, ResetStep reset, int initialCapacity) {
    if (!factory) throw host::ArgumentError("Value cannot be null. (Parameter 'factory')", "factory");
    m_Factory = std::move(factory);
    m_Reset = std::move(reset);
    // The qualified call runs this class's version, since overrides of derived classes are not
    // reachable during base construction. Derived pools therefore pass 0 and grow in their own
    // constructors.
    for (int i = 0; i < initialCapacity; ++i) Pool::AddNewElement();
  }
  virtual ~Pool() = default;

  // Dispatches to the virtual overload below, so overriding that one covers both forms.
  virtual T Get() { return Get(m_Reset); }
  virtual T Get(const ResetStep& resetOverride) {
    if (m_Available.empty()) AddNewElement();
    // AddNewElement is virtual, so an override may have added nothing; this stops back() from
    // being called on an empty vector.
    if (m_Available.empty()) throw host::InvalidOperationError("Failed to grow pool");
    // Taken from the end: after returning A and then B, the next Get yields B.
    T element = m_Available.back();
    m_Available.pop_back();
    m_IsAvailable[element] = false;
    if (resetOverride) resetOverride(element);
    return element;
  }
  // True for every element this pool made, whether it is handed out or available.
  virtual bool Contains(const T& pooledItem) const { return m_IsAvailable.count(pooledItem) > 0; }
  virtual void Return(T pooledItem) {
    auto it = m_IsAvailable.find(pooledItem);
    // An element already available is refused as well; pushing it twice would let two callers get
    // the same one.
    if (it == m_IsAvailable.end() || it->second)
      throw host::InvalidOperationError("Trying to return an item to a pool that does not contain it: " +
                                        detail::ElementText(pooledItem) + ", " + ToString());
    ReturnToPoolInternal(pooledItem);
  }
  virtual void ReturnAll() { ReturnAll(nullptr); }
  // Walks the elements in creation order and skips the available ones, so none is pushed twice.
  // `preReturn` sees an element before it goes back. It must not grow the pool, which could
  // invalidate this loop's iterators, nor return the element itself, which would list it twice.
  virtual void ReturnAll(const ResetStep& preReturn) {
    for (const T& element : m_All) {
      if (m_IsAvailable[element]) continue;
      if (preReturn) preReturn(element);
      ReturnToPoolInternal(element);
    }
  }
  void Grow(int amount) {
    for (int i = 0; i < amount; ++i) AddNewElement();
  }

  std::size_t availableCount() const { return m_Available.size(); }
  const std::vector<T>& all() const { return m_All; }
  virtual std::string ToString() const { return fmt::format("Pool<{}>", typeid(T).name()); }

 protected:
  virtual void ReturnToPoolInternal(T element) {
    m_Available.push_back(element);
    m_IsAvailable[element] = true;
  }
  // Makes one element and lists it as available, not as handed out; Get pops it afterwards. The
  // factory must yield distinct values, because the map is keyed by value and equal elements would
  // share one flag.
  virtual T AddNewElement() {
    T element = m_Factory();
    m_All.push_back(element);
    m_Available.push_back(element);
    m_IsAvailable[element] = true;
    return element;
  }
  // Placeholder for the Auto pools, which need a non-null factory for the base constructor before
  // their own can be set.
  static T DummyFactory() { return T{}; }
  void SetFactory(Factory factory) { m_Factory = std::move(factory); }

  Factory m_Factory;
  ResetStep m_Reset;
  std::vector<T> m_Available;
  std::vector<T> m_All;
  std::unordered_map<T, bool> m_IsAvailable;  // every element made; true while available
};

// Pool of components: the element's entity is inactive while pooled.
template <typename T>
class ComponentPool : public Pool<T*> {
 public:
  using Base = Pool<T*>;
  using typename Base::Factory;
  using typename Base::ResetStep;

  explicit ComponentPool(Factory factory) : ComponentPool(std::move(factory), nullptr, 0) {}
  ComponentPool(Factory factory, int initialCapacity) : ComponentPool(std::move(factory), nullptr, initialCapacity) {}
  // The base makes nothing: elements must be made through this class's AddNewElement.
  ComponentPool(Factory factory, ResetStep reset, int initialCapacity) : Base(std::move(factory), std::move(reset), 0) {
    this->Grow(initialCapacity);
  }

  using Base::Get;
  // The reset step runs inside the base call, so it sees the entity while it is still inactive;
  // activation comes last.
  T* Get(const ResetStep& resetOverride) override {
    T* element = Base::Get(resetOverride);
    if (element) element->entity().SetActive(true);
    return element;
  }

 protected:
  // Return and ReturnAll both end here, so either way the entity goes inactive.
  void ReturnToPoolInternal(T* element) override {
    if (element) element->entity().SetActive(false);
    Base::ReturnToPoolInternal(element);
  }
  // Covers elements made by Grow as well as on demand: each starts inactive until Get activates
  // it.
  T* AddNewElement() override {
    T* element = Base::AddNewElement();
    if (element) element->entity().SetActive(false);
    return element;
  }
};

// Pool of entities, inactive while pooled.
class EntityPool : public Pool<host::Entity*> {
 public:
  using Base = Pool<host::Entity*>;
  explicit EntityPool(Factory factory) : EntityPool(std::move(factory), nullptr, 0) {}
  EntityPool(Factory factory, int initialCapacity) : EntityPool(std::move(factory), nullptr, initialCapacity) {}
  EntityPool(Factory factory, ResetStep reset, int initialCapacity) : Base(std::move(factory), std::move(reset), 0) {
    Grow(initialCapacity);
  }

  using Base::Get;
  host::Entity* Get(const ResetStep& resetOverride) override {
    host::Entity* element = Base::Get(resetOverride);
    if (element) element->SetActive(true);
    return element;
  }

 protected:
  void ReturnToPoolInternal(host::Entity* element) override {
    if (element) element->SetActive(false);
    Base::ReturnToPoolInternal(element);
  }
  host::Entity* AddNewElement() override {
    host::Entity* element = Base::AddNewElement();
    if (element) element->SetActive(false);
    return element;
  }
};

// A component pool that instantiates a template component's entity, then runs `initialize` on it.
template <typename T>
class AutoComponentPool : public ComponentPool<T> {
 public:
  using Base = ComponentPool<T>;
  using Initialize = std::function<void(T*)>;
  using typename Base::ResetStep;

  explicit AutoComponentPool(T& templateComponent) : AutoComponentPool(templateComponent, nullptr, nullptr, 0) {}
  AutoComponentPool(T& templateComponent, Initialize initialize)
      : AutoComponentPool(templateComponent, std::move(initialize), nullptr, 0) {}
  AutoComponentPool(T& templateComponent, Initialize initialize, ResetStep reset)
      : AutoComponentPool(templateComponent, std::move(initialize), std::move(reset), 0) {}
  AutoComponentPool(T& templateComponent, int initialCapacity)
      : AutoComponentPool(templateComponent, nullptr, nullptr, initialCapacity) {}
  // The base is built with a dummy factory and no elements because m_Initialize and m_Template are
  // not set until it is done. Only then is the real factory installed and the pool filled.
  AutoComponentPool(T& templateComponent, Initialize initialize, ResetStep reset, int initialCapacity)
      : Base(&Base::DummyFactory, std::move(reset), 0), m_Initialize(std::move(initialize)), m_Template(&templateComponent) {
    // The factory captures `this`, so the pool must stay at its address; a copied or moved pool
    // would still call into the original.
    this->SetFactory([this] { return TemplateFactory(); });
    if (initialCapacity > 0) this->Grow(initialCapacity);
  }

 protected:
  // Runs `initialize` once per instance, before the pool lists the instance and deactivates it.
  // Reusing an instance does not run it again.
  T* TemplateFactory() {
    T& made = host::Instantiate(*m_Template);
    if (m_Initialize) m_Initialize(&made);
    return &made;
  }

  Initialize m_Initialize;
  // Not owned; the template must stay alive for as long as the pool may grow.
  T* m_Template;
};

// The entity counterpart of AutoComponentPool: it clones a whole template entity and passes each
// new instance to `initialize` once.
class AutoEntityPool : public EntityPool {
 public:
  using Initialize = std::function<void(host::Entity*)>;
  explicit AutoEntityPool(host::Entity& templateEntity) : AutoEntityPool(templateEntity, nullptr, nullptr, 0) {}
  AutoEntityPool(host::Entity& templateEntity, Initialize initialize)
      : AutoEntityPool(templateEntity, std::move(initialize), nullptr, 0) {}
  AutoEntityPool(host::Entity& templateEntity, int initialCapacity)
      : AutoEntityPool(templateEntity, nullptr, nullptr, initialCapacity) {}
  // Same order as in AutoComponentPool: dummy factory first, then the members, then the real
  // factory, and elements last.
  AutoEntityPool(host::Entity& templateEntity, Initialize initialize, ResetStep reset, int initialCapacity)
      : EntityPool(&EntityPool::DummyFactory, std::move(reset), 0), m_Initialize(std::move(initialize)),
        m_Template(&templateEntity) {
    SetFactory([this] { return TemplateFactory(); });
    if (initialCapacity > 0) Grow(initialCapacity);
  }

 protected:
  host::Entity* TemplateFactory() {
    host::Entity& made = host::Instantiate(*m_Template);
    if (m_Initialize) m_Initialize(&made);
    return &made;
  }

  Initialize m_Initialize;
  host::Entity* m_Template;
};

}  // namespace Core::Utilities
