#pragma once
// AnimationClipData: a clip authored as a data asset (data/assets/animation/....json) — its length,
// wrap mode, clock, events and curves:
//   {"type": "AnimationClipData", "length": 0.3, "wrapMode": "Once", "unscaledTime": true,
//    "events": [{"time": 0.3, "functionName": "FinishedActivatingPage"}],
//    "curves": [{"path": "", "property": "alpha",
//                "keys": [{"time": 0, "value": [0], "ease": "EaseOut"}, {"time": 0.3, "value": [1]}]}]}
// Loading checks every curve (value sizes, key order, times within the clip) and names the field.
// A legacy Animation's clip names it with "data"; an Animator state with "clip".
//
// `unscaledTime` clips run on the unscaled clock, so they move while the game is paused (menus).

#include <vector>

#include "host/animation/animation.h"
#include "host/animation/clip_curve.h"
#include "host/content/data_asset.h"

namespace host {

class TypeRegistry;

class AnimationClipData : public DataAsset {
 public:
  float length = 1.0f;  // seconds
  WrapMode wrapMode = WrapMode::Once;
  bool unscaledTime = false;
  std::vector<AnimationEvent> events;
  std::vector<ClipCurve> curves;

  void OnLoaded() override;

  static void Register(TypeRegistry& registry);
};

}  // namespace host
