/*
 * Intersects screen rectangles and inverts 2D placements.
 */
#include "host/ui/ui_types.h"

#include <algorithm>

namespace host {

ScreenRect ScreenRect::Intersect(const ScreenRect& a, const ScreenRect& b) {
  const glm::vec2 lo = glm::max(a.min(), b.min());
  // Raising hi to at least lo gives disjoint rectangles zero size: x spans 0..2 and 5..9 yield x
  // 5, width 0.
  const glm::vec2 hi = glm::max(lo, glm::min(a.max(), b.max()));
  return FromMinMax(lo, hi);
}

Placement2D Placement2D::Inverse() const {
  const glm::mat2 inverse = glm::inverse(linear);
  return {inverse, -(inverse * offset)};
}

}  // namespace host
