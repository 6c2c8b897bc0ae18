#pragma once
// Kestrane::ShareUIController: the share panel of the game-over screen. It shows the score to share
// and, on Share(), hands a line with the score and the game's link to the platform's share service
// (on the desktop it copies it to the clipboard) and shows what the service said. Without a share
// service the panel is never shown (UIManager::ShowShareUI).

#include <string>

#include "host/core/behaviour.h"
#include "host/core/ref.h"

namespace host {
class TypeRegistry;
class Text;
}  // namespace host

namespace Kestrane {

class ShareUIController : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  // Configured
  host::Ref<host::Text> scoreText;    // "Score 12"
  host::Ref<host::Text> messageText;  // what the share service answered
  // The link shared; empty: the store link of AppInfo (PLAYSTORE_SHARE_LINK + BUNDLE_ID).
  std::string shareLink;

  // The score the panel offers to share (UIManager hands it over when the panel opens).
  void SetScore(int score);
  int score() const { return m_Score; }
  // The line shared: "I scored <score> in Drakeward's runner! <link>".
  std::string ShareText() const;
  void Share();

 private:
  int m_Score = 0;
};

}  // namespace Kestrane
