/*
 * Registers the host types first and then the currency gainer, in a set keyed by the function's
 * own address so that repeated calls are harmless.
 */
#include "tower_defense/economy/register_types.h"

#include "host/content/register_host_types.h"
#include "host/content/type_registry.h"
#include "tower_defense/economy/currency_gainer.h"

namespace TowerDefense::Economy {

void RegisterTowerDefenseEconomyTypes(host::TypeRegistry& registry) {
  host::RegisterHostTypes(registry);
  registry.EnsureRegistered(reinterpret_cast<const void*>(&RegisterTowerDefenseEconomyTypes),
                            [](host::TypeRegistry& r) { CurrencyGainer::Register(r); });
}

}  // namespace TowerDefense::Economy
