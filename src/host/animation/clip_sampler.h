#pragma once
// ClipSampler: writes a clip's curves into the entities and widgets they name. Bind finds each
// curve's target under the playing entity once (when a clip starts); Sample then writes the values at
// a time with no lookups and no allocation, so hundreds of playing clips cost little per frame.
// A target destroyed since Bind is skipped; a path that names nothing, or an entity without the
// component a property needs, is logged by Bind (when the clip starts).

#include <cstdint>
#include <vector>

#include "host/core/ref.h"

namespace host {

class Component;
class Entity;
struct ClipCurve;

class ClipSampler {
 public:
  // Binds `curves` (kept by pointer: the clip data outlives the sampler's use of it) to targets under
  // `root`. Reuses its storage, so binding the same clip again allocates nothing.
  void Bind(Entity& root, const std::vector<ClipCurve>* curves);
  void Clear();
  bool bound() const { return m_Curves != nullptr && !m_Curves->empty(); }

  void Sample(float time) const;

 private:
  enum class TargetKind : std::uint8_t { None, Transform, Rect, Graphic, CanvasGroup, Renderer };
  struct Target {
    TargetKind kind = TargetKind::None;
    Ref<Entity> entity;
    Ref<Component> component;
  };

  const std::vector<ClipCurve>* m_Curves = nullptr;
  std::vector<Target> m_Targets;  // one per curve, same order
};

}  // namespace host
