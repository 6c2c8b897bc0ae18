/*
 * Counts starts in the player prefs and, on chosen ones, runs a coroutine that requests review
 * info and then launches the review flow. Awake decides which instance stays, Start counts only
 * for that one, and OnDestroy frees the slot. ShowReview can also be called by itself, without
 * regard to the count.
 */
#include "game/review/in_app_review_manager.h"

#include "host/content/type_registry.h"
#include "host/core/engine.h"
#include "host/core/log.h"
#include "host/meta/review_client.h"
#include "host/prefs/player_prefs.h"
#include "play_state/app_info.h"

void InAppReviewManager::Register(host::TypeRegistry& registry) {
  registry.Type<InAppReviewManager>("InAppReviewManager")
      .Base<host::Behaviour>()
      .Method("ShowReview", &InAppReviewManager::ShowReview);
}

// Defined here, where ReviewClient is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete it.
InAppReviewManager::~InAppReviewManager() = default;

void InAppReviewManager::Awake() {
  if (InAppReviewManager* first = s_Instance.Get(); first && first != this) {
    // Destruction is deferred, so Start may still run on this object; the flag keeps it from
    // counting the same launch twice.
    m_Duplicate = true;
    host::Destroy(&entity());  // at the end of the frame: the host is still dispatching this Awake
    return;
  }
  s_Instance = this;
  if (host::Engine* engine = entity().engine()) engine->MarkSurviveSceneLoads(entity());
}

void InAppReviewManager::OnDestroy() {
  // A duplicate being destroyed must not clear the reference to the first manager.
  if (s_Instance.Get() == this) s_Instance = nullptr;
}

void InAppReviewManager::Start() {
  if (m_Duplicate) return;
  const int opened = host::PlayerPrefs::GetInt(k_GameOpenedKey, 0);
  host::PlayerPrefs::SetInt(k_GameOpenedKey, opened + 1);
  // opened is the value from before this start was added, so 1, 4 and 14 mean the second, fifth
  // and fifteenth start.
  if (opened == 1 || opened == 4 || opened == 14) ShowReview();
}

void InAppReviewManager::ShowReview() {
  StartRoutine(RequestReviewInfo());
  host::Log::Info("Review Coroutine Started");
}

host::Routine InAppReviewManager::RequestReviewInfo() {
  const Kestrane::AppInfo* app = Kestrane::AppInfo::Instance();
  _reviewManager = std::make_unique<host::ReviewClient>(app != nullptr ? app->PLAYSTORE_LINK : std::string());
  const std::shared_ptr<host::ReviewOperation> request = _reviewManager->RequestReviewFlow();
  // Waits capture raw pointers: the frame's shared pointers keep the operations alive, and GCC 12
  // destroys a co_await's temporary lambda twice, which a captured shared pointer does not survive.
  const host::ReviewOperation* requested = request.get();
  co_await host::Until([requested] { return requested->isDone; });
  if (!request->error.empty()) co_return;
  // Tested apart from the error, because the result is dereferenced next and must be there.
  if (!request->result) co_return;
  const host::ReviewInfo info = *request->result;
  host::Log::Info("Review info: request {}", info.requestNumber);
  const std::shared_ptr<host::ReviewOperation> launch = _reviewManager->LaunchReviewFlow(info);
  host::Log::Info("Review flow launched");
  const host::ReviewOperation* launched = launch.get();
  co_await host::Until([launched] { return launched->isDone; });
}
