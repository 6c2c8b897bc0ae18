// Renders small frames offscreen (SDL's offscreen driver on Mesa's software GL) and checks pixels by
// sampling where things must be, never by comparing whole images.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "client/platform/gl_window.h"
#include "client/render/renderer.h"
#include "client/pixel_colours.h"

namespace {

using namespace client;

// Draws small hand-built frames through one shared Renderer and samples the captured picture, or
// asks its text layout for sizes and glyphs without drawing. SampleFrame gives the base scene,
// tests append meshes or UI items to it, and Project finds the pixel where a world point must
// appear. The window and renderer live for the whole suite, so the stats and the capture belong to
// the latest Draw and must be read before the next one.
class RenderTest : public ::testing::Test {
 protected:
  // A window or renderer that cannot be made (no GL, a missing font) fails every test of the suite:
  // an exception here would only have them skipped.
  static void SetUpTestSuite() {
    // Must come before the window is made, as SDL consults the variable when it chooses a video
    // driver.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    try {
      s_Window = std::make_unique<GlWindow>(WindowOptions{.width = 64, .height = 64, .visible = false, .vsync = false});
      // Made after the window, whose GL context it needs.
      s_Renderer = std::make_unique<Renderer>(RendererOptions{});
    } catch (const std::exception& error) {
      s_SetUpError = error.what();
    }
  }
  // A fatal failure in SetUp skips the test body, which would otherwise dereference a null
  // s_Renderer.
  void SetUp() override { ASSERT_TRUE(s_SetUpError.empty()) << s_SetUpError; }
  static void TearDownTestSuite() {
    // The renderer is released first, while the GL context that owns its objects still exists.
    s_Renderer.reset();
    s_Window.reset();
  }

  static RenderFrame SampleFrame() {
    RenderFrame frame;
    frame.width = 320;
    frame.height = 180;
    frame.camera.position = {0.0f, 3.0f, 7.0f};
    frame.camera.view = glm::lookAt(frame.camera.position, glm::vec3(0.0f, 0.5f, 0.0f), glm::vec3(0, 1, 0));
    // The aspect ratio has to match the frame's width and height, or shapes come out stretched.
    frame.camera.projection = glm::perspective(glm::radians(50.0f), 320.0f / 180.0f, 0.1f, 100.0f);
    frame.meshes.push_back({.mesh = MeshKind::Plane,
                            .model = glm::scale(glm::mat4(1.0f), glm::vec3(3.0f)),
                            .colour = {0.45f, 0.62f, 0.38f, 1.0f},
                            .castsShadow = false});
    frame.meshes.push_back({.mesh = MeshKind::Box,
                            .model = glm::translate(glm::mat4(1.0f), {-1.6f, 0.5f, 0.0f}),
                            .colour = {0.90f, 0.15f, 0.12f, 1.0f}});
    // Scaled first, then moved: the centre height of 0.6 is half the scale of 1.2, so the sphere
    // rests on the ground, as the box does with 0.5.
    frame.meshes.push_back({.mesh = MeshKind::Sphere,
                            .model = glm::scale(glm::translate(glm::mat4(1.0f), {1.6f, 0.6f, 0.0f}), glm::vec3(1.2f)),
                            .colour = {0.15f, 0.30f, 0.92f, 1.0f}});
    return frame;
  }

  // Screen pixel (top-left origin) of a world point.
  static glm::ivec2 Project(const RenderFrame& frame, glm::vec3 world) {
    // Holds only for points in front of the camera, where clip.w is positive. Normalised
    // coordinates run from -1 to 1 with y up, so y is flipped: (0.5, 0.5) in a 320 × 180 frame
    // becomes pixel (240, 45).
    const glm::vec4 clip = frame.camera.projection * frame.camera.view * glm::vec4(world, 1.0f);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {static_cast<int>((ndc.x * 0.5f + 0.5f) * frame.width),
            static_cast<int>((0.5f - ndc.y * 0.5f) * frame.height)};
  }

  static Image DrawAndCapture(const RenderFrame& frame) {
    s_Renderer->Draw(frame);
    Image image = s_Renderer->Capture();
    // Saving pictures is optional and its result is ignored, so a failed write cannot fail a test.
    // The file is named after the test, so a second capture in one test would replace the first.
    if (const char* dir = std::getenv("DRAKEWARD_RENDER_TEST_OUT")) {
      const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
      (void)WritePng(image, (std::filesystem::path(dir) / (std::string(info->name()) + ".png")).string());
    }
    return image;
  }

  static inline std::unique_ptr<GlWindow> s_Window;
  static inline std::string s_SetUpError;
  static inline std::unique_ptr<Renderer> s_Renderer;
};

