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

// Graphics quality levels by index. The client reads the level to pick its detail settings.
class QualitySettings {
 public:
  static const std::vector<std::string>& names();
  static int GetQualityLevel();
  // Out-of-range levels are clamped to the valid range. Every call is counted (tests assert it).
  static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
  static int setCount();
  static bool lastApplyExpensiveChanges();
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
