/*
 * Steps a creature once per frame from a shared set of commands. Update lets the driver fill them,
 * then runs actions (swing, fire, dodge), motion and fireballs in that order, and only then clears
 * the one-shot presses, because both actions and motion read them. Motion is a small state machine
 * over sphere casts, with the entity's position at the feet and the body sphere resting on it.
 * Attacks apply no damage themselves: they raise hitReported with an amount, and listeners may
 * call back into TakeHit or Die while a step is still running.
 */
#include "host/creature/creature_controller.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

#include "host/animation/animator.h"
#include "host/content/instantiate.h"
#include "host/core/entity.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/creature/creature_driver.h"
#include "host/physics/collider.h"
#include "host/physics/physics.h"
#include "host/physics/rigidbody.h"

namespace host {

namespace {

constexpr glm::vec3 k_Up{0.0f, 1.0f, 0.0f};
constexpr float k_Skin = 0.02f;         // gap kept between the body and what it touches
// With bodyRadius 0.5 the cast sphere is 0.475, which leaves 0.025 between it and a surface the
// body just touches.
constexpr float k_CastShrink = 0.95f;   // casts use a slightly smaller sphere than the body
constexpr float k_StepDown = 0.35f;     // how far a walking creature follows the ground down
constexpr float k_MinGroundNormalY = 0.55f;  // steeper than ~56° is a wall

glm::vec3 Horizontal(glm::vec3 v) {
  v.y = 0.0f;
  return v;
}

// Zero along +z and a quarter turn along +x, which matches the angle Face passes to angleAxis
// about the up axis.
float YawOf(const glm::vec3& direction) { return std::atan2(direction.x, direction.z); }

// Brings a difference of two yaws into −π..π so a turn takes the short way: 350° becomes −10°.
float WrapAngle(float radians) {
  while (radians > glm::pi<float>()) radians -= glm::two_pi<float>();
  while (radians < -glm::pi<float>()) radians += glm::two_pi<float>();
  return radians;
}

}  // namespace

// A negative m_SwingTime means no swing is running, and −1 passes that on to callers.
float CreatureController::swingProgress() const {
  return m_SwingTime < 0.0f ? -1.0f : std::min(m_SwingTime / std::max(meleeDuration, 1e-3f), 1.0f);
}

glm::vec3 CreatureController::bodyCenter() const { return transform().position() + k_Up * bodyRadius; }

glm::vec3 CreatureController::mouthPosition() const {
  // Places the fireball's rear edge 0.1 ahead of the body sphere, so it starts clear of it.
  return bodyCenter() + aimDirection() * (bodyRadius + fireballRadius + 0.1f);
}

// Keeps the pitch of the look command, so fire can go up or down although the body itself only
// turns about the vertical.
glm::vec3 CreatureController::aimDirection() const {
  const glm::vec3& look = m_Commands.look;
  if (glm::dot(look, look) > 1e-6f) return glm::normalize(look);
  return transform().forward();
}

void CreatureController::Awake() {
  m_Mana = maxMana;
  m_FireMode = startingFireMode;
  if (Entity* effect = breathEffect.Get()) effect->SetActive(false);
}

// Creates the fireball visuals up front and hidden, so shots normally reuse them. LaunchFireball
// makes one later for a slot that still has none, for example when canFire is turned on after this
// ran.
void CreatureController::Start() {
  const Entity* original = fireballTemplate.Get();
  if (!original || !canFire) return;
  for (int i = 0; i < std::clamp(maxFireballs, 0, k_MaxFireballs); ++i) {
    Fireball& slot = m_Fireballs[static_cast<std::size_t>(i)];
    if (slot.visual) continue;
    Entity& visual = Instantiate(*original, transform().position(), glm::quat(1, 0, 0, 0));
    visual.SetActive(false);
    slot.visual = &visual;
  }
}

// Fireballs are moved only from Update, so those in flight are ended here without a hit. Their
// visuals are hidden but stay in their slots for reuse.
void CreatureController::OnDisable() {
  StopBreath();
  for (Fireball& fireball : m_Fireballs) {
    fireball.live = false;
    if (Entity* visual = fireball.visual.Get()) visual->SetActive(false);
  }
}

Animator* CreatureController::animator() {
  // The lookup happens once even when it finds nothing, so an Animator added after the first call
  // is not picked up.
  if (!m_AnimatorLooked) {
    m_AnimatorLooked = true;
    m_Animator = entity().GetComponent<Animator>();
  }
  return m_Animator.Get();
}

void CreatureController::Trigger(const char* animatorTrigger) {
  if (Animator* a = animator()) a->SetTrigger(animatorTrigger);
}

void CreatureController::Update() {
  const float dt = Time::deltaTime();
  // StepMotion and Face divide by dt, so a paused frame must not reach them. Presses are not
  // cleared either and stay pending.
  if (dt <= 0.0f) return;
  if (!m_DriverLooked) {
    m_DriverLooked = true;
    for (const auto& component : entity().components())
      if (auto* driver = dynamic_cast<ICreatureDriver*>(component.get())) {
        // The same component is kept in two forms: the Behaviour reference tells whether it still
        // exists and is enabled, and the raw interface pointer is used only after that check.
        m_OwnDriver = dynamic_cast<Behaviour*>(component.get());
        m_OwnDriverInterface = driver;
        break;
      }
  }
  // Once the driver is overridden the creature's own component is ignored, even if the override is
  // null; the commands then stay as they were last set.
  ICreatureDriver* driver = m_Driver;
  if (!m_DriverOverridden)
    if (Behaviour* own = m_OwnDriver.Get()) {
      if (own->isActiveAndEnabled()) driver = m_OwnDriverInterface;
      else m_Commands = {};  // a switched-off driver lets go of everything it held
    }
  if (driver && !isDead()) driver->Drive(*this, m_Commands, dt);

  m_HurtTime = std::max(0.0f, m_HurtTime - dt);
  m_FireCooldown = std::max(0.0f, m_FireCooldown - dt);
  m_DodgeCooldown = std::max(0.0f, m_DodgeCooldown - dt);
  m_TimeSinceFire += dt;
  if (isDead()) {
    m_DeadTime += dt;
    // Wiping the commands stops any wish to move, while StepMotion still runs so that a body
    // killed in the air falls. Fireballs already launched fly on.
    m_Commands = {};
  } else {
    StepActions(dt);
  }
  StepMotion(dt);
  StepFireballs(dt);
  m_Commands.ClearPresses();

  if (Animator* a = animator()) {
    // m_Velocity is the distance really covered, so a creature pushing straight into a wall
    // reports a speed near 0.
    a->SetFloat("Speed", glm::length(Horizontal(m_Velocity)));
    a->SetBool("Flying", isFlying());
    a->SetBool("Grounded", isGrounded());
  }
}

// --- actions --------------------------------------------------------------------------------------

void CreatureController::StepActions(float dt) {
  CreatureCommands& c = m_Commands;
  // The switch comes before the fire handling, so a fire press in the same frame already uses the
  // new mode.
  if (c.switchFireModePressed && canFire) {
    StopBreath();
    m_FireMode = m_FireMode == FireMode::Breath ? FireMode::Fireball : FireMode::Breath;
    onFireModeChanged.Invoke();
  }
  // A press during a running swing is dropped, not queued. A new swing is also stepped in the
  // frame it starts.
  if (c.meleePressed && !isSwinging()) StartSwing();
  if (isSwinging()) StepSwing(dt);

  if (canFire) {
    if (m_FireMode == FireMode::Breath) {
      if (m_Breathing) {
        if (c.fireHeld || c.firePressed) StepBreath(dt);
        else StopBreath();
      } else if (c.firePressed) {
        if (StartBreath()) StepBreath(dt);
      }
    } else if (c.firePressed) {
      LaunchFireball();
    }
  }
  // Mana does not regenerate during a breath stream, so breathManaPerSecond is the full net drain.
  if (!m_Breathing) m_Mana = std::min(maxMana, m_Mana + manaRegen * dt);

  if (c.dodge != 0 && m_DodgeCooldown <= 0.0f && m_DodgeTime <= 0.0f) {
    const float side = c.dodge < 0 ? -1.0f : 1.0f;
    m_DodgeTime = dodgeDuration;
    // The cooldown includes the dodge itself, so dodgeCooldown counts from its end. A distance of
    // 3 over 0.3 s gives a sideways speed of 10.
    m_DodgeCooldown = dodgeDuration + dodgeCooldown;
    m_DodgeVelocity = transform().right() * (side * dodgeDistance / std::max(dodgeDuration, 1e-3f));
    m_DodgeVelocity.y = 0.0f;
    Trigger("Dodge");
    (side < 0.0f ? onDodgeLeft : onDodgeRight).Invoke();
  }
}

void CreatureController::StartSwing() {
  m_SwingTime = 0.0f;
  // Emptying the list here and not per frame means a body is hit once per swing, however many
  // frames the active window lasts.
  m_AttackTargetCount = 0;
  Trigger("Attack");
  onMelee.Invoke();
}

void CreatureController::StepSwing(float dt) {
  m_SwingTime += dt;
  const float progress = swingProgress();
  // Tests the span from the last frame's progress to this one, so a long frame can't skip the
  // window. With a window of 0.4 to 0.6, a step from 0.35 to 0.70 still counts.
  if (progress >= meleeActiveFrom && progress - dt / std::max(meleeDuration, 1e-3f) <= meleeActiveTo) {
    const glm::vec3 center = bodyCenter() + transform().forward() * (bodyRadius + meleeReach);
    ReportOverlaps(center, meleeRadius, CreatureAttack::Melee, meleeDamage);
  }
  if (progress >= 1.0f) m_SwingTime = -1.0f;
}

bool CreatureController::StartBreath() {
  // Requires mana for one tick but spends none yet: at 20 per second and a 0.25 s tick, 5 is
  // needed. The second test refuses an empty creature even when breath costs nothing.
  if (m_Mana < breathManaPerSecond * breathTick || m_Mana <= 0.0f) {
    onOutOfMana.Invoke();
    return false;
  }
  m_Breathing = true;
  m_BreathTickTime = 0.0f;  // the first tick lands at once
  m_TimeSinceFire = 0.0f;
  if (Entity* effect = breathEffect.Get()) effect->SetActive(true);
  Trigger("Fire");
  onFire.Invoke();
  onBreath.Invoke();
  return true;
}

void CreatureController::StepBreath(float dt) {
  // Mana drains smoothly each frame, while hits come in ticks that each carry breathTick seconds'
  // worth of damage.
  m_Mana -= breathManaPerSecond * dt;
  m_BreathTickTime -= dt;
  if (m_BreathTickTime <= 0.0f) {
    // Adding the tick instead of assigning it carries the overshoot over: a timer at −0.02 with a
    // 0.25 tick is next due in 0.23, so the average rate holds.
    m_BreathTickTime += breathTick;
    // A fresh list per tick lets the same body be hit again on the next tick, but only once by the
    // three overlapping spheres.
    m_AttackTargetCount = 0;
    // The stream is a cone of three spheres widening away from the mouth.
    const glm::vec3 aim = aimDirection();
    const glm::vec3 start = bodyCenter() + aim * bodyRadius;
    for (int i = 1; i <= 3; ++i) {
      const float share = static_cast<float>(i) / 3.0f;
      // With breathRange 6 the centres lie 1, 3 and 5 ahead of the start, with radii of 0.71, 1.07
      // and 1.43.
      ReportOverlaps(start + aim * (breathRange * (share - 1.0f / 6.0f)), 0.35f + breathRange * 0.18f * share,
                     CreatureAttack::Breath, breathDamagePerSecond * breathTick);
    }
  }
  if (m_Mana <= 0.0f) {
    m_Mana = 0.0f;
    StopBreath();
    onOutOfMana.Invoke();
  }
}

void CreatureController::StopBreath() {
  // Does nothing when no stream is running, so callers need not check first.
  if (!m_Breathing) return;
  m_Breathing = false;
  if (Entity* effect = breathEffect.Get()) effect->SetActive(false);
}

// Every refusal comes before mana or cooldown is touched, so a failed shot costs nothing. Running
// out of mana raises an event; a cooldown or a lack of free slots fails silently.
bool CreatureController::LaunchFireball() {
  if (m_FireCooldown > 0.0f) return false;
  if (m_Mana < fireballManaCost) {
    onOutOfMana.Invoke();
    return false;
  }
  const auto end = m_Fireballs.begin() + std::clamp(maxFireballs, 0, k_MaxFireballs);
  auto slot = std::find_if(m_Fireballs.begin(), end, [](const Fireball& f) { return !f.live; });
  if (slot == end) return false;
  m_Mana -= fireballManaCost;
  m_FireCooldown = fireCooldown;
  m_TimeSinceFire = 0.0f;
  slot->live = true;
  slot->position = mouthPosition();
  slot->direction = aimDirection();
  slot->travelled = 0.0f;
  // The visual is optional: without a template the fireball still flies and reports hits.
  if (const Entity* original = fireballTemplate.Get(); original && !slot->visual)
    slot->visual = Instantiate(*original, slot->position, glm::quat(1, 0, 0, 0));
  if (Entity* visual = slot->visual.Get()) {
    visual->transform().set_position(slot->position);
    visual->transform().set_forward(slot->direction);  // arrows point where they fly
    visual->SetActive(true);
  }
  Trigger("Fire");
  onFire.Invoke();
  onFireball.Invoke();
  return true;
}

void CreatureController::StepFireballs(float dt) {
  for (Fireball& fireball : m_Fireballs) {
    if (!fireball.live) continue;
    const float step = fireballSpeed * dt;
    bool ended = false;
    // Sweeps the whole step so a fast fireball can't jump over a thin collider: at speed 30 and dt
    // 0.02 it covers 0.6. Both masks can stop it, but only colliders in hitMask are reported.
    const auto hit = Physics::SphereCast(Ray(fireball.position, fireball.direction), fireballRadius, step,
                                         LayerMask(collisionMask.value() | hitMask.value()),
                                         QueryTriggerInteraction::Ignore);
    if (hit && !IsOwnCollider(*hit->collider)) {
      fireball.position += fireball.direction * hit->distance;
      if (hitMask.Contains(hit->collider->layer()))
        hitReported.Raise(CreatureHit{hit->collider, hit->point, CreatureAttack::Fireball, fireballDamage});
      ended = true;
    } else {
      fireball.position += fireball.direction * step;
      fireball.travelled += step;
      // Range is checked after the move, so the last step may carry the fireball slightly past
      // fireballRange.
      ended = fireball.travelled >= fireballRange;
    }
    Entity* visual = fireball.visual.Get();
    if (visual) visual->transform().set_position(fireball.position);
    if (ended) {
      fireball.live = false;
      if (visual) visual->SetActive(false);
    }
  }
}

// Colliders on child entities count as the creature's own, so its attacks ignore its own limbs.
bool CreatureController::IsOwnCollider(const Collider& collider) const {
  const Transform& other = collider.entity().transform();
  return &other == &transform() || other.IsChildOf(transform());
}

void CreatureController::ReportOverlaps(const glm::vec3& center, float radius, CreatureAttack attack, float amount) {
  std::array<Collider*, k_MaxTargetsPerAttack> found{};
  const int count = Physics::OverlapSphereNonAlloc(center, radius, found, hitMask, QueryTriggerInteraction::Ignore);
  for (int i = 0; i < count; ++i) {
    Collider& collider = *found[static_cast<std::size_t>(i)];
    if (IsOwnCollider(collider)) continue;
    // A body with several colliders is one target.
    const void* target = collider.attachedRigidbody() ? static_cast<const void*>(collider.attachedRigidbody())
                                                      : static_cast<const void*>(&collider);
    // Only the first m_AttackTargetCount entries belong to the current attack; those after them
    // are left from earlier ones. StartSwing and each breath tick restart the count.
    const auto end = m_AttackTargets.begin() + m_AttackTargetCount;
    if (std::find(m_AttackTargets.begin(), end, target) != end) continue;
    if (m_AttackTargetCount < k_MaxTargetsPerAttack) m_AttackTargets[static_cast<std::size_t>(m_AttackTargetCount++)] = target;
    hitReported.Raise(CreatureHit{&collider, collider.ClosestPoint(center), attack, amount});
    if (!IsAlive() || isDead()) return;  // a listener may have ended this creature
  }
}

// --- reactions ------------------------------------------------------------------------------------

void CreatureController::TakeHit() {
  if (isDead()) return;
  // Only marks and announces the hurt state for 0.35 s; no health is changed here.
  m_HurtTime = 0.35f;
  Trigger("Hit");
  onHurt.Invoke();
}

// Repeated calls do nothing, so onDeath is raised once per life. The state is already Dead when
// listeners run.
void CreatureController::Die() {
  if (isDead()) return;
  StopBreath();
  m_SwingTime = -1.0f;
  m_DodgeTime = 0.0f;
  m_Motion = CreatureMotion::Dead;
  m_DeadTime = 0.0f;
  // Cancels any rise but keeps a fall at its present speed.
  m_VerticalSpeed = std::min(m_VerticalSpeed, 0.0f);
  Trigger("Die");
  onDeath.Invoke();
}

void CreatureController::Revive() {
  // Starting as Airborne lets the next motion step find the ground at any height. A creature
  // revived on the ground therefore lands again, with the Land trigger and onLand.
  m_Motion = CreatureMotion::Airborne;
  m_Mana = maxMana;
  m_HurtTime = m_DeadTime = 0.0f;
  m_VerticalSpeed = 0.0f;
  m_Commands = {};
}

// A negative amount drains mana, down to 0 at the lowest.
void CreatureController::RefillMana(float amount) { m_Mana = std::clamp(m_Mana + amount, 0.0f, maxMana); }

// --- motion ---------------------------------------------------------------------------------------

void CreatureController::TakeOff() {
  m_Motion = CreatureMotion::Flying;
  // Keeps a faster upward speed, such as that of a fresh jump, instead of cutting it to
  // takeOffSpeed.
  m_VerticalSpeed = std::max(m_VerticalSpeed, takeOffSpeed);
  m_FlewThisFlight = false;
  Trigger("TakeOff");
  onTakeOff.Invoke();
}

void CreatureController::Land() {
  m_Motion = CreatureMotion::Grounded;
  m_VerticalSpeed = 0.0f;
  Trigger("Land");
  onLand.Invoke();
}

// Works in three parts: commands choose the state and speeds, MoveAndSlide makes the move, and a
// second switch settles the state by what was touched. That switch reads m_Motion anew, so a jump
// leaves the ground in the frame it is pressed.
void CreatureController::StepMotion(float dt) {
  CreatureCommands& c = m_Commands;
  glm::vec3 wish = Horizontal(c.move);
  // Only longer wishes are scaled down: (1, 0, 1) becomes length 1, so diagonals are no faster,
  // while a wish of 0.4 stays a slow walk.
  if (const float length = glm::length(wish); length > 1.0f) wish /= length;
  const bool moving = glm::dot(wish, wish) > 1e-4f;
  const bool wasSprinting = m_Sprinting;
  m_Sprinting = false;

  float speed = 0.0f;
  switch (m_Motion) {
    case CreatureMotion::Grounded:
      if (c.flyPressed && canFly) {
        TakeOff();
      } else if (c.jumpPressed) {
        m_Motion = CreatureMotion::Airborne;
        m_VerticalSpeed = jumpSpeed;
        Trigger("Jump");
        onJump.Invoke();
      }
      m_Sprinting = c.sprint && moving;
      speed = m_Sprinting ? sprintSpeed : walkSpeed;
      // Raised only on the change from standing to moving. The other states reset m_Walking, so
      // landing on the move raises it again.
      if (moving && !m_Walking) onWalk.Invoke();
      m_Walking = moving;
      break;
    case CreatureMotion::Airborne:
      if ((c.flyPressed || c.jumpPressed) && canFly) TakeOff();
      speed = c.sprint ? sprintSpeed : walkSpeed;
      m_Walking = false;
      break;
    case CreatureMotion::Flying:
      if (c.flyPressed) {
        m_Motion = CreatureMotion::Airborne;  // folds the wings and comes down
        m_VerticalSpeed = std::min(m_VerticalSpeed, 0.0f);
      }
      m_Sprinting = c.sprint && moving;
      speed = m_Sprinting ? flySprintSpeed : flySpeed;
      if (moving && !m_FlewThisFlight) {
        m_FlewThisFlight = true;
        onFly.Invoke();
      }
      m_Walking = false;
      break;
    case CreatureMotion::Dead:
      wish = {};
      m_Walking = false;
      break;
  }
  if (m_Sprinting && !wasSprinting) onSprint.Invoke();

  // Vertical speed: gravity in the air, the climb command in flight (eased, so it hovers).
  if (m_Motion == CreatureMotion::Airborne || m_Motion == CreatureMotion::Dead) {
    m_VerticalSpeed -= gravity * dt;
  } else if (m_Motion == CreatureMotion::Flying) {
    const float target = std::clamp(c.climb, -1.0f, 1.0f) * climbSpeed;
    // Closes a share of the difference each frame, 8% at dt 0.02. The cap of 1 prevents
    // overshooting when dt exceeds 0.25.
    m_VerticalSpeed += (target - m_VerticalSpeed) * std::min(1.0f, 4.0f * dt);
  } else {
    m_VerticalSpeed = 0.0f;
  }

  glm::vec3 velocity = wish * speed + k_Up * m_VerticalSpeed;
  if (m_DodgeTime > 0.0f) {
    // The last frame of a dodge moves only for the time left, so a dodge covers dodgeDistance.
    velocity += m_DodgeVelocity * (std::min(dt, m_DodgeTime) / dt);
    m_DodgeTime = std::max(0.0f, m_DodgeTime - dt);
  }

  const glm::vec3 start = transform().position();
  // MoveAndSlide only ever sets this to true, so it has to start false.
  bool blockedBelow = false;
  glm::vec3 position = MoveAndSlide(start, velocity * dt, &blockedBelow);

  float gap = 0.0f;
  switch (m_Motion) {
    case CreatureMotion::Grounded:
      // Follows slopes and small steps down without falling; a drop beyond k_StepDown makes the
      // creature airborne. A negative gap lifts the feet back onto the ground.
      if (ProbeGround(position, k_StepDown, &gap)) position.y -= gap;
      else m_Motion = CreatureMotion::Airborne;
      break;
    case CreatureMotion::Airborne:
      // Landing needs a downward or zero speed; otherwise the ground still close below would end a
      // jump in its first frame. When blockedBelow is true the probe is skipped and gap stays 0.
      if (m_VerticalSpeed <= 0.0f && (blockedBelow || ProbeGround(position, 0.05f, &gap))) {
        position.y -= std::max(gap, 0.0f);
        Land();
      } else if (m_VerticalSpeed > 0.0f && position.y - start.y < m_VerticalSpeed * dt * 0.5f) {
        m_VerticalSpeed = 0.0f;  // bumped its head
      }
      break;
    case CreatureMotion::Flying:
      // Flight ends on the ground only while a descent is commanded, so skimming low or settling
      // to a hover does not land.
      if (c.climb < 0.0f && m_VerticalSpeed < 0.0f && (blockedBelow || ProbeGround(position, 0.05f, &gap))) {
        position.y -= std::max(gap, 0.0f);
        Land();
      }
      break;
    case CreatureMotion::Dead:
      // A dead body comes to rest without Land, which would put it back in the Grounded state and
      // raise onLand.
      if (m_VerticalSpeed <= 0.0f && (blockedBelow || ProbeGround(position, 0.05f, &gap))) {
        position.y -= std::max(gap, 0.0f);
        m_VerticalSpeed = 0.0f;
      }
      break;
  }
  m_Velocity = (position - start) / dt;
  transform().set_position(position);

  if (!isDead()) {
    const glm::vec3 look = Horizontal(c.look);
    // A look command wins over the direction of travel. With neither, Face keeps the yaw and only
    // eases the bank.
    Face(glm::dot(look, look) > 1e-6f ? look : wish, dt);
  }
}

void CreatureController::Face(const glm::vec3& direction, float dt) {
  float turn = 0.0f;
  if (glm::dot(direction, direction) > 1e-6f) {
    const float current = YawOf(transform().forward());
    const float wanted = YawOf(direction);
    const float maxStep = glm::radians(turnSpeed) * dt;
    // Limits the turn per frame: a turnSpeed of 360 at dt 0.02 allows 7.2°.
    turn = std::clamp(WrapAngle(wanted - current), -maxStep, maxStep);
    // Rebuilds the rotation from yaw alone, which removes any pitch or roll. The lean is kept
    // apart in m_Bank.
    transform().set_rotation(glm::angleAxis(current + turn, k_Up));
  }
  // Banking leans into the turn in flight, easing back when flying straight.
  const float turnRate = turn / dt;  // radians per second, + turns left (counter-clockwise from above)
  // Full bank is reached at a third of turnSpeed: with 360, turning at 120° per second or faster
  // gives maxBank.
  const float target = isFlying() ? std::clamp(-turnRate / glm::radians(std::max(turnSpeed, 1.0f)) * 3.0f, -1.0f, 1.0f) * maxBank
                                  : 0.0f;
  m_Bank += (target - m_Bank) * std::min(1.0f, 6.0f * dt);
}

// Sweeps the body sphere along delta and, on contact, slides the rest of the move along the
// surface. Up to four passes handle corners; movement left after them is dropped.
glm::vec3 CreatureController::MoveAndSlide(glm::vec3 position, glm::vec3 delta, bool* blockedBelow) {
  glm::vec3 center = position + k_Up * bodyRadius;
  const float castRadius = bodyRadius * k_CastShrink;
  for (int pass = 0; pass < 4; ++pass) {
    const float length = glm::length(delta);
    if (length < 1e-5f) break;
    const glm::vec3 direction = delta / length;
    const auto hit = Physics::SphereCast(Ray(center, direction), castRadius, length + k_Skin, collisionMask,
                                         QueryTriggerInteraction::Ignore);
    if (!hit || IsOwnCollider(*hit->collider)) {
      center += delta;
      break;
    }
    // The cast reaches k_Skin beyond the move, so stopping that much short keeps the gap and
    // travel never exceeds length. A surface already closer than the skin gives 0, not a step
    // back.
    const float travel = std::max(hit->distance - k_Skin, 0.0f);
    center += direction * travel;
    glm::vec3 normal = hit->normal;
    // Without a usable normal there is no surface to slide along, so the move ends at the contact.
    if (glm::dot(normal, normal) < 1e-6f) break;
    normal = glm::normalize(normal);
    if (normal.y > k_MinGroundNormalY) *blockedBelow = true;
    glm::vec3 remaining = direction * (length - travel);
    // Removes the part of the move that goes into the surface: (0.3, 0, 0.4) against a wall with
    // normal (−1, 0, 0) becomes (0, 0, 0.4).
    remaining -= normal * glm::dot(remaining, normal);
    delta = remaining;
  }
  return center - k_Up * bodyRadius;
}

// Casts down from the body centre and gives the height of the feet above walkable ground. With
// bodyRadius 0.5, lift is 0.025, so a hit at 0.125 means a gap of 0.1. On false, gap is left
// untouched, so callers initialise it.
bool CreatureController::ProbeGround(const glm::vec3& position, float distance, float* gap) const {
  const float castRadius = bodyRadius * k_CastShrink;
  const float lift = bodyRadius - castRadius;  // the cast sphere's bottom sits this far above the feet
  const auto hit = Physics::SphereCast(Ray(position + k_Up * bodyRadius, -k_Up), castRadius, distance + lift + k_Skin,
                                       collisionMask, QueryTriggerInteraction::Ignore);
  if (!hit || IsOwnCollider(*hit->collider) || hit->normal.y < k_MinGroundNormalY) return false;
  *gap = hit->distance - lift;
  return true;
}

}  // namespace host
