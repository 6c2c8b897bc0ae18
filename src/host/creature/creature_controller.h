#pragma once
// CreatureController: moves and animates one creature (the player's dragon, a soldier, a catapult,
// an enemy dragon) on a kinematic character body. It knows nothing of the game: it raises a
// configured event for every action and reports every attack that lands (`hitReported`, with the
// collider hit), and the game decides what those mean.
//
// - The body is a sphere of `bodyRadius` centred `bodyRadius` above the entity's position (its
//   feet). Moves are swept against `collisionMask` (triggers ignored) and slide along what they
//   meet, so walls stop the creature and slopes carry it. The entity should carry a kinematic
//   Rigidbody and a collider, so that triggers (checkpoints) and other creatures' attacks see it.
// - States: Grounded (walk, sprint), Airborne (a jump or a fall, under `gravity`), Flying (climb,
//   dive, bank, hover with no input), Dead. Landing happens when a fall or a dive touches ground.
// - Attacks: melee swings (each collider's body is reported at most once per swing), and fire in
//   two modes: a breath stream that spends mana per second while held and reports what its cone
//   touches every `breathTick` seconds, and fireballs that cost mana each and fly until they hit.
//   Fire without enough mana does nothing but raise onOutOfMana. Mana refills while not breathing.
// - Commands come from the driver (ICreatureDriver on the same entity, or one set by SetDriver)
//   each Update, or are written straight into commands() (tests). Everything runs on game time.
// - An Animator on the entity, if any, gets "Speed", "Flying", "Grounded" and the triggers "Jump",
//   "TakeOff", "Land", "Dodge", "Attack", "Fire", "Hit", "Die".

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <cstdint>

#include "host/content/configured_event.h"
#include "host/core/behaviour.h"
#include "host/core/event.h"
#include "host/core/ref.h"
#include "host/creature/creature_commands.h"
#include "host/creature/creature_hit.h"
#include "host/physics/layer_mask.h"

namespace host {

class Animator;
class Entity;
class ICreatureDriver;
class TypeRegistry;

enum class CreatureMotion : std::uint8_t { Grounded, Airborne, Flying, Dead };
enum class FireMode : std::uint8_t { Breath, Fireball };

class CreatureController : public Behaviour {
 public:
  static constexpr int k_MaxFireballs = 6;
  static constexpr int k_MaxTargetsPerAttack = 16;

  static void Register(TypeRegistry& registry);

  // Read by drivers, posers and the game.
  CreatureMotion motion() const { return m_Motion; }
  bool isGrounded() const { return m_Motion == CreatureMotion::Grounded; }
  bool isFlying() const { return m_Motion == CreatureMotion::Flying; }
  bool isDead() const { return m_Motion == CreatureMotion::Dead; }
  bool isSprinting() const { return m_Sprinting; }
  bool isDodging() const { return m_DodgeTime > 0.0f; }
  bool isBreathing() const { return m_Breathing; }
  bool isSwinging() const { return m_SwingTime >= 0.0f; }
  // 0..1 through the current swing, or −1 when not swinging.
  float swingProgress() const;
  // Seconds left of the flinch after TakeHit, and of the time since death.
  float hurtTime() const { return m_HurtTime; }
  float deadTime() const { return m_DeadTime; }
  // Seconds since the last fire (breath or fireball) began.
  float timeSinceFire() const { return m_TimeSinceFire; }
  FireMode fireMode() const { return m_FireMode; }
  float mana() const { return m_Mana; }
  float normalisedMana() const { return maxMana > 0.0f ? m_Mana / maxMana : 0.0f; }
  // World units per second, as moved in the last frame.
  const glm::vec3& velocity() const { return m_Velocity; }
  // Degrees of roll the creature leans into its turns with in flight (+ banks right).
  float bank() const { return m_Bank; }
  glm::vec3 bodyCenter() const;
  glm::vec3 mouthPosition() const;
  // Where fire goes: the look direction when one is set, else forward.
  glm::vec3 aimDirection() const;

  CreatureCommands& commands() { return m_Commands; }
  // Replaces the driver found on the entity (null goes back to it); the driver must outlive its use
  // or be set back to null first. A driver behaviour on the entity drives only while enabled.
  void SetDriver(ICreatureDriver* driver) { m_Driver = driver; m_DriverOverridden = driver != nullptr; }

  // Reactions the game calls (the damage adapter).
  void TakeHit();
  void Die();
  // Back on its feet with full mana (a restarted or pooled creature).
  void Revive();
  void RefillMana(float amount);

  // The fireballs in flight (for the client and tests).
  struct Fireball {
    glm::vec3 position{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
    float travelled = 0.0f;
    bool live = false;
    Ref<Entity> visual;
  };
  const std::array<Fireball, k_MaxFireballs>& fireballs() const { return m_Fireballs; }

  void Awake() override;
  // Makes the fireballs' visuals (inactive), so firing never builds entities mid-fight.
  void Start() override;
  void Update() override;
  void OnDisable() override;

