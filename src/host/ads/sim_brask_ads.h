#pragma once
// SimBraskAds: the engine vendor's ads SDK on a desktop. Initialisation answers after the network's
// latency (or fails, or never answers); placements load by the network's fill chance; showing a
// loaded placement opens the advert overlay, which any placement lets the player skip once its close
// button shows: closed after its countdown the showing is COMPLETED, before it SKIPPED. The overlay
// reads a placement whose name holds "ewarded" as a rewarded advert (it only changes the labels).

#include <atomic>
#include <mutex>
#include <set>

#include "host/ads/brask_ads_sdk.h"

namespace host::ads {

class SimulatedAds;
class SimulatedNetwork;

class SimBraskAds final : public brask::BraskAdsSdk {
 public:
  SimBraskAds(SimulatedAds& screen, SimulatedNetwork& network);

  void Initialize(const std::string& gameId, bool testMode, std::shared_ptr<brask::InitializationListener> listener) override;
  void Load(const std::string& placementId, std::shared_ptr<brask::LoadListener> listener) override;
  void Show(const std::string& placementId, std::shared_ptr<brask::ShowListener> listener) override;

  void SetBannerPosition(brask::BannerPosition position) override { m_BannerPosition = position; }
  void LoadBanner(const std::string& placementId, std::function<void()> loaded,
                  std::function<void(std::string)> failed) override;
  void ShowBanner(const std::string& placementId) override;
  void HideBanner() override;
  bool IsBannerLoaded() const override { return m_BannerLoaded.load(); }

 private:
  SimulatedAds& m_Screen;
  SimulatedNetwork& m_Network;
  std::atomic<bool> m_Initialized{false};
  std::atomic<bool> m_BannerLoaded{false};
  brask::BannerPosition m_BannerPosition = brask::BannerPosition::BOTTOM_CENTER;
  std::mutex m_Mutex;
  std::set<std::string> m_Loaded;  // placements with an advert ready; guarded by m_Mutex
};

}  // namespace host::ads
