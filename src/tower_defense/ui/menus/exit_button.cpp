/*
 * Hooks the Button on the same entity up to quitting the application, then deactivates that entity
 * within the same Awake.
 */
#include "tower_defense/ui/menus/exit_button.h"

#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/platform/application.h"
#include "host/ui/button.h"

namespace TowerDefense::UI {

void ExitButton::Register(host::TypeRegistry& registry) {
  registry.Type<ExitButton>("TowerDefense.UI.ExitButton").Base<host::Behaviour>().Method("Quit", &ExitButton::Quit);
}

void ExitButton::Awake() {
  // The listener captures nothing, so it does not depend on this component still existing when it
  // runs.
  if (host::Button* button = GetComponent<host::Button>()) button->onClick.AddListener([] { host::Application::Quit(); });
  entity().SetActive(false);  // the application is running
}

void ExitButton::Quit() { host::Application::Quit(); }

}  // namespace TowerDefense::UI
