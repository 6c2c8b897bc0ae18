#pragma once
// ReviewClient: the desktop stand-in for the store's in-app review API. Requesting a review flow
// ends (on the next frame the caller waits) with review information; launching the flow with it
// shows the rating dialog — five star buttons and "Not now" — and ends when the player has
// answered. Four or five stars open the configured store page through Application::OpenURL (no
// link configured: nothing opens). Every request, launch and answer is recorded, so headless runs
// and tests can see what the player would have been asked. Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace host {

class Engine;

struct ReviewInfo {
  int requestNumber = 0;  // 1 for the first request of the process
};

// An asynchronous review operation: wait until isDone(); then `error` is empty on success.
struct ReviewOperation {
  bool isDone = false;
  std::string error;
  std::optional<ReviewInfo> result;  // the request's answer
  int stars = 0;                     // the launch's answer: 1..5, 0 for "Not now"
};

struct ReviewRecord {
  int requests = 0;
  int launches = 0;
  std::vector<int> answers;           // stars per answered dialog, 0 for "Not now"
  std::vector<std::string> openedLinks;
};

class ReviewClient {
 public:
  static constexpr const char* k_Title = "Enjoying Drakeward?";
  static constexpr const char* k_Message = "Tap a star to rate the game.\nYour rating helps other players find it.";

  explicit ReviewClient(std::string storeLink = {}) : m_StoreLink(std::move(storeLink)) {}

  std::shared_ptr<ReviewOperation> RequestReviewFlow();
  // Opens the rating dialog on the current engine; an operation that fails at once without one.
  std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info);

  static const ReviewRecord& record();
  static void ResetRecord();
  // Tests make the next requests fail with `error` (empty: succeed).
  static void SetRequestError(std::string error);

 private:
  std::string m_StoreLink;
};

}  // namespace host
