// One frame of TD_Sample with its HUD, drawn offscreen in a 16:9 window and on a phone held
// upright, checked by sampling pixels where the interface says its widgets are.

#include <string>

#include "client/td_sample_view_fixture.h"
#include "host/ui/widget_locator.h"
#include "tower_defense/level/level_manager.h"

namespace {

using client::Image;
using client_tests::Shape;

class TDHudRenderTest : public client_tests::TDSampleViewTest {
 protected:
  Image DrawLevel() {
    LoadPastTheIntro();
    EXPECT_EQ(TowerDefense::Level::LevelManager::instance()->levelState(), TowerDefense::Level::LevelState::Building);
    return DrawFrame("TDHud");
  }
  // The pixel at the centre of a widget, and where that is (bottom-left origin).
  glm::u8vec4 PixelOf(const Image& image, const std::string& path, glm::vec2* where = nullptr) {
    const auto point = host::FindWidgetScreenPoint(*engine, path);
    EXPECT_TRUE(point.has_value()) << path;
    if (!point) return {};
    if (where) *where = *point;
    return image.At(static_cast<int>(point->x), image.height - 1 - static_cast<int>(point->y));
  }
};

bool IsGold(glm::u8vec4 c) { return c.r > 200 && c.g > 150 && c.b < 110; }
bool IsOrange(glm::u8vec4 c) { return c.r > 170 && c.g > 70 && c.g < 160 && c.b < 80; }
bool IsRed(glm::u8vec4 c) { return c.r > 170 && c.g < 110 && c.b < 110; }
bool IsDark(glm::u8vec4 c) { return c.r < 80 && c.g < 80 && c.b < 100; }

TEST_P(TDHudRenderTest, ShowsTheHudAnchoredToTheScreensEdges) {
  const Shape shape = GetParam();
  const Image image = DrawLevel();
  ASSERT_EQ(image.width, shape.width);
  const float w = static_cast<float>(shape.width), h = static_cast<float>(shape.height);
  glm::vec2 at;

  EXPECT_TRUE(IsGold(PixelOf(image, "Canvas/Currency/Coin", &at)));
  EXPECT_LT(at.x, w * 0.25f);
  EXPECT_GT(at.y, h * 0.85f) << "the money sits in the top-left corner";

  EXPECT_TRUE(IsRed(PixelOf(image, "Canvas/BaseHealth/Heart", &at)));
  EXPECT_GT(at.y, h * 0.85f);

  EXPECT_TRUE(IsDark(PixelOf(image, "Canvas/Pause", &at))) << "between the pause icon's bars";
  EXPECT_GT(at.x, w * 0.85f) << "pause in the top-right corner";

  EXPECT_TRUE(IsOrange(PixelOf(image, "Canvas/StartWave", &at))) << "the start-wave button shows in Building";
  EXPECT_NEAR(at.x, w * 0.5f, 2.0f);

  // Every tower of the library has a button along the bottom edge, each on screen.
  for (const char* tower : {"Mortar", "Missile", "Laser", "Frost", "Mine", "Dragonfire"}) {
    const std::string path = std::string("Canvas/Sidebar/") + tower;
    PixelOf(image, path + "/Icon", &at);
    EXPECT_GT(at.x, 0.0f) << path;
    EXPECT_LT(at.x, w) << path;
    EXPECT_LT(at.y, h * 0.2f) << path;
    EXPECT_TRUE(IsGold(PixelOf(image, path + "/Coin")) || std::string(tower) == "Dragonfire") << path;
  }
  EXPECT_FALSE(IsGold(PixelOf(image, "Canvas/Sidebar/Dragonfire/Coin"))) << "400 is more than the level has";
  PixelOf(image, "Canvas/Speed/FastForward", &at);
  EXPECT_GT(at.x, w * 0.75f) << "the speed controls on the right";
  EXPECT_LT(at.x, w);
}

INSTANTIATE_TEST_SUITE_P(Table, TDHudRenderTest,
                         ::testing::Values(Shape{"Landscape", 1280, 720}, Shape{"Portrait", 720, 1280}),
                         client_tests::ShapeName);

}  // namespace
