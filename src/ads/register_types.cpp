/*
 * Registers the ad types with the registry in one batch, after the host and UI types they build
 * on.
 */
#include "ads/register_types.h"

#include "ads/ad_adapter.h"
#include "ads/ad_manager.h"
#include "ads/adapter_admob.h"
#include "ads/adapter_brask_ads.h"
#include "ads/demo.h"
#include "ads/empty_adapters.h"
#include "ads/placements.h"
#include "ads/thread_save_executor.h"
#include "host/content/register_host_types.h"
#include "host/content/type_registry.h"
#include "host/ui/register_ui_types.h"

namespace Ads {

void RegisterAdsTypes(host::TypeRegistry& registry) {
  host::RegisterHostTypes(registry);
  host::RegisterUiTypes(registry);
  // The function's own address serves as the key of the batch. Inside, records and bases precede
  // their users: CustomPlacement before AdapterAdMob, AdAdapter before the adapters.
  registry.EnsureRegistered(reinterpret_cast<const void*>(&RegisterAdsTypes), [](host::TypeRegistry& r) {
    Placements::Register(r);
    CustomPlacement::Register(r);
    AdAdapter::Register(r);
    AdapterAdMob::Register(r);
    AdapterBraskAds::Register(r);
    RegisterEmptyAdapters(r);
    ThreadSaveExecutor::Register(r);
    AdManager::Register(r);
    Demo::Register(r);
  });
}

}  // namespace Ads
