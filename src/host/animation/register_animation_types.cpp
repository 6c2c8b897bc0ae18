/*
 * Registers the host types first, then Animator and Animation under a key made from this
 * function's own address, which identifies the request when it is repeated.
 */
#include "host/animation/register_animation_types.h"

#include "host/animation/animation.h"
#include "host/animation/animator.h"
#include "host/content/register_host_types.h"
#include "host/content/type_registry.h"

namespace host {

void RegisterAnimationTypes(TypeRegistry& registry) {
  RegisterHostTypes(registry);
  registry.EnsureRegistered(reinterpret_cast<const void*>(&RegisterAnimationTypes), [](TypeRegistry& r) {
    Animator::Register(r);
    Animation::Register(r);
  });
}

}  // namespace host
