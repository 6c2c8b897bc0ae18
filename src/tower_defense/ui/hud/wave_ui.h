#pragma once
// WaveUI: the wave counter "wave/total", hidden until the first wave starts, and the wave's
// progress bar (an image's fill amount, followed every frame).

#include <string>
#include <vector>

#include "host/core/behaviour.h"
#include "core/health/health_change_info.h"
#include "host/core/ref.h"

namespace host {
class Canvas;
class Image;
class Text;
class TypeRegistry;
}  // namespace host
namespace TowerDefense::Level {
class WaveManager;
}

namespace TowerDefense::UI::HUD {

class WaveUI : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  host::Ref<host::Text> display;
  host::Ref<host::Image> waveFillImage;

  void UpdateDisplay();
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  int m_TotalWaves = 0;
  host::Ref<host::Canvas> m_Canvas;
  host::Ref<Level::WaveManager> m_WaveManager;
};

// CurrencyUI: the level's money as a plain number.
class CurrencyUI : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  host::Ref<host::Text> display;
  std::string currencySymbol = "$";  // configured, not shown

  void UpdateDisplay();
  void Start() override;
  void OnDestroy() override;

 private:
  host::Ref<host::Object> m_CurrencyOwner;  // the level manager whose currency is shown
};

// PlayerBaseHealth: the summed health of the home bases, refreshed whenever any base takes damage
// (every base is watched, and let go of on destruction). Decimals only when present: "150", "137.5".
class PlayerBaseHealth : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  host::Ref<host::Text> display;

  void UpdateDisplay();
  void Start() override;
  void OnDestroy() override;

 private:
  void OnBaseHealthChanged(Core::Health::HealthChangeInfo info);
  float m_MaxHealth = 0.0f;
  std::vector<host::Ref<host::Object>> m_WatchedBases;
};

}  // namespace TowerDefense::UI::HUD
