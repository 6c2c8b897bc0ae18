#pragma once
// Logger: base of the ad manager and the adapters; writes their diagnostic lines. A line's head is
// the concrete type's name (without its namespace), a full stop and the event name:
//   AdManager.Initialize
//   AdapterAdMob.OnInterstitialLoaded: MediationAdapter=GoogleMobileAds...
//   AdapterBraskAds.OnBraskAdsShowComplete: PlacementId=Rewarded_Android, State=COMPLETED
// A value that is absent is written as nothing ("Error="). Main thread only, like the host's log.

#include <fmt/format.h>

#include <string>
#include <string_view>

#include "host/core/behaviour.h"

namespace Ads {

class Logger : public host::Behaviour {
 public:
  // "AdManager", "AdapterAdMob", ...: the name the lines begin with.
  std::string LoggerName() const;

 protected:
  void Event(std::string_view eventName) const;
  template <typename V>
  void Event(std::string_view eventName, std::string_view paramName, const V& paramValue) const {
    Write(fmt::format("{}: {}={}", Head(eventName), paramName, paramValue));
  }
  template <typename V1, typename V2>
  void Event(std::string_view eventName, std::string_view paramName1, const V1& paramValue1,
             std::string_view paramName2, const V2& paramValue2) const {
    Write(fmt::format("{}: {}={}, {}={}", Head(eventName), paramName1, paramValue1, paramName2, paramValue2));
  }
  void Warning(std::string_view text) const;

 private:
  std::string Head(std::string_view eventName) const;
  static void Write(std::string line);
};

}  // namespace Ads
