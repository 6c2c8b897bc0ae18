#pragma once
// PhysicsSettings: the data asset data/assets/physics/layers.json — the names of the 32 layers, the
// pairs of layers that do not collide, and the gravity every physics world starts with:
//
//   {"type": "PhysicsSettings",
//    "layers": ["Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "", "Enemies"],
//    "ignoredLayerPairs": [{"layerA": "Projectiles", "layerB": "Projectiles"}],
//    "exclusiveLayers": [{"layer": "EnemySensors", "collidesOnlyWith": ["Towers"]}],
//    "gravity": [0, -9.81, 0]}
//
// Entry n of `layers` names layer n ("" leaves it unnamed; missing entries are unnamed). Names must be
// unique, and the pairs must name layers of the list. An exclusive layer collides with the layers it
// lists and with no other (itself included unless listed): the way to say that a sensor only ever
// meets towers, without an ignored pair for every other layer. Ignored pairs apply after it. The layer names are applied to host::Layers
// when the physics types are registered, so scene data can name layers before any physics runs.

#include <glm/vec3.hpp>

#include <string>
#include <vector>

#include "host/content/data_asset.h"

namespace host {

namespace physics {
class PhysicsWorld;
}
class TypeRegistry;

struct LayerPair {
  std::string layerA;
  std::string layerB;
};

struct ExclusiveLayer {
  std::string layer;
  std::vector<std::string> collidesOnlyWith;
};

class PhysicsSettings : public DataAsset {
 public:
  static constexpr const char* k_AssetPath = "assets/physics/layers.json";

  static void Register(TypeRegistry& registry);
  // Loads the asset when the content root has one and applies its layer names; a faulty asset is
  // logged as an error and the built-in names stay.
  static void ApplyLayerNamesFromContent();

  std::vector<std::string> layers;
  std::vector<LayerPair> ignoredLayerPairs;
  std::vector<ExclusiveLayer> exclusiveLayers;
  glm::vec3 gravity{0.0f, -9.81f, 0.0f};

  // Checks the fields (throws ContentError naming the file and the field) and applies the names.
  void OnLoaded() override;
  // Sets a world's gravity and switches off the collisions of the exclusive layers and ignored pairs.
  void ApplyTo(physics::PhysicsWorld& world) const;

 private:
  std::vector<std::pair<int, int>> m_IgnoredLayers;  // resolved from both lists
};

}  // namespace host
