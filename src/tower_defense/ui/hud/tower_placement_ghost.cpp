#include "tower_defense/ui/hud/tower_placement_ghost.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/core/time.h"
#include "host/physics/collider.h"
#include "host/render/material.h"
#include "host/render/mesh_renderer.h"
#include "tower_defense/towers/tower.h"

namespace TowerDefense::UI::HUD {

namespace {
// The standard critically damped spring step (as game engines' SmoothDamp), without a speed limit.
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const glm::vec3 change = current - target;
  const glm::vec3 temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * exp;
  glm::vec3 output = target + (change + temp) * exp;
  if (glm::dot(target - current, output - target) > 0.0f) {  // overshot: stop at the target
    output = target;
    velocity = (output - target) / std::max(dt, 1e-6f);
  }
  return output;
}
}  // namespace

void TowerPlacementGhost::Register(host::TypeRegistry& registry) {
  registry.Type<TowerPlacementGhost>("TowerDefense.UI.HUD.TowerPlacementGhost")
      .Base<host::Behaviour>()
      .Field("radiusVisualizer", &TowerPlacementGhost::radiusVisualizer)
      .Field("radiusVisualizerHeight", &TowerPlacementGhost::radiusVisualizerHeight)
      .Field("dampSpeed", &TowerPlacementGhost::dampSpeed)
      .Field("material", &TowerPlacementGhost::material)
      .Field("invalidPositionMaterial", &TowerPlacementGhost::invalidPositionMaterial);
}

void TowerPlacementGhost::Initialize(Towers::Tower* tower) {
  std::vector<host::MeshRenderer*> renderers;
  GetComponentsInChildren(renderers, true);
  m_MeshRenderers.assign(renderers.begin(), renderers.end());
  m_Controller = tower;
  m_GhostCollider = GetComponent<host::Collider>();
  m_ValidPos = false;
  m_MoveVel = glm::vec3(0.0f);
}

void TowerPlacementGhost::Show() {
  if (entity().activeSelf()) return;
  entity().SetActive(true);
  m_ValidPos = false;
  m_MoveVel = glm::vec3(0.0f);
}

void TowerPlacementGhost::Hide() { entity().SetActive(false); }

void TowerPlacementGhost::Move(const glm::vec3& worldPosition, const glm::quat& rotation, bool validLocation) {
  m_TargetPosition = worldPosition;
  if (!m_ValidPos) {
    m_ValidPos = true;
    transform().set_position(m_TargetPosition);
  }
  transform().set_rotation(rotation);
  m_ShowsValid = validLocation;
  host::Material* look = validLocation ? material.Get() : invalidPositionMaterial.Get();
  for (const host::Ref<host::MeshRenderer>& ref : m_MeshRenderers)
    if (host::MeshRenderer* renderer = ref.Get()) renderer->set_sharedMaterial(look);
}

void TowerPlacementGhost::Update() {
  const glm::vec3 position = transform().position();
  const glm::vec3 offset = position - m_TargetPosition;
  if (glm::dot(offset, offset) > 0.01f)
    transform().set_position(SmoothDamp(position, m_TargetPosition, m_MoveVel, dampSpeed, host::Time::unscaledDeltaTime()));
  else
    m_MoveVel = glm::vec3(0.0f);
}

}  // namespace TowerDefense::UI::HUD
