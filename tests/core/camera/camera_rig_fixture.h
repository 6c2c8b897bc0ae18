#pragma once
// A level camera like the tower-defence levels': 36 m up, 26 m behind the map's middle, looking
// down at 58°, over a 64 × 44 m map, with the rig's default zoom range (15–40, elastic to 60).

#include <glm/vec3.hpp>

#include "core/camera/camera_rig.h"
#include "host/core/entity.h"
#include "host/input/screen.h"
#include "host/render/camera.h"
#include "support/engine_fixture.h"

namespace testing_support {

class CameraRigTest : public EngineTest {
 protected:
  CameraRigTest() { host::Screen::SetSize(1280, 720); }

  // Builds the camera entity inactive so the fields are in place before the rig wakes; `configure`
  // may add more components or change the rig.
  template <typename Configure>
  Core::Camera::CameraRig& MakeRig(Configure&& configure) {
    host::Entity& angle = engine->CreateEntity("ZoomedAngle");
    angle.transform().set_eulerAngles({50.0f, 0.0f, 0.0f});
    host::Entity& entity = engine->CreateEntity("Main Camera");
    entity.SetActive(false);
    entity.transform().set_position({0.0f, 36.0f, -26.0f});
    entity.transform().set_eulerAngles({58.0f, 0.0f, 0.0f});
    camera = &entity.AddComponent<host::Camera>();
    camera->fieldOfView = 55.0f;
    camera->farClipPlane = 400.0f;
    rig = &entity.AddComponent<Core::Camera::CameraRig>();
    rig->zoomedCamAngle = &angle.transform();
    rig->mapSize = {-32.0f, -22.0f, 64.0f, 44.0f};
    configure(entity, *rig);
    entity.SetActive(true);
    Step();
    return *rig;
  }
  Core::Camera::CameraRig& MakeRig() {
    return MakeRig([](host::Entity&, Core::Camera::CameraRig&) {});
  }

  // Where a world point shows on the screen (pixels, origin bottom-left), seen from the rig's pose.
  glm::vec3 OnScreen(const glm::vec3& world) const { return camera->WorldToScreenPoint(world); }
  static bool Inside(const glm::vec3& screen) {
    return screen.z > 0.0f && screen.x >= 0.0f && screen.y >= 0.0f &&
           screen.x <= static_cast<float>(host::Screen::width()) && screen.y <= static_cast<float>(host::Screen::height());
  }

  host::Camera* camera = nullptr;
  Core::Camera::CameraRig* rig = nullptr;
};

}  // namespace testing_support
