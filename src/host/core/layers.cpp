/*
 * Maps the 32 layer numbers to names through one process-wide table that every public method
 * reaches by calling Names(). An unnamed layer holds an empty string, and slot 3 starts that way.
 */
#include "host/core/layers.h"

namespace host {

std::array<std::string, Layers::k_Count>& Layers::Names() {
  static std::array<std::string, k_Count> names = [] {
    std::array<std::string, k_Count> n{};
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}

int Layers::NameToLayer(std::string_view name) {
  // Without this check an empty name would match the first unnamed slot, 3 by default.
  if (name.empty()) return -1;
  const auto& names = Names();
  // Duplicate names resolve to the lowest number.
  for (int i = 0; i < k_Count; ++i)
    if (names[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

const std::string& Layers::LayerToName(int layer) {
  static const std::string none;
  if (layer < 0 || layer >= k_Count) return none;
  return Names()[static_cast<std::size_t>(layer)];
}

void Layers::SetName(int layer, std::string name) {
  if (layer >= 0 && layer < k_Count) Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

void Layers::ResetNames() {
  auto& names = Names();
  names = {};
  names[0] = "Default";
  names[1] = "TransparentFX";
  names[2] = "Ignore Raycast";
  names[4] = "Water";
  names[5] = "UI";
}

}  // namespace host