using client_tests::IsBlue;
using client_tests::IsRed;

TEST_F(RenderTest, DrawsTheRedBoxLeftOfTheBlueSphereOverSkyAndGround) {
  const RenderFrame frame = SampleFrame();
  const Image image = DrawAndCapture(frame);
  ASSERT_EQ(image.width, 320);
  ASSERT_EQ(image.height, 180);

  const glm::ivec2 box = Project(frame, {-1.6f, 0.5f, 0.0f});
  const glm::ivec2 sphere = Project(frame, {1.6f, 0.6f, 0.0f});
  ASSERT_LT(box.x, sphere.x);
  EXPECT_TRUE(IsRed(image.At(box.x, box.y))) << glm::ivec4(image.At(box.x, box.y)).r;
  EXPECT_TRUE(IsBlue(image.At(sphere.x, sphere.y)));
  // Sky above everything: brighter and bluer than it is red.
  const glm::u8vec4 sky = image.At(160, 2);
  EXPECT_GT(sky.b, sky.r);
  EXPECT_GT(sky.b, 150);
  // The ground between them is green, and darker beside the box on the side away from the light
  // (its contact shadow) than in the open.
  const glm::ivec2 between = Project(frame, {0.0f, 0.0f, 1.2f});
  const glm::u8vec4 ground = image.At(between.x, between.y);
  EXPECT_GT(ground.g, ground.r);
  EXPECT_GT(ground.g, ground.b);
  // The box's left face is at x = -1.6 - 0.5 = -2.1, so this point lies 0.12 outside it. The open
  // point has the same x but is 1.6 nearer the camera, clear of the contact shadow.
  const glm::ivec2 besideBox = Project(frame, {-2.22f, 0.0f, 0.0f});
  const glm::ivec2 openGround = Project(frame, {-2.22f, 0.0f, 1.6f});
  EXPECT_LT(image.At(besideBox.x, besideBox.y).g + 15, image.At(openGround.x, openGround.y).g);
  EXPECT_EQ(s_Renderer->stats().meshInstances, 3);
}

TEST_F(RenderTest, InstancesOfOneMeshKindCostOneDrawCall) {
  RenderFrame frame = SampleFrame();
  // The comma operator draws first and then reads the count, since the stats describe the last
  // frame drawn.
  const int before = (s_Renderer->Draw(frame), s_Renderer->stats().drawCalls);
  // A grid of 25 columns and 20 rows behind the box and sphere. SampleFrame has no capsule, so
  // this mesh kind is new to the frame and should add exactly one draw call, not 500.
  for (int i = 0; i < 500; ++i)
    frame.meshes.push_back(
        {.mesh = MeshKind::Capsule,
         .model = glm::translate(glm::mat4(1.0f), {-2.0f + (i % 25) * 0.16f, 0.3f, -1.0f - (i / 25) * 0.2f}),
         .colour = {0.8f, 0.7f, 0.2f, 1.0f}});
  s_Renderer->Draw(frame);
  EXPECT_EQ(s_Renderer->stats().drawCalls, before + 1);
}

TEST_F(RenderTest, DrawsTextAndAHalfRadialFillOnTop) {
  RenderFrame frame = SampleFrame();
  frame.ui.push_back({.kind = UiItemKind::Sprite,
                      .rect = {8, 8, 150, 34},
                      .colour = {0.08f, 0.1f, 0.16f, 0.9f},
                      .sprite = "Rounded",
                      .sliced = true});
  // Comes after the panel in the list, because later items are drawn over earlier ones.
  frame.ui.push_back({.kind = UiItemKind::Text,
                      .rect = {8, 8, 150, 34},
                      .colour = {1.0f, 0.95f, 0.7f, 1.0f},
                      .text = "Wave 3/10",
                      .fontSize = 20,
                      .bold = true,
                      .alignX = TextAlign::Center,
                      .alignY = TextAlign::Center});
  // Radial 360 from the top, clockwise, half full: the right half shows, the left half does not.
  frame.ui.push_back({.kind = UiItemKind::Sprite,
                      .rect = {250, 10, 60, 60},
                      .colour = {1.0f, 0.8f, 0.1f, 1.0f},
                      .sprite = "Circle",
                      .fill = FillMethod::Radial360,
                      .fillAmount = 0.5f,
                      .fillOrigin = 2,
                      .fillClockwise = true});
  const Image image = DrawAndCapture(frame);

  // The sampled area lies 4 px inside the panel on each side, 142 × 26 = 3692 pixels, so the sky
  // around it is not counted. Both limits are far below that total, which leaves room for
  // differences in glyph shape and antialiasing.
  int bright = 0, dark = 0;
  for (int y = 12; y < 38; ++y)
    for (int x = 12; x < 154; ++x) {
      const glm::u8vec4 c = image.At(x, y);
      if (c.r > 200 && c.g > 190) ++bright;
      if (c.r < 70 && c.g < 70 && c.b < 90) ++dark;
    }
  EXPECT_GT(bright, 60) << "the label's glyphs";
  EXPECT_GT(dark, 1500) << "the panel behind them";

  // The circle's centre is at (280, 40) and its radius is 30, so these points lie 15 px to either
  // side of it, well inside. The fill has little blue, so a high blue value on the left can only
  // come from what is behind it.
  const glm::u8vec4 rightHalf = image.At(295, 40), leftHalf = image.At(265, 40);
  EXPECT_GT(rightHalf.r, 220);
  EXPECT_GT(rightHalf.g, 170);
  EXPECT_LT(rightHalf.b, 60);
  EXPECT_GT(leftHalf.b, 100) << "the sky shows through the unfilled half";
}

