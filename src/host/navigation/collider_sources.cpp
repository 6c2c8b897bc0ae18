// The colliders that make walkable geometry: solid, static (no Rigidbody moves them) and not on an
// entity that navigates or carves at run time (an agent's own capsule, a tower's box).

#include <variant>
#include <vector>

#include "host/core/entity.h"
#include "host/core/transform.h"
#include "host/navigation/nav_mesh_agent.h"
#include "host/navigation/nav_mesh_obstacle.h"
#include "host/navigation/source_gathering.h"
#include "host/physics/collider.h"

namespace host::navigation {

namespace {

// Inherits the call operator of each lambda, so std::visit picks one by the type of the shape. A
// shape type that no lambda accepts is a compile error, not a silently skipped collider.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
// Deduces the base types from the arguments, as a lambda's type cannot be written out.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace

void AddColliderGeometry(const Entity& entity, int area, NavGeometry& geometry) {
  if (entity.GetComponent<NavMeshAgent>() || entity.GetComponent<NavMeshObstacle>()) return;
  // Keeps its capacity between calls, which saves an allocation per entity; each thread has its
  // own.
  thread_local std::vector<Collider*> colliders;
  colliders.clear();
  entity.GetComponents<Collider>(colliders);
  if (colliders.empty()) return;
  const Transform& t = entity.transform();
  const glm::vec3 position = t.position();
  const glm::quat rotation = t.rotation();
  const glm::vec3 scale = t.lossyScale();
  for (const Collider* collider : colliders) {
    if (!collider->enabled() || collider->isTrigger() || collider->attachedRigidbody()) continue;
    std::visit(Overloaded{
                   [&](const physics::ScaledBox& box) {
                     // ScaleShape has already applied the scale, so only rotation and position are
                     // left to add here.
                     geometry.AddBox(position + rotation * box.center, box.halfExtents, rotation, area);
                   },
                   [&](const physics::ScaledSphere& sphere) {
                     geometry.AddSphere(position + rotation * sphere.center, sphere.radius, area);
                   },
                   [&](const physics::ScaledCapsule& capsule) {
                     glm::vec3 axis(0.0f);
                     // The axis is an index into x, y, z: axis 1 with a halfSegment of 0.5 gives
                     // (0, 0.5, 0), and the segment ends lie that far either side of the middle,
                     // after rotation.
                     axis[capsule.axis] = capsule.halfSegment;
                     const glm::vec3 middle = position + rotation * capsule.center;
                     geometry.AddCapsule(middle - rotation * axis, middle + rotation * axis, capsule.radius, area);
                   },
               },
               physics::ScaleShape(collider->shape(), scale));
  }
}

}  // namespace host::navigation
