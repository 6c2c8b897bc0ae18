#pragma once
// RectMask2D: clips everything below it to its own screen rectangle, for drawing and for pointer
// hits alike (a scroll view's viewport). Nested masks intersect.

#include "host/ui/ui_behaviour.h"

namespace host {

class RectMask2D final : public UIBehaviour {
 public:
  static void Register(TypeRegistry& registry);
  unsigned uiRoles() const override { return k_ClipRole; }
};

}  // namespace host
