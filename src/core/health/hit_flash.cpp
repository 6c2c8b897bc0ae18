/*
 * Tints a list of renderers on damage and gives them a lasting look on death. Start saves their
 * colours and subscribes; the events set the timer or the destroyed flag, and Update runs the
 * timer down. Colour changes go through Paint, which starts from the saved colours each time, so
 * tints do not pile up.
 */
#include "core/health/hit_flash.h"

#include <algorithm>

#include "core/health/damageable_behaviour.h"
#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/core/time.h"
#include "host/render/mesh_renderer.h"

namespace Core::Health {

namespace {
// Alpha stays that of `a`; a red of 0.2 mixed with 1.0 at 0.75 gives 0.8.
host::Color Mix(const host::Color& a, const host::Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a};
}
}  // namespace

void HitFlash::Register(host::TypeRegistry& registry) {
  registry.Type<HitFlash>("Core.Health.HitFlash")
      .Base<host::Behaviour>()
      .Field("damageableBehaviour", &HitFlash::damageableBehaviour)
      .Field("renderers", &HitFlash::renderers)
      .Field("flashColor", &HitFlash::flashColor)
      .Field("flashDuration", &HitFlash::flashDuration)
      .Field("destroyedColor", &HitFlash::destroyedColor)
      .Field("hideWhenDestroyed", &HitFlash::hideWhenDestroyed)
      .Field("showWhenDestroyed", &HitFlash::showWhenDestroyed);
}

float HitFlash::flashAmount() const {
  return flashDuration > 0.0f ? std::clamp(m_FlashLeft / flashDuration, 0.0f, 1.0f) : 0.0f;
}

void HitFlash::Start() {
  m_OwnColors.clear();
  // An empty reference still gets an entry, because Paint pairs renderers and colours by index.
  for (const host::Ref<host::MeshRenderer>& renderer : renderers)
    m_OwnColors.push_back(renderer ? renderer->drawnColor() : host::Color{});
  for (const host::Ref<host::Entity>& entity : showWhenDestroyed)
    if (entity) entity->SetActive(false);
  if (DamageableBehaviour* behaviour = damageableBehaviour.Get()) {
    behaviour->configuration.damaged.Subscribe(this, &HitFlash::OnDamaged);
    behaviour->configuration.died.Subscribe(this, &HitFlash::OnDied);
    m_Subscribed = true;
  }
}

void HitFlash::OnDestroy() {
  DamageableBehaviour* behaviour = damageableBehaviour.Get();
  if (!m_Subscribed || !behaviour) return;
  behaviour->configuration.damaged.Unsubscribe(this, &HitFlash::OnDamaged);
  behaviour->configuration.died.Unsubscribe(this, &HitFlash::OnDied);
}

void HitFlash::OnDamaged(HealthChangeInfo) {
  if (m_Destroyed) return;
  m_FlashLeft = flashDuration;
  Paint(1.0f);
}

void HitFlash::OnDied(HealthChangeInfo) {
  // Set before Paint, which picks the destroyed base colour by this flag; it also makes OnDamaged
  // ignore later hits.
  m_Destroyed = true;
  m_FlashLeft = 0.0f;
  Paint(0.0f);
  for (const host::Ref<host::Entity>& entity : hideWhenDestroyed)
    if (entity) entity->SetActive(false);
  for (const host::Ref<host::Entity>& entity : showWhenDestroyed)
    if (entity) entity->SetActive(true);
}

void HitFlash::Update() {
  if (m_FlashLeft <= 0.0f) return;
  // The step that reaches 0 still paints, which brings back the plain base colour.
  m_FlashLeft = std::max(0.0f, m_FlashLeft - host::Time::deltaTime());
  Paint(flashAmount());
}

void HitFlash::Paint(float flash) {
  for (std::size_t i = 0; i < renderers.size() && i < m_OwnColors.size(); ++i) {
    host::MeshRenderer* renderer = renderers[i].Get();
    if (!renderer) continue;
    const host::Color base = m_Destroyed ? Mix(m_OwnColors[i], destroyedColor, 0.85f) : m_OwnColors[i];
    // A full flash moves the colour 0.75 of the way to `flashColor` and a half flash 0.375, so
    // some of the base stays visible.
    renderer->material().set_color(Mix(base, flashColor, 0.75f * flash));
  }
}

}  // namespace Core::Health
