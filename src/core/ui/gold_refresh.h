#pragma once
// The class-wide event raised when a rewarded advert has paid coins (the advert entry point raises
// it as AdDisplayer.CompleteRewardedAdToEarnCoins): pages that show the gold write it again.

#include "host/core/event.h"

namespace Core::UI {

struct GoldRefresh {
  static inline host::Event<> CompleteRewardedAdToEarnCoins;
};

}  // namespace Core::UI
