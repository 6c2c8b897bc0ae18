// What a player sees of a tower-defence level: drawn offscreen in a 16:9 window and on a phone
// held upright, the level camera frames the spawn gate and the home base, and faces turned from the
// sun stay readable.

#include "client/td_sample_view_fixture.h"
#include "host/render/camera.h"
#include "host/render/render_settings.h"

namespace {

using client::Image;
using client_tests::Shape;

class TDLevelViewTest : public client_tests::TDSampleViewTest {
 protected:
  Image DrawLevel() {
    LoadPastTheIntro();  // the camera has settled on its start view
    // At the host's default quality: a fresh save's level 0 draws the world at half size, where the
    // spawn's marker and the road beside it (2 mm apart) speckle into each other.
    host::QualitySettings::SetQualityLevel(host::QualityLevel::k_DefaultLevel);
    return DrawFrame("TDView");
  }
  // The pixel showing a world point, which must lie on the screen.
  glm::u8vec4 PixelAt(const Image& image, const glm::vec3& world) {
    const host::Camera* camera = host::Camera::main();
    EXPECT_NE(camera, nullptr);
    if (!camera) return {};
    const glm::vec3 screen = camera->WorldToScreenPoint(world);
    const bool onScreen = screen.z > 0.0f && screen.x >= 0.0f && screen.x < static_cast<float>(image.width) &&
                          screen.y >= 0.0f && screen.y < static_cast<float>(image.height);
    EXPECT_TRUE(onScreen) << world.x << ", " << world.z << " shows at " << screen.x << ", " << screen.y;
    if (!onScreen) return {};
    return image.At(static_cast<int>(screen.x), image.height - 1 - static_cast<int>(screen.y));
  }
};

TEST_P(TDLevelViewTest, TheStartViewShowsTheSpawnGateAndTheHomeBase) {
  const Image image = DrawLevel();
  // The spawn's red floor between the gate's pillars.
  const glm::u8vec4 spawn = PixelAt(image, {-25.0f, 0.0f, 0.0f});
  EXPECT_GT(spawn.r, spawn.g * 1.6f) << "spawn " << +spawn.r << " " << +spawn.g << " " << +spawn.b;
  // The blue ring in front of the home base's keep.
  const glm::u8vec4 base = PixelAt(image, {27.0f, 0.0f, -3.0f});
  EXPECT_GT(base.b, base.r + 40) << "base " << +base.r << " " << +base.g << " " << +base.b;
  // The east ridge's face turned from the sun reads as stone, not as a hole.
  const glm::u8vec4 shaded = PixelAt(image, {11.95f, 1.5f, -1.0f});
  EXPECT_GT(shaded.r + shaded.g + shaded.b, 3 * 60) << "shaded " << +shaded.r << " " << +shaded.g << " " << +shaded.b;
}

INSTANTIATE_TEST_SUITE_P(Table, TDLevelViewTest,
                         ::testing::Values(Shape{"Landscape", 1280, 720}, Shape{"PhoneUpright", 720, 1280}),
                         client_tests::ShapeName);

}  // namespace
