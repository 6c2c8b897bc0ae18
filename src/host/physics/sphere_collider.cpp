/*
 * Lets scene data read and set a sphere's local centre and radius; both setters store the value
 * before calling ShapeChanged, because shape() builds its result from these fields and would
 * otherwise still describe the old sphere.
 */
#include "host/physics/sphere_collider.h"

#include "host/content/type_registry.h"

namespace host {

void SphereCollider::Register(TypeRegistry& registry) {
  registry.Type<SphereCollider>("SphereCollider")
      .Base<Collider>()
      .Property<glm::vec3>("center", [](const SphereCollider& c) { return c.center(); },
                           [](SphereCollider& c, glm::vec3 v) { c.set_center(v); })
      .Property<float>("radius", [](const SphereCollider& c) { return c.radius(); },
                       [](SphereCollider& c, float v) { c.set_radius(v); });
}

void SphereCollider::set_center(const glm::vec3& center) {
  m_Center = center;
  ShapeChanged();
}

void SphereCollider::set_radius(float radius) {
  m_Radius = radius;
  ShapeChanged();
}

}  // namespace host
