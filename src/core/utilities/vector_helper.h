#pragma once
// Averages over a collection of components. Missing (null or destroyed) entries count in the divisor.

#include <span>

#include <glm/glm.hpp>

#include "host/core/component.h"
#include "host/core/entity.h"

namespace Core::Utilities::VectorHelper {

glm::vec3 FindAveragePosition(std::span<host::Component* const> components);

// Rigidbody is the physics module's body type (anything with velocity()); entries without one add nothing.
template <typename Rigidbody>
glm::vec3 FindAverageVelocity(std::span<host::Component* const> components) {
  if (components.empty()) return glm::vec3(0.0f);
  glm::vec3 sum(0.0f);
  for (host::Component* component : components) {
    if (component == nullptr || !component->IsAlive()) continue;
    if (auto* body = component->entity().template GetComponent<Rigidbody>()) sum += body->velocity();
  }
  return sum / static_cast<float>(components.size());
}

}  // namespace Core::Utilities::VectorHelper
