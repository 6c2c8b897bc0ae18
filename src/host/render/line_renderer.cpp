/*
 * Holds the points of a line and answers what drawing it needs: world positions, width and colour
 * along its length, and bounds. Points are stored as given and are converted to world space only
 * on request, so a local-space line follows its entity without being rewritten.
 */
#include "host/render/line_renderer.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/gtc/constants.hpp>

#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/core/log.h"
#include "host/core/transform.h"
#include "host/render/render_world.h"

namespace host {

// The clamp comes before the cast: -1 as a size_t would ask for an enormous vector. A negative
// count empties the line.
void LineRenderer::set_positionCount(int count) { m_Positions.resize(static_cast<std::size_t>(std::max(count, 0))); }

void LineRenderer::SetPosition(int index, const glm::vec3& position) {
  if (index < 0 || index >= positionCount()) {
    Log::Warning("LineRenderer \"{}\": SetPosition index {} is outside 0..{}", entity().name(), index,
                 positionCount() - 1);
    return;
  }
  m_Positions[static_cast<std::size_t>(index)] = position;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
  // Unlike SetPosition, a bad index is silent here and yields the origin; bounds() relies on this
  // when the line has no points.
  if (index < 0 || index >= positionCount()) return glm::vec3(0.0f);
  return m_Positions[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPositions(std::span<const glm::vec3> positions) {
  m_Positions.assign(positions.begin(), positions.end());
}

glm::vec3 LineRenderer::GetWorldPosition(int index) const {
  const glm::vec3 p = GetPosition(index);
  return useWorldSpace ? p : transform().TransformPoint(p);
}

// The last point does not repeat the first; `loop` closes the ring. Four segments give (0.5, 0,
// 0), (0, 0, 0.5), (-0.5, 0, 0) and (0, 0, -0.5). Fewer than three are raised to three, which also
// keeps the division away from zero.
void LineRenderer::MakeCircle(int segments) {
  segments = std::max(segments, 3);
  m_Positions.resize(static_cast<std::size_t>(segments));
  for (int i = 0; i < segments; ++i) {
    const float angle = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
    m_Positions[static_cast<std::size_t>(i)] = {0.5f * std::cos(angle), 0.0f, 0.5f * std::sin(angle)};
  }
  loop = true;
  useWorldSpace = false;
}

// Widths 0.1 to 0.3 with a multiplier of 2 give 0.2 * 2 = 0.4 at fraction 0.5.
float LineRenderer::WidthAt(float fraction) const {
  return (startWidth + (endWidth - startWidth) * std::clamp(fraction, 0.0f, 1.0f)) * widthMultiplier;
}

Color LineRenderer::ColorAt(float fraction) const {
  return Color::Lerp(startColor, endColor, std::clamp(fraction, 0.0f, 1.0f));
}

Bounds LineRenderer::bounds() const {
  Bounds result(GetWorldPosition(0), glm::vec3(0.0f));
  for (int i = 1; i < positionCount(); ++i) result.Encapsulate(GetWorldPosition(i));
  // The points only trace the centre line, so the box grows by half the wider end on every side.
  const float halfWidth = 0.5f * std::max(startWidth, endWidth) * widthMultiplier;
  result.extents += glm::vec3(halfWidth);
  return result;
}

// Overwrites configured points, and through MakeCircle also `loop` and `useWorldSpace`.
void LineRenderer::Awake() {
  if (circleSegments > 0) MakeCircle(circleSegments);
}

void LineRenderer::AddTo(RenderWorld& world) { world.Add(*this); }
void LineRenderer::RemoveFrom(RenderWorld& world) { world.Remove(*this); }

void LineRenderer::Register(TypeRegistry& registry) {
  registry.Type<LineRenderer>("LineRenderer")
      .Base<Renderer>()
      .Field("positions", &LineRenderer::m_Positions)
      .Field("useWorldSpace", &LineRenderer::useWorldSpace)
      .Field("loop", &LineRenderer::loop)
      .Field("startWidth", &LineRenderer::startWidth)
      .Field("endWidth", &LineRenderer::endWidth)
      .Field("widthMultiplier", &LineRenderer::widthMultiplier)
      .Field("startColor", &LineRenderer::startColor)
      .Field("endColor", &LineRenderer::endColor)
      .Field("circleSegments", &LineRenderer::circleSegments, AtMost{10000})
      .Field("additive", &LineRenderer::additive);
}

}  // namespace host
