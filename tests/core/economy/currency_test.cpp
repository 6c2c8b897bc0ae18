/*
 * Checks the balance after purchases and additions, and counts how often the change event is
 * raised.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/economy/currency.h"

using Core::Economy::Currency;

namespace {

// The subscribed lambda holds this, so a copied or moved Counted would still count into the old
// object. Keep it where it was constructed.
struct Counted {
  explicit Counted(int start) : currency(start) {
    currency.currencyChanged.Subscribe([this] { ++changes; });
  }
  Currency currency;
  int changes = 0;
};

TEST(CurrencyTest, StartsWithTheStartingAmount) {
  EXPECT_EQ(Currency(0).currentCurrency(), 0);
  EXPECT_EQ(Currency(200).currentCurrency(), 200);
}

TEST(CurrencyTest, PurchasesPayOnlyWhatIsAffordableAndChangesOfZeroRaiseNothing) {
  // Buying for 0 succeeds even with nothing, but raises no event.
  Counted empty(0);
  EXPECT_TRUE(empty.currency.TryPurchase(0));
  EXPECT_FALSE(empty.currency.TryPurchase(1));
  empty.currency.AddCurrency(0);
  EXPECT_EQ(empty.changes, 0);

  Counted five(5);
  EXPECT_TRUE(five.currency.CanAfford(5));
  EXPECT_TRUE(five.currency.TryPurchase(5));
  EXPECT_EQ(five.currency.currentCurrency(), 0);
  EXPECT_EQ(five.changes, 1);
}

TEST(CurrencyTest, TheBalanceMayGoNegativeButNeverWrapsAround) {
  Counted account(5);
  account.currency.AddCurrency(-10);
  EXPECT_EQ(account.currency.currentCurrency(), -5);
  EXPECT_EQ(account.changes, 1);

  Currency rich(std::numeric_limits<int>::max() - 1);
  // Adding 10 to max - 1 would overflow an int; the balance stops at max.
  rich.AddCurrency(10);
  EXPECT_EQ(rich.currentCurrency(), std::numeric_limits<int>::max());
}

}  // namespace
