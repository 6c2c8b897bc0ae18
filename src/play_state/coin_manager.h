#pragma once
// Kestrane::CoinManager: the coin wallet of the play-state template, kept under the preference
// "TORVA_COINS" (apart from the dragon game's gold in the save file). The balance may go negative
// (callers check affordability); it saturates at the limits of a 32-bit int instead of wrapping.
// Writes do not save the preferences store; the host saves it on exit. The first instance wins (a
// later one destroys its entity at the end of the frame); its entity survives scene loads.

#include "host/core/behaviour.h"
#include "host/core/event.h"
#include "host/core/ref.h"

namespace host {
class TypeRegistry;
}

namespace Kestrane {

class CoinManager : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  static constexpr const char* PPK_COINS = "TORVA_COINS";
  static CoinManager* Instance() { return s_Instance.Get(); }
  // Raised after every change with the new total.
  static inline host::Event<int> CoinsUpdated;

  int initialCoins = 0;  // configured: the balance of a device that never stored one

  int Coins() const { return _coins; }

  // Reads the stored balance (initialCoins when none); also run before the first frame.
  void Reset();
  void AddCoins(int amount);
  void RemoveCoins(int amount);

  void Awake() override;
  void Start() override;

 private:
  void ChangeCoins(long long amount);

  static inline host::Ref<CoinManager> s_Instance;
  int _coins = 0;
};

}  // namespace Kestrane
