#pragma once
// TowerDefense::Game::GameManager: the game's persistent manager of saved progress (gold, volumes,
// quality, best stars per story level; see Core::Data::GameManagerBase) and of the level lists.
// Story bookkeeping refers to `levelList` only, hunting bookkeeping to `levelList1` only, and the two
// are stored apart (their ids overlap); an id that is not in its list is logged as a "[GAME]"
// warning and changes nothing.

#include <string_view>

#include "core/data/game_manager_base.h"
#include "core/game/game_data_store.h"
#include "core/game/level_list.h"
#include "host/core/ref.h"

namespace host {
class TypeRegistry;
}

namespace TowerDefense::Game {

class GameManager : public Core::Data::GameManagerBase<GameManager, GameDataStore> {
 public:
  // Configured
  host::Ref<Core::Game::LevelList> levelList;   // the story levels
  host::Ref<Core::Game::LevelList> levelList1;  // the hunting levels (shown by their level select)

  // Records a result for a story level and saves; keeps the best star count.
  void CompleteLevel(std::string_view levelId, int starsEarned);
  bool IsLevelCompleted(std::string_view levelId) const;
  // The best star result of a story level, 0 when never finished.
  int GetStarsForLevel(std::string_view levelId) const;
  // The story level played by the active scene, or null.
  const Core::Game::LevelItem* GetLevelForCurrentScene() const;
  // The same for the hunting levels, kept apart from the story results.
  void CompleteHuntingLevel(std::string_view levelId, int starsEarned);
  bool IsHuntingLevelCompleted(std::string_view levelId) const;
  int GetStarsForHuntingLevel(std::string_view levelId) const;
  // The hunting level played by the active scene, or null.
  const Core::Game::LevelItem* GetHuntingLevelForCurrentScene() const;

  // The number of the story level last chosen in the level select: preference "LevelNumber" + 1.
  int GetLevelForCurrentId() const;

  static void Register(host::TypeRegistry& registry);

 protected:
  // Keeps the screen awake for the whole run, then registers and loads the store.
  void Awake() override;
  // Before the first frame: the stored volumes go to the mixer (base), and the stored quality level
  // and the "PostProcessing" preference to the host's quality settings, so every scene is drawn by
  // them from its first frame (a stored level out of range falls back to 0 with a warning), and the
  // stored look sensitivity to the dragon's follow camera.
  void Start() override;

 private:
  bool InLevelList(std::string_view levelId) const;
  bool InHuntingLevelList(std::string_view levelId) const;
};

}  // namespace TowerDefense::Game
