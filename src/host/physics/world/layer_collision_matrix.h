#pragma once
// Which pairs of the 32 layers collide: symmetric, every pair colliding by default.

#include <array>

#include "host/physics/world/physics_types.h"

namespace host::physics {

class LayerCollisionMatrix {
 public:
  LayerCollisionMatrix() { m_Masks.fill(k_AllLayers); }

  // Layers outside 0..31 throw host::ArgumentOutOfRangeError.
  bool Collides(int a, int b) const;
  void SetCollides(int a, int b, bool collides);
  // The layers that `layer` collides with.
  LayerBits MaskOf(int layer) const;
  // Whether any layer of `a` collides with any layer of `b`.
  bool AnyCollide(LayerBits a, LayerBits b) const;

 private:
  std::array<LayerBits, k_LayerCount> m_Masks;
};

void CheckLayer(int layer, const char* operation);

}  // namespace host::physics
