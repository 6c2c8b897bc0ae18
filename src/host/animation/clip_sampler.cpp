/*
 * Resolves a clip's curves to the components they drive, then writes sampled values into them.
 * Bind stores one target per curve, in curve order, and Sample pairs the two lists by index.
 * Sample also reads the curves through the pointer kept by Bind, so that list must stay alive and
 * in the same order until Clear or the next Bind. Kinds are chosen once in Bind; Sample trusts
 * them and checks just that the object still exists.
 */
#include "host/animation/clip_sampler.h"

#include <algorithm>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "host/animation/clip_curve.h"
#include "host/core/entity.h"
#include "host/core/log.h"
#include "host/core/transform.h"
#include "host/render/renderer.h"
#include "host/ui/canvas_group.h"
#include "host/ui/graphic.h"
#include "host/ui/rect_transform.h"

namespace host {

void ClipSampler::Clear() {
  m_Curves = nullptr;
  m_Targets.clear();
}

void ClipSampler::Bind(Entity& root, const std::vector<ClipCurve>* curves) {
  m_Curves = curves;
  m_Targets.clear();
  // A null list leaves the sampler unbound, as after Clear.
  if (!curves) return;
  for (const ClipCurve& curve : *curves) {
    Target target;
    Entity* entity = &root;
    if (!curve.path.empty()) {
      Transform* found = root.transform().Find(curve.path);
      entity = found ? &found->entity() : nullptr;
    }
    if (!entity) {
      Log::Warning("Animation on \"{}\": no child \"{}\" for its {} curve", root.name(), curve.path,
                   PropertyName(curve.property));
      // The empty target holds the curve's slot. If curve 0 of 3 fails here, curve 1 still finds
      // its target at index 1; without the push it would drive curve 2's target.
      m_Targets.push_back(target);
      continue;
    }
    target.entity = entity;
    switch (curve.property) {
      case AnimatedProperty::Position:
      case AnimatedProperty::Rotation:
      // Transform curves leave `component` empty; Sample reaches the transform through `entity`.
      case AnimatedProperty::Scale: target.kind = TargetKind::Transform; break;
      case AnimatedProperty::AnchoredPosition:
      case AnimatedProperty::SizeDelta:
        if (RectTransform* rect = entity->GetComponent<RectTransform>()) {
          target.kind = TargetKind::Rect;
          target.component = rect;
        }
        break;
      // A CanvasGroup wins for alpha. Without one the case falls through to the colour targets, so
      // the Graphic and Renderer kinds can carry either property and Sample has to test it again.
      case AnimatedProperty::Alpha:
        if (CanvasGroup* group = entity->GetComponent<CanvasGroup>()) {
          target.kind = TargetKind::CanvasGroup;
          target.component = group;
          break;
        }
        [[fallthrough]];
      case AnimatedProperty::Color:
        if (Graphic* graphic = entity->GetComponent<Graphic>()) {
          target.kind = TargetKind::Graphic;
          target.component = graphic;
        } else if (Renderer* renderer = entity->GetComponent<Renderer>()) {
          target.kind = TargetKind::Renderer;
          target.component = renderer;
        }
        break;
    }
    if (target.kind == TargetKind::None)
      Log::Warning("Animation on \"{}\": \"{}\" has nothing to take its {} curve", root.name(),
                   curve.path.empty() ? root.name() : curve.path, PropertyName(curve.property));
    m_Targets.push_back(target);
  }
}

namespace {

Color WithAlpha(Color color, float alpha) {
  color.a = alpha;
  return color;
}

}  // namespace

void ClipSampler::Sample(float time) const {
  if (!m_Curves) return;
  // Keeps the index inside both lists should the curve list have changed size since Bind.
  const std::size_t count = std::min(m_Curves->size(), m_Targets.size());
  for (std::size_t i = 0; i < count; ++i) {
    const Target& target = m_Targets[i];
    if (target.kind == TargetKind::None) continue;
    const ClipCurve& curve = (*m_Curves)[i];
    const glm::vec4 v = curve.Sample(time);
    switch (target.kind) {
      case TargetKind::None: break;
      case TargetKind::Transform: {
        Entity* entity = target.entity.Get();
        if (!entity) break;
        Transform& t = entity->transform();
        if (curve.property == AnimatedProperty::Position) t.set_localPosition({v.x, v.y, v.z});
        else if (curve.property == AnimatedProperty::Rotation) t.set_localEulerAngles({v.x, v.y, v.z});
        else t.set_localScale({v.x, v.y, v.z});
        break;
      }
      case TargetKind::Rect: {
        // The cast relies on Bind having set `kind` together with a component of exactly this
        // type; a new kind needs the same pairing in both methods.
        auto* rect = static_cast<RectTransform*>(target.component.Get());
        if (!rect) break;
        if (curve.property == AnimatedProperty::AnchoredPosition) rect->set_anchoredPosition({v.x, v.y});
        else rect->set_sizeDelta({v.x, v.y});
        break;
      }
      case TargetKind::CanvasGroup:
        if (auto* group = static_cast<CanvasGroup*>(target.component.Get())) group->alpha = v.x;
        break;
      case TargetKind::Graphic:
        // Alpha replaces one channel of the current colour: (1, 0.5, 0, 1) with a sample of 0.25
        // becomes (1, 0.5, 0, 0.25). A Color curve overwrites all four.
        if (auto* graphic = static_cast<Graphic*>(target.component.Get()))
          graphic->color = curve.property == AnimatedProperty::Alpha ? WithAlpha(graphic->color, v.x)
                                                                     : Color(v.x, v.y, v.z, v.w);
        break;
      case TargetKind::Renderer:
        if (auto* renderer = static_cast<Renderer*>(target.component.Get())) {
          Material& material = renderer->material();
          material.set_color(curve.property == AnimatedProperty::Alpha ? WithAlpha(material.color(), v.x)
                                                                       : Color(v.x, v.y, v.z, v.w));
        }
        break;
    }
  }
}

}  // namespace host