TEST_F(RenderTest, WrapsTextAtTheRectWidth) {
  // Wrapping is on unless switched off, as it is for the second measurement. The zero height cuts
  // nothing because truncate is not set.
  UiDrawItem label{
      .kind = UiItemKind::Text, .rect = {0, 0, 120, 0}, .text = "Build towers to defend the keep", .fontSize = 16};
  const glm::vec2 wrapped = s_Renderer->text().Measure(label);
  label.wrap = false;
  const glm::vec2 single = s_Renderer->text().Measure(label);
  EXPECT_LE(wrapped.x, 120.0f);
  EXPECT_GT(single.x, 120.0f);
  // Two lines would be only twice the single height, so this asks for at least three.
  EXPECT_GE(wrapped.y, 2.5f * single.y);
}

// Italic faces lean right: the ink of a tall "l" sits further right at its top than at its foot.
TEST_F(RenderTest, DrawsItalicTextSlanted) {
  // Italics can come from the item's flag or from rich text tags, alone or nested in bold. The
  // first case is the upright control, which shows that the measurement itself has no lean.
  struct Case {
    const char* text;
    bool italic, richText;
    bool slanted;
  };
  const Case cases[] = {{"l", false, false, false}, {"l", true, false, true}, {"<i>l</i>", false, true, true},
                        {"<b><i>l</i></b>", false, true, true}};
  RenderFrame frame = SampleFrame();
  // An opaque black backdrop, so that a red value above 128 can only be the white ink.
  frame.ui.push_back({.kind = UiItemKind::Rect, .rect = {0, 0, 320, 100}, .colour = {0, 0, 0, 1}});
  // The cells are 60 px wide and start 80 px apart, the last spanning 250 to 310, so all four fit
  // in the 320 px frame and no cell's scan reaches into another.
  for (std::size_t i = 0; i < std::size(cases); ++i)
    frame.ui.push_back({.kind = UiItemKind::Text,
                        .rect = {10.0f + 80.0f * i, 10, 60, 80},
                        .colour = {1, 1, 1, 1},
                        .text = cases[i].text,
                        .fontSize = 64,
                        .italic = cases[i].italic,
                        .richText = cases[i].richText,
                        .alignX = TextAlign::Center,
                        .alignY = TextAlign::Center});
  const Image image = DrawAndCapture(frame);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // Mean x of the ink in each row of the cell; rows without ink are skipped.
    float topX = -1.0f, bottomX = -1.0f;
    for (int y = 10; y < 90; ++y) {
      int sum = 0, count = 0;
      for (int x = 10 + 80 * static_cast<int>(i); x < 70 + 80 * static_cast<int>(i); ++x)
        if (image.At(x, y).r > 128) sum += x, ++count;
      if (count == 0) continue;
      const float mean = static_cast<float>(sum) / static_cast<float>(count);
      // Negative means not set yet, so topX keeps the first row with ink, while bottomX is
      // overwritten by every such row and ends as the last one.
      if (topX < 0.0f) topX = mean;
      bottomX = mean;
    }
    ASSERT_GE(topX, 0.0f) << cases[i].text << ": no ink";
    if (cases[i].slanted)
      EXPECT_GT(topX - bottomX, 6.0f) << cases[i].text;
    else
      EXPECT_NEAR(topX, bottomX, 1.5f) << cases[i].text;
  }
}

