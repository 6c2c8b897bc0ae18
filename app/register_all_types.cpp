#include "register_all_types.h"

#include "core/utilities/register_types.h"
#include "host/content/register_host_types.h"
#include "host/content/type_registry.h"
#include "samples/spark_fountain.h"

namespace drakeward {

void RegisterAllTypes() {
  host::TypeRegistry& registry = host::TypeRegistry::Global();
  host::RegisterHostTypes(registry);
  Core::Utilities::RegisterCoreUtilitiesTypes(registry);
  Samples::RegisterSampleTypes(registry);
}

}  // namespace drakeward
