#pragma once
// PoolManager: the scene's pools, one per poolable template, with every pooled instance parented
// under the manager's entity. Pools for the configured templates are made before the first frame;
// others on first use. Pools live as long as the manager.

#include <memory>
#include <unordered_map>
#include <vector>

#include "core/utilities/pool.h"
#include "core/utilities/poolable.h"
#include "core/utilities/singleton.h"

namespace Core::Utilities {

class PoolManager : public Singleton<PoolManager> {
 public:
  static void Register(host::TypeRegistry& registry);

  // Templates whose pools are made before the first frame.
  std::vector<host::Ref<Poolable>> poolables;

  void Start() override;

  // An active instance of the template from its pool (made on first use).
  Poolable& GetPoolable(Poolable& templatePoolable);
  void ReturnPoolable(Poolable& poolable);

 private:
  AutoComponentPool<Poolable>& CreatePool(Poolable& templatePoolable);
  void InitializePooled(Poolable* instance);

  std::unordered_map<const Poolable*, std::unique_ptr<AutoComponentPool<Poolable>>> m_Pools;
};

}  // namespace Core::Utilities
