#pragma once
// An engine test with the game manager's world around it: a data directory and preferences of its
// own, a pinned device identifier, a story level list and an audio mixer made in code, and an
// active scene named after one of the levels.

#include <filesystem>
#include <memory>
#include <string>

#include "core/game/game_manager.h"
#include "core/game/level_list.h"
#include "host/audio/audio_mixer.h"
#include "host/platform/application.h"
#include "host/prefs/player_prefs.h"
#include "save_test_support.h"
#include "support/engine_fixture.h"

namespace TowerDefense::Game::Testing {

using Core::Data::Testing::k_DeviceIdentifier;
using Core::Data::Testing::ReadBytes;
using Core::Data::Testing::Saver;
using Core::Data::Testing::Store;
using Core::Data::Testing::WriteBytes;

class GameManagerTest : public testing_support::EngineTest {
 protected:
  GameManagerTest() {
    host::Application::SetDataDirectory(m_Directory.path());
    host::Application::SetDeviceUniqueIdentifier(std::string(k_DeviceIdentifier));
    host::PlayerPrefs::Load(m_Directory / "prefs.json");
    mixer.ExposeParameter("MasterVolume");
    mixer.ExposeParameter("SfxVolume");
    mixer.ExposeParameter("MusicVolume");
    engine->ReplaceActiveScene("Level2");
  }
  ~GameManagerTest() override {
    engine.reset();                     // the managers' last saves go to this test's folder
    host::PlayerPrefs::Load(m_Directory / "prefs.json");  // nothing left for the exit save
  }

  struct Options {
    bool withMixer = true;
    std::string musicVolumeParameter = "MusicVolume";
  };

  // A game manager on its own entity, configured before its Awake runs.
  GameManager& CreateManager(Options options) {
    host::Entity& entity = engine->CreateEntity("GameManager");
    entity.SetActive(false);
    GameManager& manager = entity.AddComponent<GameManager>();
    manager.levelList = m_StoryLevels.get();
    if (options.withMixer) manager.gameMixer = &mixer;
    manager.masterVolumeParameter = "MasterVolume";
    manager.sfxVolumeParameter = "SfxVolume";
    manager.musicVolumeParameter = options.musicVolumeParameter;
    entity.SetActive(true);
    return manager;
  }
  GameManager& CreateManager() { return CreateManager(Options{}); }

  std::filesystem::path SavePath() const { return m_Directory / "save"; }
  Saver MakeSaver() const { return Saver({SavePath()}, std::string(k_DeviceIdentifier)); }
  // What the file holds now, as the game would read it.
  Store SavedStore() const {
    Store store;
    EXPECT_TRUE(MakeSaver().Load(store)) << "no save file";
    return store;
  }
  // Makes every save fail until RestoreSaving, as on a full disk.
  void BreakSaving() { m_DiskFull = std::make_unique<Core::Data::Testing::DiskFull>(); }
  void RestoreSaving() { m_DiskFull.reset(); }

  Core::Data::Testing::TempDirectory m_Directory;
  std::unique_ptr<Core::Game::LevelList> m_StoryLevels = Core::Game::LevelList::FromLevels({
      {.id = "1", .name = "Ember Vale", .sceneName = "Level1"},
      {.id = "2", .name = "Ash Peaks", .sceneName = "Level2"},
      {.id = "3", .name = "Cinder Keep", .sceneName = "Level3"},
  });
  host::AudioMixer mixer;
  std::unique_ptr<Core::Data::Testing::DiskFull> m_DiskFull;
};

}  // namespace TowerDefense::Game::Testing
