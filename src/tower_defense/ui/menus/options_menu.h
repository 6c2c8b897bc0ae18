#pragma once
// TowerDefense::UI::OptionsMenu: the options page. The volume sliders reach the mixer while they
// move (through the game manager, unsaved) and are saved when the page is hidden; leaving the scene
// with the page open keeps the live values unsaved. Look sensitivity ("LookSensitivity", default 5)
// and post-processing ("PostProcessing", 1 or 0) go straight to the preferences store, and at once to
// the dragon camera's look input and the host's quality settings. The quality
// toggles (children of `graphicsToggleGroup`, in child order, one per host quality level) apply and
// store the level they stand for when switched on; a stored level outside the host's levels falls
// back to 0 with a warning.

#include "core/ui/simple_main_menu_page.h"
#include "host/core/ref.h"

namespace host {
class Slider;
class Toggle;
class ToggleGroup;
class TypeRegistry;
}  // namespace host

namespace TowerDefense::UI {

class OptionsMenu : public Core::UI::SimpleMainMenuPage {
 public:
  static void Register(host::TypeRegistry& registry);
  static constexpr float k_DefaultLookSensitivity = 5.0f;

  host::Ref<host::Slider> masterSlider;
  host::Ref<host::Slider> sfxSlider;
  host::Ref<host::Slider> musicSlider;
  host::Ref<host::Slider> touchSensitivitySlider;
  host::Ref<host::ToggleGroup> graphicsToggleGroup;
  // Optional: the post-processing switch, shown with the stored value when the page opens.
  host::Ref<host::Toggle> postProcessingToggle;

  void Show() override;
  void Hide() override;
  void UpdateVolumes();
  void LookSensitivity(float value);
  void PostProcessingToggle(bool value);
  void SetQualityLevel(int level);
  int GetQualityLevel() const;
  void GetSliderVolumes(float& master, float& sfx, float& music) const;

  void Start() override;

 private:
  void PassVolumes(bool save);
};

}  // namespace TowerDefense::UI
