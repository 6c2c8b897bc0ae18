/*
 * Registers the animation types as one group on top of the host types.
 */
#include "host/animation/register_animation_types.h"

#include "host/animation/animation.h"
#include "host/animation/animation_clip_data.h"
#include "host/animation/animation_curve.h"
#include "host/animation/animator.h"
#include "host/animation/clip_curve.h"
#include "host/content/register_host_types.h"
#include "host/content/type_registry.h"

namespace host {

void RegisterAnimationTypes(TypeRegistry& registry) {
  RegisterHostTypes(registry);
  // The function's own address identifies the group to the registry, so the key needs no separate
  // constant and differs from that of other registration functions.
  registry.EnsureRegistered(reinterpret_cast<const void*>(&RegisterAnimationTypes), [](TypeRegistry& r) {
    AnimationCurve::Register(r);
    RegisterClipCurveTypes(r);
    Animation::Register(r);
    AnimationClipData::Register(r);
    Animator::Register(r);
  });
}

}  // namespace host
