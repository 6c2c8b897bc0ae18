#pragma once
// SimulatedAds: the desktop's ad networks for one engine — the two simulated SDKs, the networks'
// threads and clocks, and the screen they show on (the advert overlay, the consent dialog, the
// banner). Main thread only, except what the SDKs' own threads do inside SimulatedNetwork.
//
// What the networks do comes from the AdsConfig given to UseConfig before the system is made
// (`--ads FILE`); without one, every network fills quickly and the player answers the dialogs.
// Every frame (Update) it advances the networks' clocks by the unscaled frame time, ticks the
// overlay and the dialog, and shows them.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "host/ads/ad_overlay.h"
#include "host/ads/ads_config.h"
#include "host/ads/consent_dialog.h"
#include "host/core/engine_system.h"

namespace host::ads {

namespace google {
class GoogleMobileAds;
}
namespace brask {
class BraskAdsSdk;
}
class SimulatedNetwork;
class AdScreenView;
class SimGoogleMobileAds;
class SimBraskAds;

class SimulatedAds final : public EngineSystem {
 public:
  static constexpr const char* k_GoogleNetwork = "AdMob";
  static constexpr const char* k_BraskNetwork = "BraskAds";

  // The configuration of systems made from now on (main thread).
  static void UseConfig(AdsConfig config);
  static const AdsConfig& nextConfig();

  SimulatedAds();
  ~SimulatedAds() override;

  static SimulatedAds& Of(Engine& engine);

  const AdsConfig& config() const { return m_Config; }
  google::GoogleMobileAds& google();
  brask::BraskAdsSdk& brask();
  // The network of that name, made on first use with its settings and a seed drawn from the config's.
  SimulatedNetwork& Network(std::string_view name);

  // The screen
  // Opens the advert overlay; false (nothing opens) while another advert shows.
  bool OpenOverlay(AdOverlayDef def, std::function<void()> countdownEnded, std::function<void(bool)> closed);
  const AdOverlay* overlay() const { return m_Overlay ? &*m_Overlay : nullptr; }
  // The player's press of the overlay's close button.
  bool PressClose();
  ConsentDialog& consent() { return m_Consent; }
  void ShowBanner(std::string network) { m_Banner = std::move(network); }
  void HideBanner(std::string_view network) {
    if (m_Banner == network) m_Banner.clear();
  }
  const std::string& banner() const { return m_Banner; }

  // True when no advert or dialog is open and no network has a callback waiting or running.
  bool quiet() const;

  void Update(float deltaTime) override;

 private:
  AdsConfig m_Config;
  std::optional<AdOverlay> m_Overlay;
  ConsentDialog m_Consent;
  std::string m_Banner;
  double m_Clock = 0.0;
  std::unique_ptr<AdScreenView> m_View;
  std::unique_ptr<SimGoogleMobileAds> m_Google;
  std::unique_ptr<SimBraskAds> m_Brask;
  // Last, so they go first: their threads are joined before anything a callback touches goes.
  std::map<std::string, std::unique_ptr<SimulatedNetwork>, std::less<>> m_Networks;
};

}  // namespace host::ads
