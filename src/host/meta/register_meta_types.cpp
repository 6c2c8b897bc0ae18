/*
 * Registers the host and UI types, then the wheel and reward components, in one registry.
 */
#include "host/meta/register_meta_types.h"

#include "host/content/register_host_types.h"
#include "host/content/type_registry.h"
#include "host/meta/daily_rewards.h"
#include "host/meta/picker_wheel.h"
#include "host/meta/timed_rewards.h"
#include "host/ui/register_ui_types.h"

namespace host {

void RegisterMetaTypes(TypeRegistry& registry) {
  RegisterHostTypes(registry);
  RegisterUiTypes(registry);
  // This function's own address serves as the key for the batch.
  registry.EnsureRegistered(reinterpret_cast<const void*>(&RegisterMetaTypes), [](TypeRegistry& r) {
    PickerWheel::Register(r);
    DailyRewards::Register(r);
    TimedRewards::Register(r);
  });
}

}  // namespace host
