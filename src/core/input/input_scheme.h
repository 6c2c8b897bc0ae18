#pragma once
// InputScheme: one way of playing (keyboard and mouse, or touch). The InputSchemeSwitcher on the
// same entity keeps exactly one enabled; a scheme subscribes to the InputController while enabled.

#include "host/core/behaviour.h"

namespace Core::Input {

class InputScheme : public host::Behaviour {
 public:
  virtual bool shouldActivate() const = 0;
  virtual bool isDefault() const = 0;
  // Enable / disable the behaviour (when it is not already).
  virtual void Activate(InputScheme* previousScheme);
  virtual void Deactivate(InputScheme* nextScheme);
};

}  // namespace Core::Input
