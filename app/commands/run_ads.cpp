/*
 * Hands the file given with --ads to the simulated ad networks, then logs what those networks
 * show. The configuration goes in before the scene loads. After each frame the extension compares
 * the overlay and the consent dialog with the state it remembers from the frame before, and writes
 * a line only where they differ.
 */
#include "commands/run_ads.h"

#include <CLI/CLI.hpp>

#include <string>

#include "host/ads/ad_overlay.h"
#include "host/ads/ads_config.h"
#include "host/ads/simulated_ads.h"
#include "host/core/engine.h"
#include "host/core/log.h"

namespace drakeward {
namespace {

class AdsRunExtension final : public RunExtension {
 public:
  void AddOptions(CLI::App& run) override {
    run.add_option("--ads", m_File,
                   "What the simulated ad networks do: a JSON file with a seed, the consent answer and, per network "
                   "(AdMob, BraskAds), fill, latency, failures and when the advert is closed")
        ->option_text("FILE.json");
  }

  void BeforeSceneLoad() override {
    // A bad file stops the run before its first frame, naming the key.
    if (!m_File.empty()) {
      host::ads::SimulatedAds::UseConfig(host::ads::AdsConfig::Load(m_File));
      host::Log::Info("[ADS] {}: seed {}", m_File, host::ads::SimulatedAds::nextConfig().seed);
    }
  }

  // Reports what the networks put on the screen; the adapters' own lines say the rest.
  void AfterFrame(host::Engine& engine) override {
    // GetSystem only looks the ad system up, so watching does not create one; while there is none,
    // the frame has nothing to report.
    auto* ads = engine.GetSystem<host::ads::SimulatedAds>();
    if (ads == nullptr) return;
    const host::ads::AdOverlay* overlay = ads->overlay();
    // Only the change is logged: an advert that stays up for 300 frames gives one line when it
    // opens and one when it closes.
    if (overlay != nullptr && !m_OverlayShown) {
      host::Log::Info("[ADS] {} advert from {} on screen", host::ads::ToString(overlay->def().format), overlay->def().network);
      m_OverlayShown = true;
    } else if (overlay == nullptr && m_OverlayShown) {
      host::Log::Info("[ADS] advert closed");
      m_OverlayShown = false;
    }
    if (ads->consent().isOpen() != m_ConsentOpen) {
      m_ConsentOpen = ads->consent().isOpen();
      host::Log::Info("[ADS] consent dialog {}", m_ConsentOpen ? "open" : "answered");
    }
  }

 private:
  std::string m_File;
  bool m_OverlayShown = false;
  // Starts as closed, so a dialog already open after the first frame is still reported.
  bool m_ConsentOpen = false;
};

}  // namespace

std::unique_ptr<RunExtension> MakeAdsRunExtension() { return std::make_unique<AdsRunExtension>(); }

}  // namespace drakeward
