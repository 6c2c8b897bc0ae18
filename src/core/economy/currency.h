#pragma once
// Currency: the level's money, one account that the build panels, tower panels and HUD read and
// change. The balance has no floor (it may go negative through AddCurrency); it saturates at the
// limits of a 32-bit int instead of wrapping. `currencyChanged` is raised after every change;
// listeners read currentCurrency themselves. A change of 0 changes nothing and raises nothing.

#include "host/core/event.h"

namespace Core::Economy {

class Currency {
 public:
  // The balance starts at 0 and the start amount is applied as a change.
  explicit Currency(int startingCurrency);
  virtual ~Currency() = default;
  Currency(const Currency&) = delete;
  Currency& operator=(const Currency&) = delete;

  int currentCurrency() const { return m_CurrentCurrency; }

  // Negative increments subtract.
  void AddCurrency(int increment);
  // Pays `cost` when affordable; false and no change otherwise.
  bool TryPurchase(int cost);
  bool CanAfford(int cost) const { return m_CurrentCurrency >= cost; }

  host::Event<> currencyChanged;

 protected:
  void ChangeCurrency(int increment);

 private:
  int m_CurrentCurrency = 0;
};

}  // namespace Core::Economy
