#pragma once
// AnimationCurve: a value over time given by keys, each eased towards the next one. Before the first
// key the curve holds the first value, after the last key the last value. `Ease` names how a segment
// moves from its start key (whose ease it is) to the next key:
//   Linear     straight
//   EaseIn     slow start (t²)
//   EaseOut    slow end (1 − (1 − t)²)
//   EaseInOut  slow at both ends, the smooth Hermite step (3t² − 2t³)
//   Cubic      slow at both ends, steeper in the middle (cubic in, cubic out)
//   Step       holds the start value until the next key

#include <cstdint>
#include <cstddef>
#include <utility>
#include <vector>

namespace host {

class TypeRegistry;

enum class Ease : std::uint8_t { Linear, EaseIn, EaseOut, EaseInOut, Cubic, Step };

// The eased fraction of a segment for t in [0, 1] (t outside is clamped).
float ApplyEase(Ease ease, float t);

struct CurveKey {
  float time = 0.0f;
  float value = 0.0f;
  Ease ease = Ease::Linear;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<CurveKey> keys) : keys(std::move(keys)) {}
  // The ease-in-out curve from (timeStart, valueStart) to (timeEnd, valueEnd).
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);

  // The value at `time`; 0 for a curve with no keys. Keys are taken in the order given (sorted by
  // time, as loading checks).
  float Evaluate(float time) const;

  std::vector<CurveKey> keys;

  static void Register(TypeRegistry& registry);
};

// Where `time` falls among sorted key times: the index of the segment's start key (−1 before the
// first key, last index at or after the last) and the eased fraction within it. Shared by the
// scalar curve and the clip curves so both ease alike.
struct KeySegment {
  int index = -1;
  float fraction = 0.0f;
};
template <typename Key>
KeySegment FindSegment(const std::vector<Key>& keys, float time) {
  const int count = static_cast<int>(keys.size());
  if (count == 0 || time < keys[0].time) return {-1, 0.0f};
  // Binary search: clips with many keys stay cheap to sample every frame.
  int low = 0, high = count - 1;
  if (time >= keys[static_cast<std::size_t>(high)].time) return {high, 0.0f};
  while (high - low > 1) {
    const int middle = (low + high) / 2;
    if (keys[static_cast<std::size_t>(middle)].time <= time) low = middle;
    else high = middle;
  }
  const auto& a = keys[static_cast<std::size_t>(low)];
  const auto& b = keys[static_cast<std::size_t>(low + 1)];
  const float span = b.time - a.time;
  const float t = span > 0.0f ? (time - a.time) / span : 1.0f;
  return {low, ApplyEase(a.ease, t)};
}

}  // namespace host
