#pragma once
// HitFlash: makes a damageable's hits and death show on its model. Every accepted hit turns the
// listed renderers towards `flashColor`, fading back over `flashDuration` seconds of game time;
// death leaves them `destroyedColor`, hides `hideWhenDestroyed` (a roof, a banner) and shows
// `showWhenDestroyed` (rubble, smoke). The renderers' own colours are read before the first frame.

#include <vector>

#include "core/health/health_change_info.h"
#include "host/core/behaviour.h"
#include "host/core/color.h"
#include "host/core/ref.h"

namespace host {
class Entity;
class MeshRenderer;
class TypeRegistry;
}  // namespace host

namespace Core::Health {

class DamageableBehaviour;

class HitFlash : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  host::Ref<DamageableBehaviour> damageableBehaviour;
  std::vector<host::Ref<host::MeshRenderer>> renderers;
  host::Color flashColor{1.0f, 0.35f, 0.25f, 1.0f};
  float flashDuration = 0.3f;  // seconds
  host::Color destroyedColor{0.16f, 0.14f, 0.13f, 1.0f};
  std::vector<host::Ref<host::Entity>> hideWhenDestroyed;
  std::vector<host::Ref<host::Entity>> showWhenDestroyed;

  bool isDestroyedLook() const { return m_Destroyed; }
  float flashAmount() const;  // 1 at a hit, 0 when faded

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnDamaged(HealthChangeInfo info);
  void OnDied(HealthChangeInfo info);
  void Paint(float flash);

  std::vector<host::Color> m_OwnColors;  // of `renderers`, in order
  float m_FlashLeft = 0.0f;
  bool m_Destroyed = false;
  bool m_Subscribed = false;
};

}  // namespace Core::Health
