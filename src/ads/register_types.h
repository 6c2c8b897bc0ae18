#pragma once

namespace host {
class TypeRegistry;
}

namespace Ads {

// The ad manager, the executor, the adapters, their placement records and the demo panel.
void RegisterAdsTypes(host::TypeRegistry& registry);

}  // namespace Ads
