#pragma once
// AdOverlay: a full-screen advert while it is shown (main thread only). It counts down its
// `showSeconds` of unscaled time; its close button appears after `closeButtonAfter`. A rewarded
// advert has earned its reward when the countdown reaches its end while it is still open; closed
// before that, it pays nothing. The SDK that opened it hears the end of the countdown and the close
// through the two callbacks, each at most once, and answers its listeners from its own threads.

#include <functional>
#include <optional>
#include <string>

namespace host::ads {

enum class AdFormat { Interstitial, Rewarded, AppOpen };
const char* ToString(AdFormat format);

struct AdOverlayDef {
  std::string network;  // shown on the advert
  AdFormat format = AdFormat::Interstitial;
  float showSeconds = 5.0f;
  float closeButtonAfter = 3.0f;
  std::optional<float> closeAt;  // the scripted user's press, seconds after opening
};

class AdOverlay {
 public:
  AdOverlay(AdOverlayDef def, std::function<void()> countdownEnded, std::function<void(bool watchedToEnd)> closed);

  // Main thread, every frame while shown.
  void Tick(float unscaledDeltaTime);
  // The player's press of the close button: refused (false) while the button is not shown yet.
  bool Close();

  const AdOverlayDef& def() const { return m_Def; }
  float elapsed() const { return m_Elapsed; }
  bool closeButtonVisible() const { return m_Elapsed >= m_Def.closeButtonAfter; }
  bool watchedToEnd() const { return m_Elapsed >= m_Def.showSeconds; }
  bool closed() const { return m_Closed; }
  // Whole seconds left of the countdown, rounded up (0 once it has ended).
  int secondsLeft() const;
  // What the advert's corner says: "Reward in 3 s" / "Reward earned" / "Advert · 3 s" / "Advert".
  std::string CountdownText() const;

 private:
  AdOverlayDef m_Def;
  std::function<void()> m_CountdownEnded;
  std::function<void(bool)> m_ClosedCallback;
  float m_Elapsed = 0.0f;
  bool m_CountdownReported = false;
  bool m_Closed = false;
};

}  // namespace host::ads
