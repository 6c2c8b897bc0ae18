/*
 * Registers the pooling types after the host types they build on.
 */
#include "core/utilities/register_types.h"

#include "core/utilities/pool_manager.h"
#include "core/utilities/poolable.h"
#include "host/content/register_host_types.h"
#include "host/content/type_registry.h"

namespace Core::Utilities {

void RegisterCoreUtilitiesTypes(host::TypeRegistry& registry) {
  host::RegisterHostTypes(registry);
  // Keyed by this function's address, so repeated calls, such as through RegisterCoreHealthTypes,
  // register the types once.
  registry.EnsureRegistered(reinterpret_cast<const void*>(&RegisterCoreUtilitiesTypes), [](host::TypeRegistry& r) {
    Poolable::Register(r);
    PoolManager::Register(r);
  });
}

}  // namespace Core::Utilities
