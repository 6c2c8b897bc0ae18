/*
 * Drives a two-part bar from one health record and keeps it turned to the camera. Awake saves the
 * authored scale and subscribes to the record, Start draws the first state, and later changes
 * arrive through healthChanged and end in UpdateHealth. LateUpdate handles only facing and size,
 * working from the scale saved in Awake.
 */
#include "core/health/health_visualizer.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/render/camera.h"

namespace Core::Health {

void HealthVisualizer::Register(host::TypeRegistry& registry) {
  registry.Type<HealthVisualizer>("Core.Health.HealthVisualizer")
      .Base<host::Behaviour>()
      .Field("damageableBehaviour", &HealthVisualizer::damageableBehaviour)
      .Field("healthBar", &HealthVisualizer::healthBar)
      .Field("backgroundBar", &HealthVisualizer::backgroundBar)
      .Field("showWhenFull", &HealthVisualizer::showWhenFull)
      .Field("minimumScreenWidth", &HealthVisualizer::minimumScreenWidth);
}

void HealthVisualizer::Awake() {
  m_BaseScale = transform().localScale();
  if (DamageableBehaviour* behaviour = damageableBehaviour.Get()) AssignDamageable(&behaviour->configuration, behaviour);
}

void HealthVisualizer::Start() {
  // The bars show the health there is from the first frame, not the full and empty bars of the data
  // lying on top of each other until the first change.
  if (m_Damageable != nullptr && m_Damageable->maxHealth > 0.0f) UpdateHealth(m_Damageable->normalisedHealth());
  if (host::Camera* camera = host::Camera::main()) {
    m_CameraToFace = &camera->transform();
    m_Camera = camera;
  }
}

void HealthVisualizer::LateUpdate() {
  // Takes the opposite of the camera's view direction instead of aiming at its position, so bars
  // across the screen stay parallel to each other.
  if (const host::Transform* camera = m_CameraToFace.Get()) transform().set_forward(-camera->forward());
  if (const host::Camera* camera = m_Camera.Get(); camera && minimumScreenWidth > 0.0f) KeepReadable(*camera);
}

void HealthVisualizer::KeepReadable(const host::Camera& camera) {
  // Pixels per metre at the bar's distance, for a perspective camera (vertical field of view).
  const float distance = glm::distance(camera.transform().position(), transform().position());
  if (camera.orthographic || distance <= 0.0f) return;
  const float pixelsPerMetre =
      static_cast<float>(camera.pixelHeight()) / (2.0f * distance * std::tan(glm::radians(camera.fieldOfView) * 0.5f));
  // The world length of the x axis contains this object's own scale, last frame's growth included;
  // dividing that out leaves the parents' share. A length of 6 with a local scale of 2 gives 3.
  const float parentScale = glm::length(glm::vec3(transform().localToWorldMatrix()[0])) / std::max(transform().localScale().x, 1e-6f);
  const float shownWidth = m_BaseScale.x * parentScale * pixelsPerMetre;  // the bar spans one local unit
  // Never goes below the authored size: with a minimum of 40 pixels, a shown width of 20 gives 2
  // and one of 80 gives 1.
  const float grow = shownWidth > 0.0f ? std::max(1.0f, minimumScreenWidth / shownWidth) : 1.0f;
  // Scales from the saved base, so growth does not build up from frame to frame.
  transform().set_localScale(m_BaseScale * grow);
}

void HealthVisualizer::AssignDamageable(Damageable* damageable, const host::Object* owner) {
  // Slot 0 means no owner was given; the record then counts as still there, so the caller must
  // keep it alive until it is replaced.
  const bool previousIsThere = m_DamageableOwner.slot == 0 || host::Object::IsLive(m_DamageableOwner);
  if (m_Damageable != nullptr && previousIsThere)
    m_Damageable->healthChanged.Unsubscribe(this, &HealthVisualizer::OnHealthChanged);
  m_Damageable = damageable;
  m_DamageableOwner = owner ? owner->handle() : host::ObjectHandle{};
  if (m_Damageable != nullptr) m_Damageable->healthChanged.Subscribe(this, &HealthVisualizer::OnHealthChanged);
}

void HealthVisualizer::OnHealthChanged(HealthChangeInfo info) {
  if (info.damageable != nullptr) UpdateHealth(info.damageable->normalisedHealth());
}

void HealthVisualizer::UpdateHealth(float normalizedHealth) {
  if (host::Transform* bar = healthBar.Get()) bar->set_localScale({normalizedHealth, 1.0f, 1.0f});
  if (host::Transform* background = backgroundBar.Get()) background->set_localScale({1.0f - normalizedHealth, 1.0f, 1.0f});
  // Hiding does not end the subscription, so the next change can activate the entity again.
  SetVisible(showWhenFull || normalizedHealth < 1.0f);
}

void HealthVisualizer::SetVisible(bool visible) { entity().SetActive(visible); }

}  // namespace Core::Health
