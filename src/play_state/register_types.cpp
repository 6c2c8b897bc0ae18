#include "play_state/register_types.h"

#include "host/content/register_host_types.h"
#include "host/content/type_registry.h"
#include "host/ui/register_ui_types.h"
#include "host/audio/register_audio_types.h"
#include "play_state/android_back_button_handler.h"
#include "play_state/app_info.h"
#include "play_state/character_manager.h"
#include "play_state/coin_manager.h"
#include "play_state/daily_reward_controller.h"
#include "play_state/game_manager.h"
#include "play_state/rating_requester.h"
#include "play_state/sound_manager.h"
#include "play_state/ui_manager_spin_wheel.h"
#include "host/meta/register_meta_types.h"

namespace Kestrane {

void RegisterPlayStateTypes(host::TypeRegistry& registry) {
  host::RegisterHostTypes(registry);
  host::RegisterUiTypes(registry);
  host::RegisterAudioTypes(registry);
  host::RegisterMetaTypes(registry);
  registry.EnsureRegistered(reinterpret_cast<const void*>(&RegisterPlayStateTypes), [](host::TypeRegistry& r) {
    GameManager::Register(r);
    CharacterManager::Register(r);
    AndroidBackButtonHandler::Register(r);
    CoinManager::Register(r);
    SoundManager::Register(r);
    AppInfo::Register(r);
    DailyRewardController::Register(r);
    UIManagerSpinWheel::Register(r);
    RatingRequester::Register(r);
    AchievementUnlocker::Register(r);
  });
}

}  // namespace Kestrane
