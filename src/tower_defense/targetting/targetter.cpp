/*
 * Tracks targets through trigger events and turns the turret from the per-frame update. Entering
 * adds a list entry together with a subscription to the target's removed event, and the two are
 * also ended together. Update picks a current target from the list when none is held, then
 * AimTurret follows it or idles. OnTargetRemoved is the one place where a current target is given
 * up outside a reset, whether it left the range or was removed.
 */
#include "tower_defense/targetting/targetter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/core/random.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/physics/capsule_collider.h"
#include "host/physics/collider.h"
#include "host/physics/sphere_collider.h"

namespace TowerDefense::Targetting {

namespace {
// Euler angles of the host (degrees) brought into [0, 360).
glm::vec3 Positive(glm::vec3 degrees) {
  for (int i = 0; i < 3; ++i) {
    // fmod keeps the sign of its input, so -390 becomes -30 and then 330.
    degrees[i] = std::fmod(degrees[i], 360.0f);
    if (degrees[i] < 0.0f) degrees[i] += 360.0f;
  }
  return degrees;
}
}  // namespace

void Targetter::Register(host::TypeRegistry& registry) {
  registry.Type<Targetter>("TowerDefense.Targetting.Targetter")
      .Base<host::Behaviour>()
      .Field("turret", &Targetter::turret)
      .Field("turretXRotationRange", &Targetter::turretXRotationRange)
      .Field("onlyYTurretRotation", &Targetter::onlyYTurretRotation)
      .Field("searchRate", &Targetter::searchRate)
      .Field("idleRotationSpeed", &Targetter::idleRotationSpeed)
      .Field("idleCorrectionTime", &Targetter::idleCorrectionTime)
      .Field("attachedCollider", &Targetter::attachedCollider)
      .Field("idleWaitTime", &Targetter::idleWaitTime)
      .Method("ResetTargetter", &Targetter::ResetTargetter);
}

float Targetter::effectRadius() {
  // The collider that is found is stored in attachedCollider, so later calls skip the lookup.
  if (!attachedCollider) attachedCollider = GetComponent<host::Collider>();
  host::Collider* collider = attachedCollider.Get();
  if (auto* sphere = dynamic_cast<host::SphereCollider*>(collider)) return sphere->radius();
  if (auto* capsule = dynamic_cast<host::CapsuleCollider*>(collider)) return capsule->radius();
  return 0.0f;
}

void Targetter::ResetTargetter() {
  // Must come before the list is cleared, because the list is the only record of which targets are
  // subscribed.
  UnsubscribeAll();
  m_TargetsInRange.clear();
  m_CurrrentTargetable = nullptr;
  targetEntersRange.Clear();
  targetExitsRange.Clear();
  acquiredTarget.Clear();
  lostTarget.Clear();
  if (host::Transform* turretTransform = turret.Get()) turretTransform->set_localRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

float Targetter::Wrap180(float angle) {
  angle = std::fmod(angle, 360.0f);
  // For example 270 becomes -90 and -190 becomes 170, while 180 and -180 stay as they are.
  if (angle < -180.0f) angle += 360.0f;
  else if (angle > 180.0f) angle -= 360.0f;
  return angle;
}

bool Targetter::IsTargetableValid(Targetable* targetable) {
  if (!targetable || !targetable->IsAlive()) return false;
  Core::Health::IAlignmentProvider* other = targetable->configuration.alignmentProvider();
  Core::Health::IAlignmentProvider* own = alignment.Get();
  // A side without an alignment restricts nothing; CanHarm decides only when both are present.
  if (!other || !own) return true;
  return own->CanHarm(other);
}

void Targetter::OnTriggerEnter(host::Collider& other) {
  Targetable* target = other.entity().GetComponent<Targetable>();
  if (!IsTargetableValid(target)) return;
  // One subscription per list entry: code that drops an entry must also unsubscribe, or the
  // callback outlives the listing.
  target->removed.Subscribe(this, &Targetter::OnTargetRemoved);
  m_TargetsInRange.emplace_back(target);
  targetEntersRange.Raise(target);
}

void Targetter::OnTriggerExit(host::Collider& other) {
  Targetable* target = other.entity().GetComponent<Targetable>();
  if (!IsTargetableValid(target)) return;
  RemoveOnce(target);
  targetExitsRange.Raise(target);
  // For the current target OnTargetRemoved also unsubscribes and raises lostTarget, so
  // targetExitsRange goes out first. Any other target only needs its subscription ended.
  if (target == m_CurrrentTargetable.Get()) OnTargetRemoved(target);
  else Unsubscribe(target);
}

void Targetter::OnTargetRemoved(Core::Health::DamageableBehaviour* removed) {
  auto* target = dynamic_cast<Targetable*>(removed);
  if (!target) return;
  Unsubscribe(target);
  if (Targetable* current = m_CurrrentTargetable.Get(); current && &current->configuration == &target->configuration) {
    // Raised while m_CurrrentTargetable is still set, so a handler that calls GetTarget sees the
    // target being lost.
    lostTarget.Raise();
    // On the way from OnTriggerExit the entry may already be gone, in which case this does
    // nothing.
    RemoveOnce(current);
    m_CurrrentTargetable = nullptr;
    m_XRotationCorrectionTime = 0.0f;
    return;
  }
  RemoveOnce(target);
}

Targetable* Targetter::GetNearestTargetable() {
  if (m_TargetsInRange.empty()) return nullptr;
  const glm::vec3 position = transform().position();
  Targetable* nearest = nullptr;
  float nearestDistance = std::numeric_limits<float>::max();
  // Walking backwards lets entries be erased without shifting those still to be visited. Together
  // with the strict comparison below it also settles ties: at distances 5, 3 and 3 the third entry
  // wins.
  for (std::size_t i = m_TargetsInRange.size(); i-- > 0;) {
    Targetable* target = m_TargetsInRange[i].Get();
    if (!target || target->isDead()) {
      if (target) Unsubscribe(target);
      m_TargetsInRange.erase(m_TargetsInRange.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    const float distance = glm::distance(position, target->position());
    if (distance < nearestDistance) {
      nearest = target;
      nearestDistance = distance;
    }
  }
  // Null when each entry turned out to be destroyed or dead; the list is then empty.
  return nearest;
}

void Targetter::Start() {
  m_SearchTimer = searchRate;
  m_WaitTimer = idleWaitTime;
}

void Targetter::Update() {
  m_SearchTimer -= host::Time::deltaTime();
  // The timer keeps running down while a target is held and restarts only on an acquisition. A
  // target lost after more than searchRate seconds is therefore replaced at the next Update, and a
  // search that finds nobody is repeated on the next frame that has entries.
  if (m_SearchTimer <= 0.0f && !m_CurrrentTargetable && !m_TargetsInRange.empty()) {
    if (Targetable* target = GetNearestTargetable()) {
      m_CurrrentTargetable = target;
      acquiredTarget.Raise(target);
      m_SearchTimer = searchRate;
    }
  }
  AimTurret();
}

void Targetter::AimTurret() {
  host::Transform* turretTransform = turret.Get();
  if (!turretTransform) return;
  const float deltaTime = host::Time::deltaTime();

  if (Targetable* target = m_CurrrentTargetable.Get()) {
    // Refilled on each frame with a target, so the turret rests for the full idleWaitTime after
    // losing one.
    m_WaitTimer = idleWaitTime;
    const glm::vec3 turretPosition = turretTransform->position();
    glm::vec3 aimPoint = target->position();
    // Raising or lowering the aim point to the turret's height leaves a horizontal direction, so
    // only the heading changes.
    if (onlyYTurretRotation) aimPoint.y = turretPosition.y;
    const glm::vec3 direction = aimPoint - turretPosition;
    // A zero direction has no heading, so the turret keeps its present rotation.
    if (glm::length(direction) <= 0.0f) return;
    const glm::vec3 euler = Positive(host::EulerFromQuaternion(host::LookRotation(direction)));
    // The pitch is wrapped to signed degrees before clamping, so the range must be given in the
    // same form. A pitch of 350 becomes -10, which the default range of 0 to 359 turns into 0.
    const float pitch = std::clamp(Wrap180(euler.x), turretXRotationRange.x, turretXRotationRange.y);
    turretTransform->set_rotation(host::QuaternionFromEuler({pitch, euler.y, euler.z}));
    return;
  }

  if (m_WaitTimer > 0.0f) {
    m_WaitTimer -= deltaTime;
    // Drawn once, when the wait runs out, and kept for the whole idle spell. A random value of
    // 0.75 at the default speed gives 0.5 * 39 = 19.5 degrees per second, and 0.25 gives the same
    // speed the other way.
    if (m_WaitTimer <= 0.0f) m_CurrentRotationSpeed = (2.0f * host::Random::value() - 1.0f) * idleRotationSpeed;
    return;
  }

  const glm::vec3 euler = host::EulerFromQuaternion(turretTransform->rotation());
  // Signed, so that a pitch of 350 is treated as -10 and is eased up to 0 the short way.
  const float pitch = Wrap180(euler.x);
  // Read before the timer is advanced, so the first idle frame after a lost target leaves the
  // pitch alone.
  const float t = std::clamp(m_XRotationCorrectionTime, 0.0f, 1.0f);
  m_XRotationCorrectionTime = std::clamp((m_XRotationCorrectionTime + deltaTime) / idleCorrectionTime, 0.0f, 1.0f);
  // The pitch covers the fraction t of its way to 0: 20 degrees with t at 0.25 gives 15. The
  // heading advances by speed times frame time, and the roll is kept.
  turretTransform->set_rotation(
      host::QuaternionFromEuler({pitch + (0.0f - pitch) * t, euler.y + m_CurrentRotationSpeed * deltaTime, euler.z}));
}

void Targetter::OnDestroy() { UnsubscribeAll(); }

void Targetter::Unsubscribe(Targetable* target) {
  if (target) target->removed.Unsubscribe(this, &Targetter::OnTargetRemoved);
}

void Targetter::UnsubscribeAll() {
  // Entries whose target has been destroyed yield null, which Unsubscribe ignores.
  for (const host::Ref<Targetable>& entry : m_TargetsInRange) Unsubscribe(entry.Get());
}

bool Targetter::RemoveOnce(const Targetable* target) {
  auto it = std::find_if(m_TargetsInRange.begin(), m_TargetsInRange.end(),
                         [target](const host::Ref<Targetable>& entry) { return entry.Get() == target; });
  if (it == m_TargetsInRange.end()) return false;
  // Erasing in place keeps the order of entry, which the tie rule in GetNearestTargetable relies
  // on.
  m_TargetsInRange.erase(it);
  return true;
}

}  // namespace TowerDefense::Targetting
