#pragma once
// Handles into a PhysicsWorld: a slot index plus a generation, so a handle kept after its collider or
// body was removed never resolves to whatever reuses the slot. A default-constructed handle is null
// (generation 0); the world hands out generations starting at 1.

#include <cstdint>

namespace host::physics {

struct ColliderId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;

  explicit operator bool() const { return generation != 0; }
  friend bool operator==(ColliderId, ColliderId) = default;
};

struct BodyId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;

  explicit operator bool() const { return generation != 0; }
  friend bool operator==(BodyId, BodyId) = default;
};

}  // namespace host::physics
