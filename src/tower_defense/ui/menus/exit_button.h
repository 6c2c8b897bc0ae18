#pragma once
// TowerDefense::UI::ExitButton: a quit button for builds without a running application (editors,
// previews). It sits beside the entity's Button (the host's button cannot be derived from) and
// quits when clicked; while the application runs — always, in this game — it deactivates its own
// entity on creation, so it never shows.

#include "host/core/behaviour.h"

namespace host {
class TypeRegistry;
}

namespace TowerDefense::UI {

class ExitButton : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  void Awake() override;
  void Quit();
};

}  // namespace TowerDefense::UI
