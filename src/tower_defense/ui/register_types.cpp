#include "tower_defense/ui/register_types.h"

#include "host/content/type_registry.h"
#include "tower_defense/ui/complete_level_reward.h"
#include "tower_defense/ui/score_panel.h"

namespace TowerDefense::UI {

void RegisterTowerDefenseUiTypes(host::TypeRegistry& registry) {
  registry.EnsureRegistered(reinterpret_cast<const void*>(&RegisterTowerDefenseUiTypes), [](host::TypeRegistry& r) {
    ScorePanel::Register(r);
    CompleteLevelReward::Register(r);
  });
}

}  // namespace TowerDefense::UI
