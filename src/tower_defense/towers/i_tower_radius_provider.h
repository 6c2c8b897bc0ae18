#pragma once
// ITowerRadiusProvider: an affector with a range, as the range rings show it.

#include "host/core/color.h"

namespace TowerDefense::Targetting {
class Targetter;
}

namespace TowerDefense::Towers {

class ITowerRadiusProvider {
 public:
  virtual ~ITowerRadiusProvider() = default;
  virtual float effectRadius() const = 0;
  virtual host::Color effectColor() const = 0;
  virtual Targetting::Targetter* targetter() const = 0;
};

}  // namespace TowerDefense::Towers
