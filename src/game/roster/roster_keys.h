#pragma once
// The preference keys of the dragon roster, shared by everything that reads or writes them: the
// roster screen, the level's dragon and the rewards that hand out a dragon (the wheel and the daily
// calendar). All values are ints.
//  - `rosterName` ("SelectedPlayer" for the dragons): the index of the entry chosen to play.
//  - "Locked" + rosterName + index: 1 = that entry is unlocked (despite the word).
//  - "Upgrades" + rosterName + index: the upgrade index the entry has reached.
//  - "LockedDragons1": the key the wheel wrote before the keys were shared; it still unlocks the
//    dragon at position 1.

#include <string>
#include <string_view>

namespace RosterKeys {

inline constexpr std::string_view k_DragonRoster = "SelectedPlayer";
inline constexpr std::string_view k_OldWheelDragonKey = "LockedDragons1";
inline constexpr int k_OldWheelDragonIndex = 1;

std::string UnlockKey(std::string_view rosterName, int index);
std::string UpgradeKey(std::string_view rosterName, int index);

// Stored unlock under the shared key, or (for the dragon roster's position 1) the wheel's old key.
bool IsUnlocked(std::string_view rosterName, int index);
// What a reward that wins a dragon stores: the dragon at `index` unlocked, saved at once.
void UnlockWonDragon(int index = k_OldWheelDragonIndex);

// The index stored under `key` (0 when absent). One outside [0, count) falls back to 0 with a
// warning naming the key and the value; the stored value is left as it is.
int ReadStoredIndex(std::string_view key, int count, std::string_view what);

}  // namespace RosterKeys
