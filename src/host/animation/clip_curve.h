#pragma once
// ClipCurve: one animated property of one entity in a clip, as keys over the clip's time.
//
// `path` names the entity from the one that plays the clip: "" is that entity, "Panel/Title" a
// descendant by names. The property and the numbers each key's `value` holds:
//   position, rotation (Euler degrees), scale      3   local Transform
//   anchoredPosition, sizeDelta                    2   RectTransform
//   color                                          4   (r, g, b, a) of the Graphic (Image, Text), else
//                                                      of the renderer's own material
//   alpha                                          1   the CanvasGroup's alpha, else the colour's alpha
// Keys are sorted by time; each key's `ease` shapes the way to the next key (animation_curve.h).

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "host/animation/animation_curve.h"

namespace host {

class TypeRegistry;

enum class AnimatedProperty : std::uint8_t { Position, Rotation, Scale, AnchoredPosition, SizeDelta, Color, Alpha };

// How many numbers a key of the property holds.
int ValueCount(AnimatedProperty property);
const char* PropertyName(AnimatedProperty property);

struct ClipKey {
  float time = 0.0f;  // seconds into the clip
  std::vector<float> value;
  Ease ease = Ease::Linear;
};

struct ClipCurve {
  std::string path;
  AnimatedProperty property = AnimatedProperty::Position;
  std::vector<ClipKey> keys;

  // The value at `time` (unused components 0); no allocation.
  glm::vec4 Sample(float time) const;
};

// Checks curves read from data; throws std::invalid_argument naming the field
// ("curves[1].keys[0].value: anchoredPosition takes 2 numbers, found 3").
void ValidateCurves(const std::vector<ClipCurve>& curves, float clipLength);

void RegisterClipCurveTypes(TypeRegistry& registry);

}  // namespace host