// Line spacing sets the distance between baselines; truncated text keeps the lines that fit in its
// rectangle, and at least the first.
TEST_F(RenderTest, SpacesLinesAndCutsThemAtTheRectHeight) {
  UiDrawItem label{.kind = UiItemKind::Text, .rect = {0, 0, 400, 0}, .text = "one\ntwo\nthree\nfour", .fontSize = 16};
  // Measured rather than fixed, so the checks below hold in units of lines whatever the font's
  // metrics are.
  const float lineHeight = s_Renderer->text().Measure({.kind = UiItemKind::Text, .text = "one", .fontSize = 16}).y;
  ASSERT_GT(lineHeight, 10.0f);
  EXPECT_NEAR(s_Renderer->text().Measure(label).y, 4 * lineHeight, 0.5f);
  label.lineSpacing = 2.0f;
  EXPECT_NEAR(s_Renderer->text().Measure(label).y, 7 * lineHeight, 0.5f) << "three gaps of two lines, then one";
  label.lineSpacing = 1.0f;

  // rectHeight is in line heights, and linesShown is how many of the label's four lines should be
  // laid out.
  struct Case {
    float rectHeight;
    bool truncate;
    float lineSpacing;
    int linesShown;
  };
  // With spacing s, n lines need (n - 1) × s + 1 line heights. At 2.5 and normal spacing two lines
  // fit, as three need 3; at half spacing four need exactly 2.5 and all fit; at 3.5 and double
  // spacing two need 3 and three need 5. The 0.4 case fits none and still keeps the first.
  const Case cases[] = {{2.5f, true, 1.0f, 2}, {2.5f, false, 1.0f, 4}, {4.0f, true, 1.0f, 4},
                        {0.4f, true, 1.0f, 1}, {2.5f, true, 0.5f, 4}, {3.5f, true, 2.0f, 2}};
  for (const Case& c : cases) {
    label.rect.height = c.rectHeight * lineHeight;
    label.truncate = c.truncate;
    label.lineSpacing = c.lineSpacing;
    // Running totals of letters, indexed by the number of lines shown: 3, 3 + 3, 6 + 5, 11 + 4.
    // Line breaks add no glyph.
    const std::size_t glyphsOfLines[] = {0, 3, 6, 11, 15};  // one, two, three, four
    EXPECT_EQ(s_Renderer->text().Layout(label).size(), glyphsOfLines[c.linesShown]) << "height " << c.rectHeight << " lines, truncate " << c.truncate
                                   << ", spacing " << c.lineSpacing;
  }
}

// Tiled images repeat their sprite at its size on screen; sliced and tiled ones without fillCenter
// leave their middle out.
TEST_F(RenderTest, TilesSpritesAndLeavesMiddlesOutWithoutFillCenter) {
  RenderFrame frame = SampleFrame();
  // Covers the whole scene in black, so whatever a sprite leaves out reads as dark.
  frame.ui.push_back({.kind = UiItemKind::Rect, .rect = {0, 0, 320, 180}, .colour = {0, 0, 0, 1}});
  // Circles 128 px wide drawn at a quarter: 32 px tiles over 128 × 64.
  frame.ui.push_back({.kind = UiItemKind::Sprite,
                      .rect = {20, 20, 128, 64},
                      .colour = {1, 1, 1, 1},
                      .sprite = "Circle",
                      .tiled = true,
                      .spriteScale = 0.25f});
  // Panels with 16 px borders: sliced and tiled, both without their middle.
  for (const bool tiled : {false, true})
    frame.ui.push_back({.kind = UiItemKind::Sprite,
                        .rect = {tiled ? 240.0f : 170.0f, 20, 60, 140},
                        .colour = {1, 1, 1, 1},
                        .sprite = "Rounded",
                        .sliced = !tiled,
                        .tiled = tiled,
                        .fillCenter = false});
  const Image image = DrawAndCapture(frame);
  const auto bright = [&](int x, int y) { return image.At(x, y).r > 200; };
  // The first tile's middle is 20 + 16 = 36 on both axes and the next ones follow every 32 px:
  // four across the 128 px width and two down the 64 px height.
  for (const int x : {36, 68, 100, 132})
    for (const int y : {36, 68}) EXPECT_TRUE(bright(x, y)) << "a tile's middle at " << x << ", " << y;
  // Row 52 = 20 + 32 is where the two rows of tiles meet, and these columns are where neighbours
  // meet. Round sprites leave such corners empty, whereas one stretched circle would cover the
  // middle one.
  for (const int x : {52, 84, 116}) EXPECT_FALSE(bright(x, 52)) << "between four tiles at " << x;
  // The left edges of the sliced and the tiled panel. The offsets 8 and 26 - 20 = 6 fall within
  // the 16 px borders, while (30, 90) is the exact centre of a 60 × 140 panel that starts at y 20.
  for (const int left : {170, 240}) {
    EXPECT_TRUE(bright(left + 8, 90)) << "the left border of the panel at " << left;
    EXPECT_TRUE(bright(left + 30, 26)) << "its top border";
    EXPECT_FALSE(bright(left + 30, 90)) << "no middle";
  }
}

}  // namespace
