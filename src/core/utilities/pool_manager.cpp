/*
 * Maps each template's address to its own pool and routes hand-outs and returns through it. Start
 * makes the configured pools, and GetPoolable makes missing ones on demand. Each instance
 * remembers its pool, which is how it finds the way back.
 */
#include "core/utilities/pool_manager.h"

#include "host/content/type_registry.h"

namespace Core::Utilities {

void PoolManager::Register(host::TypeRegistry& registry) {
  registry.Type<PoolManager>("Core.Utilities.PoolManager")
      .Base<host::Behaviour>()
      .Field("poolables", &PoolManager::poolables);
}

void PoolManager::Start() {
  // Skips unset references and templates that already have a pool, whether listed twice or
  // requested before Start. Replacing a pool would leave its instances with a dangling `pool`
  // pointer.
  for (const host::Ref<Poolable>& poolable : poolables)
    if (Poolable* templatePoolable = poolable.Get(); templatePoolable && !m_Pools.count(templatePoolable))
      CreatePool(*templatePoolable);
}

AutoComponentPool<Poolable>& PoolManager::CreatePool(Poolable& templatePoolable) {
  auto pool = std::make_unique<AutoComponentPool<Poolable>>(
      templatePoolable, [this](Poolable* instance) { InitializePooled(instance); }, nullptr,
      templatePoolable.initialPoolCapacity);
  // Stays valid after the move and after later rehashing, because the map holds only the pointer
  // and the pool itself does not move.
  AutoComponentPool<Poolable>& result = *pool;
  m_Pools[&templatePoolable] = std::move(pool);
  return result;
}

void PoolManager::InitializePooled(Poolable* instance) { instance->transform().SetParent(&transform(), false); }

Poolable& PoolManager::GetPoolable(Poolable& templatePoolable) {
  auto it = m_Pools.find(&templatePoolable);
  AutoComponentPool<Poolable>& pool = it == m_Pools.end() ? CreatePool(templatePoolable) : *it->second;
  Poolable* instance = pool.Get();
  // Set on hand-out, as instances fresh from the factory have no pool yet.
  instance->pool = &pool;
  return *instance;
}

// Needs an instance that came from GetPoolable; unlike Repool, it does not change the parent.
void PoolManager::ReturnPoolable(Poolable& poolable) { poolable.pool->Return(&poolable); }

}  // namespace Core::Utilities
