/*
 * Describes the physics components and their properties to a type registry, with the host types
 * first and Collider before the three shapes that build on it.
 */
#include "host/physics/register_physics_types.h"

#include "host/content/register_host_types.h"
#include "host/content/type_registry.h"
#include "host/physics/box_collider.h"
#include "host/physics/capsule_collider.h"
#include "host/physics/collider.h"
#include "host/physics/physics_settings.h"
#include "host/physics/rigidbody.h"
#include "host/physics/sphere_collider.h"

namespace host {

void RegisterPhysicsTypes(TypeRegistry& registry) {
  RegisterHostTypes(registry);
  // The function's own address is the key for this block, which identifies it within the process
  // without a separate name to maintain.
  registry.EnsureRegistered(reinterpret_cast<const void*>(&RegisterPhysicsTypes), [](TypeRegistry& r) {
    r.Type<Collider>("Collider")
        .Base<Behaviour>()
        .Property<bool>("isTrigger", [](const Collider& c) { return c.isTrigger(); },
                        [](Collider& c, bool v) { c.set_isTrigger(v); });
    BoxCollider::Register(r);
    SphereCollider::Register(r);
    CapsuleCollider::Register(r);
    Rigidbody::Register(r);
    PhysicsSettings::Register(r);
    PhysicsSettings::ApplyLayerNamesFromContent();
  });
}

}  // namespace host
