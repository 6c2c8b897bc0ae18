#pragma once
// CurrencyChangeInfo: a balance before and after one payment.

#include <cstdlib>

namespace TowerDefense::Economy {

struct CurrencyChangeInfo {
  CurrencyChangeInfo(int previous, int current)
      : previousCurrency(previous), currentCurrency(current), difference(current - previous),
        absoluteDifference(std::abs(difference)) {}

  int previousCurrency;
  int currentCurrency;
  int difference;
  int absoluteDifference;
};

}  // namespace TowerDefense::Economy
