/*
 * Runs Bullet's collision detection, without dynamics, over fixed spheres and movable capsules,
 * and counts the touching pairs that change. The constructor fills the world, MoveCapsule places
 * capsules, and Step gathers the penetrating pairs and compares them with the previous step's.
 * Bullet keeps raw pointers to the objects and to the two shapes they share, so State owns all of
 * these for as long as the world uses them.
 */
#include "host/physics/world/baseline/raw_trigger_scene.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

namespace host::physics::baseline {

// Member order matters: the world is built from the three members before it and, as destruction
// runs in reverse, goes before they do.
struct RawTriggerScene::State {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &configuration};
  btSphereShape triggerShape{1.0f};
  btCapsuleShape capsuleShape{0.5f, 1.0f};
  std::vector<std::unique_ptr<btCollisionObject>> triggers;
  std::vector<std::unique_ptr<btCollisionObject>> capsules;
  using Pair = std::pair<const btCollisionObject*, const btCollisionObject*>;
  std::vector<Pair> touching, next, changed;

  // Bullet takes a capsule's height as the distance between its cap centres: a full height of 2
  // with radius 0.5 gives 1. A height below twice the radius gives 0, a sphere.
  State(float triggerRadius, float capsuleRadius, float capsuleHeight)
      : triggerShape(triggerRadius), capsuleShape(capsuleRadius, std::max(0.0f, capsuleHeight - 2.0f * capsuleRadius)) {
    // The broadphase setting our world uses too, so the comparison measures our layer, not a setting.
    broadphase.m_deferedcollide = true;
  }
  // The object vectors are declared after the world and so are destroyed before it; removing the
  // objects here keeps the world's destructor from reaching freed ones.
  ~State() {
    for (auto& object : capsules) world.removeCollisionObject(object.get());
    for (auto& object : triggers) world.removeCollisionObject(object.get());
  }
};

RawTriggerScene::RawTriggerScene(std::span<const glm::vec3> triggerCenters, float triggerRadius,
                                 std::span<const glm::vec3> capsuleStarts, float capsuleRadius, float capsuleHeight)
    : m_State(std::make_unique<State>(triggerRadius, capsuleRadius, capsuleHeight)) {
  State& s = *m_State;
  for (const glm::vec3& center : triggerCenters) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(&s.triggerShape);
    object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    object->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(center.x, center.y, center.z)));
    // The mask leaves out the static group, so the spheres form no pairs among themselves, however
    // much they overlap.
    s.world.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                               btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    s.triggers.push_back(std::move(object));
  }
  for (const glm::vec3& start : capsuleStarts) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(&s.capsuleShape);
    object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
    object->setActivationState(DISABLE_DEACTIVATION);
    object->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(start.x, start.y, start.z)));
    s.world.addCollisionObject(object.get());
    s.capsules.push_back(std::move(object));
  }
}

RawTriggerScene::~RawTriggerScene() = default;

// The index follows the order of capsuleStarts and is not range-checked. Only the transform
// changes here; touching pairs stay as they were until Step.
void RawTriggerScene::MoveCapsule(int index, const glm::vec3& position) {
  btCollisionObject& object = *m_State->capsules[static_cast<std::size_t>(index)];
  object.getWorldTransform().setOrigin(btVector3(position.x, position.y, position.z));
}

int RawTriggerScene::Step() {
  State& s = *m_State;
  s.world.performDiscreteCollisionDetection();
  s.next.clear();
  for (int i = 0; i < s.dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold* manifold = s.dispatcher.getManifoldByIndexInternal(i);
    bool penetrating = false;
    for (int p = 0; p < manifold->getNumContacts() && !penetrating; ++p) {
      // A manifold can hold points that are close but still apart, so a pair counts only when some
      // point has a negative distance; exactly 0 does not count.
      penetrating = manifold->getContactPoint(p).getDistance() < 0;
    }
    if (!penetrating) continue;
    const btCollisionObject* a = manifold->getBody0();
    const btCollisionObject* b = manifold->getBody1();
    // Ordering the two by address gives a pair the same key in every step, whichever body Bullet
    // lists first.
    s.next.emplace_back(std::min(a, b), std::max(a, b));
  }
  std::sort(s.next.begin(), s.next.end());
  s.changed.clear();
  // Both ranges must be sorted. If pairs P and Q touched before and Q and R touch now, this leaves
  // P and R: one exit and one enter, so Step returns 2.
  std::set_symmetric_difference(s.touching.begin(), s.touching.end(), s.next.begin(), s.next.end(),
                                std::back_inserter(s.changed));
  // This step's pairs become the next baseline, and the old buffer is kept for reuse.
  std::swap(s.touching, s.next);
  return static_cast<int>(s.changed.size());
}

int RawTriggerScene::touchingCount() const { return static_cast<int>(m_State->touching.size()); }

}  // namespace host::physics::baseline
