/*
 * Every call is answered from the RenderWorld that World() picks at that moment, so these classes
 * keep no state of their own. Ambient light and fog go through RenderSettings::State(), which
 * SceneRenderSettings overwrites when enabled. Quality goes through QualityState, where the level
 * is an index into the list of levels.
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
  // Made on the first call without an engine and kept from then on. Values set here stay here: an
  // engine's own world does not receive them.
  static RenderWorld fallback;
  return fallback;
}

}  // namespace

RenderSettingsState& RenderSettings::State() { return World().settings(); }

// The order gives the index SetQualityLevel takes, so k_DefaultLevel = 3 selects High. Fields left
// out keep the struct's defaults.
std::vector<QualityLevel> QualityLevel::Defaults() {
  return {
      {.name = "Very Low", .shadowMapSize = 0, .particleBudget = 256, .resolutionScale = 0.5f},
      {.name = "Low", .shadowMapSize = 0, .particleBudget = 512, .resolutionScale = 0.75f},
      {.name = "Medium", .shadowMapSize = 1024, .particleBudget = 1024, .resolutionScale = 1.0f, .fxaa = true},
      {.name = "High", .shadowMapSize = 2048, .particleBudget = 2048, .resolutionScale = 1.0f, .msaaSamples = 4},
      {.name = "Very High", .shadowMapSize = 2048, .particleBudget = 4096, .resolutionScale = 1.0f, .msaaSamples = 4,
       .fxaa = true},
      {.name = "Ultra", .shadowMapSize = 4096, .particleBudget = 0, .resolutionScale = 1.0f, .msaaSamples = 8,
       .fxaa = true},
  };
}

std::vector<std::string> QualityLevel::NamesOf(const std::vector<QualityLevel>& levels) {
  std::vector<std::string> names;
  names.reserve(levels.size());
  for (const QualityLevel& level : levels) names.push_back(level.name);
  return names;
}

const std::vector<std::string>& QualitySettings::names() { return World().quality().names; }
const std::vector<QualityLevel>& QualitySettings::levels() { return World().quality().levels; }
int QualitySettings::GetQualityLevel() { return World().quality().level; }
// Indexes without a check, so levels must have at least as many entries as names, whose size
// bounds the level.
const QualityLevel& QualitySettings::current() {
  const QualityState& quality = World().quality();
  return quality.levels[static_cast<std::size_t>(quality.level)];
}
bool QualitySettings::postProcessing() { return World().quality().postProcessing; }
void QualitySettings::set_postProcessing(bool on) { World().quality().postProcessing = on; }
void QualitySettings::SetQualityLevel(int index, bool applyExpensiveChanges) {
  QualityState& quality = World().quality();
  // With six names, last is 5: an index of 9 becomes 5 and -2 becomes 0. An empty list gives -1,
  // which max lifts to 0 because std::clamp needs an upper bound no lower than its lower one.
  const int last = static_cast<int>(quality.names.size()) - 1;
  quality.level = std::clamp(index, 0, std::max(last, 0));
  quality.lastApplyExpensiveChanges = applyExpensiveChanges;
  ++quality.setCount;
}
int QualitySettings::setCount() { return World().quality().setCount; }
bool QualitySettings::lastApplyExpensiveChanges() { return World().quality().lastApplyExpensiveChanges; }

// Copies the values once: a field changed afterwards has no effect until the next enable, and the
// component enabled last wins.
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
