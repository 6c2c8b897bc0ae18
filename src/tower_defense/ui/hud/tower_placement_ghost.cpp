/*
 * Moves a tower's placement preview towards a target and swaps its material between valid and
 * invalid. Initialize has to run first, as it collects the renderers that Move recolours. Move
 * only records the target, except on the first call after a reset, when it also places the ghost;
 * Update then does the gliding frame by frame.
 */
#include "tower_defense/ui/hud/tower_placement_ghost.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/core/smooth_damp.h"
#include "host/core/time.h"
#include "host/physics/collider.h"
#include "host/render/material.h"
#include "host/render/mesh_renderer.h"
#include "tower_defense/towers/tower.h"

namespace TowerDefense::UI::HUD {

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
  // Replaces the earlier list, so initialising again does not pile up renderers.
  m_MeshRenderers.assign(renderers.begin(), renderers.end());
  m_Controller = tower;
  m_GhostCollider = GetComponent<host::Collider>();
  m_ValidPos = false;
  m_MoveVel = glm::vec3(0.0f);
}

void TowerPlacementGhost::Show() {
  // A ghost already on show keeps its glide; without this return, repeated calls would make the
  // next Move jump.
  if (entity().activeSelf()) return;
  entity().SetActive(true);
  m_ValidPos = false;
  m_MoveVel = glm::vec3(0.0f);
}

void TowerPlacementGhost::Hide() { entity().SetActive(false); }

void TowerPlacementGhost::Move(const glm::vec3& worldPosition, const glm::quat& rotation, bool validLocation) {
  m_TargetPosition = worldPosition;
  // m_ValidPos means that the ghost has been placed since the last reset, not that the spot is
  // allowed; that is validLocation.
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
  // Compares squared distance, so the limit is 0.1 units: an offset of 0.2 gives 0.04 and glides,
  // one of 0.06 gives 0.0036 and stays put with its velocity cleared.
  if (glm::dot(offset, offset) > 0.01f)
    transform().set_position(host::SmoothDamp(position, m_TargetPosition, m_MoveVel, dampSpeed, host::Time::unscaledDeltaTime()));
  else
    m_MoveVel = glm::vec3(0.0f);
}

}  // namespace TowerDefense::UI::HUD
