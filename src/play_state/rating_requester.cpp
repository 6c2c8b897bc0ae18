/*
 * Describes the settings of the rating and achievement holders to the type registry, by name, and
 * contains no behaviour beyond that.
 */
#include "play_state/rating_requester.h"

#include "host/content/type_registry.h"

namespace Kestrane {

void RatingRequester::Register(host::TypeRegistry& registry) {
  // The enumeration is registered under a name nested in its owner's, though the C++ type sits at
  // namespace level. Its value names are strings that data may use, so they must stay stable.
  registry.Enum<RequestMode>("_Kestrane.RatingRequester.RequestMode",
                             {{"GameBased", RequestMode::GameBased}, {"TimeBased", RequestMode::TimeBased}});
  registry.Type<RatingRequester>("_Kestrane.RatingRequester")
      .Base<host::Behaviour>()
      .Field("requestMode", &RatingRequester::requestMode)
      .Field("gamesPlayedAfterInstall", &RatingRequester::gamesPlayedAfterInstall)
      .Field("gamesPlayedBetweenRequests", &RatingRequester::gamesPlayedBetweenRequests)
      .Field("daysAfterInstall", &RatingRequester::daysAfterInstall)
      .Field("daysBetweenRequests", &RatingRequester::daysBetweenRequests);
}

void AchievementUnlocker::Register(host::TypeRegistry& registry) {
  // A plain record, not a behaviour, so it has no Base. It is registered ahead of
  // AchievementUnlocker, whose achievements list is made of these entries.
  registry.Record<ScoreAchievement>("_Kestrane.ScoreAchievement")
      .Field("achievementName", &ScoreAchievement::achievementName)
      .Field("scoreToUnlock", &ScoreAchievement::scoreToUnlock);
  registry.Type<AchievementUnlocker>("_Kestrane.AchievementUnlocker")
      .Base<host::Behaviour>()
      .Field("disable", &AchievementUnlocker::disable)
      .Field("achievements", &AchievementUnlocker::achievements);
}

}  // namespace Kestrane
