#pragma once
// Kestrane::RatingRequester and Kestrane::AchievementUnlocker: configuration holders of the
// play-state template. They carry settings only; no operation reads them.

#include <string>
#include <vector>

#include "host/core/behaviour.h"

namespace host {
class TypeRegistry;
}

namespace Kestrane {

enum class RequestMode { GameBased = 0, TimeBased = 1 };

class RatingRequester : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  RequestMode requestMode = RequestMode::GameBased;
  int gamesPlayedAfterInstall = 2;
  int gamesPlayedBetweenRequests = 10;
  int daysAfterInstall = 14;
  int daysBetweenRequests = 14;
};

struct ScoreAchievement {
  std::string achievementName;
  int scoreToUnlock = 0;
};

class AchievementUnlocker : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  bool disable = false;
  std::vector<ScoreAchievement> achievements;
};

}  // namespace Kestrane
