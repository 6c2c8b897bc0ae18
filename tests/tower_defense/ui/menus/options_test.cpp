// The options page: volumes reach the mixer while the sliders move and are saved when the page
// closes; every option comes back through a fresh preferences store and save file; stored values
// out of range fall back; the analytics switch shows what is stored.

#include <gtest/gtest.h>

#include "host/audio/audio_mixer.h"
#include "host/core/entity.h"
#include "host/creature/creature_follow_camera.h"
#include "host/render/render_settings.h"
#include "host/ui/slider.h"
#include "host/ui/toggle.h"
#include "menu_fixture.h"
#include "tower_defense/ui/menus/options_menu.h"
#include "tower_defense/ui/menus/toggle_switch.h"

namespace {

using menu_testing::MenuTest;

class Options : public MenuTest {
 protected:
  void OpenOptions() {
    Open("MainMenu");
    Click("Menu/StartMenu/Start");
    Click("Menu/MainMenu/Buttons/Options");
    ASSERT_EQ(CurrentPage(), "Options");
  }
  host::Slider& SliderAt(const std::string& row) const {
    return *engine->Find("Menu/Options/" + row + "/Slider")->GetComponent<host::Slider>();
  }
  host::Toggle& Quality(int level) const {
    return *engine->Find("Menu/Options/Quality/Quality" + std::to_string(level))->GetComponent<host::Toggle>();
  }
  float MixerDb(const char* parameter) const {
    float db = 1.0f;
    EXPECT_TRUE(Game().gameMixer->GetFloat(parameter, db));
    return db;
  }
  // The game as it starts next time: a new engine, the preferences and the save read from disk.
  void Restart() {
    ASSERT_TRUE(host::PlayerPrefs::Save());
    engine = std::make_unique<host::Engine>();
    host::PlayerPrefs::Load(directory.path() / "prefs.json");
  }
};

TEST_F(Options, AVolumeReachesTheMixerAtOnceAndIsSavedWhenThePageCloses) {
  OpenOptions();
  SliderAt("Master").set_value(0.5f);
  EXPECT_NEAR(MixerDb("MasterVolume"), -12.1f, 0.1f);
  float master = 0, sfx = 0, music = 0;
  Game().GetVolumes(master, sfx, music);
  EXPECT_FLOAT_EQ(master, 1.0f);  // not yet saved
  Press(host::KeyCode::Escape);
  Game().GetVolumes(master, sfx, music);
  EXPECT_FLOAT_EQ(master, 0.5f);
}

TEST_F(Options, LeavingTheSceneWithThePageOpenKeepsTheLiveVolumeUnsaved) {
  OpenOptions();
  SliderAt("Music").set_value(0.2f);
  Restart();
  Open("MainMenu");
  float master = 0, sfx = 0, music = 0;
  Game().GetVolumes(master, sfx, music);
  EXPECT_FLOAT_EQ(music, 1.0f);
}

TEST_F(Options, EveryOptionComesBackThroughAFreshStoreAndSaveFile) {
  OpenOptions();
  SliderAt("Master").set_value(0.25f);
  SliderAt("Effects").set_value(0.5f);
  SliderAt("Music").set_value(0.75f);
  SliderAt("Sensitivity").set_value(8.0f);
  Click("Menu/Options/Quality/Quality3");
  Click("Menu/Options/PostProcessing");
  EXPECT_TRUE(log.Contains("Quality Level Set to: High"));
  Press(host::KeyCode::Escape);

  Restart();
  host::QualitySettings::SetQualityLevel(0);
  OpenOptions();
  EXPECT_FLOAT_EQ(SliderAt("Master").value(), 0.25f);
  EXPECT_FLOAT_EQ(SliderAt("Effects").value(), 0.5f);
  EXPECT_FLOAT_EQ(SliderAt("Music").value(), 0.75f);
  EXPECT_FLOAT_EQ(SliderAt("Sensitivity").value(), 8.0f);
  EXPECT_NEAR(MixerDb("SFXVolume"), -12.1f, 0.1f);  // applied at start, before the page opened
  EXPECT_EQ(host::QualitySettings::GetQualityLevel(), 3);
  EXPECT_TRUE(Quality(3).isOn());
  EXPECT_FALSE(Quality(0).isOn());
  EXPECT_EQ(host::PlayerPrefs::GetInt("PostProcessing", -1), 0);
  EXPECT_FALSE(engine->Find("Menu/Options/PostProcessing")->GetComponent<host::Toggle>()->isOn());
}

// What the client reads every frame: the level in force and the post-processing switch, from the
// options at once and from the save and preferences at the next start.
TEST_F(Options, TheQualityLevelAndPostProcessingReachWhatTheClientDrawsAndComeBackAtStart) {
  OpenOptions();
  EXPECT_TRUE(host::QualitySettings::postProcessing());  // on when never stored
  Click("Menu/Options/Quality/Quality5");
  EXPECT_EQ(host::QualitySettings::current().name, "Ultra");
  EXPECT_GT(host::QualitySettings::current().shadowMapSize, 0);
  Click("Menu/Options/PostProcessing");
  EXPECT_FALSE(host::QualitySettings::postProcessing());
  Click("Menu/Options/Quality/Quality0");
  EXPECT_EQ(host::QualitySettings::current().shadowMapSize, 0);
  EXPECT_LT(host::QualitySettings::current().resolutionScale, 1.0f);
  Click("Menu/Options/Quality/Quality4");

  Restart();
  host::QualitySettings::SetQualityLevel(0);
  host::QualitySettings::set_postProcessing(true);
  Open("MainMenu");
  EXPECT_EQ(host::QualitySettings::current().name, "Very High");
  EXPECT_FALSE(host::QualitySettings::postProcessing());
}

TEST_F(Options, LookSensitivityTurnsTheDragonCameraAtOnceAndAfterARestart) {
  OpenOptions();
  SliderAt("Sensitivity").set_value(10.0f);
  EXPECT_FLOAT_EQ(host::CreatureFollowCamera::lookSensitivity(), 2.0f);
  Press(host::KeyCode::Escape);

  Restart();
  host::CreatureFollowCamera::set_lookSensitivity(1.0f);
  Open("MainMenu");
  EXPECT_FLOAT_EQ(host::CreatureFollowCamera::lookSensitivity(), 2.0f);
  // The player's look input turns the camera twice as far; scripted orbits are not scaled.
  host::Entity& rig = engine->CreateEntity("Rig");
  auto& camera = rig.AddComponent<host::CreatureFollowCamera>();
  const float yaw = camera.yaw();
  camera.Look(10.0f, 0.0f);
  EXPECT_FLOAT_EQ(camera.yaw(), yaw + 20.0f);
  camera.Orbit(10.0f, 0.0f);
  EXPECT_FLOAT_EQ(camera.yaw(), yaw + 30.0f);

  SliderAt("Sensitivity").set_value(1.0f);  // the page's slider, live
  EXPECT_FLOAT_EQ(host::CreatureFollowCamera::lookSensitivity(), 0.2f);
  host::CreatureFollowCamera::set_lookSensitivity(1.0f);
}

TEST_F(Options, ADragonLevelOpenedOnItsOwnHearsTheStoredVolumes) {
  OpenOptions();
  SliderAt("Music").set_value(0.5f);
  Press(host::KeyCode::Escape);
  Restart();
  Open("Level1");
  EXPECT_NEAR(MixerDb("MusicVolume"), -12.1f, 0.1f);
  EXPECT_NEAR(MixerDb("SFXVolume"), 0.0f, 0.01f);
}

TEST_F(Options, AStoredQualityOutOfRangeFallsBackToTheFirstLevel) {
  Open("MainMenu");
  Game().SetQualityLevel(9, true);
  Restart();
  Open("MainMenu");
  EXPECT_TRUE(log.Contains("[UI] Stored quality level 9 is not one of the 6 levels; using level 0"));
  EXPECT_EQ(host::QualitySettings::GetQualityLevel(), 0);
  EXPECT_TRUE(Quality(0).isOn());
}

TEST_F(Options, TheAnalyticsSwitchShowsTheStoredValueWithoutWritingIt) {
  host::PlayerPrefs::SetInt("Analytics", 1);
  ASSERT_TRUE(host::PlayerPrefs::Save());
  OpenOptions();
  auto& analytics = *engine->Find("Menu/Options/Analytics")->GetComponent<ToggleSwitch>();
  EXPECT_TRUE(analytics.CurrentValue());
  EXPECT_FLOAT_EQ(analytics.slider->value(), 1.0f);
  EXPECT_EQ(host::PlayerPrefs::GetInt("Analytics"), 1);
  Click("Menu/Options/Analytics");
  EXPECT_FALSE(analytics.CurrentValue());
  StepSeconds(0.1f);
  EXPECT_GT(analytics.slider->value(), 0.0f);  // sliding, not popped
  StepSeconds(0.3f);
  EXPECT_FLOAT_EQ(analytics.slider->value(), 0.0f);
}

}  // namespace
