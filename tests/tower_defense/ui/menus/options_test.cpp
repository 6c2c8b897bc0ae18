// The options page: volumes reach the mixer while the sliders move and are saved when the page
// closes; every option comes back through a fresh preferences store and save file; stored values
// out of range fall back; the analytics switch shows what is stored.

#include <gtest/gtest.h>

#include "host/audio/audio_mixer.h"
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
