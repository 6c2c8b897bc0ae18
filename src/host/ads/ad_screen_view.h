#pragma once
// AdScreenView: the advert overlay, the consent dialog and the banner as UI widgets on a canvas of
// their own, drawn above every other canvas and kept across scene loads. Being ordinary widgets,
// the client draws them with the rest of the interface, the full-screen panels swallow the touches
// meant for the game below, and scripted input presses their buttons by path:
//   AdScreen/Overlay/Close, AdScreen/Consent/Panel/Accept, AdScreen/Consent/Panel/Decline.
// Built on first use; Sync (every frame) shows what is open and rewrites the countdown.

#include <functional>
#include <string>

#include "host/core/ref.h"

namespace host {
class Engine;
class Entity;
class Text;
}  // namespace host

namespace host::ads {

class AdOverlay;

struct AdScreenActions {
  std::function<void()> close;
  std::function<void(bool granted)> answerConsent;
};

class AdScreenView {
 public:
  AdScreenView(Engine& engine, AdScreenActions actions);

  // Main thread, every frame: `overlay` null when none shows; `banner` empty when none shows.
  void Sync(const AdOverlay* overlay, bool consentOpen, const std::string& banner);

 private:
  void Build();

  Engine& m_Engine;
  AdScreenActions m_Actions;
  Ref<Entity> m_Root, m_Overlay, m_Close, m_Consent, m_Banner;
  Ref<Text> m_OverlayTitle, m_Countdown, m_BannerText;
  bool m_Built = false;
  std::string m_LastNetwork, m_LastBanner;
  int m_LastFormat = -1;
  int m_LastSecondsLeft = -1;
};

}  // namespace host::ads
