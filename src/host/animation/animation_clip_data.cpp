/*
 * Checks a freshly loaded clip and publishes its fields to the type registry; OnLoaded refuses a
 * negative length first, because the event and curve checks after it use 0 to length as their
 * valid range.
 */
#include "host/animation/animation_clip_data.h"

#include <stdexcept>

#include <fmt/format.h>

#include "host/content/type_registry.h"

namespace host {

void AnimationClipData::OnLoaded() {
  if (length < 0.0f) throw std::invalid_argument(fmt::format("field \"length\": {} is negative", length));
  // Both ends count as inside: with length 0.3, an event at 0.3 passes and one at 0.31 throws.
  for (std::size_t e = 0; e < events.size(); ++e)
    if (events[e].time < 0.0f || events[e].time > length)
      throw std::invalid_argument(
          fmt::format("field \"events[{}].time\": {} lies outside the clip (0 to {} s)", e, events[e].time, length));
  ValidateCurves(curves, length);
}

void AnimationClipData::Register(TypeRegistry& registry) {
  registry.Type<AnimationClipData>("AnimationClipData")
      .Base<DataAsset>()
      .Field("length", &AnimationClipData::length)
      .Field("wrapMode", &AnimationClipData::wrapMode)
      .Field("unscaledTime", &AnimationClipData::unscaledTime)
      .Field("events", &AnimationClipData::events)
      .Field("curves", &AnimationClipData::curves);
}

}  // namespace host
