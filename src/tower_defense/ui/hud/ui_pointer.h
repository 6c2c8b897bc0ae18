#pragma once
// UIPointer: a pointer record with its camera ray, whether it is over the UI, and what the
// placement raycast hit (filled only by that raycast).

#include <optional>

#include "core/input/pointer_info.h"
#include "host/core/ray.h"
#include "host/physics/raycast_hit.h"

namespace TowerDefense::UI::HUD {

struct UIPointer {
  Core::Input::PointerInfo* pointer = nullptr;
  host::Ray ray;
  std::optional<host::RaycastHit> raycast;
  bool overUI = false;
};

}  // namespace TowerDefense::UI::HUD
