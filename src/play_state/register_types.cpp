/*
 * Gathers the registration of host and play-state types into one call, so that a caller needs a
 * single function before it loads scene data. The host groups run first, then the play-state
 * classes as one batch handed to the registry, each through its own static Register. A new
 * play-state class joins by adding its include and a line in that batch.
 */
#include "play_state/register_types.h"

#include "host/content/register_host_types.h"
#include "host/content/type_registry.h"
#include "host/ui/register_ui_types.h"
#include "host/audio/register_audio_types.h"
#include "host/animation/register_animation_types.h"
#include "host/physics/register_physics_types.h"
#include "host/render/register_render_types.h"
#include "host/meta/register_meta_types.h"
#include "play_state/android_back_button_handler.h"
#include "play_state/app_info.h"
#include "play_state/character_manager.h"
#include "play_state/coin_manager.h"
#include "play_state/daily_reward_controller.h"
#include "play_state/game_manager.h"
#include "play_state/play_reward_timer.h"
#include "play_state/rating_requester.h"
#include "play_state/reward_ui_controller.h"
#include "play_state/runner/camera_controller.h"
#include "play_state/runner/character.h"
#include "play_state/runner/character_scroller.h"
#include "play_state/runner/coin_controller.h"
#include "play_state/runner/color_manager.h"
#include "play_state/runner/input_manager.h"
#include "play_state/runner/obstacle_controller.h"
#include "play_state/runner/part_of_road_manager.h"
#include "play_state/runner/plane_controller.h"
#include "play_state/runner/player_controller.h"
#include "play_state/runner/road_manager.h"
#include "play_state/runner/rotate_player.h"
#include "play_state/runner/set_shader_for_part_road.h"
#include "play_state/runner/simple_movers.h"
#include "play_state/runner/swipe_dir_manager.h"
#include "play_state/runner/swipe_manager.h"
#include "play_state/score_manager.h"
#include "play_state/share_ui_controller.h"
#include "play_state/sound_manager.h"
#include "play_state/ui_manager.h"
#include "play_state/ui_manager_spin_wheel.h"

namespace Kestrane {

void RegisterPlayStateTypes(host::TypeRegistry& registry) {
  // Host types come before the batch because play-state types name host::Behaviour as their base.
  // These calls sit outside EnsureRegistered, so they run each time this function is called.
  host::RegisterHostTypes(registry);
  host::RegisterUiTypes(registry);
  host::RegisterAudioTypes(registry);
  host::RegisterAnimationTypes(registry);
  host::RegisterPhysicsTypes(registry);
  host::RegisterRenderTypes(registry);
  host::RegisterMetaTypes(registry);
  // The function's own address identifies the batch, which avoids a name string that would have to
  // be kept unique. The lambda captures nothing and works on the registry it is given as r.
  registry.EnsureRegistered(reinterpret_cast<const void*>(&RegisterPlayStateTypes), [](host::TypeRegistry& r) {
    // Also registers the GameState, ScoreMode and AccelerationMode enumerations that the manager
    // uses.
    GameManager::Register(r);
    CharacterManager::Register(r);
    AndroidBackButtonHandler::Register(r);
    CoinManager::Register(r);
    SoundManager::Register(r);
    AppInfo::Register(r);
    ScoreManager::Register(r);
    RewardUIController::Register(r);
    ShareUIController::Register(r);
    UIManager::Register(r);
    Character::Register(r);
    CharacterScroller::Register(r);
    RoadManager::Register(r);
    PartOfRoadManager::Register(r);
    PlaneController::Register(r);
    SetShaderForPartRoad::Register(r);
    // The class name is spelled this way in code, so a search for the usual spelling misses this
    // line.
    ObstacleContrller::Register(r);
    PlayerController::Register(r);
    InputManager::Register(r);
    RotatePlayer::Register(r);
    CameraController::Register(r);
    CoinController::Register(r);
    SwipeManager::Register(r);
    ColorManager::Register(r);
    SwipeDirManager::Register(r);
    TargetController::Register(r);
    MoveBySwipeDirManager::Register(r);
    // The wheel's timer and the play-state screens' timer are separate types with separate
    // preferences keys, so both need a line.
    DailyRewardController::Register(r);
    PlayRewardTimer::Register(r);
    UIManagerSpinWheel::Register(r);
    // The last two hold settings that no operation reads; registering them gives data that names
    // these types and fields something to match.
    RatingRequester::Register(r);
    AchievementUnlocker::Register(r);
  });
}

}  // namespace Kestrane
