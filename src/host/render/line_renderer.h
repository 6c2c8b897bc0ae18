#pragma once
// LineRenderer: a ribbon through a list of points (range rings, laser beams). Points are in world
// space, or in the entity's local space when useWorldSpace is false (a ring then moves and scales
// with its entity). With circleSegments > 0 the points are replaced, when the renderer wakes, by a
// closed circle of diameter 1 in the local xz plane (scale the entity to size the ring).
// Width and colour run from the start values at the first point to the end values at the last.

#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "host/render/renderer.h"

namespace host {

class LineRenderer : public Renderer {
 public:
  int positionCount() const { return static_cast<int>(m_Positions.size()); }
  // Grows or shrinks the point list (new points are at the origin).
  void set_positionCount(int count);
  void SetPosition(int index, const glm::vec3& position);  // out-of-range indices are logged and ignored
  glm::vec3 GetPosition(int index) const;
  void SetPositions(std::span<const glm::vec3> positions);
  const std::vector<glm::vec3>& positions() const { return m_Positions; }
  // A point in world space, whatever useWorldSpace says.
  glm::vec3 GetWorldPosition(int index) const;
  // Replaces the points with a circle of `segments` points and diameter 1 in the local xz plane.
  void MakeCircle(int segments);

  float WidthAt(float fraction) const;   // 0 = first point, 1 = last
  Color ColorAt(float fraction) const;

  Bounds bounds() const override;

  void Awake() override;

  bool useWorldSpace = true;
  bool loop = false;
  float startWidth = 0.1f;  // metres
  float endWidth = 0.1f;
  float widthMultiplier = 1.0f;
  Color startColor = Color::white();
  Color endColor = Color::white();
  int circleSegments = 0;
  bool additive = false;  // glow-like blending (laser beams)

  static void Register(TypeRegistry& registry);

 protected:
  void AddTo(RenderWorld& world) override;
  void RemoveFrom(RenderWorld& world) override;

 private:
  std::vector<glm::vec3> m_Positions;  // configured as "positions"
};

}  // namespace host
