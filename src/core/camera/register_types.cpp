/*
 * Registers the camera's types in a registry, passing this function's own address to
 * EnsureRegistered as the key for the callback that does it.
 */
#include "core/camera/register_types.h"

#include "core/camera/camera_initial_state.h"
#include "core/camera/camera_rig.h"
#include "host/content/type_registry.h"

namespace Core::Camera {

void RegisterCoreCameraTypes(host::TypeRegistry& registry) {
  registry.EnsureRegistered(reinterpret_cast<const void*>(&RegisterCoreCameraTypes), [](host::TypeRegistry& r) {
    CameraRig::Register(r);
    CameraInitialState::Register(r);
  });
}

}  // namespace Core::Camera
