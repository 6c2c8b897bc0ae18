#pragma once
// An engine with the advertising types registered, the simulated networks configured per test and
// no stored consent answer. StepUntil steps frames and gives the networks' threads time to answer.

#include <chrono>
#include <functional>
#include <string_view>
#include <thread>

#include "ads/register_types.h"
#include "ads/thread_save_executor.h"
#include "host/ads/ads_config.h"
#include "host/ads/consent_dialog.h"
#include "host/ads/simulated_ads.h"
#include "host/prefs/player_prefs.h"
#include "support/engine_fixture.h"

namespace ads_testing {

class AdsTest : public testing_support::EngineTest {
 protected:
  AdsTest() {
    Ads::RegisterAdsTypes(host::TypeRegistry::Global());
    host::PlayerPrefs::DeleteKey(host::ads::ConsentDialog::k_ConsentKey);
    UseAds(R"({"consent": {"answer": "accept", "answerAfter": 0.1}})");
  }
  ~AdsTest() override { host::ads::SimulatedAds::UseConfig({}); }

  // Call before anything asks for an SDK.
  static void UseAds(std::string_view json) { host::ads::SimulatedAds::UseConfig(host::ads::AdsConfig::Parse(json, "test")); }
  host::ads::SimulatedAds& ads() { return host::ads::SimulatedAds::Of(*engine); }

  // Steps until `done` holds (true) or `seconds` of game time have passed (false).
  bool StepUntil(const std::function<bool()>& done, float seconds = 20.0f) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
      if (done()) return true;
      Step();
      // Wall time for the networks' threads to run what the frame made due.
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return done();
  }
  // Steps until the networks have nothing left to answer and the executor is empty.
  void Settle(float seconds = 20.0f) {
    Step();
    StepUntil([&] { return ads().quiet() && ThreadSaveExecutor::pending() == 0; }, seconds);
    Step();
  }
};

}  // namespace ads_testing
