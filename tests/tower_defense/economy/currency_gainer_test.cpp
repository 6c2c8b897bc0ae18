/*
 * Checks when a currency gainer pays and how much. A small behaviour ticks the gainer once per
 * engine frame, and the fixture collects the size of each payment, so the chosen frame lengths
 * decide exactly when a payment falls due. The cases cover regular intervals, frames longer than
 * an interval, a rate changed midway, and rates that are zero, negative or not a number.
 */
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <cmath>
#include <string>

#include "core/economy/currency.h"
#include "host/core/entity.h"
#include "host/core/time.h"
#include "support/engine_fixture.h"
#include "tower_defense/economy/currency_gainer.h"

using Core::Economy::Currency;
using TowerDefense::Economy::CurrencyChangeInfo;
using TowerDefense::Economy::CurrencyGainer;

namespace {

// Ticks a gainer every frame, the way its owners do.
struct GainerOwner : host::Behaviour {
  CurrencyGainer gainer;
  void Update() override { gainer.Tick(host::Time::deltaTime()); }
};

class CurrencyGainerTest : public testing_support::EngineTest {
 protected:
  CurrencyGainer& MakeGainer(int addition, float rate) {
    GainerOwner& owner = engine->CreateEntity("Owner").AddComponent<GainerOwner>();
    // The interval is one second divided by the rate, so 0.5 pays every 2 s. The gainer returned
    // lives inside its entity and is valid only as long as that entity.
    owner.gainer.Initialize(&currency, addition, rate);
    owner.gainer.currencyChanged.Subscribe([this](CurrencyChangeInfo info) { payments.push_back(info.difference); });
    return owner.gainer;
  }

  // Shared by the gainers made here, which keep a pointer to it. TearDown destroys the engine, and
  // the gainers with it, before this member goes.
  Currency currency{0};
  std::vector<int> payments;
};

TEST_F(CurrencyGainerTest, PaysItsAdditionOncePerInterval) {
  MakeGainer(3, 0.5f);  // 3 every 2 s
  Step(7, 0.25f);
  EXPECT_TRUE(payments.empty());
  Step(1, 0.25f);
  EXPECT_THAT(payments, ::testing::ElementsAre(3));
  Step(8, 0.25f);
  EXPECT_THAT(payments, ::testing::ElementsAre(3, 3));
  EXPECT_EQ(currency.currentCurrency(), 6);
}

TEST_F(CurrencyGainerTest, DropsTheOvershootSoLongFramesPayAtMostOncePerTick) {
  MakeGainer(1, 1.0f);
  // The count reaches 1.5 s on the second frame, pays and starts again from zero, then does the
  // same on the fourth.
  Step(4, 0.75f);  // 3 s of frames: the overshoot of each payment is lost, so 2 payments, not 3
  EXPECT_EQ(currency.currentCurrency(), 2);

  Currency fast{0};
  CurrencyGainer& quick = MakeGainer(1, 10.0f);
  // Moves the payments to a separate account and keeps the addition and rate, so the first gainer,
  // still ticking, does not disturb the count.
  quick.Initialize(&fast);
  Step(3, 0.5f);  // 5 intervals per frame, one payment per frame
  EXPECT_EQ(fast.currentCurrency(), 3);
}

TEST_F(CurrencyGainerTest, ARateChangeKeepsTheCountedTime) {
  CurrencyGainer& gainer = MakeGainer(1, 0.5f);
  Step(4, 0.25f);  // 1 s counted of 2
  // The interval shrinks to the 1 s already counted, yet payment waits for the next tick.
  gainer.UpdateGainRate(1.0f);
  EXPECT_EQ(gainer.gainTimer()->currentTime(), 1.0f);
  Step(1, 0.25f);
  EXPECT_EQ(currency.currentCurrency(), 1);
}

struct BadRate {
  std::string name;
  float rate;
};

class CurrencyGainerBadRate : public CurrencyGainerTest, public ::testing::WithParamInterface<BadRate> {};

TEST_P(CurrencyGainerBadRate, IsLoggedAndChangesNothing) {
  CurrencyGainer& gainer = MakeGainer(2, 1.0f);
  gainer.UpdateGainRate(GetParam().rate);
  EXPECT_EQ(gainer.constantCurrencyGainRate, 1.0f);
  EXPECT_EQ(gainer.gainTimer()->time(), 1.0f);
  ASSERT_EQ(log.texts(host::LogLevel::Error).size(), 1u);
  EXPECT_THAT(log.texts(host::LogLevel::Error)[0], ::testing::HasSubstr("currencyGainRate"));
  Step(4, 0.25f);
  EXPECT_EQ(currency.currentCurrency(), 2);

  // A bad configured rate leaves the gainer idle instead of failing its owner's set-up.
  CurrencyGainer idle;
  idle.constantCurrencyGainRate = GetParam().rate;
  idle.Initialize(&currency);
  EXPECT_EQ(idle.gainTimer(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Table, CurrencyGainerBadRate,
                         ::testing::Values(BadRate{"Negative", -1.0f}, BadRate{"NegativeInfinity", -INFINITY},
                                           BadRate{"NaN", std::nanf("")}),
                         [](const auto& info) { return info.param.name; });

TEST_F(CurrencyGainerTest, ARateOfZeroNeverPaysWhateverItsSign) {
  MakeGainer(5, 0.0f);
  // Minus zero equals zero in a comparison, so it has to count as idle and not as a negative rate,
  // which would log an error.
  MakeGainer(5, -0.0f);
  StepSeconds(60, 0.5f);
  EXPECT_TRUE(payments.empty());
  EXPECT_TRUE(log.texts(host::LogLevel::Error).empty());
}

}  // namespace
