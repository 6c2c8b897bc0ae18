/*
 * Evaluates scalar curves made of eased keys. Evaluate asks FindSegment for the pair of keys
 * around a time; that search runs ApplyEase on the position between them, and Evaluate blends the
 * two values by the result. Nothing is cached between calls, so keys may be edited freely as long
 * as they stay in time order.
 */
#include "host/animation/animation_curve.h"

#include <algorithm>

#include "host/content/type_registry.h"

namespace host {

// Each ease gives 0 at t = 0 and 1 at t = 1, so neighbouring segments meet at their shared key.
float ApplyEase(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::EaseIn: return t * t;
    case Ease::EaseOut: return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::EaseInOut: return t * t * (3.0f - 2.0f * t);
    case Ease::Cubic: {
      if (t < 0.5f) return 4.0f * t * t * t;
      // The halves join at t = 0.5: u is 1 there, giving 1 - 1/2 = 0.5, the same as 4 * 0.125.
      const float u = 2.0f - 2.0f * t;
      return 1.0f - u * u * u / 2.0f;
    }
    case Ease::Step: return t < 1.0f ? 0.0f : 1.0f;
  }
  return t;
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  return AnimationCurve({{timeStart, valueStart, Ease::EaseInOut}, {timeEnd, valueEnd, Ease::EaseInOut}});
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  return AnimationCurve({{timeStart, valueStart, Ease::Linear}, {timeEnd, valueEnd, Ease::Linear}});
}

float AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return 0.0f;
  const KeySegment segment = FindSegment(keys, time);
  if (segment.index < 0) return keys.front().value;
  const std::size_t i = static_cast<std::size_t>(segment.index);
  if (i + 1 >= keys.size()) return keys.back().value;
  // Linear keys (0, 10) and (2, 20) at time 0.5 give fraction 0.25 and so 12.5.
  return keys[i].value + segment.fraction * (keys[i + 1].value - keys[i].value);
}

void AnimationCurve::Register(TypeRegistry& registry) {
  registry.Enum<Ease>("Ease", {{"Linear", Ease::Linear},
                               {"EaseIn", Ease::EaseIn},
                               {"EaseOut", Ease::EaseOut},
                               {"EaseInOut", Ease::EaseInOut},
                               {"Cubic", Ease::Cubic},
                               {"Step", Ease::Step}});
  registry.Record<CurveKey>("CurveKey")
      .Field("time", &CurveKey::time)
      .Field("value", &CurveKey::value)
      .Field("ease", &CurveKey::ease);
  registry.Record<AnimationCurve>("AnimationCurve").Field("keys", &AnimationCurve::keys);
}

}  // namespace host
