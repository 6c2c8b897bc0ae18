#pragma once
// CurrencyGainer: a constant income embedded in its owner (the level manager, currency towers) and
// configured there. After Initialize it pays `constantCurrencyAddition` into its currency every
// 1 / `constantCurrencyGainRate` seconds of ticked time. The repeating timer drops any overshoot, so
// at most one payment happens per tick and long frames pay slightly below the rate. A rate of 0 never
// pays; a negative rate is refused (logged, rate and timer kept).
//
// The gainer holds its timer, whose callback points back at it: it is neither copied nor moved.
// The currency is not owned and must outlive the gainer's ticks.

#include <memory>

#include "core/economy/currency.h"
#include "core/utilities/timer.h"
#include "host/core/event.h"
#include "tower_defense/economy/currency_change_info.h"

namespace host {
class TypeRegistry;
}

namespace TowerDefense::Economy {

class CurrencyGainer {
 public:
  static void Register(host::TypeRegistry& registry);

  CurrencyGainer() = default;
  CurrencyGainer(const CurrencyGainer&) = delete;
  CurrencyGainer& operator=(const CurrencyGainer&) = delete;

  void Initialize(Core::Economy::Currency* currencyController, int gainAddition, float gainRate);
  // Binds the currency and applies the configured rate.
  void Initialize(Core::Economy::Currency* currencyController);
  // Ticks per second. Keeps the timer's counted time; creates the timer on the first valid rate.
  void UpdateGainRate(float currencyGainRate);
  // Ticks the timer (if any) by the host's frame time; callers pass that same value.
  void Tick(float deltaTime);

  Core::Economy::Currency* currency() const { return m_Currency; }
  const Core::Utilities::RepeatingTimer* gainTimer() const { return m_GainTimer.get(); }

  // Configured per owner.
  int constantCurrencyAddition = 0;
  float constantCurrencyGainRate = 0.0f;

  host::Event<CurrencyChangeInfo> currencyChanged;

 protected:
  // The timer's callback: pays once and raises currencyChanged.
  void ConstantGain();

 private:
  std::unique_ptr<Core::Utilities::RepeatingTimer> m_GainTimer;
  Core::Economy::Currency* m_Currency = nullptr;
};

}  // namespace TowerDefense::Economy
