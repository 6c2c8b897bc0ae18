/*
 * Averages component positions over the full entry count: live components at x = 2 and x = 4 plus
 * a null give 6 / 3 = 2.
 */
#include "core/utilities/vector_helper.h"

#include "host/core/transform.h"

namespace Core::Utilities::VectorHelper {

glm::vec3 FindAveragePosition(std::span<host::Component* const> components) {
  if (components.empty()) return glm::vec3(0.0f);
  glm::vec3 sum(0.0f);
  for (host::Component* component : components)
    if (component != nullptr && component->IsAlive()) sum += component->transform().position();
  return sum / static_cast<float>(components.size());
}

}  // namespace Core::Utilities::VectorHelper
