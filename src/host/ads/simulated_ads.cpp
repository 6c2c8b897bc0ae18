/*
 * Runs one engine's simulated adverts: the SDK objects and their networks are made at first
 * request, and Update drives them. In a frame the time goes first to the networks, whose workers
 * run the callbacks that fall due, then to the overlay and the dialog, and the outcome goes to the
 * view. The config is copied when the system is constructed, so UseConfig has to come before the
 * first Of() for that engine.
 */
#include "host/ads/simulated_ads.h"

#include "host/ads/ad_screen_view.h"
#include "host/ads/ad_sdks.h"
#include "host/ads/sim_brask_ads.h"
#include "host/ads/sim_google_mobile_ads.h"
#include "host/ads/simulated_network.h"
#include "host/core/engine.h"

namespace host::ads {
namespace {

// Never destroyed: an engine of static lifetime may still make its system while it goes at exit.
AdsConfig& NextConfig() {
  static AdsConfig& config = *new AdsConfig;
  return config;
}

}  // namespace

void SimulatedAds::UseConfig(AdsConfig config) { NextConfig() = std::move(config); }
const AdsConfig& SimulatedAds::nextConfig() { return NextConfig(); }

SimulatedAds::SimulatedAds() : m_Config(NextConfig()) {}
SimulatedAds::~SimulatedAds() {
  m_Networks.clear();  // joins the SDKs' threads before the SDKs go
}

SimulatedAds& SimulatedAds::Of(Engine& engine) { return engine.GetOrAddSystem<SimulatedAds>(); }

google::GoogleMobileAds& SimulatedAds::google() {
  if (!m_Google) m_Google = std::make_unique<SimGoogleMobileAds>(*this, Network(k_GoogleNetwork));
  return *m_Google;
}

brask::BraskAdsSdk& SimulatedAds::brask() {
  if (!m_Brask) m_Brask = std::make_unique<SimBraskAds>(*this, Network(k_BraskNetwork));
  return *m_Brask;
}

SimulatedNetwork& SimulatedAds::Network(std::string_view name) {
  auto it = m_Networks.find(name);
  if (it == m_Networks.end()) {
    // Each network its own stream, the same for the same seed whatever order they are made in.
    const std::uint32_t seed = m_Config.seed * 2654435761u + static_cast<std::uint32_t>(std::hash<std::string_view>{}(name));
    auto network = std::make_unique<SimulatedNetwork>(std::string(name), m_Config.Network(name), seed);
    // A new network's clock starts at 0. One made 30 seconds into the run is brought to 30 here,
    // or the next Update would move it by 30 seconds at once and make a callback set 5 seconds
    // ahead due too early.
    network->Advance(m_Clock);
    it = m_Networks.emplace(std::string(name), std::move(network)).first;
  }
  return *it->second;
}

bool SimulatedAds::OpenOverlay(AdOverlayDef def, std::function<void()> countdownEnded, std::function<void(bool)> closed) {
  // A closed overlay stays in m_Overlay until the next Update, so closed() is asked too: a new
  // advert may take its place before then.
  if (m_Overlay && !m_Overlay->closed()) return false;
  m_Overlay.emplace(std::move(def), std::move(countdownEnded), std::move(closed));
  return true;
}

bool SimulatedAds::PressClose() { return m_Overlay && m_Overlay->Close(); }

bool SimulatedAds::quiet() const {
  // An overlay that was just closed still counts until Update drops it.
  if (m_Overlay || m_Consent.isOpen()) return false;
  for (const auto& [name, network] : m_Networks)
    if (network->scheduled() != 0) return false;
  return true;
}

void SimulatedAds::Update(float) {
  const float dt = engine().time().unscaledDeltaTime;
  m_Clock += dt;
  for (auto& [name, network] : m_Networks) network->Advance(m_Clock);
  // The waits start after every clock has moved, so the networks work side by side. Each can hold
  // the frame for 500 ms at most.
  if (m_Config.lockstep)
    for (auto& [name, network] : m_Networks) network->WaitForDueCallbacks(std::chrono::milliseconds(500));
  if (m_Overlay) {
    m_Overlay->Tick(dt);
    if (m_Overlay->closed()) m_Overlay.reset();
  }
  m_Consent.Tick(dt);
  if (!m_View)
    m_View = std::make_unique<AdScreenView>(
        engine(), AdScreenActions{.close = [this] { PressClose(); },
                                  .answerConsent = [this](bool granted) { m_Consent.Answer(granted); }});
  m_View->Sync(overlay(), m_Consent.isOpen(), m_Banner);
}

}  // namespace host::ads

namespace host::ads {

google::GoogleMobileAds& GoogleMobileAdsFor(Engine& engine) { return SimulatedAds::Of(engine).google(); }
brask::BraskAdsSdk& BraskAdsFor(Engine& engine) { return SimulatedAds::Of(engine).brask(); }

}  // namespace host::ads
