#pragma once
// How the meta rewards (wheel pieces, calendar days, timed rewards) reach the player: "Coins" go to
// the gold of the game data store (saved at once; the menu pages' gold readouts are refreshed), "Dragon" unlocks the roster's dragon at
// position 1 under the roster's shared unlock key (saved at once). Amounts of 0 or less pay
// nothing. Other units pay nothing.

#include <string>
#include <string_view>

namespace RewardPayout {

inline constexpr std::string_view k_CoinsUnit = "Coins";
inline constexpr std::string_view k_DragonUnit = "Dragon";

// True when something was paid.
bool PayCoins(int amount);
bool UnlockDragon();
bool Pay(std::string_view unit, int amount);

// The modal window's notice with a button that only closes it; logged when there is no window.
void ShowNotice(const std::string& title, const std::string& body, const std::string& acceptText);

}  // namespace RewardPayout
