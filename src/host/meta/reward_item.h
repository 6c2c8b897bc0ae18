#pragma once
// One prize of a reward calendar: `reward` of `unit` ("Coins", "Dragon", ...). What a unit means is
// the game's business; the calendars only hand out indices.

#include <string>

namespace host {

struct RewardItem {
  std::string unit;
  int reward = 0;
};

}  // namespace host
