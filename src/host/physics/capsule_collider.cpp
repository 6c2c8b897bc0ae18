/*
 * Exposes a capsule's centre, radius, height and axis as registered properties and as setters.
 * Each setter stores its value first and then calls ShapeChanged, which reads the shape back if
 * the collider is in the physics world.
 */
#include "host/physics/capsule_collider.h"

#include <string>

#include "host/content/type_registry.h"
#include "host/core/errors.h"

namespace host {

void CapsuleCollider::Register(TypeRegistry& registry) {
  // Gives the axis names used by the "direction" property below, which converts between this enum
  // and the int accessors and so passes through the same range check.
  registry.Enum<physics::CapsuleDirection>(
      "CapsuleDirection",
      {{"X", physics::CapsuleDirection::X}, {"Y", physics::CapsuleDirection::Y}, {"Z", physics::CapsuleDirection::Z}});
  registry.Type<CapsuleCollider>("CapsuleCollider")
      .Base<Collider>()
      .Property<glm::vec3>("center", [](const CapsuleCollider& c) { return c.center(); },
                           [](CapsuleCollider& c, glm::vec3 v) { c.set_center(v); })
      .Property<float>("radius", [](const CapsuleCollider& c) { return c.radius(); },
                       [](CapsuleCollider& c, float v) { c.set_radius(v); })
      .Property<float>("height", [](const CapsuleCollider& c) { return c.height(); },
                       [](CapsuleCollider& c, float v) { c.set_height(v); })
      .Property<physics::CapsuleDirection>(
          "direction", [](const CapsuleCollider& c) { return static_cast<physics::CapsuleDirection>(c.direction()); },
          [](CapsuleCollider& c, physics::CapsuleDirection v) { c.set_direction(static_cast<int>(v)); });
}

void CapsuleCollider::set_center(const glm::vec3& center) {
  m_Center = center;
  ShapeChanged();
}

void CapsuleCollider::set_radius(float radius) {
  m_Radius = radius;
  ShapeChanged();
}

void CapsuleCollider::set_height(float height) {
  m_Height = height;
  ShapeChanged();
}

// The check comes before the store, so a bad value such as 3 throws and leaves the old axis and
// the physics world as they were, while 2 is cast to the z axis.
void CapsuleCollider::set_direction(int direction) {
  if (direction < 0 || direction > 2) {
    throw ArgumentOutOfRangeError("CapsuleCollider direction must be 0 (x), 1 (y) or 2 (z), not " +
                                      std::to_string(direction),
                                  "direction");
  }
  m_Direction = static_cast<physics::CapsuleDirection>(direction);
  ShapeChanged();
}

}  // namespace host
