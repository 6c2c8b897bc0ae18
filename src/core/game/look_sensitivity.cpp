/*
 * Passes the stored preference through one conversion on its way to the follow cameras' shared
 * setting.
 */
#include "core/game/look_sensitivity.h"

#include <algorithm>
#include <cmath>

#include "core/game/global_defines.h"
#include "host/creature/creature_follow_camera.h"
#include "host/prefs/player_prefs.h"

namespace Core::Game {

float LookSensitivityScale(float stored) {
  // std::clamp would let NaN through, so a non-finite value is first replaced by the default,
  // which gives scale 1.
  if (!std::isfinite(stored)) stored = k_DefaultLookSensitivity;
  return std::clamp(stored / k_DefaultLookSensitivity, 0.02f, 4.0f);
}

void ApplyLookSensitivity(float stored) { host::CreatureFollowCamera::set_lookSensitivity(LookSensitivityScale(stored)); }

void ApplyStoredLookSensitivity() {
  ApplyLookSensitivity(host::PlayerPrefs::GetFloat(GlobalDefines::KEY_SENSITIVITY, k_DefaultLookSensitivity));
}

}  // namespace Core::Game
