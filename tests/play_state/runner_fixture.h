#pragma once
// A play-state engine test for runner mode: the template's types, a fresh preferences store, a fixed
// random seed, and helpers that build the play-state manager and a character from JSON as a scene
// would (the manager's runner tuning is configured data, read only to code).

#include <string>

#include "host/content/content_store.h"
#include "host/content/type_registry.h"
#include "host/core/random.h"
#include "host/prefs/player_prefs.h"
#include "play_state/play_state_fixture.h"
#include "play_state/register_types.h"
#include "temp_directory.h"

namespace play_state_testing {

class RunnerTest : public PlayStateTest {
 protected:
  RunnerTest() {
    Kestrane::RegisterPlayStateTypes(host::TypeRegistry::Global());
    host::PlayerPrefs::Load(m_Directory / "prefs.json");
    host::Random::InitState(7);
  }

  // Builds `entities` (a JSON array of entity objects) into the active scene and returns the first root.
  host::Entity& Build(const host::Json& entities) {
    host::StagedEntities staged = host::ContentStore::Current().StageEntities(entities, "runner_test.json");
    host::Entity* first = staged.roots.front();
    engine->Adopt(std::move(staged.entities), staged.roots, engine->activeScene());
    return *first;
  }

  // A play-state manager with runner tuning `fields` ({"ScoreMode": "Obstacle", ...}).
  Kestrane::GameManager& Manager(host::Json fields = host::Json::object()) {
    fields["type"] = "_Kestrane.GameManager";
    host::Entity& entity = Build(host::Json::array({{{"name", "PlayState"}, {"components", host::Json::array({fields})}}}));
    return *entity.GetComponent<Kestrane::GameManager>();
  }

  // Plays: StartGame, then the frame that ends in Playing.
  void Play(Kestrane::GameManager& manager) {
    manager.StartGame();
    Step();
  }

  Core::Data::Testing::TempDirectory m_Directory;
};

}  // namespace play_state_testing
