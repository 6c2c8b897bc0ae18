/*
 * Fills the share panel and sends its line out. SetScore stores the number that ShareText later
 * puts into the line, so it has to run before Share, or the line says 0.
 */
#include "play_state/share_ui_controller.h"

#include <fmt/format.h>

#include "host/content/type_registry.h"
#include "host/ui/text.h"
#include "play_state/app_info.h"
#include "play_state/play_services.h"

namespace Kestrane {

void ShareUIController::SetScore(int score) {
  m_Score = score;
  if (host::Text* text = scoreText.Get()) text->text = fmt::format("Score {}", score);
  // Clears the answer to an earlier share, so a reopened panel does not show an old reply.
  if (host::Text* text = messageText.Get()) text->text.clear();
}

std::string ShareUIController::ShareText() const {
  std::string link = shareLink;
  // A configured link wins over the store link; with neither, the line ends after the sentence.
  if (link.empty())
    if (const AppInfo* app = AppInfo::Instance()) link = app->PLAYSTORE_SHARE_LINK + app->BUNDLE_ID;
  return fmt::format("I scored {} in Drakeward's runner! {}", m_Score, link);
}

void ShareUIController::Share() {
  ShareService* service = PlayServices::share();
  if (!service) {
    MissingServiceLog::Report("The share service", "sharing is off");
    return;
  }
  // Sharing that is switched off ends quietly, unlike a missing service, which is reported.
  if (service->sharingDisabled()) return;
  const std::string answer = service->Share(ShareText());
  if (host::Text* text = messageText.Get()) text->text = answer;
}

void ShareUIController::Register(host::TypeRegistry& registry) {
  registry.Type<ShareUIController>("_Kestrane.ShareUIController")
      .Base<host::Behaviour>()
      .Field("scoreText", &ShareUIController::scoreText)
      .Field("messageText", &ShareUIController::messageText)
      .Field("shareLink", &ShareUIController::shareLink)
      .Method("Share", &ShareUIController::Share);
}

}  // namespace Kestrane
