#pragma once
// Kestrane::Character: what a runner character template tells the picker and the player — its name,
// its colour (the trail and crash effect take it), and its price in coins (0: free from the start).

#include <string>

#include "host/core/behaviour.h"
#include "host/core/color.h"

namespace host {
class TypeRegistry;
}

namespace Kestrane {

class Character : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  std::string characterName = "Character";
  host::Color charColor = host::Color::white();
  int price = 0;
};

}  // namespace Kestrane
