// Bullet: none.
#include "host/physics/world/layer_collision_matrix.h"

#include <bit>
#include <string>

#include "host/core/errors.h"

namespace host::physics {

// Keeps one 32-bit mask per layer, in which bit b of mask a says whether layers a and b collide.
// Operations that take layer numbers run them through CheckLayer before they index or shift.
// SetCollides writes both mirrored bits, so a lookup gives the same answer in either order.
void CheckLayer(int layer, const char* operation) {
  if (layer < 0 || layer >= k_LayerCount) {
    throw ArgumentOutOfRangeError(std::string(operation) + ": layer " + std::to_string(layer) + " is outside 0.." +
                                      std::to_string(k_LayerCount - 1),
                                  "layer");
  }
}

bool LayerCollisionMatrix::Collides(int a, int b) const {
  CheckLayer(a, "LayerCollisionMatrix::Collides");
  CheckLayer(b, "LayerCollisionMatrix::Collides");
  return (m_Masks[a] >> b) & 1u;
}

void LayerCollisionMatrix::SetCollides(int a, int b, bool collides) {
  CheckLayer(a, "LayerCollisionMatrix::SetCollides");
  CheckLayer(b, "LayerCollisionMatrix::SetCollides");
  if (collides) {
    m_Masks[a] |= 1u << b;
    m_Masks[b] |= 1u << a;
  } else {
    m_Masks[a] &= ~(1u << b);
    m_Masks[b] &= ~(1u << a);
  }
}

LayerBits LayerCollisionMatrix::MaskOf(int layer) const {
  CheckLayer(layer, "LayerCollisionMatrix::MaskOf");
  return m_Masks[layer];
}

// Each turn takes the lowest set bit of a, then a &= a - 1 clears it: 0b1010 visits layers 1 and
// 3. An empty a returns false.
bool LayerCollisionMatrix::AnyCollide(LayerBits a, LayerBits b) const {
  while (a != 0) {
    const int layer = std::countr_zero(a);
    if (m_Masks[layer] & b) return true;
    a &= a - 1;
  }
  return false;
}

}  // namespace host::physics
