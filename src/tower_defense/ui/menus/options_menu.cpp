/*
 * Connects the sliders and toggles of the options page to the game manager, the preferences store
 * and the host's quality settings. Start applies the stored quality level and hooks up the quality
 * toggles, while Show refills the other controls from stored values each time the page opens.
 * Volumes go through PassVolumes, whose flag separates live changes from the save made in Hide.
 * Controls are filled without notification, so displaying a stored value does not set off the
 * handlers that react to the player.
 */
#include "tower_defense/ui/menus/options_menu.h"

#include <string>
#include <vector>

#include "core/game/game_manager.h"
#include "core/game/global_defines.h"
#include "core/game/look_sensitivity.h"
#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/core/log.h"
#include "host/prefs/player_prefs.h"
#include "host/render/render_settings.h"
#include "host/ui/canvas.h"
#include "host/ui/slider.h"
#include "host/ui/text.h"
#include "host/ui/toggle.h"
#include "host/ui/toggle_group.h"

namespace TowerDefense::UI {

using Game::GameManager;

void OptionsMenu::Register(host::TypeRegistry& registry) {
  registry.Type<OptionsMenu>("TowerDefense.UI.OptionsMenu")
      .Base<Core::UI::SimpleMainMenuPage>()
      .Field("masterSlider", &OptionsMenu::masterSlider)
      .Field("sfxSlider", &OptionsMenu::sfxSlider)
      .Field("musicSlider", &OptionsMenu::musicSlider)
      .Field("touchSensitivitySlider", &OptionsMenu::touchSensitivitySlider)
      .Field("graphicsToggleGroup", &OptionsMenu::graphicsToggleGroup)
      .Field("postProcessingToggle", &OptionsMenu::postProcessingToggle)
      .Method("UpdateVolumes", &OptionsMenu::UpdateVolumes)
      .Method("LookSensitivity", &OptionsMenu::LookSensitivity)
      .Method("PostProcessingToggle", &OptionsMenu::PostProcessingToggle)
      .Method("SetQualityLevel", &OptionsMenu::SetQualityLevel);
}

void OptionsMenu::Start() {
  int stored = 0;
  if (const GameManager* game = GameManager::instance()) stored = game->GetQualityLevel();
  const int levels = static_cast<int>(host::QualitySettings::names().size());
  // With 3 levels the valid range is 0 to 2, so a stored 3 is replaced by 0 for this run; Start
  // does not write the replacement back to the game manager.
  if (stored < 0 || stored >= levels) {
    host::Log::Warning("[UI] Stored quality level {} is not one of the {} levels; using level 0", stored, levels);
    stored = 0;
  }
  host::QualitySettings::SetQualityLevel(stored, true);
  host::ToggleGroup* group = graphicsToggleGroup.Get();
  if (!group) return;
  const std::vector<host::Transform*>& children = group->transform().children();
  // The index counts every child, including one without a Toggle, so the order of children in the
  // scene decides which quality level a switch stands for.
  for (int i = 0; i < static_cast<int>(children.size()); ++i) {
    host::Toggle* toggle = children[i]->GetComponent<host::Toggle>();
    if (!toggle) continue;
    // Done before the listener is added and without notification, so restoring the level does not
    // count as a choice and is not stored again.
    if (i == stored) toggle->SetIsOnWithoutNotify(true);
    // The index is captured by value because each listener needs its own level. A switch going off
    // is ignored, since only the one going on names the level to apply.
    toggle->onValueChanged.AddListener([this, i](bool on) {
      if (on) SetQualityLevel(i);
    });
  }
}

void OptionsMenu::SetQualityLevel(int level) {
  host::QualitySettings::SetQualityLevel(level, true);
  // The level is read back rather than taken from the argument, so the name lookup and the saved
  // value both use what the host really applied.
  const int applied = host::QualitySettings::GetQualityLevel();
  host::Log::Info("Quality Level Set to: {}", host::QualitySettings::names()[applied]);
  if (GameManager* game = GameManager::instance()) game->SetQualityLevel(applied, true);
}

int OptionsMenu::GetQualityLevel() const { return host::QualitySettings::GetQualityLevel(); }

void OptionsMenu::Show() {
  if (const GameManager* game = GameManager::instance()) {
    float master = 1.0f, sfx = 1.0f, music = 1.0f;
    game->GetVolumes(master, sfx, music);
    if (host::Slider* s = masterSlider.Get()) s->SetValueWithoutNotify(master);
    if (host::Slider* s = sfxSlider.Get()) s->SetValueWithoutNotify(sfx);
    if (host::Slider* s = musicSlider.Get()) s->SetValueWithoutNotify(music);
    if (host::Slider* s = touchSensitivitySlider.Get())
      s->SetValueWithoutNotify(host::PlayerPrefs::GetFloat(GlobalDefines::KEY_SENSITIVITY, k_DefaultLookSensitivity));
  }
  // With nothing stored the default of 1 shows the switch as on, and any value other than 0 counts
  // as on.
  if (host::Toggle* toggle = postProcessingToggle.Get())
    toggle->SetIsOnWithoutNotify(host::PlayerPrefs::GetInt(GlobalDefines::KEY_POSTPROCESSING, 1) != 0);
  SimpleMainMenuPage::Show();
}

void OptionsMenu::GetSliderVolumes(float& master, float& sfx, float& music) const {
  // A slider that is not set reads as full volume: with only a music slider at 0.3 the result is
  // 1, 1 and 0.3.
  master = masterSlider ? masterSlider->value() : 1.0f;
  sfx = sfxSlider ? sfxSlider->value() : 1.0f;
  music = musicSlider ? musicSlider->value() : 1.0f;
}

// Reads all three sliders on every call, so moving one passes the current positions of the other
// two along with it.
void OptionsMenu::PassVolumes(bool save) {
  float master = 1.0f, sfx = 1.0f, music = 1.0f;
  GetSliderVolumes(master, sfx, music);
  if (GameManager* game = GameManager::instance()) game->SetVolumes(master, sfx, music, save);
}

void OptionsMenu::UpdateVolumes() { PassVolumes(false); }

void OptionsMenu::Hide() {
  PassVolumes(true);
  SimpleMainMenuPage::Hide();
}

void OptionsMenu::LookSensitivity(float value) {
  // The preference is what Show reads back when the page next opens; the call after it makes the
  // value count right away.
  host::PlayerPrefs::SetFloat(GlobalDefines::KEY_SENSITIVITY, value);
  Core::Game::ApplyLookSensitivity(value);
}

void OptionsMenu::PostProcessingToggle(bool value) {
  // Stored as an integer because Show reads the key with GetInt and compares it with 0.
  host::PlayerPrefs::SetInt(GlobalDefines::KEY_POSTPROCESSING, value ? 1 : 0);
  host::QualitySettings::set_postProcessing(value);
}

}  // namespace TowerDefense::UI
