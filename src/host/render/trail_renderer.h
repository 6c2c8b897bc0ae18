#pragma once
// TrailRenderer: a ribbon through the positions its entity passed in the last `time` seconds (game
// time). While enabled and emitting, the render world records a point every time the entity has
// moved minVertexDistance from the last one, and drops points older than `time`. Points live in a
// fixed ring of maxPoints (the oldest goes first when it is full): recording never allocates.
// Width and colour run from the start values at the newest point to the end values at the oldest.

#include <vector>

#include <glm/vec3.hpp>

#include "host/render/renderer.h"

namespace host {

struct TrailPoint {
  glm::vec3 position{0.0f};
  double time = 0.0;  // game time it was recorded
};

class TrailRenderer : public Renderer {
 public:
  // Forgets every point (the trail starts afresh from where the entity is).
  void Clear();
  int positionCount() const { return m_Count; }
  // i = 0 is the oldest point.
  glm::vec3 GetPosition(int index) const;
  const TrailPoint& GetPoint(int index) const { return m_Points[Slot(index)]; }
  // How far through its life a point is: 0 just recorded, 1 about to vanish.
  float AgeFraction(int index, double now) const;
  float WidthAt(float ageFraction) const;
  Color ColorAt(float ageFraction) const;
  int clearCount() const { return m_ClearCount; }

  Bounds bounds() const override;

  // Records and expires points; the render world calls it once per frame after LateUpdate.
  void Tick(double now);

  void Awake() override;
  void OnEnable() override;

  float time = 5.0f;  // seconds a point lives
  float startWidth = 0.2f;  // metres
  float endWidth = 0.0f;
  float widthMultiplier = 1.0f;
  Color startColor = Color::white();
  Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
  float minVertexDistance = 0.1f;
  bool emitting = true;
  bool additive = false;
  int maxPoints = 64;

  static void Register(TypeRegistry& registry);

 protected:
  void AddTo(RenderWorld& world) override;
  void RemoveFrom(RenderWorld& world) override;

 private:
  friend class RenderWorld;
  int Slot(int index) const { return (m_First + index) % static_cast<int>(m_Points.size()); }
  void EnsureCapacity();
  // For the render world's loop: the object and its transform first, then the points Tick reads.
  void PrefetchState() const;
  void PrefetchPoints() const;

  std::vector<TrailPoint> m_Points;  // ring of maxPoints
  int m_First = 0;
  int m_Count = 0;
  int m_ClearCount = 0;
  bool m_HasLast = false;
  glm::vec3 m_LastPosition{0.0f};
};

}  // namespace host
