/*
 * Tells the type registry the name of each stored field in the two placement records. The tests
 * that combine a flag with its identifier are worked out from these fields on each call, so they
 * are not registered.
 */
#include "ads/placements.h"

#include "host/content/type_registry.h"

namespace Ads {

void Placements::Register(host::TypeRegistry& registry) {
  registry.Record<Placements>("Ads.Placements")
      .Field("LoadInterstitial", &Placements::LoadInterstitial)
      .Field("Interstitial", &Placements::Interstitial)
      .Field("LoadRewarded", &Placements::LoadRewarded)
      .Field("Rewarded", &Placements::Rewarded)
      .Field("LoadBanner", &Placements::LoadBanner)
      .Field("Banner", &Placements::Banner);
}

void CustomPlacement::Register(host::TypeRegistry& registry) {
  registry.Record<CustomPlacement>("Ads.CustomPlacement")
      .Field("Load", &CustomPlacement::Load)
      .Field("PlacementId", &CustomPlacement::PlacementId);
}

}  // namespace Ads
