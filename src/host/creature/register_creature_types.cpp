/*
 * Tells the type registry which members of the creature classes can be reached by name from scene
 * data. Each Register pairs strings with member pointers: the string is the outward name, the
 * pointer is what the compiler checks. RegisterCreatureTypes is the entry point, and it has the
 * host, physics and UI types registered before it hands the creature classes to EnsureRegistered.
 * The Register functions are static members of their classes but are defined together here, so
 * adding a tunable member to a class means adding a line here as well.
 */
#include "host/creature/register_creature_types.h"

#include "host/content/register_host_types.h"
#include "host/core/entity.h"
#include "host/ui/rect_transform.h"
#include "host/content/type_registry.h"
#include "host/creature/creature_brain.h"
#include "host/creature/creature_controller.h"
#include "host/creature/creature_follow_camera.h"
#include "host/creature/creature_poser.h"
#include "host/creature/player_creature_input.h"
#include "host/physics/register_physics_types.h"
#include "host/ui/register_ui_types.h"

namespace host {

// Renaming a C++ member breaks the build here until the pointer is updated, but changing a string
// compiles and leaves data written with the old name without a match. So when a member is renamed,
// keep its string unless the data changes with it. A string paired with the wrong member compiles
// too, so check both halves of a new line.
void CreatureController::Register(TypeRegistry& registry) {
  // The names are tied to enumerators and not to numbers, so reordering the enum in C++ leaves
  // "Breath" and "Fireball" meaning the same. A new mode needs its own pair here before data can
  // name it.
  registry.Enum<FireMode>("FireMode", {{"Breath", FireMode::Breath}, {"Fireball", FireMode::Fireball}});
  // One chained expression that ends after RefillMana, so a new entry goes before that semicolon.
  // Fields and methods are bound by separate calls: a Field exposes a member's value, a Method
  // something to call, and changing a bound method's parameters affects whoever calls it by name.
  registry.Type<CreatureController>("CreatureController")
      .Base<Behaviour>()
      .Field("walkSpeed", &CreatureController::walkSpeed)
      .Field("sprintSpeed", &CreatureController::sprintSpeed)
      .Field("turnSpeed", &CreatureController::turnSpeed)
      .Field("jumpSpeed", &CreatureController::jumpSpeed)
      .Field("gravity", &CreatureController::gravity)
      .Field("canFly", &CreatureController::canFly)
      .Field("flySpeed", &CreatureController::flySpeed)
      .Field("flySprintSpeed", &CreatureController::flySprintSpeed)
      .Field("climbSpeed", &CreatureController::climbSpeed)
      .Field("takeOffSpeed", &CreatureController::takeOffSpeed)
      .Field("maxBank", &CreatureController::maxBank)
      .Field("dodgeDistance", &CreatureController::dodgeDistance)
      .Field("dodgeDuration", &CreatureController::dodgeDuration)
      .Field("dodgeCooldown", &CreatureController::dodgeCooldown)
      .Field("bodyRadius", &CreatureController::bodyRadius)
      .Field("collisionMask", &CreatureController::collisionMask)
      .Field("meleeReach", &CreatureController::meleeReach)
      .Field("meleeRadius", &CreatureController::meleeRadius)
      .Field("meleeDamage", &CreatureController::meleeDamage)
      .Field("meleeDuration", &CreatureController::meleeDuration)
      .Field("meleeActiveFrom", &CreatureController::meleeActiveFrom)
      .Field("meleeActiveTo", &CreatureController::meleeActiveTo)
      .Field("canFire", &CreatureController::canFire)
      .Field("startingFireMode", &CreatureController::startingFireMode)
      .Field("maxMana", &CreatureController::maxMana)
      .Field("manaRegen", &CreatureController::manaRegen)
      .Field("breathManaPerSecond", &CreatureController::breathManaPerSecond)
      .Field("breathDamagePerSecond", &CreatureController::breathDamagePerSecond)
      .Field("breathRange", &CreatureController::breathRange)
      .Field("breathTick", &CreatureController::breathTick)
      .Field("fireballManaCost", &CreatureController::fireballManaCost)
      .Field("fireballDamage", &CreatureController::fireballDamage)
      .Field("fireballSpeed", &CreatureController::fireballSpeed)
      .Field("fireballRange", &CreatureController::fireballRange)
      .Field("fireballRadius", &CreatureController::fireballRadius)
      .Field("fireCooldown", &CreatureController::fireCooldown)
      .Field("maxFireballs", &CreatureController::maxFireballs)
      .Field("hitMask", &CreatureController::hitMask)
      .Field("fireballTemplate", &CreatureController::fireballTemplate)
      .Field("breathEffect", &CreatureController::breathEffect)
      .Field("onWalk", &CreatureController::onWalk)
      .Field("onSprint", &CreatureController::onSprint)
      .Field("onJump", &CreatureController::onJump)
      .Field("onTakeOff", &CreatureController::onTakeOff)
      .Field("onFly", &CreatureController::onFly)
      .Field("onLand", &CreatureController::onLand)
      .Field("onDodgeLeft", &CreatureController::onDodgeLeft)
      .Field("onDodgeRight", &CreatureController::onDodgeRight)
      .Field("onMelee", &CreatureController::onMelee)
      .Field("onFire", &CreatureController::onFire)
      .Field("onBreath", &CreatureController::onBreath)
      .Field("onFireball", &CreatureController::onFireball)
      .Field("onFireModeChanged", &CreatureController::onFireModeChanged)
      .Field("onOutOfMana", &CreatureController::onOutOfMana)
      .Field("onHurt", &CreatureController::onHurt)
      .Field("onDeath", &CreatureController::onDeath)
      .Method("TakeHit", &CreatureController::TakeHit)
      .Method("Die", &CreatureController::Die)
      .Method("Revive", &CreatureController::Revive)
      .Method("RefillMana", &CreatureController::RefillMana);
}

// The methods bound here are the ones on-screen buttons reach through their click events. Changing
// one of these strings cuts off the buttons that use it, with no compile error. Drive is not
// bound, as it needs a creature and its commands, which a click doesn't carry.
void PlayerCreatureInput::Register(TypeRegistry& registry) {
  // Behaviour is the one base named, although the class also derives from ICreatureDriver, so this
  // chain tells the registry nothing about that interface. The finger, tap and pending-press
  // members stay out because they are live state that input rebuilds while playing. cameraRig and
  // joystickKnob may be left unset in data, since the input code tests each before using it.
  registry.Type<PlayerCreatureInput>("PlayerCreatureInput")
      .Base<Behaviour>()
      .Field("cameraRig", &PlayerCreatureInput::cameraRig)
      .Field("lookWithMouse", &PlayerCreatureInput::lookWithMouse)
      .Field("mouseSensitivity", &PlayerCreatureInput::mouseSensitivity)
      .Field("touchLookSensitivity", &PlayerCreatureInput::touchLookSensitivity)
      .Field("joystickZone", &PlayerCreatureInput::joystickZone)
      .Field("joystickRadius", &PlayerCreatureInput::joystickRadius)
      .Field("swipeMinPixels", &PlayerCreatureInput::swipeMinPixels)
      .Field("swipeMaxSeconds", &PlayerCreatureInput::swipeMaxSeconds)
      .Field("touchFireSeconds", &PlayerCreatureInput::touchFireSeconds)
      .Field("joystickKnob", &PlayerCreatureInput::joystickKnob)
      .Method("PressJump", &PlayerCreatureInput::PressJump)
      .Method("PressFly", &PlayerCreatureInput::PressFly)
      .Method("ToggleSprint", &PlayerCreatureInput::ToggleSprint)
      .Method("PressMelee", &PlayerCreatureInput::PressMelee)
      .Method("PressFire", &PlayerCreatureInput::PressFire)
      .Method("PressSwitchFireMode", &PlayerCreatureInput::PressSwitchFireMode)
      .Method("DodgeLeft", &PlayerCreatureInput::DodgeLeft)
      .Method("DodgeRight", &PlayerCreatureInput::DodgeRight)
      .Method("SetControlsEnabled", &PlayerCreatureInput::SetControlsEnabled);
}

// Binds fields but no methods, so this registration lets data configure the brain without offering
// calls into it.
void CreatureBrain::Register(TypeRegistry& registry) {
  // "Breath" and "Fireball" also appear in FireMode's list, but here they map to a separate C++
  // enum that has "Melee" as well. A mode added to one enum has to be added to the other by hand
  // if both should offer it.
  registry.Enum<CreatureBrainAttack>("CreatureBrainAttack", {{"Melee", CreatureBrainAttack::Melee},
                                                             {"Breath", CreatureBrainAttack::Breath},
                                                             {"Fireball", CreatureBrainAttack::Fireball}});
  registry.Type<CreatureBrain>("CreatureBrain")
      .Base<Behaviour>()
      .Field("targetTag", &CreatureBrain::targetTag)
      .Field("target", &CreatureBrain::target)
      .Field("noticeRange", &CreatureBrain::noticeRange)
      .Field("giveUpRange", &CreatureBrain::giveUpRange)
      .Field("leash", &CreatureBrain::leash)
      .Field("attackRange", &CreatureBrain::attackRange)
      .Field("attackInterval", &CreatureBrain::attackInterval)
      .Field("breathSeconds", &CreatureBrain::breathSeconds)
      .Field("attack", &CreatureBrain::attack)
      .Field("patrolRadius", &CreatureBrain::patrolRadius)
      .Field("patrolSpeed", &CreatureBrain::patrolSpeed)
      .Field("flyer", &CreatureBrain::flyer)
      .Field("cruiseHeight", &CreatureBrain::cruiseHeight)
      .Field("aimLead", &CreatureBrain::aimLead);
}

// As in the other classes here, each string repeats its member's name exactly; keeping to that
// lets a name found in scene data be searched for directly in the code.
void CreaturePoser::Register(TypeRegistry& registry) {
  registry.Type<CreaturePoser>("CreaturePoser")
      .Base<Behaviour>()
      .Field("creature", &CreaturePoser::creature)
      .Field("body", &CreaturePoser::body)
      .Field("neck", &CreaturePoser::neck)
      .Field("head", &CreaturePoser::head)
      .Field("tail", &CreaturePoser::tail)
      .Field("leftWing", &CreaturePoser::leftWing)
      .Field("rightWing", &CreaturePoser::rightWing)
      .Field("weaponArm", &CreaturePoser::weaponArm)
      .Field("legs", &CreaturePoser::legs)
      .Field("wingBeatRate", &CreaturePoser::wingBeatRate)
      .Field("wingBeatAngle", &CreaturePoser::wingBeatAngle)
      .Field("wingFoldAngle", &CreaturePoser::wingFoldAngle)
      .Field("strideRate", &CreaturePoser::strideRate)
      .Field("strideSpeed", &CreaturePoser::strideSpeed)
      .Field("strideAngle", &CreaturePoser::strideAngle)
      .Field("weaponSwingAngle", &CreaturePoser::weaponSwingAngle);
}

// "collisionMask" and "target" are also field names of other types here. Each chain binds its
// strings to its own class's members, so setting one type's field leaves its namesake alone.
void CreatureFollowCamera::Register(TypeRegistry& registry) {
  registry.Type<CreatureFollowCamera>("CreatureFollowCamera")
      .Base<Behaviour>()
      .Field("target", &CreatureFollowCamera::target)
      .Field("distance", &CreatureFollowCamera::distance)
      .Field("height", &CreatureFollowCamera::height)
      .Field("startPitch", &CreatureFollowCamera::startPitch)
      .Field("minPitch", &CreatureFollowCamera::minPitch)
      .Field("maxPitch", &CreatureFollowCamera::maxPitch)
      .Field("followSharpness", &CreatureFollowCamera::followSharpness)
      .Field("recenterDelay", &CreatureFollowCamera::recenterDelay)
      .Field("recenterSpeed", &CreatureFollowCamera::recenterSpeed)
      .Field("probeRadius", &CreatureFollowCamera::probeRadius)
      .Field("collisionMask", &CreatureFollowCamera::collisionMask);
}

// Callers need this one call, as it brings in the groups the creature types build on. Those come
// first because the chains above refer to types that the lambda doesn't register itself, such as
// Behaviour as a base and RectTransform behind joystickKnob.
void RegisterCreatureTypes(TypeRegistry& registry) {
  RegisterHostTypes(registry);
  RegisterPhysicsTypes(registry);
  RegisterUiTypes(registry);
  // The function's own address serves as the key: distinct functions have distinct addresses, so
  // it can't clash with a key another function makes the same way. The lambda captures nothing and
  // works on the registry it is given.
  registry.EnsureRegistered(reinterpret_cast<const void*>(&RegisterCreatureTypes), [](TypeRegistry& r) {
    // A new creature type needs its Register call added here; defining the function alone doesn't
    // make it run.
    CreatureController::Register(r);
    PlayerCreatureInput::Register(r);
    CreatureBrain::Register(r);
    CreaturePoser::Register(r);
    CreatureFollowCamera::Register(r);
  });
}

}  // namespace host
