#pragma once
// The configured events (wired in scene data) that carry health records.

#include "core/health/health_change_info.h"
#include "core/health/hit_info.h"
#include "host/content/configured_event.h"

namespace Core::Health {

using HealthChangeEvent = host::ConfiguredEvent<HealthChangeInfo>;
using HitEvent = host::ConfiguredEvent<HitInfo>;

}  // namespace Core::Health
