/*
 * Makes the three adapters known to the type registry under AdAdapter as their base; only the last
 * adds fields of its own.
 */
#include "ads/empty_adapters.h"

#include "host/content/type_registry.h"

namespace Ads {

void RegisterEmptyAdapters(host::TypeRegistry& registry) {
  registry.Type<AdapterIronSource>("Ads.AdapterIronSource").Base<AdAdapter>();
  registry.Type<AdapterYandexAds>("Ads.AdapterYandexAds").Base<AdAdapter>();
  registry.Type<AdapterVungle>("Ads.AdapterVungle")
      .Base<AdAdapter>()
      .Field("WindowsKey", &AdapterVungle::WindowsKey)
      .Field("WindowsPlacements", &AdapterVungle::WindowsPlacements);
}

}  // namespace Ads
