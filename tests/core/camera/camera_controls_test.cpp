// The camera halves of the input schemes: the edge-pan band and its falloff, keyboard pan priority,
// drag pan that keeps the floor under the finger, and pinch zoom, with two fingers on one point.

#include "core/input/camera_input_scheme.h"

#include <gtest/gtest.h>

#include <string>

#include "camera_rig_fixture.h"
#include "core/input/input_controller.h"
#include "host/input/input_system.h"

namespace {

using Core::Camera::CameraRig;
using Core::Input::TouchInfo;

// The protected steps, opened for the tests.
class MouseScheme : public Core::Input::KeyboardMouseInput {
 public:
  using CameraInputScheme::PanWithScreenCoordinates;
};
class TouchScheme : public Core::Input::TouchInput {
 public:
  using TouchInput::DoDragPan;
  using TouchInput::DoPinchZoom;
};

class CameraControlsTest : public testing_support::CameraRigTest {
 protected:
  // A rig at its nearest zoom (pan speed 0.2 of full) with both schemes on its entity.
  void SetUp() override {
    MakeRig([this](host::Entity& entity, CameraRig&) {
      entity.AddComponent<Core::Input::InputController>();
      mouse = &entity.AddComponent<MouseScheme>();
      touch = &entity.AddComponent<TouchScheme>();
    });
    mouse->cameraRig = rig;
    touch->cameraRig = rig;
    rig->SetZoom(rig->nearestZoom);
    Step();
    start = rig->lookPosition;
  }

  host::InputSystem& input() { return host::InputSystem::Of(*engine); }

  MouseScheme* mouse = nullptr;
  TouchScheme* touch = nullptr;
  glm::vec3 start{0.0f};
};

struct EdgeCase {
  std::string name;
  glm::vec2 pointer;
  glm::vec2 panXZ;  // metres, in one 60 Hz frame at the nearest zoom (30 m/s × 0.2)
};

class EdgePan : public CameraControlsTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(EdgePan, PansTowardsTheEdgeFastestAtItAndNotAtAllPastTheBandsFalloff) {
  mouse->PanWithScreenCoordinates(GetParam().pointer, mouse->screenPanThreshold, mouse->mouseEdgePanSpeed);
  EXPECT_NEAR(rig->lookPosition.x - start.x, GetParam().panXZ.x, 1e-4f);
  EXPECT_NEAR(rig->lookPosition.z - start.z, GetParam().panXZ.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EdgePan,
    ::testing::Values(EdgeCase{"LeftEdge", {0, 360}, {-0.1f, 0}}, EdgeCase{"RightEdge", {1280, 360}, {0.1f, 0}},
                      EdgeCase{"BottomEdgeIsBack", {640, 0}, {0, -0.1f}}, EdgeCase{"TopEdgeIsForward", {640, 720}, {0, 0.1f}},
                      EdgeCase{"CornerPansLeftOnly", {0, 0}, {-0.1f, 0}},
                      // d = 20 of 40: ln(0.5) + 1 of full speed
                      EdgeCase{"HalfWayIntoTheBand", {20, 360}, {-0.1f * 0.30685282f, 0}},
                      EdgeCase{"PastTheFalloff", {30, 360}, {0, 0}}, EdgeCase{"MiddleOfTheScreen", {640, 360}, {0, 0}}),
    [](const auto& info) { return info.param.name; });

TEST_F(CameraControlsTest, EdgePanWaitsWhileATargetIsFollowedButKeyboardPanEndsTheFollowing) {
  host::Entity& target = engine->CreateEntity("Target");
  rig->TrackObject(target);
  start = rig->lookPosition;
  mouse->PanWithScreenCoordinates({0, 360}, mouse->screenPanThreshold, mouse->mouseEdgePanSpeed);
  EXPECT_EQ(rig->lookPosition, start);

  // Left and Right together pan left only; the mouse never moved, so its corner does not edge-pan.
  input().Feed(host::InputEvent::Key(host::KeyCode::LeftArrow, true));
  input().Feed(host::InputEvent::Key(host::KeyCode::D, true));
  Step();
  EXPECT_FALSE(rig->trackingObject);
  EXPECT_LT(rig->lookPosition.x, start.x);
  EXPECT_NEAR(rig->lookPosition.z, start.z, 1e-4f);
}

TEST_F(CameraControlsTest, DragPanKeepsTheFloorUnderTheFinger) {
  TouchInfo finger;
  finger.previousPosition = {600, 300};
  finger.currentPosition = {700, 380};
  const glm::vec3 grabbed = rig->FloorPointOf(finger.previousPosition);
  touch->DoDragPan(finger);
  Step();
  const glm::vec3 underFinger = rig->FloorPointOf(finger.currentPosition);
  EXPECT_NEAR(underFinger.x, grabbed.x, 0.05f);
  EXPECT_NEAR(underFinger.z, grabbed.z, 0.05f);
}

TEST_F(CameraControlsTest, PinchScalesTheRequestedDistanceAndTwoFingersOnOnePointChangeNothing) {
  rig->SetZoom(30.0f);
  TouchInfo a, b;
  a.previousPosition = a.currentPosition = {640, 360};
  b.previousPosition = b.currentPosition = {640, 360};  // both on one point
  touch->DoPinchZoom(a, b);
  EXPECT_FLOAT_EQ(rig->rawZoomDist, 30.0f);
  b.currentPosition = {740, 360};  // spreading from one point: no ratio to take either
  touch->DoPinchZoom(a, b);
  EXPECT_FLOAT_EQ(rig->rawZoomDist, 30.0f);

  b.previousPosition = {690, 360};  // 50 px apart, now 100: twice the span halves the distance
  touch->DoPinchZoom(a, b);
  EXPECT_FLOAT_EQ(rig->rawZoomDist, 15.0f);
}

}  // namespace
