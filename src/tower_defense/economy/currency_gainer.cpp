#include "tower_defense/economy/currency_gainer.h"

#include <limits>

#include "host/content/type_registry.h"
#include "host/core/log.h"
#include "host/core/time.h"

namespace TowerDefense::Economy {

void CurrencyGainer::Register(host::TypeRegistry& registry) {
  registry.Record<CurrencyGainer>("TowerDefense.Economy.CurrencyGainer")
      .Field("constantCurrencyAddition", &CurrencyGainer::constantCurrencyAddition)
      .Field("constantCurrencyGainRate", &CurrencyGainer::constantCurrencyGainRate);
}

void CurrencyGainer::Initialize(Core::Economy::Currency* currencyController, int gainAddition, float gainRate) {
  constantCurrencyAddition = gainAddition;
  m_Currency = currencyController;
  UpdateGainRate(gainRate);
}

void CurrencyGainer::Initialize(Core::Economy::Currency* currencyController) {
  m_Currency = currencyController;
  UpdateGainRate(constantCurrencyGainRate);
}

void CurrencyGainer::UpdateGainRate(float currencyGainRate) {
  // A bad rate is a data mistake: it must not stop the owner's set-up (the level would stay in its
  // intro), so it is logged and the previous rate and timer stay.
  if (!(currencyGainRate >= 0.0f)) {
    host::Log::Error("CurrencyGainer: currencyGainRate must not be negative (got {}); the gain rate is left unchanged",
                     currencyGainRate);
    return;
  }
  constantCurrencyGainRate = currencyGainRate;
  // 0 and -0 both mean "never": an infinite interval (1 / -0 would be -inf, which a timer reads as 0.1 s).
  const float interval =
      currencyGainRate == 0.0f ? std::numeric_limits<float>::infinity() : 1.0f / currencyGainRate;
  if (m_GainTimer) m_GainTimer->SetTime(interval);
  else m_GainTimer = std::make_unique<Core::Utilities::RepeatingTimer>(interval, [this] { ConstantGain(); });
}

void CurrencyGainer::Tick(float) {
  if (m_GainTimer) m_GainTimer->Tick(host::Time::deltaTime());
}

void CurrencyGainer::ConstantGain() {
  if (m_Currency == nullptr) return;
  const int previous = m_Currency->currentCurrency();
  m_Currency->AddCurrency(constantCurrencyAddition);
  currencyChanged.Raise(CurrencyChangeInfo(previous, m_Currency->currentCurrency()));
}

}  // namespace TowerDefense::Economy