  // Movement, metres and seconds.
  float walkSpeed = 4.0f;
  float sprintSpeed = 8.0f;
  float turnSpeed = 540.0f;        // degrees per second
  float jumpSpeed = 6.5f;
  float gravity = 20.0f;           // downward acceleration while airborne
  bool canFly = false;
  float flySpeed = 10.0f;
  float flySprintSpeed = 18.0f;
  float climbSpeed = 6.0f;
  float takeOffSpeed = 5.0f;       // upward speed given on take-off
  float maxBank = 35.0f;           // degrees
  float dodgeDistance = 4.0f;
  float dodgeDuration = 0.3f;
  float dodgeCooldown = 0.5f;
  float bodyRadius = 0.5f;
  LayerMask collisionMask = LayerMask::Of(0);  // what the body is stopped by

  // Melee.
  float meleeReach = 1.2f;         // from the body's surface to the centre of the blow
  float meleeRadius = 1.0f;
  float meleeDamage = 20.0f;
  float meleeDuration = 0.5f;      // the whole swing
  float meleeActiveFrom = 0.3f;    // share of the swing where the blow lands
  float meleeActiveTo = 0.7f;

  // Fire and mana.
  bool canFire = true;
  FireMode startingFireMode = FireMode::Breath;
  float maxMana = 100.0f;
  float manaRegen = 12.0f;          // per second while not breathing
  float breathManaPerSecond = 30.0f;
  float breathDamagePerSecond = 40.0f;
  float breathRange = 6.0f;
  float breathTick = 0.2f;          // seconds between the stream's hits
  float fireballManaCost = 20.0f;
  float fireballDamage = 35.0f;
  float fireballSpeed = 28.0f;
  float fireballRange = 45.0f;
  float fireballRadius = 0.35f;
  float fireCooldown = 0.35f;       // between fireballs
  int maxFireballs = 3;             // in flight at once (at most k_MaxFireballs)
  LayerMask hitMask = LayerMask::all();  // what attacks may land on
  Ref<Entity> fireballTemplate;    // drawn at each fireball in flight (optional)
  Ref<Entity> breathEffect;        // active while breathing (optional)

  // Events, one per action.
  ConfiguredEvent<> onWalk;         // starts moving on the ground
  ConfiguredEvent<> onSprint;       // starts sprinting
  ConfiguredEvent<> onJump;
  ConfiguredEvent<> onTakeOff;
  ConfiguredEvent<> onFly;          // moves in flight (once per flight)
  ConfiguredEvent<> onLand;
  ConfiguredEvent<> onDodgeLeft;
  ConfiguredEvent<> onDodgeRight;
  ConfiguredEvent<> onMelee;
  ConfiguredEvent<> onFire;         // either mode
  ConfiguredEvent<> onBreath;
  ConfiguredEvent<> onFireball;
  ConfiguredEvent<> onFireModeChanged;
  ConfiguredEvent<> onOutOfMana;
  ConfiguredEvent<> onHurt;
  ConfiguredEvent<> onDeath;
  // Every attack that lands, with the collider hit.
  Event<CreatureHit> hitReported;

 private:
  void StepActions(float dt);
  void StepMotion(float dt);
  void StepFireballs(float dt);
  void Face(const glm::vec3& direction, float dt);
  glm::vec3 MoveAndSlide(glm::vec3 position, glm::vec3 delta, bool* blockedBelow);
  bool ProbeGround(const glm::vec3& position, float distance, float* gap) const;
  void TakeOff();
  void Land();
  void StartSwing();
  void StepSwing(float dt);
  bool StartBreath();
  void StepBreath(float dt);
  void StopBreath();
  bool LaunchFireball();
  // Reports each collider overlapping the sphere that is not this creature and whose body was not
  // reported already in this attack (tracked in m_AttackTargets).
  void ReportOverlaps(const glm::vec3& center, float radius, CreatureAttack attack, float amount);
  bool IsOwnCollider(const Collider& collider) const;
  void Trigger(const char* animatorTrigger);
  Animator* animator();

  CreatureCommands m_Commands;
  ICreatureDriver* m_Driver = nullptr;   // the one set by SetDriver
  bool m_DriverOverridden = false;
  Ref<Behaviour> m_OwnDriver;            // the driver found on the entity (it drives while enabled)
  ICreatureDriver* m_OwnDriverInterface = nullptr;  // the same object, used only while m_OwnDriver lives
  bool m_DriverLooked = false;
  Ref<Animator> m_Animator;
  bool m_AnimatorLooked = false;

  CreatureMotion m_Motion = CreatureMotion::Airborne;
  glm::vec3 m_Velocity{0.0f};
  float m_VerticalSpeed = 0.0f;
  float m_Bank = 0.0f;
  bool m_Sprinting = false;
  bool m_Walking = false;
  bool m_FlewThisFlight = false;
  float m_DodgeTime = 0.0f;
  float m_DodgeCooldown = 0.0f;
  glm::vec3 m_DodgeVelocity{0.0f};
  float m_SwingTime = -1.0f;
  float m_HurtTime = 0.0f;
  float m_DeadTime = 0.0f;
  FireMode m_FireMode = FireMode::Breath;
  float m_Mana = 100.0f;
  bool m_Breathing = false;
  float m_BreathTickTime = 0.0f;
  float m_FireCooldown = 0.0f;
  float m_TimeSinceFire = 1000.0f;
  std::array<Fireball, k_MaxFireballs> m_Fireballs{};
  std::array<const void*, k_MaxTargetsPerAttack> m_AttackTargets{};
  int m_AttackTargetCount = 0;
};

}  // namespace host
