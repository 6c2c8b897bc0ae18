#pragma once
// Kestrane::ScoreManager: the running score and the best score (kept under the preference
// "HIGHSCORE", written without forcing a save). The first instance wins (a later one destroys its
// entity, and never counts); its entity survives scene loads.
//
// The running score starts from 0 at the start of every run (whenever the play state becomes
// Playing), so a restarted run neither continues the old score nor writes a false best score.

#include "host/core/behaviour.h"
#include "host/core/event.h"
#include "host/core/ref.h"
#include "play_state/game_state.h"

namespace host {
class TypeRegistry;
}

namespace Kestrane {

class ScoreManager : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  static constexpr const char* HIGHSCORE = "HIGHSCORE";
  static ScoreManager* Instance() { return s_Instance.Get(); }
  // Raised on every AddScore with the new score.
  static inline host::Event<int> ScoreUpdated;
  // Raised when the best score rises, with the new best.
  static inline host::Event<int> HighscoreUpdated;

  int Score() const { return _score; }
  int HighScore() const { return _highScore; }
  bool HasNewHighScore() const { return _hasNewHighScore; }

  // Score 0, the stored best score, no new best. Also run before the first frame and when a run starts.
  void Reset();
  void AddScore(int amount);
  void UpdateHighScore(int newHighScore);

  void Awake() override;
  void OnDestroy() override;
  void Start() override;

 private:
  void GameManager_GameStateChanged(GameState newState, GameState oldState);

  static inline host::Ref<ScoreManager> s_Instance;
  int _score = 0;
  int _highScore = 0;
  bool _hasNewHighScore = false;
  bool m_Subscribed = false;
};

}  // namespace Kestrane
