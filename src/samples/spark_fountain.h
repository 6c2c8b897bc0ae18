#pragma once
// The sample scene's behaviours: a fountain that, on a repeating timer, takes sparks from the pool,
// launches them, and a spark that flies for a while in a routine and then goes back to its pool.
// They show the foundations working together in `drakeward run --scene Sample`.

#include <glm/glm.hpp>

#include "core/utilities/timed_behaviour.h"
#include "core/utilities/timer.h"
#include "host/core/ref.h"

namespace host {
class TypeRegistry;
class Entity;
}  // namespace host

namespace Samples {

class SparkFountain : public Core::Utilities::TimedBehaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  host::Ref<host::Entity> sparkTemplate;
  float interval = 1.0f;
  int burst = 3;

  void Start() override;
  void OnDestroy() override;
  int launched() const { return m_Launched; }

 private:
  void Launch();

  Core::Utilities::RepeatingTimer m_Timer{1.0f, [this] { Launch(); }};
  int m_Launched = 0;
};

class Spark : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  float lifetime = 1.5f;
  float speed = 4.0f;
  void OnEnable() override;
  void Update() override;

 private:
  host::Routine CR_Fly();
  glm::vec3 m_Velocity{0.0f};
};

void RegisterSampleTypes(host::TypeRegistry& registry);

}  // namespace Samples
