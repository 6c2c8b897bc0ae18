#pragma once
// HitInfo: a health change together with the world point where the hit landed.

#include <glm/glm.hpp>

#include "core/health/health_change_info.h"

namespace Core::Health {

class HitInfo {
 public:
  HitInfo(HealthChangeInfo info, glm::vec3 damageLocation) : m_HealthChangeInfo(info), m_DamagePoint(damageLocation) {}

  const HealthChangeInfo& healthChangeInfo() const { return m_HealthChangeInfo; }
  const glm::vec3& damagePoint() const { return m_DamagePoint; }

 private:
  HealthChangeInfo m_HealthChangeInfo;
  glm::vec3 m_DamagePoint;
};

}  // namespace Core::Health
