/*
 * Registers the camera types first, then this module's own two through EnsureRegistered, which
 * gets the address of RegisterCoreInputTypes as a key that no other function shares.
 */
#include "core/input/register_types.h"

#include "core/camera/register_types.h"
#include "core/input/input_controller.h"
#include "core/input/input_scheme_switcher.h"
#include "host/content/type_registry.h"

namespace Core::Input {

void RegisterCoreInputTypes(host::TypeRegistry& registry) {
  Camera::RegisterCoreCameraTypes(registry);
  registry.EnsureRegistered(reinterpret_cast<const void*>(&RegisterCoreInputTypes), [](host::TypeRegistry& r) {
    InputController::Register(r);
    InputSchemeSwitcher::Register(r);
  });
}

}  // namespace Core::Input
