#pragma once

namespace host {
class TypeRegistry;
}

namespace Kestrane {

// The ad displayer, with the ad manager's types it names.
void RegisterPlayStateAdsTypes(host::TypeRegistry& registry);

}  // namespace Kestrane
