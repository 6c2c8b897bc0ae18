// Camera projections: screen and viewport points, rays through the screen, the main camera.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "support/engine_fixture.h"
#include "host/core/transform.h"
#include "host/input/screen.h"
#include "host/render/camera.h"
#include "host/render/register_render_types.h"

namespace {

using testing_support::EngineTest;

// Checks the camera's conversions between world, viewport and screen, its rays, and the choice of
// the main camera, along with the plane test that such rays are used with. The fixture fixes the
// screen at 1280 by 720, and the expected pixels rest on that size. Screen points run from the
// bottom left, and their z is the depth ahead of the camera, which is what lets a screen point be
// turned back into a world point.
class CameraTest : public EngineTest {
 protected:
  CameraTest() {
    host::RegisterRenderTypes(host::TypeRegistry::Global());
    host::Screen::SetSize(1280, 720);
  }
  // The screen size is static and outlives the fixture, so it is put back for the tests that run
  // next.
  ~CameraTest() override { host::Screen::SetSize(host::Screen::k_DefaultWidth, host::Screen::k_DefaultHeight); }

  // Angles are in degrees. The default tag keeps a camera from counting as tagged main, which the
  // test of main() relies on.
  host::Camera& MakeCamera(const glm::vec3& position, const glm::vec3& euler, const char* tag = "Untagged") {
    host::Entity& entity = engine->CreateEntity("Camera");
    entity.set_tag(tag);
    entity.transform().set_position(position);
    entity.transform().set_eulerAngles(euler);
    return entity.AddComponent<host::Camera>();
  }
};

// Compares each axis by itself, so a failure shows which one is off; the tolerance holds per axis,
// not for the distance.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(CameraTest, PointsProjectOntoTheScreenWithRightToTheRightAndUpToTheTop) {
  host::Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
  camera.fieldOfView = 90.0f;  // at 5 m ahead the view is 10 m high and 10 × 16/9 m wide
  // In the last case the half width at depth 20 is 20 × 16/9 = 35.6, so x = 5 lies 5 / 35.6 × 640
  // = 90 pixels right of the centre, at 730. At depth 5 the same point would be 360 pixels off.
  const struct {
    const char* name;
    glm::vec3 world;
    glm::vec3 screen;
  } cases[] = {
      {"AheadIsTheCentre", {0, 0, 5}, {640, 360, 5}},
      {"TopEdge", {0, 5, 5}, {640, 720, 5}},
      {"RightEdge", {5.0f * 16.0f / 9.0f, 0, 5}, {1280, 360, 5}},
      {"BottomLeftCorner", {-5.0f * 16.0f / 9.0f, -5, 5}, {0, 0, 5}},
      {"FartherIsNearerTheCentre", {5, 0, 20}, {640 + 320 * 5.0f / 20.0f * 9.0f / 16.0f * 2.0f, 360, 20}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectNear(camera.WorldToScreenPoint(c.world), c.screen, 1e-2f);
  }
}

// One row of the table below. The name becomes part of the test's name, so it must be unique and
// made of letters, digits or underscores.
struct RoundTrip {
  const char* name;
  bool orthographic;
  glm::vec3 position;
  glm::vec3 euler;
  glm::vec3 world;
};

class CameraRoundTrip : public CameraTest, public ::testing::WithParamInterface<RoundTrip> {};

// Screen point → world point and the ray through the screen point both lead back to the world point.
TEST_P(CameraRoundTrip, ScreenPointsAndRaysLeadBackToTheWorldPoint) {
  const RoundTrip& c = GetParam();
  host::Camera& camera = MakeCamera(c.position, c.euler);
  camera.orthographic = c.orthographic;
  // Both sizes are set for every row; the orthographic flag decides which one shapes the
  // projection.
  camera.orthographicSize = 12.0f;
  camera.fieldOfView = 50.0f;

  const glm::vec3 screen = camera.WorldToScreenPoint(c.world);
  // A point behind the camera has no meaningful screen position, so a badly chosen row stops here.
  ASSERT_GT(screen.z, 0.0f) << "the point is in front of the camera";
  ExpectNear(camera.ScreenToWorldPoint(screen), c.world, 1e-3f);
  ExpectNear(camera.ViewportToWorldPoint(camera.WorldToViewportPoint(c.world)), c.world, 1e-3f);

  const host::Ray ray = camera.ScreenPointToRay(screen);
  EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
  // As the direction has unit length, this is the distance along the ray to the point nearest the
  // world point. If the ray missed the world point, GetPoint(along) would land beside it and the
  // check below would fail.
  const float along = glm::dot(c.world - ray.origin, ray.direction);
  EXPECT_GT(along, 0.0f);
  ExpectNear(ray.GetPoint(along), c.world, 1e-3f);

  // The drawing matrices put the point where the projection does.
  const glm::vec4 clip = camera.projectionMatrix() * camera.viewMatrix() * glm::vec4(c.world, 1.0f);
  // Dividing by w gives -1 to 1 across the view, which is then mapped to 0 to 1. There is no flip
  // of y, because up is positive in both.
  const glm::vec2 viewport = (glm::vec2(clip) / clip.w) * 0.5f + 0.5f;
  EXPECT_NEAR(viewport.x * 1280.0f, screen.x, 1e-2f);
  EXPECT_NEAR(viewport.y * 720.0f, screen.y, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CameraRoundTrip,
    ::testing::Values(RoundTrip{"LevelCameraLookingDown", false, {0, 30, -20}, {55, 0, 0}, {3, 0, 4}},
                      RoundTrip{"TurnedAndRolled", false, {5, 2, 5}, {10, 120, 15}, {12, 1, 1}},
                      RoundTrip{"OffCentrePoint", false, {0, 10, -10}, {30, 0, 0}, {-12, 0, 9}},
                      RoundTrip{"Orthographic", true, {0, 20, 0}, {90, 0, 0}, {6, 0, -3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraTest, RaysStartOnTheNearPlaneAndOrthographicRaysAreParallel) {
  host::Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
  camera.nearClipPlane = 0.5f;
  // The z passed in is 0, yet the ray starts at depth 0.5: the near plane sets the origin.
  const host::Ray centre = camera.ScreenPointToRay({640, 360, 0});
  ExpectNear(centre.origin, {0, 0, 0.5f}, 1e-5f);
  ExpectNear(centre.direction, {0, 0, 1}, 1e-5f);

  camera.orthographic = true;
  // In perspective a corner ray would lean outwards. Here it keeps the camera's forward direction,
  // and the corner shows in the origin, which lies orthographicSize below the centre; that size is
  // thus half the view's height.
  const host::Ray corner = camera.ScreenPointToRay({0, 0, 0});
  ExpectNear(corner.direction, {0, 0, 1}, 1e-5f);
  EXPECT_NEAR(corner.origin.y, -camera.orthographicSize, 1e-4f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCameraElseTheFirstEnabled) {
  EXPECT_EQ(host::Camera::main(), nullptr);
  host::Camera& plain = MakeCamera({0, 0, 0}, {0, 0, 0});
  EXPECT_EQ(host::Camera::main(), &plain);
  // Created second, so it wins by its tag and not by its place in the order.
  host::Camera& tagged = MakeCamera({0, 0, 0}, {0, 0, 0}, host::Camera::k_MainCameraTag);
  EXPECT_EQ(host::Camera::main(), &tagged);
  tagged.set_enabled(false);
  EXPECT_EQ(host::Camera::main(), &plain);
  // Deactivating the entity counts the same as disabling the camera, and with neither left the
  // answer is null again.
  plain.entity().SetActive(false);
  EXPECT_EQ(host::Camera::main(), nullptr);
}

TEST_F(CameraTest, TheFloorPlaneAnswersRaysThatMeetItInFront) {
  const host::Plane floor({0, 1, 0}, glm::vec3(0.0f));
  float enter = 0.0f;
  EXPECT_TRUE(floor.Raycast(host::Ray({0, 10, 0}, {0, -1, 1}), enter));
  // The direction was given as (0, -1, 1), and the expected result is 14.14 and not 10, so enter
  // is a distance along the normalised direction.
  EXPECT_NEAR(enter, 10.0f * std::sqrt(2.0f), 1e-4f);
  EXPECT_FALSE(floor.Raycast(host::Ray({0, 10, 0}, {0, 1, 0}), enter));  // behind
  // enter is written on a miss as well: negative when the plane lies behind the ray, 0 when the
  // two are parallel. Callers have to check the returned bool before they use it.
  EXPECT_LT(enter, 0.0f);
  EXPECT_FALSE(floor.Raycast(host::Ray({0, 10, 0}, {1, 0, 0}), enter));  // parallel
  EXPECT_EQ(enter, 0.0f);
}

}  // namespace
