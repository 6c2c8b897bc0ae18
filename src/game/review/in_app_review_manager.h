#pragma once
// InAppReviewManager: counts application starts under "GameOpened" and asks the store's review API
// for its rating dialog on the 2nd, 5th and 15th start (never again). The first manager wins and
// survives scene loads, so it counts once per process; a later one destroys its entity at once.
// The review routine waits on the review API frame by frame; an error ends it silently.

#include <memory>

#include "host/core/behaviour.h"
#include "host/core/ref.h"
#include "host/core/routine.h"

namespace host {
class ReviewClient;
class TypeRegistry;
}  // namespace host

class InAppReviewManager : public host::Behaviour {
 public:
  static constexpr const char* k_GameOpenedKey = "GameOpened";

  static void Register(host::TypeRegistry& registry);
  static InAppReviewManager* Instance() { return s_Instance.Get(); }

  void ShowReview();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  ~InAppReviewManager() override;

 private:
  host::Routine RequestReviewInfo();

  static inline host::Ref<InAppReviewManager> s_Instance;
  std::unique_ptr<host::ReviewClient> _reviewManager;
  bool m_Duplicate = false;
};
