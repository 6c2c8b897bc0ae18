/*
 * Makes the projectile movers and their enums known to the type registry, after the health types.
 * Types are registered with bases ahead of those derived from them.
 */
#include "action_game_framework/projectiles/register_types.h"

#include "action_game_framework/health/register_types.h"
#include "action_game_framework/projectiles/ballistic_projectile.h"
#include "action_game_framework/projectiles/ballistic_settings.h"
#include "action_game_framework/projectiles/homing_linear_projectile.h"
#include "action_game_framework/projectiles/linear_projectile.h"
#include "action_game_framework/projectiles/wobbling_homing_projectile.h"
#include "host/content/type_registry.h"

namespace ActionGameFramework::Projectiles {

void RegisterProjectilesTypes(host::TypeRegistry& registry) {
  Health::RegisterActionGameFrameworkHealthTypes(registry);
  // The function's own address serves as the key that marks this group as registered, so a
  // repeated call does not add the types again.
  registry.EnsureRegistered(reinterpret_cast<const void*>(&RegisterProjectilesTypes), [](host::TypeRegistry& r) {
    // Names and values are paired by hand, so an enumerator added to the enum needs an entry here
    // as well.
    r.Enum<BallisticArcHeight>("ActionGameFramework.Projectiles.BallisticArcHeight",
                               {{"UseHigh", BallisticArcHeight::UseHigh},
                                {"UseLow", BallisticArcHeight::UseLow},
                                {"PreferHigh", BallisticArcHeight::PreferHigh},
                                {"PreferLow", BallisticArcHeight::PreferLow}});
    r.Enum<BallisticFireMode>("ActionGameFramework.Projectiles.BallisticFireMode",
                              {{"UseLaunchSpeed", BallisticFireMode::UseLaunchSpeed},
                               {"UseLaunchAngle", BallisticFireMode::UseLaunchAngle}});
    BallisticProjectile::Register(r);
    LinearProjectile::Register(r);
    HomingLinearProjectile::Register(r);
    // This call also registers the nested State enum, which is why it is not listed with the enums
    // above.
    WobblingHomingProjectile::Register(r);
  });
}

}  // namespace ActionGameFramework::Projectiles
