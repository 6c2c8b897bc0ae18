#pragma once
// PlacementTile: the marker of one placement cell, showing whether a tower stands on it.

#include "host/core/behaviour.h"
#include "host/core/ref.h"

namespace host {
class TypeRegistry;
class Material;
class Renderer;
}  // namespace host

namespace TowerDefense::UI::HUD {

enum class PlacementTileState { Filled = 0, Empty = 1 };

class PlacementTile : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  host::Ref<host::Material> emptyMaterial;
  host::Ref<host::Material> filledMaterial;
  host::Ref<host::Renderer> tileRenderer;

  // Shows the state's material; a tile without a renderer or that material stays as it is.
  void SetState(PlacementTileState newState);
};

}  // namespace TowerDefense::UI::HUD
