#pragma once
// Where the game's adapters find the ad SDKs of the platform they run on. On a desktop they are the
// simulated networks of the engine (SimulatedAds); a phone build links its SDK bindings here instead.
// Main thread.

namespace host {
class Engine;
}

namespace host::ads {
namespace google {
class GoogleMobileAds;
}
namespace brask {
class BraskAdsSdk;
}

google::GoogleMobileAds& GoogleMobileAdsFor(Engine& engine);
brask::BraskAdsSdk& BraskAdsFor(Engine& engine);

}  // namespace host::ads
