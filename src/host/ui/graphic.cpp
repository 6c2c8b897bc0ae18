/*
 * Computes a graphic's drawn colour and runs its tint fades. CrossFadeColor and CrossFadeAlpha
 * either set the tint at once or record a fade, and StartFading then hands the graphic to the
 * UiSystem, which moves it along through AdvanceFades. These steps share m_FadeQueued, so a
 * graphic with both fades running is queued only once.
 */
#include "host/ui/graphic.h"

#include <algorithm>

#include "host/content/type_registry.h"
#include "host/core/engine.h"
#include "host/ui/ui_system.h"

namespace host {
namespace {

Color Lerp(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

void Graphic::Register(TypeRegistry& registry) {
  registry.Type<Graphic>("Graphic")
      .Base<UIBehaviour>()
      .Field("color", &Graphic::color)
      .Field("raycastTarget", &Graphic::raycastTarget);
}

Color Graphic::DrawColor(float groupAlpha) const {
  return {color.r * m_TintColor.r, color.g * m_TintColor.g, color.b * m_TintColor.b,
          color.a * m_TintColor.a * m_TintAlpha * groupAlpha};
}

void Graphic::CrossFadeColor(const Color& tint, float duration, bool ignoreTimeScale) {
  // A graphic without an engine has nothing to advance its fade, so it takes the tint at once.
  if (duration <= 0.0f || !entity().engine()) {
    m_ColorFade.active = false;
    if (m_TintColor == tint) return;
    m_TintColor = tint;
    MarkEntriesChanged();
    return;
  }
  if (m_ColorFade.active && m_ColorTo == tint) return;  // already on its way there
  if (!m_ColorFade.active && m_TintColor == tint) return;
  // Starts from the tint reached so far, so a fade redirected midway does not jump.
  m_ColorFrom = m_TintColor;
  m_ColorTo = tint;
  m_ColorFade = {0.0f, duration, true, ignoreTimeScale};
  StartFading();
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  if (duration <= 0.0f || !entity().engine()) {
    m_AlphaFade.active = false;
    if (m_TintAlpha == alpha) return;
    m_TintAlpha = alpha;
    MarkEntriesChanged();
    return;
  }
  if (m_AlphaFade.active && m_AlphaTo == alpha) return;
  if (!m_AlphaFade.active && m_TintAlpha == alpha) return;
  m_AlphaFrom = m_TintAlpha;
  m_AlphaTo = alpha;
  m_AlphaFade = {0.0f, duration, true, ignoreTimeScale};
  StartFading();
}

void Graphic::StartFading() {
  if (m_FadeQueued) return;
  if (Engine* engine = entity().engine()) {
    m_FadeQueued = true;
    UiSystem::Of(*engine).AddFade(*this);
  }
}

bool Graphic::AdvanceFades(float unscaledDeltaTime, float deltaTime) {
  const auto step = [&](Fade& fade) {
    fade.elapsed += fade.ignoreTimeScale ? unscaledDeltaTime : deltaTime;
    // The duration is above zero here, since the two CrossFade methods handle anything else at
    // once. An alpha fade from 1 to 0 over 0.5 s has t = 0.2 and alpha 0.8 after 0.1 s.
    const float t = std::clamp(fade.elapsed / fade.duration, 0.0f, 1.0f);
    if (t >= 1.0f) fade.active = false;
    return t;
  };
  if (m_ColorFade.active) {
    const float t = step(m_ColorFade);
    // A finished fade takes the exact target instead of a rounded blend, so a later call with the
    // same tint compares equal and returns early.
    m_TintColor = m_ColorFade.active ? Lerp(m_ColorFrom, m_ColorTo, t) : m_ColorTo;
  }
  if (m_AlphaFade.active) {
    const float t = step(m_AlphaFade);
    m_TintAlpha = m_AlphaFade.active ? m_AlphaFrom + (m_AlphaTo - m_AlphaFrom) * t : m_AlphaTo;
  }
  MarkEntriesChanged();
  m_FadeQueued = isFading();
  return m_FadeQueued;
}

void Graphic::MarkEntriesChanged() {
  if (Engine* engine = entity().engine())
    if (UiSystem* ui = engine->GetSystem<UiSystem>()) ui->MarkEntriesChanged(rectTransform());
}

unsigned Graphic::PollUiChanges(bool) { return PollDrawnFields(); }

}  // namespace host
