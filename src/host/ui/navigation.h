#pragma once
// Navigation: how the selection moves from a selectable with the arrow keys (desktop menus).
//  - Automatic: to the nearest selectable in the arrow's direction on screen.
//  - Horizontal / Vertical: the same, along that axis only (the other arrows do nothing).
//  - Explicit: to the selectable named for that arrow (none: the arrow does nothing).
//  - None: this selectable is never moved to or from.
// `wrapAround` (automatic, horizontal and vertical): past the last selectable in a direction the
// selection comes back in from the far side (the farthest one in line on the other side).
// Only active, interactable selectables that are drawn (not under a hidden canvas) are chosen.

#include "host/core/ref.h"

namespace host {

class Selectable;

enum class NavigationMode { None, Horizontal, Vertical, Automatic, Explicit };

struct Navigation {
  NavigationMode mode = NavigationMode::Automatic;
  bool wrapAround = false;
  Ref<Selectable> selectOnUp;
  Ref<Selectable> selectOnDown;
  Ref<Selectable> selectOnLeft;
  Ref<Selectable> selectOnRight;
};

}  // namespace host
