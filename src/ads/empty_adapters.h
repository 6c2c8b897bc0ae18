#pragma once
// Adapters of networks the game does not use yet: no provider name, never ready, do nothing.

#include <string>

#include "ads/ad_adapter.h"
#include "ads/placements.h"

namespace host {
class TypeRegistry;
}

namespace Ads {

class AdapterIronSource : public AdAdapter {};
class AdapterYandexAds : public AdAdapter {};
class AdapterVungle : public AdAdapter {
 public:
  std::string WindowsKey;  // configured; nothing reads it
  Ads::Placements WindowsPlacements;
};

void RegisterEmptyAdapters(host::TypeRegistry& registry);

}  // namespace Ads
