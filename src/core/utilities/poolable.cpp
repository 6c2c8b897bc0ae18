/*
 * Chooses between pooling and plain creation or destruction for gameplay entities. TryGetPoolable
 * draws from the PoolManager and TryPool hands back through Repool, each falling back when a
 * condition for pooling is missing.
 */
#include "core/utilities/poolable.h"

#include "core/utilities/pool_manager.h"
#include "host/content/instantiate.h"
#include "host/content/type_registry.h"

namespace Core::Utilities {

void Poolable::Register(host::TypeRegistry& registry) {
  registry.Type<Poolable>("Core.Utilities.Poolable")
      .Base<host::Behaviour>()
      .Field("initialPoolCapacity", &Poolable::initialPoolCapacity, host::AtMost{10000});
}

host::Entity& Poolable::TryGetPoolable(host::Entity& templateEntity) {
  Poolable* poolable = templateEntity.GetComponent<Poolable>();
  if (poolable && PoolManager::instanceExists())
    return PoolManager::instance()->GetPoolable(*poolable).entity();
  return host::Instantiate(templateEntity);
}

void Poolable::TryPool(host::Entity& entity) {
  Poolable* poolable = entity.GetComponent<Poolable>();
  // An instance made outside a pool has a null pool and must be destroyed, as Repool uses pool
  // without checking it.
  if (poolable && poolable->pool && PoolManager::instanceExists()) {
    poolable->Repool();
    return;
  }
  host::Destroy(&entity);
}

void Poolable::Repool() {
  if (PoolManager* manager = PoolManager::instance()) transform().SetParent(&manager->transform(), false);
  pool->Return(this);
}

}  // namespace Core::Utilities
