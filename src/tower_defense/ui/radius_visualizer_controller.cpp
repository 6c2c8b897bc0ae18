/*
 * Draws a tower's effect radii as flat rings taken from a growing pool. SetupRadiusVisualizers
 * matches ring i to provider i, creating rings only when the pool is too short, and
 * HideRadiusVisualizers takes them all back. Setup does not touch rings beyond the provider count,
 * so hide first when going from a tower with three providers to one with a single provider.
 */
#include "tower_defense/ui/radius_visualizer_controller.h"

#include "host/content/instantiate.h"
#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/render/renderer.h"
#include "tower_defense/towers/i_tower_radius_provider.h"
#include "tower_defense/towers/tower.h"
#include "tower_defense/towers/tower_level.h"

namespace TowerDefense::UI {

void RadiusVisualizerController::Register(host::TypeRegistry& registry) {
  registry.Type<RadiusVisualizerController>("TowerDefense.UI.RadiusVisualizerController")
      .Base<host::Behaviour>()
      .Field("radiusVisualizerPrefab", &RadiusVisualizerController::radiusVisualizerPrefab)
      .Field("radiusVisualizerHeight", &RadiusVisualizerController::radiusVisualizerHeight)
      .Field("localEuler", &RadiusVisualizerController::localEuler);
}

void RadiusVisualizerController::SetupRadiusVisualizers(Towers::Tower* tower, host::Transform* ghost) {
  if (!tower) return;
  Towers::TowerLevel* level = tower->currentTowerLevel();
  if (!level && !tower->levels.empty()) level = tower->levels.front().Get();  // a template not yet placed
  if (!level) return;
  const std::vector<Towers::ITowerRadiusProvider*> providers = level->GetRadiusVisualizers();
  const host::Entity* prefab = radiusVisualizerPrefab.Get();
  for (std::size_t i = 0; i < providers.size(); ++i) {
    // One new ring per step is enough, as the pool already holds at least i entries here.
    if (m_RadiusVisualizers.size() < i + 1) {
      if (!prefab) return;
      m_RadiusVisualizers.emplace_back(&host::Instantiate(*prefab, &transform()));
    }
    host::Entity* ring = m_RadiusVisualizers[i].Get();
    // A destroyed ring keeps its slot, so its provider goes without a ring.
    if (!ring) continue;
    ring->SetActive(true);
    // Parenting comes first because the local position, scale and angles set next are relative to
    // the new parent.
    ring->transform().SetParent(ghost ? ghost : &tower->transform(), true);
    ring->transform().set_localPosition({0.0f, radiusVisualizerHeight, 0.0f});
    // Doubling turns radius into diameter: radius 3 gives scale 6, which fits a template one unit
    // across.
    ring->transform().set_localScale(glm::vec3(1.0f) * providers[i]->effectRadius() * 2.0f);
    ring->transform().set_localEulerAngles(localEuler);
    if (auto* renderer = ring->GetComponentInChildren<host::Renderer>(true)) renderer->material().set_color(providers[i]->effectColor());
  }
}

void RadiusVisualizerController::HideRadiusVisualizers() {
  for (const host::Ref<host::Entity>& ref : m_RadiusVisualizers) {
    if (host::Entity* ring = ref.Get()) {
      // Detaching lets the rings outlive the ghost or tower they hung from.
      ring->transform().SetParent(&transform(), true);
      ring->SetActive(false);
    }
  }
}

}  // namespace TowerDefense::UI
