#pragma once
// An engine test that resets the play-state template's class-wide members (they outlive managers
// and scene loads by design, so each test starts them afresh) and records GameStateChanged.

#include <string>
#include <vector>

#include <fmt/format.h>

#include "host/core/engine.h"
#include "play_state/game_manager.h"
#include "support/engine_fixture.h"

namespace play_state_testing {

class PlayStateTest : public testing_support::EngineTest {
 protected:
  PlayStateTest() {
    Kestrane::GameManager::set_GameCount(0);
    Kestrane::GameManager::isRestart = false;
    m_StateToken = Kestrane::GameManager::GameStateChanged.Subscribe([this](Kestrane::GameState now, Kestrane::GameState old) {
      stateChanges.push_back(fmt::format("{}<-{}", Kestrane::ToString(now), Kestrane::ToString(old)));
    });
    m_LoadedToken = Kestrane::GameManager::CompleteLoadingModel.Subscribe([this] { ++modelsLoaded; });
  }
  ~PlayStateTest() override {
    Kestrane::GameManager::GameStateChanged.Unsubscribe(m_StateToken);
    Kestrane::GameManager::CompleteLoadingModel.Unsubscribe(m_LoadedToken);
  }

  Kestrane::GameManager& CreatePlayStateManager(const std::string& name = "PlayState") {
    return engine->CreateEntity(name).AddComponent<Kestrane::GameManager>();
  }

  std::vector<std::string> stateChanges;
  int modelsLoaded = 0;

 private:
  host::EventToken m_StateToken;
  host::EventToken m_LoadedToken;
};

}  // namespace play_state_testing
