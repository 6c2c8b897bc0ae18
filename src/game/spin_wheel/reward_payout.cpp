/*
 * Gives out rewards by unit and shows notices about them. Pay picks the branch and returns whether
 * it paid, while PayCoins and UnlockDragon can also be called directly. ShowNotice is separate, so
 * callers decide whether a payment is announced.
 */
#include "game/spin_wheel/reward_payout.h"

#include "core/game/game_manager.h"
#include "core/ui/gold_refresh.h"
#include "core/ui/model_window_scripts.h"
#include "game/roster/roster_keys.h"
#include "host/core/log.h"

namespace RewardPayout {

bool PayCoins(int amount) {
  if (amount <= 0) {
    host::Log::Warning("[GAME] A reward of {} coins is ignored", amount);
    return false;
  }
  TowerDefense::Game::GameManager* game = TowerDefense::Game::GameManager::instance();
  if (game == nullptr) {
    host::Log::Error("[GAME] No game manager: {} coins cannot be paid", amount);
    return false;
  }
  // Added before the event is raised, so that pages rewriting their gold read the new amount.
  game->AddCurrency(amount);
  // The menu pages that show the gold write it again.
  Core::UI::GoldRefresh::CompleteRewardedAdToEarnCoins.Raise();
  return true;
}

bool UnlockDragon() {
  RosterKeys::UnlockWonDragon();
  return true;
}

// Units are matched exactly, so "coins" returns false. For a dragon the amount is only a gate: 1
// and 3 unlock the same thing, 0 nothing.
bool Pay(std::string_view unit, int amount) {
  if (unit == k_CoinsUnit) return PayCoins(amount);
  if (unit == k_DragonUnit) return amount > 0 && UnlockDragon();
  return false;
}

void ShowNotice(const std::string& title, const std::string& body, const std::string& acceptText) {
  Core::UI::ModelWindowScripts* window = Core::UI::ModelWindowScripts::Instance();
  if (window == nullptr) {
    host::Log::Warning("[UI] No modal window for \"{}\": {}", title, body);
    return;
  }
  window->OpenModelWIndowWithInstructions(title, body, acceptText);
  window->AddHandlers([] {
    // The window is looked up again at the press, because the one that was opened may be gone by
    // then.
    if (Core::UI::ModelWindowScripts* open = Core::UI::ModelWindowScripts::Instance()) open->CloseModalWindow();
  });
}

}  // namespace RewardPayout
