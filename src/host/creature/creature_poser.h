#pragma once
// CreaturePoser: animates a creature's model from what its CreatureController is doing, by turning
// the model's parts (child transforms) away from the pose they were built in: wings that beat in
// flight and fold on the ground, legs that stride with the ground speed, a tail that sways, a neck
// and head that lunge with a bite or a breath, a weapon arm that swings (a soldier's sword, a
// catapult's arm), a body that banks and pitches in flight, flinches when hit and rolls over dead.
// Any part may be left unset. Runs in LateUpdate, after the controller has moved.

#include <glm/gtc/quaternion.hpp>

#include <vector>

#include "host/core/behaviour.h"
#include "host/core/ref.h"
#include "host/core/transform.h"

namespace host {

class CreatureController;
class TypeRegistry;

class CreaturePoser : public Behaviour {
 public:
  static void Register(TypeRegistry& registry);

  void Start() override;
  void LateUpdate() override;

  Ref<CreatureController> creature;  // found on the entity or above when unset
  Ref<Transform> body;
  Ref<Transform> neck;
  Ref<Transform> head;
  Ref<Transform> tail;
  Ref<Transform> leftWing;
  Ref<Transform> rightWing;
  Ref<Transform> weaponArm;
  std::vector<Ref<Transform>> legs;  // alternate legs stride in opposite phase

  float wingBeatRate = 2.2f;     // beats per second in flight
  float wingBeatAngle = 50.0f;   // degrees either way
  float wingFoldAngle = 65.0f;   // degrees the wings fold up on the ground
  float strideRate = 1.6f;       // strides per second per unit of speed... scaled by speed / strideSpeed
  float strideSpeed = 4.0f;      // ground speed of one stride rate
  float strideAngle = 32.0f;
  float weaponSwingAngle = 110.0f;

 private:
  struct Part {
    Transform* transform = nullptr;
    glm::quat rest{1, 0, 0, 0};
    glm::vec3 restPosition{0.0f};
  };
  Part Capture(const Ref<Transform>& ref) const;
  static void Pose(const Part& part, const glm::quat& turn);

  CreatureController* m_Creature = nullptr;
  Part m_Body, m_Neck, m_Head, m_Tail, m_LeftWing, m_RightWing, m_Weapon;
  std::vector<Part> m_Legs;
  float m_WingPhase = 0.0f;
  float m_StridePhase = 0.0f;
  float m_Time = 0.0f;
  bool m_Captured = false;
};

}  // namespace host
