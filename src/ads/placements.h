#pragma once
// An adapter's placement (or ad-unit) identifiers. A kind of advert is loaded only when its flag is
// true and its identifier is not empty.

#include <string>

namespace host {
class TypeRegistry;
}

namespace Ads {

struct Placements {
  static void Register(host::TypeRegistry& registry);

  bool LoadInterstitial = true;
  std::string Interstitial;
  bool LoadRewarded = true;
  std::string Rewarded;
  bool LoadBanner = true;
  std::string Banner;

  bool wantsInterstitial() const { return LoadInterstitial && !Interstitial.empty(); }
  bool wantsRewarded() const { return LoadRewarded && !Rewarded.empty(); }
  bool wantsBanner() const { return LoadBanner && !Banner.empty(); }
};

// A single placement of its own (the app-open advert).
struct CustomPlacement {
  static void Register(host::TypeRegistry& registry);

  bool Load = false;
  std::string PlacementId;

  bool wanted() const { return Load && !PlacementId.empty(); }
};

}  // namespace Ads
