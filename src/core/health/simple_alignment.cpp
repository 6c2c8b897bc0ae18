/*
 * Decides whether one alignment may harm another by searching its own opponents list.
 */
#include "core/health/simple_alignment.h"

#include <algorithm>

#include "host/content/type_registry.h"

namespace Core::Health {

void SimpleAlignment::Register(host::TypeRegistry& registry) {
  registry.Type<SimpleAlignment>("Core.Health.SimpleAlignment")
      .Base<host::DataAsset>()
      .Field("opponents", &SimpleAlignment::opponents);
}

// The answer is one-way: if A lists B but B lists nothing, A can harm B while B cannot harm A.
// With an empty list only a null target can be harmed.
bool SimpleAlignment::CanHarm(IAlignmentProvider* other) {
  if (other == nullptr) return true;
  auto* alignment = dynamic_cast<SimpleAlignment*>(other);
  if (alignment == nullptr || !alignment->IsAlive()) return false;
  return std::any_of(opponents.begin(), opponents.end(),
                     [alignment](const host::Ref<SimpleAlignment>& opponent) { return opponent.Get() == alignment; });
}

}  // namespace Core::Health
