#pragma once

#include <memory>

#include "commands/run_extension.h"

namespace drakeward {

// --ads FILE: what the simulated ad networks do in this run (fill, latency, failures, the consent
// answer, when the scripted user closes an advert), so a run can play fill, no fill, slow fill,
// failure and a closed-early advert. The run reports the adverts and dialogs the networks open.
std::unique_ptr<RunExtension> MakeAdsRunExtension();

}  // namespace drakeward
