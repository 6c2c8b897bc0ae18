#pragma once
// GameSpeedControl: the HUD's fast-forward, hold and next-wave controls.
//  - Speed 1×, 2×, 4×, 8×, 16×, 32× (button or key F cycles): the front end runs that many engine
//    frames of the same fixed step per displayed frame (StepsPerFrame), so every speed plays the
//    same game, only sooner. Nothing in the game reads the speed.
//  - Hold (button or Space): game time stops (time scale 0) while the interface stays usable, so
//    towers can be bought, placed, upgraded and sold without a step of game time passing.
//  - Next wave (button or N): during a wave, starts the next one at once and pays the level's
//    earlyWaveBonus.
// Paused and GameOver belong to GameUI; while in them the controls do nothing and one step runs.

#include <array>

#include "host/core/behaviour.h"
#include "host/core/ref.h"
#include "tower_defense/ui/hud/game_ui_state.h"

namespace host {
class Text;
class TypeRegistry;
}  // namespace host

namespace TowerDefense::UI::HUD {

class GameSpeedControl : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);
  static constexpr std::array<int, 6> k_Speeds{1, 2, 4, 8, 16, 32};

  host::Ref<host::Text> speedLabel;
  host::Ref<host::Text> holdLabel;

  int speed() const { return m_Speed; }
  bool isHeld() const { return m_Held; }
  // Engine frames per displayed frame for the live control (1 without one).
  static int StepsPerFrame();

  void CycleSpeed();
  void SetSpeed(int speed);  // one of k_Speeds; others are ignored
  void ToggleHold();
  void CallNextWave();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool Usable() const;
  void ApplyHold();
  void RefreshLabels();
  void OnGameUIStateChanged(GameUIState previous, GameUIState current);

  int m_Speed = 1;
  bool m_Held = false;
  bool m_Subscribed = false;
};

}  // namespace TowerDefense::UI::HUD
