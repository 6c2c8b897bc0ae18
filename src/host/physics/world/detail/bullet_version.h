#pragma once
// The Bullet release the physics world is written against. Every file that relies on how Bullet works
// inside (the order of its step, what its algorithms leave in a manifold, its allocation hook, the
// layout of its broadphase proxies) includes this, so that another release stops the build here
// instead of changing the game's physics silently. CMake asks pkg-config for the same release
// (src/host/physics/CMakeLists.txt); moving to another one means reading those files again against
// it, running the comparison tests, and changing both numbers.

#include <LinearMath/btScalar.h>

static_assert(BT_BULLET_VERSION == DRAKEWARD_BULLET_VERSION,
              "the physics world is written against another Bullet release (see bullet_version.h)");
