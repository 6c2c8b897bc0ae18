#include "core/economy/currency.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Core::Economy {

Currency::Currency(int startingCurrency) { ChangeCurrency(startingCurrency); }

void Currency::AddCurrency(int increment) { ChangeCurrency(increment); }

bool Currency::TryPurchase(int cost) {
  if (!CanAfford(cost)) return false;
  // -cost of INT_MIN does not exist; such a "cost" pays in the most an int can hold.
  ChangeCurrency(cost == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -cost);
  return true;
}

void Currency::ChangeCurrency(int increment) {
  if (increment == 0) return;
  const std::int64_t sum = static_cast<std::int64_t>(m_CurrentCurrency) + increment;
  m_CurrentCurrency = static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                                std::numeric_limits<int>::max()));
  currencyChanged.Raise();
}

}  // namespace Core::Economy
