/*
 * Drives a health bar from a Damageable's healthChanged event and turns it against the camera's
 * view direction on each update. Awake subscribes through AssignDamageable, Start picks the
 * camera, and each event goes through OnHealthChanged to UpdateHealth, which scales both bars and
 * decides visibility. Subscribing draws nothing by itself: the bars keep their scale until the
 * next event or a direct UpdateHealth call.
 */
#include "core/health/health_visualizer.h"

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
      .Field("showWhenFull", &HealthVisualizer::showWhenFull);
}

void HealthVisualizer::Awake() {
  if (DamageableBehaviour* behaviour = damageableBehaviour.Get()) AssignDamageable(&behaviour->configuration, behaviour);
}

// The main camera is looked up once here, so a later switch of main camera is not followed.
void HealthVisualizer::Start() {
  if (host::Camera* camera = host::Camera::main()) m_CameraToFace = &camera->transform();
}

void HealthVisualizer::Update() {
  if (const host::Transform* camera = m_CameraToFace.Get()) transform().set_forward(-camera->forward());
}

void HealthVisualizer::AssignDamageable(Damageable* damageable, const host::Object* owner) {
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

// Expects 0 to 1 and does not clamp. At 0.25 the bars scale to 0.25 and 0.75 and show; at 1 with
// showWhenFull off the entity is deactivated, but the subscription stays.
void HealthVisualizer::UpdateHealth(float normalizedHealth) {
  if (host::Transform* bar = healthBar.Get()) bar->set_localScale({normalizedHealth, 1.0f, 1.0f});
  if (host::Transform* background = backgroundBar.Get()) background->set_localScale({1.0f - normalizedHealth, 1.0f, 1.0f});
  SetVisible(showWhenFull || normalizedHealth < 1.0f);
}

void HealthVisualizer::SetVisible(bool visible) { entity().SetActive(visible); }

}  // namespace Core::Health
