/*
 * Copies the road's current bend into one renderer's material each frame, whatever the play state,
 * so that the walls using it bend together.
 */
#include "play_state/runner/set_shader_for_part_road.h"

#include <vector>

#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/render/material.h"
#include "host/render/renderer.h"
#include "play_state/runner/road_manager.h"

namespace Kestrane {

void SetShaderForPartRoad::Start() {
  poX = -20.0f;
  // A configured renderer is kept; the search covers this entity and its children only when none
  // was set.
  if (!meshRenderer) meshRenderer = entity().GetComponentInChildren<host::Renderer>();
}

void SetShaderForPartRoad::Update() {
  const RoadManager* road = RoadManager::Instance();
  // Without a road the material keeps the last offset it was given.
  if (!road) return;
  OffShaderX = road->posX;
  OffShaderY = road->posY;
  vector = glm::vec4(OffShaderX, OffShaderY, 0.0f, 0.0f);
  if (host::Renderer* renderer = meshRenderer.Get()) renderer->material().SetVector(k_OffsetProperty, vector);
}

void SetShaderForPartRoad::Register(host::TypeRegistry& registry) {
  registry.Type<SetShaderForPartRoad>("_Kestrane.SetShaderForPartRoad")
      .Base<host::Behaviour>()
      .Field("meshRenderer", &SetShaderForPartRoad::meshRenderer)
      .Field("OffShaderX", &SetShaderForPartRoad::OffShaderX)
      .Field("OffShaderY", &SetShaderForPartRoad::OffShaderY)
      .Field("vector", &SetShaderForPartRoad::vector)
      .Field("poX", &SetShaderForPartRoad::poX);
}

}  // namespace Kestrane
