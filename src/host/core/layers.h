#pragma once
// Layers: the 32 entity layers and their names. Scene data may name a layer by number or by name;
// the physics module fills the names from its layer data asset.

#include <array>
#include <string>
#include <string_view>

namespace host {

class Layers {
 public:
  static constexpr int k_Count = 32;
  // The layer with this name, or -1.
  static int NameToLayer(std::string_view name);
  static const std::string& LayerToName(int layer);
  static void SetName(int layer, std::string name);
  // Back to the built-in names ("Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI").
  static void ResetNames();

 private:
  static std::array<std::string, k_Count>& Names();
};

}  // namespace host
