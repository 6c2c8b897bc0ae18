/*
 * Builds the advert widgets once and then keeps them in step with the state passed to Sync. Build
 * creates a canvas with three hidden branches, overlay, consent and banner, and stores references
 * to the parts that change. Sync compares the wanted state with the widgets and the m_Last values,
 * and touches only what differs. Presses go the other way, through the AdScreenActions callbacks;
 * the view changes no widget on a press but waits for the next Sync.
 */
#include "host/ads/ad_screen_view.h"

#include <fmt/format.h>

#include "host/ads/ad_overlay.h"
#include "host/ads/consent_dialog.h"
#include "host/core/engine.h"
#include "host/ui/button.h"
#include "host/ui/image.h"
#include "host/ui/rect_transform.h"
#include "host/ui/overlay_canvas.h"
#include "host/ui/text.h"

namespace host::ads {
namespace {

// Above every canvas the game's content uses.
constexpr int k_SortingOrder = 30000;

// Placement of one widget: min and max are fractions of the parent, position is the pivot's offset
// from the anchors, and size is added to the span between them. With x anchors 0 and 1, a size of
// -80 therefore gives the parent's width less 80.
struct Anchors {
  glm::vec2 min, max, pivot, position, size;
};

Entity& Widget(Engine& engine, Entity& parent, const char* name, const Anchors& a) {
  Entity& e = engine.CreateEntity(name, &parent.transform());
  RectTransform& rect = e.AddComponent<RectTransform>();
  rect.set_anchorMin(a.min);
  rect.set_anchorMax(a.max);
  rect.set_pivot(a.pivot);
  rect.set_anchoredPosition(a.position);
  rect.set_sizeDelta(a.size);
  return e;
}

Anchors FullScreen() { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}; }

Text& Label(Engine& engine, Entity& parent, const char* name, const Anchors& a, std::string text, int size,
            Color colour, TextAnchor alignment = TextAnchor::MiddleCenter) {
  Text& label = Widget(engine, parent, name, a).AddComponent<Text>();
  label.text = std::move(text);
  label.fontSize = size;
  label.color = colour;
  label.alignment = alignment;
  // Labels let touches through; otherwise the one stretched over a button would take the press
  // meant for it.
  label.raycastTarget = false;
  return label;
}

Entity& ButtonWidget(Engine& engine, Entity& parent, const char* name, const Anchors& a, const char* label,
                     Color colour, std::function<void()> pressed) {
  Entity& e = Widget(engine, parent, name, a);
  e.AddComponent<Image>().color = colour;
  e.AddComponent<Button>().onClick.AddListener(std::move(pressed));
  Label(engine, e, "Label", FullScreen(), label, 26, Color::white());
  return e;
}

}  // namespace

AdScreenView::AdScreenView(Engine& engine, AdScreenActions actions) : m_Engine(engine), m_Actions(std::move(actions)) {}

