#include "host/creature/creature_poser.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

#include "host/core/entity.h"
#include "host/core/time.h"
#include "host/creature/creature_controller.h"

namespace host {

namespace {
constexpr glm::vec3 k_X{1, 0, 0}, k_Y{0, 1, 0}, k_Z{0, 0, 1};
glm::quat Turn(float degrees, const glm::vec3& axis) { return glm::angleAxis(glm::radians(degrees), axis); }
}  // namespace

CreaturePoser::Part CreaturePoser::Capture(const Ref<Transform>& ref) const {
  Part part;
  if (Transform* t = ref.Get()) {
    part.transform = t;
    part.rest = t->localRotation();
    part.restPosition = t->localPosition();
  }
  return part;
}

void CreaturePoser::Pose(const Part& part, const glm::quat& turn) {
  if (part.transform) part.transform->set_localRotation(part.rest * turn);
}

void CreaturePoser::Start() {
  m_Creature = creature.Get();
  if (!m_Creature) m_Creature = entity().GetComponentInParent<CreatureController>();
  m_Body = Capture(body);
  m_Neck = Capture(neck);
  m_Head = Capture(head);
  m_Tail = Capture(tail);
  m_LeftWing = Capture(leftWing);
  m_RightWing = Capture(rightWing);
  m_Weapon = Capture(weaponArm);
  m_Legs.clear();
  for (const Ref<Transform>& leg : legs) m_Legs.push_back(Capture(leg));
  m_Captured = true;
}

void CreaturePoser::LateUpdate() {
  const float dt = Time::deltaTime();
  if (!m_Captured || !m_Creature || dt <= 0.0f) return;
  const CreatureController& c = *m_Creature;
  m_Time += dt;
  glm::vec3 flatVelocity = c.velocity();
  const float climb = flatVelocity.y;
  flatVelocity.y = 0.0f;
  const float speed = glm::length(flatVelocity);

  // Wings: fast full beats in flight (faster climbing, gliding in a dive), folded on the ground,
  // half open in a jump.
  float wing = 0.0f;
  if (c.isFlying()) {
    const float rate = wingBeatRate * (climb > 1.0f ? 1.4f : climb < -2.0f ? 0.5f : 1.0f);
    m_WingPhase += dt * rate * glm::two_pi<float>();
    wing = std::sin(m_WingPhase) * wingBeatAngle + 10.0f;
  } else if (c.isDead()) {
    wing = -wingFoldAngle * 0.3f;
  } else if (c.isGrounded()) {
    wing = wingFoldAngle + std::sin(m_Time * 2.0f) * 3.0f;
  } else {
    m_WingPhase += dt * wingBeatRate * 0.8f * glm::two_pi<float>();
    wing = 25.0f + std::sin(m_WingPhase) * wingBeatAngle * 0.6f;
  }
  Pose(m_LeftWing, Turn(wing, k_Z));
  Pose(m_RightWing, Turn(-wing, k_Z));

  // Legs stride with the ground speed; in flight they tuck back.
  const float strideShare = std::min(speed / std::max(strideSpeed, 0.1f), 2.0f);
  if (c.isGrounded()) m_StridePhase += dt * strideRate * std::max(strideShare, 0.0f) * glm::two_pi<float>();
  for (std::size_t i = 0; i < m_Legs.size(); ++i) {
    float angle = 0.0f;
    if (c.isFlying()) angle = 45.0f;
    else if (c.isGrounded() && speed > 0.2f) angle = std::sin(m_StridePhase + (i % 2 ? glm::pi<float>() : 0.0f)) * strideAngle * std::min(strideShare, 1.2f);
    else if (!c.isGrounded() && !c.isDead()) angle = 20.0f;
    Pose(m_Legs[i], Turn(angle, k_X));
  }

  // Tail sways, swinging wider with the bank.
  Pose(m_Tail, Turn(std::sin(m_Time * 1.7f) * 12.0f - c.bank() * 0.5f, k_Y));

  // Neck and head: a bite lunges forward, fire stretches the neck out and lifts the head.
  const float swing = c.swingProgress();
  const float lunge = swing >= 0.0f ? std::sin(swing * glm::pi<float>()) : 0.0f;
  const float breath = c.isBreathing() ? 1.0f : std::max(0.0f, 1.0f - c.timeSinceFire() * 3.0f);
  Pose(m_Neck, Turn(lunge * 35.0f + breath * 20.0f + std::sin(m_Time * 2.3f) * 2.0f, k_X));
  Pose(m_Head, Turn(-lunge * 15.0f - breath * 20.0f, k_X));

  // A weapon arm: a sword's overhead swing, or a catapult's throw when it fires.
  float arm = 0.0f;
  if (swing >= 0.0f) arm = std::sin(swing * glm::pi<float>()) * weaponSwingAngle;
  else if (c.timeSinceFire() < 0.8f) arm = std::sin(std::min(c.timeSinceFire() / 0.8f, 1.0f) * glm::pi<float>()) * weaponSwingAngle;
  Pose(m_Weapon, Turn(arm, k_X));

  // The body banks and pitches in flight, flinches when hit, rolls over and sinks when dead.
  glm::quat lean = Turn(c.bank(), k_Z);
  if (c.isFlying()) lean = lean * Turn(std::clamp(-climb * 4.0f, -25.0f, 25.0f), k_X);
  if (c.hurtTime() > 0.0f) lean = lean * Turn(-c.hurtTime() / 0.35f * 15.0f, k_X) * Turn(std::sin(m_Time * 60.0f) * 6.0f * c.hurtTime(), k_Y);
  if (m_Body.transform) {
    glm::vec3 position = m_Body.restPosition;
    if (c.isDead()) {
      const float fall = std::min(c.deadTime() / 0.6f, 1.0f);
      lean = Turn(fall * 90.0f, k_Z);
      position.y -= fall * 0.25f + std::max(0.0f, c.deadTime() - 1.2f) * 0.4f;
    } else if (c.isFlying()) {
      position.y += std::sin(m_WingPhase) * 0.08f;  // the body rides the wing beats
    }
    m_Body.transform->set_localPosition(position);
    Pose(m_Body, lean);
  }
}

}  // namespace host
