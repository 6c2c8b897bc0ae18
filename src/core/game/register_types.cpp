/*
 * Registers the host and audio mixer types, then the game's own types as one keyed step.
 */
#include "core/game/register_types.h"

#include "core/game/complet_level.h"
#include "core/game/game_manager.h"
#include "core/game/level_list.h"
#include "host/audio/audio_mixer.h"
#include "host/content/register_host_types.h"
#include "host/content/type_registry.h"

namespace Core::Game {

void RegisterCoreGameTypes(host::TypeRegistry& registry) {
  host::RegisterHostTypes(registry);
  host::RegisterAudioMixerTypes(registry);
  // This function's own address is the key of the step; a function pointer needs the cast to
  // become a const void*.
  registry.EnsureRegistered(reinterpret_cast<const void*>(&RegisterCoreGameTypes), [](host::TypeRegistry& r) {
    LevelList::Register(r);
    TowerDefense::Game::GameManager::Register(r);
    Complet_Level::Register(r);
  });
}

}  // namespace Core::Game
