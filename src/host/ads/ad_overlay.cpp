/*
 * Keeps the clock of one shown advert and decides when it may close. Tick adds up time, reports
 * the countdown's end and performs a scripted close; that close and the player's press both go
 * through Close, which applies the same rule. Once closed, the clock stands still.
 */
#include "host/ads/ad_overlay.h"

#include <cmath>

#include <fmt/format.h>

namespace host::ads {

const char* ToString(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
    case AdFormat::AppOpen: return "app-open";
  }
  return "?";
}

AdOverlay::AdOverlay(AdOverlayDef def, std::function<void()> countdownEnded, std::function<void(bool)> closed)
    : m_Def(std::move(def)), m_CountdownEnded(std::move(countdownEnded)), m_ClosedCallback(std::move(closed)) {}

void AdOverlay::Tick(float unscaledDeltaTime) {
  if (m_Closed) return;
  m_Elapsed += std::max(0.0f, unscaledDeltaTime);
  if (!m_CountdownReported && watchedToEnd()) {
    // Set before the call, so a callback that ticks the overlay again causes no second report.
    m_CountdownReported = true;
    if (m_CountdownEnded) m_CountdownEnded();
  }
  // With showSeconds 5, closeButtonAfter 3 and closeAt 2, the close waits until 3 s and reports
  // false; with closeAt 6 it reports true. The countdown check comes first, so one long frame
  // reports the end before the close.
  if (m_Def.closeAt && m_Elapsed >= *m_Def.closeAt && closeButtonVisible()) Close();
}

bool AdOverlay::Close() {
  if (m_Closed || !closeButtonVisible()) return false;
  m_Closed = true;
  if (m_ClosedCallback) m_ClosedCallback(watchedToEnd());
  return true;
}

int AdOverlay::secondsLeft() const {
  const float left = m_Def.showSeconds - m_Elapsed;
  return left <= 0.0f ? 0 : static_cast<int>(std::ceil(left));
}

std::string AdOverlay::CountdownText() const {
  const int left = secondsLeft();
  if (m_Def.format == AdFormat::Rewarded) return left > 0 ? fmt::format("Reward in {} s", left) : "Reward earned";
  return left > 0 ? fmt::format("Advert · {} s", left) : "Advert";
}

}  // namespace host::ads
