#pragma once
// Core::Game::LevelItem: one level of a level list (configured in the list's data asset).

#include <string>

namespace Core::Game {

struct LevelItem {
  std::string id{};           // unique key; story levels use "1", "2", ... in play order
  std::string name{};         // display name
  std::string description{};  // display text for level select and the pause menu
  std::string sceneName{};    // the scene that plays the level
  int MinReward = 10;         // gold paid for finishing: at least this...
  int MaxReward = 100;        // ...and less than this (exclusive)

  // A uniformly random whole amount of gold in [MinReward, MaxReward), from the host's random
  // source. A range whose maximum is not above its minimum pays the minimum.
  int RollReward() const;
};

}  // namespace Core::Game
