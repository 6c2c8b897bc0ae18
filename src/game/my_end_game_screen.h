#pragma once
// MyEndGameScreen: the end screen of the dragon levels, opened by LevelManagerNew's levelCompleted
// (Victory) and levelFailed (Defeat), to which it subscribes before its first frame.
//
// Opening scores the level as 3 minus the stars still in StarSet (0 to 3), lights the score panel
// and titles the screen with the level's name in upper case. The level is the active scene's record
// in the story list, else in the hunting list; a scene in neither is titled with its own name and
// stores nothing. A win stores the stars: a story level under the level number chosen in level
// select ("LevelNumber" + 1), a hunting level under its record's id among the hunting results.
// The next-level control shows only after a win with three stars when another level follows in the
// same list; going there first stores that level's number in "LevelNumber" (story levels).
//
// GiveReward pays a random amount from the record's reward range into the persistent gold, once
// per opening, and counts it up in RewardedCoins.

#include <string>

#include "host/content/configured_event.h"
#include "host/core/behaviour.h"
#include "host/core/color.h"
#include "host/core/entity.h"
#include "host/core/ref.h"

namespace host {
class TypeRegistry;
class AudioClip;
class AudioSource;
class Text;
class Image;
class Canvas;
}  // namespace host
namespace Core::Game {
class LevelList;
struct LevelItem;
}  // namespace Core::Game
namespace TowerDefense::UI {
class ScorePanel;
}

class LevelManagerNew;
class StarsRuntimeSet;

class MyEndGameScreen : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  // Configured
  host::Ref<host::Entity> EndGameScreen;
  host::Ref<StarsRuntimeSet> StarSet;
  host::Ref<host::AudioClip> victorySound;
  host::Ref<host::AudioClip> defeatSound;
  host::Ref<host::AudioSource> audioSource;
  host::Ref<host::Text> endGameMessageText;
  host::Ref<TowerDefense::UI::ScorePanel> scorePanel;
  std::string menuSceneName = "MainMenu";
  std::string levelCompleteText = "{0} COMPLETE!";  // {0}: the level's name in upper case
  std::string levelFailedText = "{0} FAILED!";
  host::Ref<host::Image> background;
  host::Color winBackgroundColor;
  host::Color loseBackgroundColor;
  host::Ref<host::Canvas> nextLevelButton;
  host::ConfiguredEvent<> OnEndGameScreenOpen;
  host::Ref<host::Text> RewardedCoins;

  // Entry points
  void Victory();
  void Defeat();
  void GiveReward();
  void RestartLevel();
  void GoToNextLevel();
  void GoToMainMenu();
  int CalculateFinalScore() const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // The active scene's level: its record and the list it is in (story first), or nulls.
  struct CurrentLevel {
    const Core::Game::LevelItem* item = nullptr;
    const Core::Game::LevelList* list = nullptr;
    bool hunting = false;
  };
  CurrentLevel FindCurrentLevel() const;
  void Open(const std::string& text, bool isWin);
  void ShowNextLevelButton(bool show);
  void SafelyUnsubscribe();
  LevelManagerNew* levelManager();

  host::Ref<LevelManagerNew> m_LevelManager;
  bool m_Subscribed = false;
  bool m_RewardGiven = false;
  host::RoutineHandle m_RewardCount;
};
