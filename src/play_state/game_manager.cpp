/*
 * Drives a game through its states and tells listeners about each change through class-wide
 * events. Start sets the frame rate and prepares the game; play begins later, from a routine that
 * waits for the end of the frame. A restart hands over through the static isRestart flag, which
 * PrepareGame consumes in whichever manager is alive after the reload. Swapping the character also
 * spans a frame: the old one goes at once and a routine builds the new one.
 */
#include "play_state/game_manager.h"

#include <stdexcept>

#include <fmt/format.h>

#include "host/content/instantiate.h"
#include "host/content/scene_manager.h"
#include "host/content/type_registry.h"
#include "host/core/engine.h"
#include "host/core/log.h"
#include "host/platform/application.h"
#include "play_state/character_manager.h"

namespace Kestrane {

std::string_view ToString(GameState state) {
  switch (state) {
    case GameState::Prepare: return "Prepare";
    case GameState::Playing: return "Playing";
    case GameState::Paused: return "Paused";
    case GameState::PreGameOver: return "PreGameOver";
    case GameState::GameOver: return "GameOver";
  }
  // Reached for a number outside the enumeration, for instance one cast from stored data.
  return "?";
}

void GameManager::Awake() {
  // The older manager is looked up through s_Instance, so it has to be destroyed before the next
  // statement overwrites that reference. The comparison with this keeps a manager from destroying
  // its own entity.
  if (GameManager* previous = s_Instance.Get(); previous && previous != this)
    host::DestroyImmediate(&previous->entity());
  s_Instance = this;
  if (host::Engine* engine = entity().engine()) engine->MarkSurviveSceneLoads(entity());
}

void GameManager::Start() {
  host::Application::set_targetFrameRate(targetFrameRate);
  PrepareGame();
}

void GameManager::set_GameState(Kestrane::GameState state) {
  if (state == _gameState) return;
  const Kestrane::GameState old = _gameState;
  // Stored before the event is raised, so a handler that reads gameState() sees the new value. A
  // handler that sets another state raises a nested event, whose old state is the one stored here.
  _gameState = state;
  GameStateChanged.SafelyRaise(state, old);
}

void GameManager::PrepareGame() {
  // A new manager already starts in Prepare, so its first call raises no GameStateChanged;
  // listeners then hear just CompleteLoadingModel.
  set_GameState(Kestrane::GameState::Prepare);
  FinishLoading();
  if (isRestart) {
    // Cleared before play is scheduled, so one restart request starts one game and a later
    // PrepareGame stays in Prepare.
    isRestart = false;
    StartRoutine(DelayStartGame());
  }
}

void GameManager::StartGame() { StartRoutine(DelayStartGame()); }

void GameManager::GameOver() {
  // Handlers of this change run before the count goes up: at the end of the first game they still
  // read GameCount() as 0. A repeated call raises nothing here but is still counted below.
  set_GameState(Kestrane::GameState::GameOver);
  ++s_GameCount;
  host::Log::Info("GAME OVER: GameCount++");
}

void GameManager::RestartGame(float delay) {
  // Set before the delay begins, so a PrepareGame that runs while the delay is pending already
  // consumes the request.
  isRestart = true;
  StartRoutine(CRRestartGame(delay));
}

void GameManager::FinishLoading() { CompleteLoadingModel.SafelyRaise(); }

void GameManager::Loading() { StartLoadingModel.SafelyRaise(); }

void GameManager::HidePlayer() {
  // With no current character this does nothing, which includes the time between
  // CreateNewCharacter and the end of that frame.
  if (host::Behaviour* player = playerController.Get()) player->entity().SetActive(false);
}

void GameManager::ShowPlayer() {
  if (host::Behaviour* player = playerController.Get()) player->entity().SetActive(true);
}

// Replaces the runner's character in two steps. The reference is cleared with the destruction, so
// HidePlayer and ShowPlayer find no player until the routine has set the new one. The index is
// checked in the routine, after the old character is gone, so a bad index leaves the game without
// a player.
void GameManager::CreateNewCharacter(int curChar) {
  if (host::Behaviour* player = playerController.Get()) {
    host::DestroyImmediate(&player->entity());
    playerController = nullptr;
  }
  StartRoutine(CR_DelayCreateNewCharacter(curChar));
}

host::Routine GameManager::DelayStartGame() {
  co_await host::EndOfFrame();
  set_GameState(Kestrane::GameState::Playing);
}

host::Routine GameManager::CRRestartGame(float delay) {
  co_await host::Seconds(delay);
  // The load happens at the end of this frame. A manager in the reloaded scene replaces this one,
  // which ends this routine with it, and plays from its own PrepareGame.
  host::SceneManager::LoadScene(host::SceneManager::GetActiveScene().name());
  // The wait lets the reload happen and gives a new manager the chance to replace this one;
  // testing isRestart straight away would start play in the old scene.
  co_await host::NextFrame();
  // Still here: the reloaded scene brought no manager (this one came from an earlier scene), so
  // this one prepares the new game and plays it.
  if (isRestart) PrepareGame();
}

namespace {

// The runner player behaviour of a character: its component registered as (or derived from)
// "_Kestrane.PlayerController", or null when the runner types are not there.
host::Behaviour* FindPlayerController(host::Entity& character) {
  // The type is looked up by name, which spares this file a dependency on the runner's player
  // class. The first matching component wins; a character without one also gives null.
  const host::TypeRegistry& registry = host::TypeRegistry::Global();
  const host::TypeInfo* controllerType = registry.Find("_Kestrane.PlayerController");
  if (!controllerType) return nullptr;
  for (const auto& component : character.components()) {
    const host::TypeInfo* type = registry.TypeOf(*component);
    if (type && type->IsA(*controllerType)) return host::AsBehaviour(component.get());
  }
  return nullptr;
}

}  // namespace

host::Routine GameManager::CR_DelayCreateNewCharacter(int curChar) {
  // The previous character's immediate destruction is fully processed by the end of the frame.
  co_await host::EndOfFrame();
  // Failures end here as a logged error: the routine finishes and the game goes on without a new
  // character.
  try {
    CharacterManager* characters = CharacterManager::Instance();
    if (!characters) throw std::runtime_error("There is no character manager");
    // The negative test comes before the upper bound. With 3 characters, indices 0 to 2 pass,
    // while -1 and 3 throw.
    if (curChar < 0 || curChar >= static_cast<int>(characters->characters.size()))
      throw std::out_of_range(fmt::format("Character index {} is outside the {} characters", curChar,
                                          characters->characters.size()));
    const host::Entity* characterTemplate = characters->characters[static_cast<std::size_t>(curChar)].Get();
    if (!characterTemplate) throw std::runtime_error(fmt::format("Character {} has no template", curChar));
    host::Entity& character = host::Instantiate(*characterTemplate);
    character.transform().set_position(startPlayerPosition);
    // Null when the character has no player behaviour; it then stays in the scene, out of reach of
    // HidePlayer and ShowPlayer.
    playerController = FindPlayerController(character);
  } catch (const std::exception& failure) {
    host::Log::Error("{}", failure.what());
  }
}

// The strings are the names under which data refers to these members, so renaming a C++ member
// leaves them alone, and changing a string breaks data that uses it. The underscored fields are
// private, with getters but no setters, and get their configured values through this registration.
void GameManager::Register(host::TypeRegistry& registry) {
  registry.Enum<Kestrane::GameState>("_Kestrane.GameState", {{"Prepare", Kestrane::GameState::Prepare},
                                                             {"Playing", Kestrane::GameState::Playing},
                                                             {"Paused", Kestrane::GameState::Paused},
                                                             {"PreGameOver", Kestrane::GameState::PreGameOver},
                                                             {"GameOver", Kestrane::GameState::GameOver}});
  registry.Enum<Kestrane::ScoreMode>("_Kestrane.ScoreMode", {{"Distance", Kestrane::ScoreMode::Distance},
                                                             {"Obstacle", Kestrane::ScoreMode::Obstacle}});
  registry.Enum<AccelerationMode>("_Kestrane.AccelerationMode", {{"Distance", AccelerationMode::Distance},
                                                                 {"Obstacle", AccelerationMode::Obstacle}});
  registry.Type<GameManager>("_Kestrane.GameManager")
      .Base<host::Behaviour>()
      .Field("targetFrameRate", &GameManager::targetFrameRate)
      .Field("ScoreMode", &GameManager::_scoreMode)
      .Field("DistanceGetScore", &GameManager::_distanceGetScore)
      .Field("PlusScore", &GameManager::_plusScore)
      .Field("AccelMode", &GameManager::_accelMode)
      .Field("accelIndex", &GameManager::accelIndex)
      .Field("startPlayerPosition", &GameManager::startPlayerPosition)
      .Field("minMoveSpeed", &GameManager::minMoveSpeed)
      .Field("maxMoveSpeed", &GameManager::maxMoveSpeed)
      .Field("coinFrequency", &GameManager::coinFrequency)
      .Method("PrepareGame", &GameManager::PrepareGame)
      .Method("StartGame", &GameManager::StartGame)
      .Method("GameOver", &GameManager::GameOver)
      .Method("RestartGame", &GameManager::RestartGame)
      .Method("FinishLoading", &GameManager::FinishLoading)
      .Method("Loading", &GameManager::Loading)
      .Method("HidePlayer", &GameManager::HidePlayer)
      .Method("ShowPlayer", &GameManager::ShowPlayer)
      .Method("CreateNewCharacter", &GameManager::CreateNewCharacter);
}

}  // namespace Kestrane
