/*
 * Holds the one generator shared by float-weighted selections, seeded on first use.
 */
#include "core/extensions/ilist_extensions.h"

namespace Core::Extensions::IListExtensions {

std::mt19937_64& SharedRandom() {
  static std::mt19937_64 generator(std::random_device{}());
  return generator;
}

}  // namespace Core::Extensions::IListExtensions
