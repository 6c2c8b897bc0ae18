/*
 * Registers the ad manager's types before AdDisplayer, whose adManager field refers to one of
 * them, passing this function's own address as the registration key.
 */
#include "play_state/ads/register_types.h"

#include "ads/register_types.h"
#include "host/content/type_registry.h"
#include "play_state/ads/ad_displayer.h"

namespace Kestrane {

void RegisterPlayStateAdsTypes(host::TypeRegistry& registry) {
  Ads::RegisterAdsTypes(registry);
  registry.EnsureRegistered(reinterpret_cast<const void*>(&RegisterPlayStateAdsTypes),
                            [](host::TypeRegistry& r) { AdDisplayer::Register(r); });
}

}  // namespace Kestrane
