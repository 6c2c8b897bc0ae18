#include "host/content/register_host_types.h"

#include "host/content/data_asset.h"
#include "host/content/type_registry.h"
#include "host/core/behaviour.h"
#include "host/core/entity.h"
#include "host/core/transform.h"

namespace host {

void RegisterHostTypes(TypeRegistry& registry) {
  registry.EnsureRegistered(reinterpret_cast<const void*>(&RegisterHostTypes), [](TypeRegistry& r) {
    r.Type<Component>("Component");
    r.Type<Behaviour>("Behaviour").Base<Component>().Property<bool>(
        "enabled", [](const Behaviour& b) { return b.enabled(); }, [](Behaviour& b, bool v) { b.set_enabled(v); });
    r.Type<Transform>("Transform").Base<Component>();
    r.Type<DataAsset>("DataAsset");
    // Entities are the targets of configured calls that show or hide them (a button opening a panel).
    r.Type<Entity>("Entity").Method("SetActive", &Entity::SetActive);
  });
}

}  // namespace host
