#pragma once
// Kestrane::GameManager: the play-state manager — whether a game is being prepared, played or is
// over — for everything outside the level logic. Its entity survives scene loads.
//
// Replacement: the newest manager wins. On creation a manager destroys the entity of a live older
// one at once and becomes Instance (the opposite of CharacterManager, where the first wins).
// Class-wide members (Instance, the three events, isRestart, GameCount) outlive every manager and
// every scene load; GameCount returns to 0 only when the process starts again.
//
// Restart: RestartGame(d) sets isRestart and, d seconds of game time later, reloads the active
// scene. The reloaded scene's manager replaces this one, and its PrepareGame (before its first
// frame) consumes isRestart and starts play, so the new scene reaches Playing at the end of its
// first frame. Routines stop with the manager that runs them, so a replaced manager never acts again.
// When the reloaded scene has no manager of its own, the surviving manager prepares and plays the
// new game itself, one frame after the reload.
//
// StartGame takes effect at the end of the frame (DelayStartGame); two calls in one frame give one
// GameStateChanged. GameOver counts every call, also repeated ones.

#include <glm/glm.hpp>

#include "host/core/behaviour.h"
#include "host/core/event.h"
#include "host/core/ref.h"
#include "play_state/game_state.h"

namespace host {
class TypeRegistry;
}

namespace Kestrane {

class GameManager : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  // Class-wide
  static GameManager* Instance() { return s_Instance.Get(); }
  static inline host::Event<GameState, GameState> GameStateChanged;  // (newState, oldState)
  static inline host::Event<> CompleteLoadingModel;
  static inline host::Event<> StartLoadingModel;
  static inline bool isRestart = false;
  static int GameCount() { return s_GameCount; }
  static void set_GameCount(int count) { s_GameCount = count; }

  // Configured per instance
  int targetFrameRate = 30;
  float accelIndex = 0.1f;
  glm::vec3 startPlayerPosition{0.0f};
  float minMoveSpeed = 3.0f;   // units per second
  float maxMoveSpeed = 10.0f;  // units per second
  float coinFrequency = 0.1f;  // 0..1
  // The runner's current character (its _Kestrane.PlayerController behaviour, Part of runner mode).
  host::Ref<host::Behaviour> playerController;

  // Runner tuning, read only.
  Kestrane::ScoreMode ScoreMode() const { return _scoreMode; }
  float DistanceGetScore() const { return _distanceGetScore; }
  int PlusScore() const { return _plusScore; }
  AccelerationMode AccelMode() const { return _accelMode; }

  // State. Setting an equal value does nothing; a change raises GameStateChanged(new, old).
  Kestrane::GameState gameState() const { return _gameState; }
  void set_GameState(Kestrane::GameState state);

  // Entry points (also for configured events).
  void PrepareGame();
  void StartGame();
  void GameOver();
  void RestartGame(float delay);
  void FinishLoading();
  void Loading();
  void HidePlayer();
  void ShowPlayer();
  void CreateNewCharacter(int curChar);

  void Awake() override;
  void Start() override;

 private:
  host::Routine DelayStartGame();
  host::Routine CRRestartGame(float delay);
  host::Routine CR_DelayCreateNewCharacter(int curChar);

  static inline host::Ref<GameManager> s_Instance;
  static inline int s_GameCount = 0;

  Kestrane::GameState _gameState = Kestrane::GameState::Prepare;
  Kestrane::ScoreMode _scoreMode = Kestrane::ScoreMode::Distance;
  float _distanceGetScore = 1.0f;  // track units per award
  int _plusScore = 1;
  AccelerationMode _accelMode = AccelerationMode::Distance;
};

}  // namespace Kestrane
