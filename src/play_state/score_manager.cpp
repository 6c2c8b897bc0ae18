#include "play_state/score_manager.h"

#include "host/content/type_registry.h"
#include "host/core/engine.h"
#include "host/prefs/player_prefs.h"
#include "play_state/game_manager.h"

namespace Kestrane {

void ScoreManager::Awake() {
  if (ScoreManager* first = s_Instance.Get(); first && first != this) {
    // At the end of the frame: the host is still dispatching this Awake on the entity.
    host::Destroy(&entity());
    return;
  }
  s_Instance = this;
  if (host::Engine* engine = entity().engine()) engine->MarkSurviveSceneLoads(entity());
  // Subscribed for the keeper's whole life (not only while enabled): a run may start in a frame in
  // which the keeper is switched off, and its score must still start from 0.
  GameManager::GameStateChanged.Subscribe(this, &ScoreManager::GameManager_GameStateChanged);
  m_Subscribed = true;
}

void ScoreManager::OnDestroy() {
  if (m_Subscribed) GameManager::GameStateChanged.Unsubscribe(this, &ScoreManager::GameManager_GameStateChanged);
}

void ScoreManager::Start() {
  if (Instance() == this) Reset();
}

void ScoreManager::GameManager_GameStateChanged(GameState newState, GameState) {
  if (newState == GameState::Playing) Reset();
}

void ScoreManager::Reset() {
  _score = 0;
  _highScore = host::PlayerPrefs::GetInt(HIGHSCORE, 0);
  _hasNewHighScore = false;
}

void ScoreManager::AddScore(int amount) {
  _score += amount;
  ScoreUpdated.Raise(_score);
  if (_score > _highScore) {
    UpdateHighScore(_score);
    _hasNewHighScore = true;
  } else {
    _hasNewHighScore = false;
  }
}

void ScoreManager::UpdateHighScore(int newHighScore) {
  if (newHighScore <= _highScore) return;
  _highScore = newHighScore;
  host::PlayerPrefs::SetInt(HIGHSCORE, _highScore);
  HighscoreUpdated.Raise(_highScore);
}

void ScoreManager::Register(host::TypeRegistry& registry) {
  registry.Type<ScoreManager>("_Kestrane.ScoreManager")
      .Base<host::Behaviour>()
      .Method("Reset", &ScoreManager::Reset)
      .Method("AddScore", &ScoreManager::AddScore)
      .Method("UpdateHighScore", &ScoreManager::UpdateHighScore);
}

}  // namespace Kestrane
