/*
 * Static accessors for the ambient, fog and quality values, which hold no state themselves: each
 * call finds the current engine's RenderWorld and reads or writes the values there. A scene
 * component copies its own values into that state when it is enabled, so the last one enabled
 * wins. Values set while no engine is current go to a separate fallback world, and nothing here
 * carries them over to an engine's world later.
 */
#include "host/render/render_settings.h"

#include <algorithm>

#include "host/content/type_registry.h"
#include "host/render/render_world.h"

namespace host {
namespace {

// Without an engine (tools, early start-up) the settings still answer, from a process-wide copy.
RenderWorld& World() {
  if (RenderWorld* world = RenderWorld::Current()) return *world;
  static RenderWorld fallback;
  return fallback;
}

}  // namespace

RenderSettingsState& RenderSettings::State() { return World().settings(); }

const std::vector<std::string>& QualitySettings::names() { return World().quality().names; }
int QualitySettings::GetQualityLevel() { return World().quality().level; }
void QualitySettings::SetQualityLevel(int index, bool applyExpensiveChanges) {
  QualityState& quality = World().quality();
  // With six names last is 5, so index 9 gives 5 and -2 gives 0. An empty list makes last -1; the
  // max then keeps the upper bound at 0, as std::clamp needs it to be no lower than the lower
  // bound.
  const int last = static_cast<int>(quality.names.size()) - 1;
  quality.level = std::clamp(index, 0, std::max(last, 0));
  quality.lastApplyExpensiveChanges = applyExpensiveChanges;
  ++quality.setCount;
}
int QualitySettings::setCount() { return World().quality().setCount; }
bool QualitySettings::lastApplyExpensiveChanges() { return World().quality().lastApplyExpensiveChanges; }

// Copies the values once: later changes to this component's fields reach the shared state only
// when it is enabled again, and disabling it restores nothing.
void SceneRenderSettings::OnEnable() {
  RenderSettingsState& state = RenderSettings::State();
  state.ambientSkyColor = ambientSkyColor;
  state.ambientGroundColor = ambientGroundColor;
  state.ambientIntensity = ambientIntensity;
  state.fog = fog;
  state.fogColor = fogColor;
  state.fogStartDistance = fogStartDistance;
  state.fogEndDistance = fogEndDistance;
}

void SceneRenderSettings::Register(TypeRegistry& registry) {
  registry.Type<SceneRenderSettings>("SceneRenderSettings")
      .Base<Behaviour>()
      .Field("ambientSkyColor", &SceneRenderSettings::ambientSkyColor)
      .Field("ambientGroundColor", &SceneRenderSettings::ambientGroundColor)
      .Field("ambientIntensity", &SceneRenderSettings::ambientIntensity)
      .Field("fog", &SceneRenderSettings::fog)
      .Field("fogColor", &SceneRenderSettings::fogColor)
      .Field("fogStartDistance", &SceneRenderSettings::fogStartDistance)
      .Field("fogEndDistance", &SceneRenderSettings::fogEndDistance);
}

}  // namespace host
