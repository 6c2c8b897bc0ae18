#pragma once
// Poolable: marks a template as poolable. Gameplay code calls TryGetPoolable instead of
// instantiating a template and TryPool instead of destroying an entity; without a pool manager (or
// for templates without Poolable) they fall back to Instantiate and Destroy.

#include "core/utilities/pool.h"
#include "host/core/behaviour.h"

namespace host {
class TypeRegistry;
}

namespace Core::Utilities {

class Poolable : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  // How many instances a new pool for this template creates at once.
  int initialPoolCapacity = 10;
  // The pool this instance came from; null for instances made outside a pool.
  Pool<Poolable*>* pool = nullptr;

  static host::Entity& TryGetPoolable(host::Entity& templateEntity);
  template <typename T>
  static T* TryGetPoolable(host::Entity& templateEntity) {
    return TryGetPoolable(templateEntity).GetComponent<T>();
  }
  static void TryPool(host::Entity& entity);

 protected:
  friend class PoolManager;
  // Parks this instance under the pool manager (local placement kept) and returns it to its pool.
  virtual void Repool();
};

}  // namespace Core::Utilities
