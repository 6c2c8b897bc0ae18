/*
 * Builds the preference keys for unlocks and upgrades and reads or writes the values behind them,
 * so that callers agree on one spelling.
 */
#include "game/roster/roster_keys.h"

#include <fmt/format.h>

#include "host/core/log.h"
#include "host/prefs/player_prefs.h"

namespace RosterKeys {

// Roster "SelectedPlayer" and index 2 give "LockedSelectedPlayer2".
std::string UnlockKey(std::string_view rosterName, int index) { return fmt::format("Locked{}{}", rosterName, index); }

std::string UpgradeKey(std::string_view rosterName, int index) {
  return fmt::format("Upgrades{}{}", rosterName, index);
}

bool IsUnlocked(std::string_view rosterName, int index) {
  if (host::PlayerPrefs::GetInt(UnlockKey(rosterName, index)) != 0) return true;
  return rosterName == k_DragonRoster && index == k_OldWheelDragonIndex &&
         host::PlayerPrefs::GetInt(k_OldWheelDragonKey) != 0;
}

void UnlockWonDragon(int index) {
  host::PlayerPrefs::SetInt(UnlockKey(k_DragonRoster, index), 1);
  host::PlayerPrefs::Save();
}

// With a count of 3, a stored 5 yields 0. A count of 0 also yields 0, so callers must rule out an
// empty list.
int ReadStoredIndex(std::string_view key, int count, std::string_view what) {
  const int index = host::PlayerPrefs::GetInt(key, 0);
  if (index >= 0 && index < count) return index;
  host::Log::Warning("[UI] The stored {} index {} under \"{}\" is outside 0..{}; using 0", what, index, key,
                     count - 1);
  return 0;
}

}  // namespace RosterKeys
