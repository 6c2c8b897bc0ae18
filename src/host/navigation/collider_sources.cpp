#include "host/navigation/source_gathering.h"

namespace host::navigation {

// Colliders join the build once the physics components are in the build.
void AddColliderGeometry(const Entity&, int, NavGeometry&) {}

}  // namespace host::navigation
