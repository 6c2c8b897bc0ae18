#pragma once
// ObjectToSelect: one entry of a roster (a plain record configured in the roster screen).

#include <string>

#include "host/core/entity.h"
#include "host/core/ref.h"

class ObjectUpgrades;

struct ObjectToSelect {
  host::Ref<host::Entity> ObjectToSelectInGame;  // the preview model shown while it is current
  std::string ObjectNames;                       // display name
  int ObjectUnlockPrice = 0;                     // gold
  host::Ref<ObjectUpgrades> UpgradeScriptableObject;
  std::string ObjectInfo;   // description
  std::string ObjecatRule;  // rule text
  std::string ObjectIcon;   // sprite name
};
