/*
 * Lays out the tunnel at the start and then only changes its bend. Awake claims the shared
 * instance that segments, floors and the character read for tunnel sizes and posBegin. Start
 * places the segments and leaves posBegin just past the last one, where recycling continues.
 * Update passes the clock to StepBend, which swings posX back and forth.
 */
#include "play_state/runner/road_manager.h"

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "host/content/instantiate.h"
#include "host/content/type_registry.h"
#include "host/core/log.h"
#include "host/core/random.h"
#include "host/core/time.h"
#include "play_state/runner/part_of_road_manager.h"
#include "play_state/runner/plane_controller.h"
#include "play_state/runner/runner_play_state.h"

namespace Kestrane {

void RoadManager::Awake() {
  if (RoadManager* previous = s_Instance.Get(); previous && previous != this)
    host::DestroyImmediate(&previous->entity());
  s_Instance = this;
}

void RoadManager::Start() {
  posBegin = glm::vec3(0.0f, 0.0f, -5.0f);
  posX = static_cast<float>(host::Random::Range(-20, 20));
  posY = 5.0f;
  const host::Entity* segmentTemplate = partOfRoad.Get();
  if (!segmentTemplate) {
    host::Log::Error("RoadManager \"{}\": no road segment template (partOfRoad)", entity().name());
    return;
  }
  // A negative length is raised to 0 first, since casting it to size_t would ask for an enormous
  // reservation.
  m_Segments.reserve(static_cast<std::size_t>(std::max(lenghtRoad, 0)));
  for (int i = 0; i < lenghtRoad; ++i) {
    host::Entity& segment = host::Instantiate(*segmentTemplate, posBegin, glm::quat(1, 0, 0, 0), &transform());
    segment.set_name("partOfRoad_" + std::to_string(i));
    PartOfRoadManager* part = segment.GetComponent<PartOfRoadManager>();
    if (part) m_Segments.emplace_back(part);
    // The first six segments, at z = -5 to 45, stay empty to give a clear run-up; items begin at z
    // = 55.
    if (i > 5) {
      if (PlaneController* floor = part ? part->floor() : nullptr) {
        const float r = host::Random::Range(0.0f, 1.01f);
        const GameManager* manager = GameManager::Instance();
        if (manager && r <= manager->coinFrequency)
          floor->CreateItem();
        else
          floor->CreateEnemy();
      }
    }
    // Advanced after each placement: ten segments leave posBegin.z at 95.
    posBegin.z += 10.0f;
  }
}

void RoadManager::Update() {
  if (!runner::IsPlaying()) return;
  StepBend(host::Time::time(), host::Time::deltaTime());
}

void RoadManager::StepBend(float now, float deltaTime) {
  // Steps are more than 0.03 s apart, yet each adds just the current frame's time. At 60 frames
  // per second every second frame steps, by about 0.017.
  if (now - timeLast <= 0.03f) return;
  timeLast = now;
  if (!flagX) {
    posX -= deltaTime;
    if (posX < -20.0f) flagX = true;
  }
  // A separate test rather than an else, so the step that passes -20 already turns back upward.
  if (flagX) {
    posX += deltaTime;
    if (posX > 20.0f) flagX = false;
  }
}

void RoadManager::Register(host::TypeRegistry& registry) {
  registry.Type<RoadManager>("_Kestrane.RoadManager")
      .Base<host::Behaviour>()
      .Field("partOfRoad", &RoadManager::partOfRoad)
      .Field("lenghtRoad", &RoadManager::lenghtRoad)
      .Field("tunnelWidth", &RoadManager::tunnelWidth)
      .Field("tunnelHeight", &RoadManager::tunnelHeight)
      .Field("posX", &RoadManager::posX)
      .Field("posY", &RoadManager::posY)
      .Field("posBegin", &RoadManager::posBegin)
      .Field("flagX", &RoadManager::flagX)
      .Field("flagY", &RoadManager::flagY)
      .Field("timeLast", &RoadManager::timeLast);
}

}  // namespace Kestrane
