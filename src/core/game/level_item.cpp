/*
 * Draws a level's gold reward, 10 to 99 with the default range.
 */
#include "core/game/level_item.h"

#include "host/core/random.h"

namespace Core::Game {

int LevelItem::RollReward() const {
  if (MaxReward <= MinReward) return MinReward;
  return host::Random::Range(MinReward, MaxReward);
}

}  // namespace Core::Game
