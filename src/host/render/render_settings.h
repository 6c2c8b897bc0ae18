#pragma once
// Scene-wide render settings (ambient light and fog) and the graphics quality level. Both live in
// the current engine's RenderWorld; a scene sets its own with a SceneRenderSettings component.

#include <string>
#include <string_view>
#include <vector>

#include "host/core/behaviour.h"
#include "host/core/color.h"

namespace host {

class TypeRegistry;

struct RenderSettingsState {
  // Hemisphere ambient: the sky colour lights surfaces facing up, the ground colour those facing down.
  Color ambientSkyColor{0.36f, 0.41f, 0.50f, 1.0f};
  Color ambientGroundColor{0.22f, 0.20f, 0.17f, 1.0f};
  float ambientIntensity = 1.0f;
  bool fog = true;
  Color fogColor{0.80f, 0.88f, 0.95f, 1.0f};
  float fogStartDistance = 60.0f;  // metres from the camera
  float fogEndDistance = 220.0f;
};

class RenderSettings {
 public:
  static const Color& ambientLight() { return State().ambientSkyColor; }
  static void set_ambientLight(const Color& color) { State().ambientSkyColor = color; }
  static const Color& ambientSkyColor() { return State().ambientSkyColor; }
  static void set_ambientSkyColor(const Color& color) { State().ambientSkyColor = color; }
  static const Color& ambientGroundColor() { return State().ambientGroundColor; }
  static void set_ambientGroundColor(const Color& color) { State().ambientGroundColor = color; }
  static float ambientIntensity() { return State().ambientIntensity; }
  static void set_ambientIntensity(float intensity) { State().ambientIntensity = intensity; }
  static bool fog() { return State().fog; }
  static void set_fog(bool on) { State().fog = on; }
  static const Color& fogColor() { return State().fogColor; }
  static void set_fogColor(const Color& color) { State().fogColor = color; }
  static float fogStartDistance() { return State().fogStartDistance; }
  static void set_fogStartDistance(float metres) { State().fogStartDistance = metres; }
  static float fogEndDistance() { return State().fogEndDistance; }
  static void set_fogEndDistance(float metres) { State().fogEndDistance = metres; }

  static RenderSettingsState& State();
};

// What one graphics quality level turns on. The client reads the current level every frame and
// draws by it; nothing here knows how.
struct QualityLevel {
  std::string name;
  int shadowMapSize = 0;        // texels along a side of the sun's shadow map; 0 = contact shadows only
  int particleBudget = 0;       // particles drawn a frame at most (thinned evenly); 0 = no limit
  float resolutionScale = 1.0f; // the world is drawn at this fraction of the window and scaled up
  int msaaSamples = 0;          // multisampling of the world; 0 or 1 = none
  bool fxaa = false;            // an edge-smoothing pass over the world

  static constexpr int k_DefaultLevel = 3;  // until the game applies its stored level
  // Very Low, Low, Medium, High, Very High, Ultra.
  static std::vector<QualityLevel> Defaults();
  static std::vector<std::string> NamesOf(const std::vector<QualityLevel>& levels);
};

// Graphics quality levels by index, and the post-processing switch (colour grading, vignette and a
// soft bloom over the world), which applies at every level.
class QualitySettings {
 public:
  static const std::vector<std::string>& names();
  static const std::vector<QualityLevel>& levels();
  static int GetQualityLevel();
  // The level in force: levels()[GetQualityLevel()].
  static const QualityLevel& current();
  // Out-of-range levels are clamped to the valid range. Every call is counted (tests assert it).
  static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
  static int setCount();
  static bool lastApplyExpensiveChanges();

  static bool postProcessing();
  static void set_postProcessing(bool on);
};

// Applies its values to RenderSettings when enabled: one per scene, on any entity.
class SceneRenderSettings : public Behaviour {
 public:
  static void Register(TypeRegistry& registry);
  void OnEnable() override;

  Color ambientSkyColor{0.36f, 0.41f, 0.50f, 1.0f};
  Color ambientGroundColor{0.22f, 0.20f, 0.17f, 1.0f};
  float ambientIntensity = 1.0f;
  bool fog = true;
  Color fogColor{0.80f, 0.88f, 0.95f, 1.0f};
  float fogStartDistance = 60.0f;
  float fogEndDistance = 220.0f;
};

}  // namespace host
