/*
 * Turns the layer names of the settings asset into layer numbers and passes the result on to a
 * physics world. OnLoaded does the checking and resolving: it leaves number pairs in
 * m_IgnoredLayers and the names in the shared Layers table. ApplyTo only replays those pairs, so
 * before OnLoaded has run it would set gravity and nothing else. ApplyLayerNamesFromContent loads
 * the asset just for its effect on Layers and drops the store afterwards.
 */
#include "host/physics/physics_settings.h"

#include <fmt/format.h>

#include <cstdint>
#include <filesystem>
#include <unordered_set>

#include "host/content/content_store.h"
#include "host/content/type_registry.h"
#include "host/core/errors.h"
#include "host/core/layers.h"
#include "host/core/log.h"
#include "host/physics/world/physics_world.h"

namespace host {

void PhysicsSettings::Register(TypeRegistry& registry) {
  registry.Record<LayerPair>("PhysicsSettings.LayerPair")
      .Field("layerA", &LayerPair::layerA)
      .Field("layerB", &LayerPair::layerB);
  registry.Record<ExclusiveLayer>("PhysicsSettings.ExclusiveLayer")
      .Field("layer", &ExclusiveLayer::layer)
      .Field("collidesOnlyWith", &ExclusiveLayer::collidesOnlyWith);
  // m_IgnoredLayers is not a field of the asset: OnLoaded derives it from the two lists.
  registry.Type<PhysicsSettings>("PhysicsSettings")
      .Base<DataAsset>()
      .Field("layers", &PhysicsSettings::layers)
      .Field("ignoredLayerPairs", &PhysicsSettings::ignoredLayerPairs)
      .Field("exclusiveLayers", &PhysicsSettings::exclusiveLayers)
      .Field("gravity", &PhysicsSettings::gravity);
}

void PhysicsSettings::ApplyLayerNamesFromContent() {
  std::error_code error;
  if (!std::filesystem::exists(Content::Resolve(k_AssetPath), error)) return;
  try {
    ContentStore store;  // a private store: no engine may exist yet
    store.LoadAsset<PhysicsSettings>(k_AssetPath);
  } catch (const std::exception& problem) {
    Log::Error("Layer names not applied: {}", problem.what());
  }
}

void PhysicsSettings::OnLoaded() {
  const std::string file = "data/" + assetPath();
  // The limit also keeps every index that find returns within 0..31, which the 32-bit shift below
  // relies on.
  if (layers.size() > static_cast<std::size_t>(Layers::k_Count)) {
    throw ContentError(fmt::format("{}: field \"layers\": {} names for {} layers", file, layers.size(), Layers::k_Count));
  }
  std::unordered_set<std::string> seen;
  for (std::size_t i = 0; i < layers.size(); ++i) {
    if (!layers[i].empty() && !seen.insert(layers[i]).second) {
      throw ContentError(fmt::format("{}: field \"layers\": [{}]: \"{}\" names two layers", file, i, layers[i]));
    }
  }
  // An empty name matches no layer, so a pair that leaves a name out throws instead of picking the
  // first unnamed layer.
  const auto find = [&](const std::string& name, const std::string& field) {
    for (std::size_t i = 0; i < layers.size(); ++i)
      if (!name.empty() && layers[i] == name) return static_cast<int>(i);
    throw ContentError(fmt::format("{}: field {}: no layer is named \"{}\"", file, field, name));
  };
  std::vector<std::pair<int, int>> ignored;
  for (std::size_t i = 0; i < exclusiveLayers.size(); ++i) {
    const ExclusiveLayer& exclusive = exclusiveLayers[i];
    const int layer = find(exclusive.layer, fmt::format("\"exclusiveLayers\": [{}].layer", i));
    // One bit per permitted partner. With "Towers" as layer 9 and the only partner, partners is 1
    // << 9 = 512, and the loop below ignores the other 31 layers, the exclusive layer itself among
    // them.
    std::uint32_t partners = 0;
    for (std::size_t j = 0; j < exclusive.collidesOnlyWith.size(); ++j) {
      partners |= 1u << find(exclusive.collidesOnlyWith[j], fmt::format("\"exclusiveLayers\": [{}].collidesOnlyWith[{}]", i, j));
    }
    for (int other = 0; other < Layers::k_Count; ++other)
      if ((partners >> other & 1u) == 0) ignored.emplace_back(layer, other);
  }
  for (std::size_t i = 0; i < ignoredLayerPairs.size(); ++i) {
    ignored.emplace_back(find(ignoredLayerPairs[i].layerA, fmt::format("\"ignoredLayerPairs\": [{}].layerA", i)),
                         find(ignoredLayerPairs[i].layerB, fmt::format("\"ignoredLayerPairs\": [{}].layerB", i)));
  }

  // Nothing is stored until every check has passed, so an asset that throws leaves the shared
  // names alone.
  m_IgnoredLayers = std::move(ignored);
  for (int layer = 0; layer < Layers::k_Count; ++layer) {
    Layers::SetName(layer, static_cast<std::size_t>(layer) < layers.size() ? layers[static_cast<std::size_t>(layer)] : "");
  }
}

void PhysicsSettings::ApplyTo(physics::PhysicsWorld& world) const {
  world.set_gravity(gravity);
  for (const auto& [a, b] : m_IgnoredLayers) world.SetLayerCollision(a, b, false);
}

}  // namespace host
