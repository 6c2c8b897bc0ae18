// The camera rig: elastic and hard zoom with its decay, requests it must refuse, the look bounds
// that keep the visible floor on the map, the whole-map furthest zoom, smoothing and following.

#include "core/camera/camera_rig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "camera_rig_fixture.h"
#include "core/camera/camera_initial_state.h"

namespace {

using Core::Camera::CameraRig;
using testing_support::CameraRigTest;

TEST_F(CameraRigTest, AnOvershootBeyondTheFurthestZoomIsLogarithmicAndDecaysByAThirdAt60Hz) {
  CameraRig& rig = MakeRig();
  rig.SetZoom(100.0f);
  EXPECT_FLOAT_EQ(rig.rawZoomDist, 100.0f);
  EXPECT_NEAR(rig.zoomDist, 40.0f + std::log10(21.0f), 1e-4f);  // capped at maxZoom 60
  rig.ZoomDecay();  // k = 20 × 1/60: a third of the 60 m overshoot
  EXPECT_NEAR(rig.rawZoomDist, 80.0f, 1e-3f);
  rig.ZoomDecay();
  EXPECT_NEAR(rig.rawZoomDist, 40.0f + 40.0f * 2.0f / 3.0f, 1e-3f);
  // It never passes the bound, and inside the range decay does nothing.
  for (int i = 0; i < 200; ++i) rig.ZoomDecay();
  EXPECT_FLOAT_EQ(rig.rawZoomDist, 40.0f);
  EXPECT_FLOAT_EQ(rig.zoomDist, 40.0f);
}

TEST_F(CameraRigTest, AnOvershootBelowTheNearestZoomShrinksSlowlyAndComesBack) {
  CameraRig& rig = MakeRig();
  rig.SetZoom(5.0f);
  EXPECT_NEAR(rig.zoomDist, 15.0f - std::log10(11.0f), 1e-4f);  // ≈ 13.96
  for (int i = 0; i < 200; ++i) rig.ZoomDecay();
  EXPECT_FLOAT_EQ(rig.rawZoomDist, 15.0f);
}

TEST_F(CameraRigTest, HardZoomClampsAndHasNothingToDecay) {
  CameraRig& rig = MakeRig([](host::Entity&, CameraRig& r) { r.springyZoom = false; });
  for (const float request : {100.0f, 5.0f, 22.0f}) {
    rig.SetZoom(request);
    EXPECT_EQ(rig.rawZoomDist, rig.zoomDist) << request;
    EXPECT_GE(rig.zoomDist, 15.0f);
    EXPECT_LE(rig.zoomDist, 40.0f);
  }
  rig.ZoomDecay();
  EXPECT_FLOAT_EQ(rig.zoomDist, 22.0f);
}

TEST_F(CameraRigTest, ANonFiniteZoomRequestChangesNothing) {
  CameraRig& rig = MakeRig();
  rig.SetZoom(30.0f);
  const glm::vec3 camera = rig.cameraPosition;
  for (const float request : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity()}) {
    rig.SetZoom(request);
    rig.ZoomCameraRelative(request);
    EXPECT_FLOAT_EQ(rig.rawZoomDist, 30.0f) << request;
    EXPECT_FLOAT_EQ(rig.zoomDist, 30.0f) << request;
    EXPECT_EQ(rig.cameraPosition, camera) << request;
  }
}

TEST_F(CameraRigTest, ZoomTiltsFromTheStartingAngleTowardsTheZoomedAngle) {
  CameraRig& rig = MakeRig();
  rig.SetZoom(40.0f);
  // At the furthest zoom the camera looks down at its own 58°, at the nearest at the zoomed 50°.
  EXPECT_NEAR(std::asin(rig.GetToCamVector().y), glm::radians(58.0f), 1e-3f);
  rig.SetZoom(15.0f);
  EXPECT_NEAR(std::asin(rig.GetToCamVector().y), glm::radians(50.0f), 1e-3f);
  EXPECT_NEAR(glm::distance(rig.cameraPosition, rig.lookPosition), 15.0f, 1e-3f);
  EXPECT_FLOAT_EQ(rig.CalculateZoomRatio(), 0.0f);
}

