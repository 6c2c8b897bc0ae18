/*
 * Declares the one entry point that registers the camera types.
 */
#pragma once

namespace host {
class TypeRegistry;
}

namespace Core::Camera {

void RegisterCoreCameraTypes(host::TypeRegistry& registry);

}  // namespace Core::Camera
