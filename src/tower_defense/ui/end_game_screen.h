#pragma once
// EndGameScreen: the result screen of a tower-defence level. It listens to the level manager's
// levelCompleted and levelFailed from before the first frame (the first result of a level stands),
// scores the result by the health left in the home bases (CalculateScore), lights the stars,
// stores the result under the level's record in the saved progress (wins and losses alike) and
// switches the game UI to GameOver, which stops game time. Restart reloads the level; main menu and
// next level load their scenes when they exist, else log an error and stay.

#include <string>

#include "host/core/behaviour.h"
#include "host/core/color.h"
#include "host/core/ref.h"

namespace host {
class AudioClip;
class AudioSource;
class Canvas;
class Image;
class Text;
class TypeRegistry;
}  // namespace host
namespace TowerDefense::Level {
class LevelManager;
}

namespace TowerDefense::UI {

class ScorePanel;

class EndGameScreen : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  host::Ref<host::Canvas> endGameCanvas;
  host::Ref<host::AudioClip> victorySound;
  host::Ref<host::AudioClip> defeatSound;
  host::Ref<host::AudioSource> audioSource;
  host::Ref<host::Text> endGameMessageText;
  host::Ref<ScorePanel> scorePanel;
  std::string menuSceneName = "MainMenu";
  std::string levelCompleteText = "{0} COMPLETE!";
  std::string levelFailedText = "{0} FAILED!";
  host::Ref<host::Image> background;
  host::Color winBackgroundColor{0.2f, 0.55f, 0.3f, 0.92f};
  host::Color loseBackgroundColor{0.6f, 0.18f, 0.15f, 0.92f};
  host::Ref<host::Canvas> nextLevelButton;

  // The stars of the shown result (-1 before one is shown).
  int shownStars() const { return m_ShownStars; }
  bool isShown() const { return m_ShownStars >= 0; }

  void Victory();
  void Defeat();
  void RestartLevel();
  void GoToNextLevel();
  void GoToMainMenu();
  int CalculateFinalScore() const;
  // 3 when the fraction is about 1, 2 from 0.5, 1 above 0, else 0 (also for a maximum of 0 or less).
  static int CalculateScore(float remainingHealth, float maxHealth);

  void Start() override;
  void OnDestroy() override;

 private:
  void Open(const std::string& format);
  void SetNextLevelControl(bool shown);
  void Unsubscribe();
  static bool LoadIfExists(const std::string& sceneName);

  host::Ref<Level::LevelManager> m_LevelManager;
  bool m_Subscribed = false;
  int m_ShownStars = -1;
};

}  // namespace TowerDefense::UI
