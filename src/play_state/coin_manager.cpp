/*
 * Keeps a coin balance in memory, copies each change to the preferences store and announces it.
 * AddCoins and RemoveCoins both end in ChangeCoins, which clamps, stores and raises CoinsUpdated.
 * Reset loads the stored balance without raising the event.
 */
#include "play_state/coin_manager.h"

#include <algorithm>
#include <limits>

#include "host/content/type_registry.h"
#include "host/core/engine.h"
#include "host/prefs/player_prefs.h"

namespace Kestrane {

void CoinManager::Awake() {
  if (CoinManager* first = s_Instance.Get(); first && first != this) {
    // At the end of the frame: the host is still dispatching this Awake on the entity.
    host::Destroy(&entity());
    return;
  }
  s_Instance = this;
  if (host::Engine* engine = entity().engine()) engine->MarkSurviveSceneLoads(entity());
}

void CoinManager::Start() {
  if (Instance() == this) Reset();
}

void CoinManager::Reset() { _coins = host::PlayerPrefs::GetInt(PPK_COINS, initialCoins); }

void CoinManager::AddCoins(int amount) { ChangeCoins(amount); }

// Widened before negating, since the negative of the smallest int does not fit in an int.
void CoinManager::RemoveCoins(int amount) { ChangeCoins(-static_cast<long long>(amount)); }

void CoinManager::ChangeCoins(long long amount) {
  // Summed in 64 bits: 2147483600 plus 100 gives 2147483700, which is then clamped to 2147483647.
  const long long total = static_cast<long long>(_coins) + amount;
  _coins = static_cast<int>(std::clamp<long long>(total, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  host::PlayerPrefs::SetInt(PPK_COINS, _coins);
  // Raised last, so listeners find both Coins() and the stored value already updated.
  CoinsUpdated.Raise(_coins);
}

void CoinManager::Register(host::TypeRegistry& registry) {
  registry.Type<CoinManager>("_Kestrane.CoinManager")
      .Base<host::Behaviour>()
      .Field("initialCoins", &CoinManager::initialCoins)
      .Method("Reset", &CoinManager::Reset)
      .Method("AddCoins", &CoinManager::AddCoins)
      .Method("RemoveCoins", &CoinManager::RemoveCoins);
}

}  // namespace Kestrane
