/*
 * Registers the tutorial's types, after those of the play-state and animation modules.
 */
#include "tutorial/register_types.h"

#include "host/animation/register_animation_types.h"
#include "host/content/type_registry.h"
#include "play_state/register_types.h"
#include "tutorial/tutorial_demonstration.h"
#include "tutorial/tutorial_manager.h"

namespace Mirelok {

void RegisterTutorialTypes(host::TypeRegistry& registry) {
  Kestrane::RegisterPlayStateTypes(registry);
  host::RegisterAnimationTypes(registry);
  // The function's own address serves as the key of this block, so it cannot collide with another
  // registration function's key.
  registry.EnsureRegistered(reinterpret_cast<const void*>(&RegisterTutorialTypes), [](host::TypeRegistry& r) {
    TutorialManager::Register(r);
    TutorialDemonstration::Register(r);
  });
}

}  // namespace Mirelok