TEST_F(CameraRigTest, PansStopAtTheBoundsThatKeepTheVisibleFloorOnTheMap) {
  CameraRig& rig = MakeRig();
  rig.SetZoom(15.0f);
  const Core::Camera::Rect bounds = rig.lookBounds;
  ASSERT_GT(bounds.width, 0.0f);
  ASSERT_GT(bounds.height, 0.0f);
  rig.PanCamera({-1000.0f, 0.0f, -1000.0f});
  EXPECT_FLOAT_EQ(rig.lookPosition.x, bounds.x);
  EXPECT_FLOAT_EQ(rig.lookPosition.z, bounds.y);
  // The screen's bottom-left corner then shows the map's corner.
  Step();
  const glm::vec3 corner = rig.FloorPointOf({0.0f, 0.0f});
  EXPECT_NEAR(corner.x, -32.0f, 0.05f);
  EXPECT_NEAR(corner.z, -22.0f, 0.05f);
  rig.PanTo({1000.0f, 5.0f, 1000.0f});
  EXPECT_NEAR(rig.lookPosition.x, bounds.x + bounds.width, 1e-3f);
  EXPECT_NEAR(rig.lookPosition.z, bounds.y + bounds.height, 1e-3f);
  EXPECT_FLOAT_EQ(rig.lookPosition.y, 0.0f);  // a jump lands on the floor
}

TEST_F(CameraRigTest, AMapSmallerThanTheViewIsFramedInTheMiddle) {
  CameraRig& rig = MakeRig([](host::Entity&, CameraRig& r) { r.mapSize = {-4.0f, 6.0f, 8.0f, 4.0f}; });
  rig.SetZoom(40.0f);
  EXPECT_EQ(rig.lookBounds.width, 0.0f);
  EXPECT_EQ(rig.lookBounds.height, 0.0f);
  rig.PanCamera({25.0f, 0.0f, -25.0f});
  EXPECT_FLOAT_EQ(rig.lookPosition.x, 0.0f);
  // The map's near and far edges lie equally far inside the visible floor.
  Step();
  const float bottom = rig.FloorPointOf({640.0f, 0.0f}).z, top = rig.FloorPointOf({640.0f, 720.0f}).z;
  EXPECT_NEAR(6.0f - bottom, top - 10.0f, 0.05f);
}

struct ScreenShape {
  std::string name;
  int width, height;
};

class WholeMapZoom : public CameraRigTest, public ::testing::WithParamInterface<ScreenShape> {};

TEST_P(WholeMapZoom, TheFurthestZoomShowsEveryCornerOfTheMap) {
  host::Screen::SetSize(GetParam().width, GetParam().height);
  host::Entity* centre = &engine->CreateEntity("MapCentre");
  CameraRig& rig = MakeRig([centre](host::Entity& entity, CameraRig& r) {
    r.furthestZoomShowsWholeMap = true;
    auto& start = entity.AddComponent<Core::Camera::CameraInitialState>();
    start.startZoomMode = Core::Camera::StartZoomMode::FurthestZoom;
    start.initialLookAt = &centre->transform();
  });
  EXPECT_GE(rig.furthestZoom, 40.0f);
  EXPECT_GE(rig.maxZoom - rig.furthestZoom, 20.0f);
  Step(30);  // the camera settles on its target pose
  for (const glm::vec3 corner : {glm::vec3(-32, 0, -22), glm::vec3(32, 0, -22), glm::vec3(-32, 0, 22), glm::vec3(32, 0, 22)})
    EXPECT_TRUE(Inside(OnScreen(corner))) << corner.x << ", " << corner.z;
  // Zooming out further is only an overshoot that springs back.
  rig.SetZoom(rig.furthestZoom + 30.0f);
  EXPECT_LT(rig.zoomDist, rig.furthestZoom + 2.0f);
}

INSTANTIATE_TEST_SUITE_P(Table, WholeMapZoom,
                         ::testing::Values(ScreenShape{"Wide", 1280, 720}, ScreenShape{"PhoneUpright", 720, 1280},
                                           ScreenShape{"Square", 800, 800}),
                         [](const auto& info) { return info.param.name; });

TEST_F(CameraRigTest, TheCameraSmoothsTowardsItsTargetPoseAndFollowsATargetUntilItIsInactive) {
  CameraRig& rig = MakeRig([](host::Entity&, CameraRig& r) { r.movementDampFactor = 0.3f, r.lookDampFactor = 0.3f; });
  rig.SetZoom(20.0f);
  host::Entity& target = engine->CreateEntity("Target");
  target.transform().set_position({10.0f, 0.0f, 4.0f});
  rig.TrackObject(target);
  Step();
  const float firstGap = glm::distance(camera->transform().position(), rig.cameraPosition);
  EXPECT_GT(firstGap, 1.0f);  // eased, not snapped
  target.transform().set_position({12.0f, 0.0f, 5.0f});
  Step(120);
  EXPECT_NEAR(rig.lookPosition.x, 12.0f, 1e-3f);
  EXPECT_LT(glm::distance(camera->transform().position(), rig.cameraPosition), 0.01f);
  target.SetActive(false);
  Step();
  EXPECT_FALSE(rig.trackingObject);
}

}  // namespace
