/*
 * Samples clip curves whose keys hold one to four numbers, and checks such curves when a clip
 * loads. ValueCount sets how many numbers each property takes, and ValidateCurves holds every key
 * to it. Sample then widens keys to four components and blends them all alike, so it needs no
 * knowledge of the property. It relies on the time order that ValidateCurves enforces, because
 * FindSegment searches by halves.
 */
#include "host/animation/clip_curve.h"

#include <stdexcept>
#include <algorithm>

#include <fmt/format.h>

#include "host/content/type_registry.h"

namespace host {

// ValidateCurves demands exactly this many numbers per key. A new property needs a case here, or
// its count is 0 and every key with a value is refused.
int ValueCount(AnimatedProperty property) {
  switch (property) {
    case AnimatedProperty::Position:
    case AnimatedProperty::Rotation:
    case AnimatedProperty::Scale: return 3;
    case AnimatedProperty::AnchoredPosition:
    case AnimatedProperty::SizeDelta: return 2;
    case AnimatedProperty::Color: return 4;
    case AnimatedProperty::Alpha: return 1;
  }
  return 0;
}

// Used in load errors, so the spellings should match those in RegisterClipCurveTypes, which
// authors write in their files.
const char* PropertyName(AnimatedProperty property) {
  switch (property) {
    case AnimatedProperty::Position: return "position";
    case AnimatedProperty::Rotation: return "rotation";
    case AnimatedProperty::Scale: return "scale";
    case AnimatedProperty::AnchoredPosition: return "anchoredPosition";
    case AnimatedProperty::SizeDelta: return "sizeDelta";
    case AnimatedProperty::Color: return "color";
    case AnimatedProperty::Alpha: return "alpha";
  }
  return "?";
}

namespace {

// Unused components stay 0 and numbers past the fourth are ignored, so an alpha key of [1] becomes
// (1, 0, 0, 0).
glm::vec4 KeyValue(const ClipKey& key) {
  glm::vec4 v(0.0f);
  const std::size_t n = std::min<std::size_t>(key.value.size(), 4);
  for (std::size_t i = 0; i < n; ++i) v[static_cast<glm::length_t>(i)] = key.value[i];
  return v;
}

}  // namespace

glm::vec4 ClipCurve::Sample(float time) const {
  if (keys.empty()) return glm::vec4(0.0f);
  const KeySegment segment = FindSegment(keys, time);
  if (segment.index < 0) return KeyValue(keys.front());
  const std::size_t i = static_cast<std::size_t>(segment.index);
  if (i + 1 >= keys.size()) return KeyValue(keys.back());
  const glm::vec4 a = KeyValue(keys[i]);
  // Alpha keys 0 at 0 s with EaseOut and 1 at 0.3 s, sampled at 0.15 s, are halfway in time; the
  // ease turns 0.5 into 0.75, so alpha is 0.75.
  return a + segment.fraction * (KeyValue(keys[i + 1]) - a);
}

// Throws at the first problem, naming the curve and key by zero-based index.
void ValidateCurves(const std::vector<ClipCurve>& curves, float clipLength) {
  for (std::size_t c = 0; c < curves.size(); ++c) {
    const ClipCurve& curve = curves[c];
    if (curve.keys.empty()) throw std::invalid_argument(fmt::format("field \"curves[{}].keys\": a curve needs at least one key", c));
    const int count = ValueCount(curve.property);
    for (std::size_t k = 0; k < curve.keys.size(); ++k) {
      const ClipKey& key = curve.keys[k];
      if (static_cast<int>(key.value.size()) != count)
        throw std::invalid_argument(fmt::format("field \"curves[{}].keys[{}].value\": {} takes {} number{}, found {}", c, k,
                                                PropertyName(curve.property), count, count == 1 ? "" : "s",
                                                key.value.size()));
      if (key.time < 0.0f || key.time > clipLength)
        throw std::invalid_argument(fmt::format("field \"curves[{}].keys[{}].time\": {} lies outside the clip (0 to {} s)",
                                                c, k, key.time, clipLength));
      // Equal times are allowed and make a jump: with keys at 0, 1, 1 and 2, sampling at 1 starts
      // from the later of the two middle keys.
      if (k > 0 && key.time < curve.keys[k - 1].time)
        throw std::invalid_argument(
            fmt::format("field \"curves[{}].keys[{}].time\": keys must be in time order ({} comes after {})", c, k,
                        key.time, curve.keys[k - 1].time));
    }
  }
}

void RegisterClipCurveTypes(TypeRegistry& registry) {
  registry.Enum<AnimatedProperty>("AnimatedProperty", {{"position", AnimatedProperty::Position},
                                                       {"rotation", AnimatedProperty::Rotation},
                                                       {"scale", AnimatedProperty::Scale},
                                                       {"anchoredPosition", AnimatedProperty::AnchoredPosition},
                                                       {"sizeDelta", AnimatedProperty::SizeDelta},
                                                       {"color", AnimatedProperty::Color},
                                                       {"alpha", AnimatedProperty::Alpha}});
  registry.Record<ClipKey>("ClipKey")
      .Field("time", &ClipKey::time)
      .Field("value", &ClipKey::value)
      .Field("ease", &ClipKey::ease);
  registry.Record<ClipCurve>("ClipCurve")
      .Field("path", &ClipCurve::path)
      .Field("property", &ClipCurve::property)
      .Field("keys", &ClipCurve::keys);
}

}  // namespace host