void AdScreenView::Build() {
  // Never cleared: if the canvas is destroyed later, Sync finds m_Root empty and returns instead
  // of building a second one.
  m_Built = true;
  Engine& engine = m_Engine;
  // A scene without an event system still lets the player close an advert (the overlay brings one).
  Entity& root = CreateOverlayCanvas(engine, "AdScreen", k_SortingOrder);
  m_Root = &root;

  Entity& overlay = Widget(engine, root, "Overlay", FullScreen());
  overlay.AddComponent<Image>().color = Color(0.06f, 0.07f, 0.10f, 1.0f);
  m_OverlayTitle = &Label(engine, overlay, "Title", {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 40}, {-80, 120}}, "", 44,
                          Color::white());
  Label(engine, overlay, "Note", {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, -50}, {-80, 60}},
        "A simulated advert: nothing is bought, nothing is tracked.", 22, Color(0.7f, 0.74f, 0.8f, 1.0f));
  m_Countdown = &Label(engine, overlay, "Countdown", {{0, 1}, {0, 1}, {0, 1}, {30, -24}, {360, 50}}, "", 26,
                       Color(1.0f, 0.85f, 0.35f, 1.0f), TextAnchor::MiddleLeft);
  // Sits 24 units in from the top and right edges. The handler captures this view, so the view
  // must outlive the button's presses.
  Entity& close = ButtonWidget(engine, overlay, "Close", {{1, 1}, {1, 1}, {1, 1}, {-24, -24}, {150, 60}}, "Close",
                               Color(0.25f, 0.27f, 0.32f, 1.0f), [this] { if (m_Actions.close) m_Actions.close(); });
  m_Close = &close;
  m_Overlay = &overlay;
  // Hidden until Sync is given an advert; the consent and banner branches below start hidden in
  // the same way.
  overlay.SetActive(false);

  Entity& consent = Widget(engine, root, "Consent", FullScreen());
  consent.AddComponent<Image>().color = Color(0.0f, 0.0f, 0.0f, 0.6f);
  Entity& panel = Widget(engine, consent, "Panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {640, 360}});
  panel.AddComponent<Image>().color = Color(0.96f, 0.95f, 0.92f, 1.0f);
  const Color ink(0.12f, 0.12f, 0.14f, 1.0f);
  Label(engine, panel, "Title", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -24}, {-48, 50}}, ConsentDialog::k_Title, 34, ink);
  Label(engine, panel, "Message", {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 20}, {-64, 150}}, ConsentDialog::k_Message,
        24, ink, TextAnchor::UpperLeft);
  // Both buttons hang from the panel's bottom centre. Decline has its right edge 16 to the left of
  // it and Accept its left edge 16 to the right, which leaves a gap of 32.
  ButtonWidget(engine, panel, "Decline", {{0.5f, 0}, {0.5f, 0}, {1, 0}, {-16, 28}, {220, 64}},
               ConsentDialog::k_DeclineLabel, Color(0.45f, 0.47f, 0.52f, 1.0f),
               [this] { if (m_Actions.answerConsent) m_Actions.answerConsent(false); });
  ButtonWidget(engine, panel, "Accept", {{0.5f, 0}, {0.5f, 0}, {0, 0}, {16, 28}, {220, 64}},
               ConsentDialog::k_AcceptLabel, Color(0.18f, 0.55f, 0.32f, 1.0f),
               [this] { if (m_Actions.answerConsent) m_Actions.answerConsent(true); });
  m_Consent = &consent;
  consent.SetActive(false);

  Entity& banner = Widget(engine, root, "Banner", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 8}, {640, 100}});
  banner.AddComponent<Image>().color = Color(0.98f, 0.82f, 0.25f, 1.0f);
  m_BannerText = &Label(engine, banner, "Label", FullScreen(), "", 26, Color(0.15f, 0.1f, 0.02f, 1.0f));
  m_Banner = &banner;
  banner.SetActive(false);
}

void AdScreenView::Sync(const AdOverlay* overlay, bool consentOpen, const std::string& banner) {
  if (!m_Built) {
    if (overlay == nullptr && !consentOpen && banner.empty()) return;  // nothing shown yet: build nothing
    Build();
  }
  if (!m_Root) return;  // destroyed with the engine
  if (Entity* e = m_Overlay.Get(); e && e->activeSelf() != (overlay != nullptr)) e->SetActive(overlay != nullptr);
  if (overlay != nullptr) {
    // Texts are rewritten only when they change (a new advert, another second), not every frame.
    const AdOverlayDef& def = overlay->def();
    // The title and countdown depend on these three values alone, so a 5 s advert causes at most
    // six writes, for 5 down to 0, however many frames it lasts.
    if (def.network != m_LastNetwork || static_cast<int>(def.format) != m_LastFormat || overlay->secondsLeft() != m_LastSecondsLeft) {
      m_LastNetwork = def.network;
      m_LastFormat = static_cast<int>(def.format);
      m_LastSecondsLeft = overlay->secondsLeft();
      m_OverlayTitle->text = fmt::format("{} advert from {}", def.format == AdFormat::Rewarded ? "Rewarded" : "An", def.network);
      m_Countdown->text = overlay->CountdownText();
    }
    // Corrected in the same call that shows the overlay, so a Close button left visible by the
    // last advert does not appear early on the next.
    if (Entity* close = m_Close.Get(); close && close->activeSelf() != overlay->closeButtonVisible())
      close->SetActive(overlay->closeButtonVisible());
  } else {
    m_LastSecondsLeft = -1;  // the next advert writes its texts
  }
  if (Entity* e = m_Consent.Get(); e && e->activeSelf() != consentOpen) e->SetActive(consentOpen);
  if (Entity* e = m_Banner.Get(); e && e->activeSelf() != !banner.empty()) e->SetActive(!banner.empty());
  if (!banner.empty() && banner != m_LastBanner) m_BannerText->text = fmt::format("Banner advert · {}", banner);
  // Stored even when empty, so a banner that returns after being hidden counts as changed and is
  // written again.
  m_LastBanner = banner;
}

}  // namespace host::ads
