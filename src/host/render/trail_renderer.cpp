/*
 * Records where the entity has been as timed points in a fixed ring, and derives width and colour
 * from their age. m_First is the oldest point's slot and m_Count the number of live points. Each
 * Tick sizes the ring, drops expired points from the old end, then appends the current position if
 * the entity has moved far enough.
 */
#include "host/render/trail_renderer.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "host/content/type_registry.h"
#include "host/core/prefetch.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/render/render_world.h"

namespace host {

// Reallocates only when the capacity changes, and then drops every point, as the old indexes mean
// nothing in a ring of another size.
void TrailRenderer::EnsureCapacity() {
  const int capacity = std::max(maxPoints, 2);
  if (static_cast<int>(m_Points.size()) == capacity) return;
  m_Points.assign(static_cast<std::size_t>(capacity), TrailPoint{});
  m_First = 0;
  m_Count = 0;
}

void TrailRenderer::Awake() { EnsureCapacity(); }

void TrailRenderer::OnEnable() {
  // A re-enabled trail (a pooled projectile) starts where it is now, not where it was disabled.
  m_First = 0;
  m_Count = 0;
  // The next emitting Tick then records a point whatever the distance moved.
  m_HasLast = false;
  Renderer::OnEnable();
}

void TrailRenderer::Clear() {
  m_First = 0;
  m_Count = 0;
  m_HasLast = false;
  ++m_ClearCount;
}

glm::vec3 TrailRenderer::GetPosition(int index) const {
  if (index < 0 || index >= m_Count) return glm::vec3(0.0f);
  return m_Points[static_cast<std::size_t>(Slot(index))].position;
}

// With time = 2, a point recorded at 10.0 gives 0.25 at 10.5. The early return also avoids
// dividing by zero.
float TrailRenderer::AgeFraction(int index, double now) const {
  if (time <= 0.0f) return 1.0f;
  const double age = now - GetPoint(index).time;
  return std::clamp(static_cast<float>(age / time), 0.0f, 1.0f);
}

float TrailRenderer::WidthAt(float ageFraction) const {
  return (startWidth + (endWidth - startWidth) * std::clamp(ageFraction, 0.0f, 1.0f)) * widthMultiplier;
}

Color TrailRenderer::ColorAt(float ageFraction) const {
  return Color::Lerp(startColor, endColor, std::clamp(ageFraction, 0.0f, 1.0f));
}

Bounds TrailRenderer::bounds() const {
  Bounds result(transform().position(), glm::vec3(0.0f));
  for (int i = 0; i < m_Count; ++i) result.Encapsulate(GetPosition(i));
  // Half the widest width on each side: widths 0.4 and 0.1 with multiplier 2 add 0.4.
  result.extents += glm::vec3(0.5f * std::max(startWidth, endWidth) * widthMultiplier);
  return result;
}

void TrailRenderer::PrefetchState() const {
  Prefetch(this);
  Prefetch(&time);
  Prefetch(&m_Points);
}

// Reads m_Points itself to find the addresses, so it is called nearer to the Tick than
// PrefetchState, which fetches that member first.
void TrailRenderer::PrefetchPoints() const {
  Prefetch(&transform().localPosition());
  if (m_Points.empty()) return;
  Prefetch(&m_Points[static_cast<std::size_t>(m_First)]);  // the oldest point, which may expire
  Prefetch(&m_Points[static_cast<std::size_t>(Slot(m_Count))]);  // where the next one goes
}

void TrailRenderer::Tick(double now) {
  EnsureCapacity();
  // Expire from the oldest end.
  while (m_Count > 0 && now - m_Points[static_cast<std::size_t>(m_First)].time > time) {
    m_First = (m_First + 1) % static_cast<int>(m_Points.size());
    --m_Count;
  }
  // Checked after expiry, so a trail that stops emitting still fades out.
  if (!emitting) return;
  // Measured from the last point recorded, even once it has expired: a trail that stands still
  // fades away instead of keeping a point at its head.
  const glm::vec3 position = transform().position();
  if (m_HasLast && glm::distance(m_LastPosition, position) < minVertexDistance) return;
  m_HasLast = true;
  m_LastPosition = position;
  const int capacity = static_cast<int>(m_Points.size());
  if (m_Count == capacity) {  // full: the oldest point makes room
    m_First = (m_First + 1) % capacity;
    --m_Count;
  }
  // With capacity 4, m_First 3 and four points, making room leaves m_First 0 and m_Count 3, so the
  // point lands in slot 3, just vacated.
  m_Points[static_cast<std::size_t>(Slot(m_Count))] = {position, now};
  ++m_Count;
}

void TrailRenderer::AddTo(RenderWorld& world) { world.Add(*this); }
void TrailRenderer::RemoveFrom(RenderWorld& world) { world.Remove(*this); }

void TrailRenderer::Register(TypeRegistry& registry) {
  registry.Type<TrailRenderer>("TrailRenderer")
      .Base<Renderer>()
      .Field("time", &TrailRenderer::time)
      .Field("startWidth", &TrailRenderer::startWidth)
      .Field("endWidth", &TrailRenderer::endWidth)
      .Field("widthMultiplier", &TrailRenderer::widthMultiplier)
      .Field("startColor", &TrailRenderer::startColor)
      .Field("endColor", &TrailRenderer::endColor)
      .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
      .Field("emitting", &TrailRenderer::emitting)
      .Field("additive", &TrailRenderer::additive)
      .Field("maxPoints", &TrailRenderer::maxPoints, AtMost{10000});
}

}  // namespace host
