/*
 * Exposes a box's centre and size as registered properties that go through the setters, so values
 * written through the registry reach the physics world just as direct calls do, by way of
 * ShapeChanged after each store.
 */
#include "host/physics/box_collider.h"

#include "host/content/type_registry.h"

namespace host {

void BoxCollider::Register(TypeRegistry& registry) {
  registry.Type<BoxCollider>("BoxCollider")
      .Base<Collider>()
      .Property<glm::vec3>("center", [](const BoxCollider& c) { return c.center(); },
                           [](BoxCollider& c, glm::vec3 v) { c.set_center(v); })
      .Property<glm::vec3>("size", [](const BoxCollider& c) { return c.size(); },
                           [](BoxCollider& c, glm::vec3 v) { c.set_size(v); });
}

void BoxCollider::set_center(const glm::vec3& center) {
  m_Center = center;
  ShapeChanged();
}

void BoxCollider::set_size(const glm::vec3& size) {
  m_Size = size;
  ShapeChanged();
}

}  // namespace host
