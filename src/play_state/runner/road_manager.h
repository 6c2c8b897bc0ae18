#pragma once
// Kestrane::RoadManager: builds the runner's tunnel — `lenghtRoad` copies of the segment template,
// 10 units apart from z = −5 — and swings the tunnel's bend offset `posX` between −20 and 20 while a
// game is played (the segments hand it to their material as "_OffSetV").
//
// Class-wide Instance: a new road manager destroys the entity of the previous one at once and takes
// its place. Segments are recycled to the front by PartOfRoadManager: nothing is created per frame.

#include <vector>

#include <glm/vec3.hpp>

#include "host/core/behaviour.h"
#include "host/core/entity.h"
#include "host/core/ref.h"

namespace host {
class TypeRegistry;
}

namespace Kestrane {

class PartOfRoadManager;

class RoadManager : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);
  static RoadManager* Instance() { return s_Instance.Get(); }

  // Configured
  host::Ref<host::Entity> partOfRoad;  // segment template
  int lenghtRoad = 10;
  float tunnelWidth = 4.0f;
  float tunnelHeight = 4.0f;

  float posX = 0.0f;  // sideways bend offset, −20 .. 20
  float posY = 5.0f;  // vertical bend offset
  glm::vec3 posBegin{0.0f};  // where the next segment goes (only z changes)
  bool flagX = true;  // true: posX rising
  bool flagY = true;
  float timeLast = 0.0f;

  // The segments built, in order of creation.
  const std::vector<host::Ref<PartOfRoadManager>>& segments() const { return m_Segments; }

  void Awake() override;
  void Start() override;
  void Update() override;

  // One bend step of `deltaTime` seconds (Update's work, callable by tests).
  void StepBend(float now, float deltaTime);

 private:
  static inline host::Ref<RoadManager> s_Instance;
  std::vector<host::Ref<PartOfRoadManager>> m_Segments;
};

}  // namespace Kestrane
