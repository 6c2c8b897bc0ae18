#pragma once
// SimpleAlignment: an alignment data asset that lists the alignments it may harm. Whether a side
// can hurt its own kind depends only on whether it lists itself among its opponents.

#include <vector>

#include "core/health/i_alignment_provider.h"
#include "host/content/data_asset.h"
#include "host/core/ref.h"

namespace host {
class TypeRegistry;
}

namespace Core::Health {

class SimpleAlignment : public host::DataAsset, public IAlignmentProvider {
 public:
  static void Register(host::TypeRegistry& registry);

  // Null → true; a live SimpleAlignment → whether `opponents` holds it; any other provider → false.
  bool CanHarm(IAlignmentProvider* other) override;

  std::vector<host::Ref<SimpleAlignment>> opponents;
};

}  // namespace Core::Health
