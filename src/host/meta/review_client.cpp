/*
 * Imitates a two-step store review: a request yields numbered information, and a launch asks for a
 * star rating through PlatformDialog. Both return a shared operation to poll; a request is done on
 * return, while a launch normally finishes when a button is pressed. Counts and answers go into
 * one process-wide record shared by all clients.
 */
#include "host/meta/review_client.h"

#include <fmt/format.h>

#include "host/core/engine.h"
#include "host/core/log.h"
#include "host/meta/platform_dialog.h"
#include "host/platform/application.h"

namespace host {
namespace {

struct ReviewState {
  ReviewRecord record;
  std::string requestError;
};

ReviewState& Reviews() {
  static ReviewState* state = new ReviewState();  // outlives a static engine at exit
  return *state;
}

}  // namespace

const ReviewRecord& ReviewClient::record() { return Reviews().record; }
void ReviewClient::ResetRecord() { Reviews() = ReviewState(); }
void ReviewClient::SetRequestError(std::string error) { Reviews().requestError = std::move(error); }

std::shared_ptr<ReviewOperation> ReviewClient::RequestReviewFlow() {
  ReviewState& state = Reviews();
  auto operation = std::make_shared<ReviewOperation>();
  // Failed requests count too, so a success after one failure carries number 2.
  ++state.record.requests;
  operation->error = state.requestError;
  if (operation->error.empty()) operation->result = ReviewInfo{.requestNumber = state.record.requests};
  operation->isDone = true;
  return operation;
}

std::shared_ptr<ReviewOperation> ReviewClient::LaunchReviewFlow(const ReviewInfo& info) {
  auto operation = std::make_shared<ReviewOperation>();
  Engine* engine = Engine::Current();
  if (engine == nullptr) {
    operation->error = "no engine to show the rating dialog on";
    operation->isDone = true;
    return operation;
  }
  ++Reviews().record.launches;
  Log::Info("[UI] Rating dialog shown (review request {})", info.requestNumber);
  std::vector<DialogButton> buttons;
  // The buttons share ownership of the operation, so it outlives a caller that drops it. If the
  // dialog is closed without a press, isDone stays false.
  buttons.push_back({"NotNow", "Not now", [operation] {
                       operation->stars = 0;
                       operation->isDone = true;
                       Reviews().record.answers.push_back(0);
                     }});
  // Added after "Not now", so five stars comes last and gets the dialog's highlight colour.
  for (int stars = 1; stars <= 5; ++stars) {
    // The link is copied because the client may be gone by the time the player answers.
    buttons.push_back({fmt::format("Stars{}", stars), fmt::format("{} ★", stars), [operation, stars, link = m_StoreLink] {
                         operation->stars = stars;
                         operation->isDone = true;
                         ReviewState& state = Reviews();
                         state.record.answers.push_back(stars);
                         Log::Info("[UI] Rated {} stars", stars);
                         if (stars >= 4 && !link.empty()) {
                           state.record.openedLinks.push_back(link);
                           if (!Application::OpenURL(link)) Log::Warning("[UI] The store page {} could not be opened", link);
                         }
                       }});
  }
  // Behind another open dialog this one waits its turn, though the launch is already counted.
  PlatformDialog::Open(*engine, k_Title, k_Message, std::move(buttons));
  return operation;
}

}  // namespace host
