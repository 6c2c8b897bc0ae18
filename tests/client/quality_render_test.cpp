// What the graphics quality levels change in a drawn frame, checked by sampling: the sun's shadow of
// a pole far from its foot (absent at the lowest level, present at the highest), the size of the
// world picture, the particle budget, and the post-processing vignette.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "client/platform/gl_window.h"
#include "client/render/renderer.h"
#include "client/scene/quality_reader.h"
#include "host/render/render_settings.h"

namespace {

using namespace client;

class QualityRender : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    try {
      s_Window = std::make_unique<GlWindow>(WindowOptions{.width = 64, .height = 64, .visible = false, .vsync = false});
      s_Renderer = std::make_unique<Renderer>(RendererOptions{});
    } catch (const std::exception& error) {
      s_SetUpError = error.what();
    }
  }
  static void TearDownTestSuite() {
    s_Renderer.reset();
    s_Window.reset();
  }
  void SetUp() override { ASSERT_TRUE(s_SetUpError.empty()) << s_SetUpError; }
  void TearDown() override {
    host::QualitySettings::SetQualityLevel(host::QualityLevel::k_DefaultLevel);
    host::QualitySettings::set_postProcessing(false);
  }

  // A green field with a thin pole: the sun (from the default lighting) throws the pole's shadow
  // 1.6 m to -x and 1.2 m to -z of its foot, far outside the soft contact patch at the foot.
  static RenderFrame PoleFrame(int level, bool post = false) {
    host::QualitySettings::SetQualityLevel(level);
    host::QualitySettings::set_postProcessing(post);
    RenderFrame frame;
    frame.width = 320;
    frame.height = 180;
    frame.quality = ReadQuality();
    frame.camera.position = {0.0f, 5.0f, 7.0f};
    frame.camera.view = glm::lookAt(frame.camera.position, glm::vec3(-0.5f, 0.5f, -0.5f), glm::vec3(0, 1, 0));
    frame.camera.projection = glm::perspective(glm::radians(50.0f), 320.0f / 180.0f, 0.1f, 100.0f);
    frame.meshes.push_back({.mesh = MeshKind::Plane,
                            .model = glm::scale(glm::mat4(1.0f), glm::vec3(10.0f)),
                            .colour = {0.45f, 0.62f, 0.38f, 1.0f},
                            .castsShadow = false});
    frame.meshes.push_back({.mesh = MeshKind::Box,
                            .model = glm::scale(glm::translate(glm::mat4(1.0f), {0.0f, 2.0f, 0.0f}), {0.3f, 4.0f, 0.3f}),
                            .colour = {0.8f, 0.8f, 0.8f, 1.0f}});
    return frame;
  }

  static glm::ivec2 Project(const RenderFrame& frame, glm::vec3 world) {
    const glm::vec4 clip = frame.camera.projection * frame.camera.view * glm::vec4(world, 1.0f);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {static_cast<int>((ndc.x * 0.5f + 0.5f) * frame.width),
            static_cast<int>((0.5f - ndc.y * 0.5f) * frame.height)};
  }

  static Image DrawAndCapture(const RenderFrame& frame, const std::string& name) {
    s_Renderer->Draw(frame);
    Image image = s_Renderer->Capture();
    if (const char* dir = std::getenv("DRAKEWARD_RENDER_TEST_OUT"))
      (void)WritePng(image, (std::filesystem::path(dir) / ("Quality" + name + ".png")).string());
    return image;
  }

  static int Brightness(glm::u8vec4 c) { return c.r + c.g + c.b; }

  static inline std::unique_ptr<GlWindow> s_Window;
  static inline std::string s_SetUpError;
  static inline std::unique_ptr<Renderer> s_Renderer;
};

TEST_F(QualityRender, TheSunShadowOfAPoleShowsAtTheHighestLevelOnly) {
  const int lowest = 0;
  const int highest = static_cast<int>(host::QualitySettings::levels().size()) - 1;
  const RenderFrame low = PoleFrame(lowest);
  const Image lowImage = DrawAndCapture(low, "Lowest");
  const RenderFrame high = PoleFrame(highest);
  const Image highImage = DrawAndCapture(high, "Highest");
  EXPECT_GT(s_Renderer->stats().shadowCasters, 0);

  // Three quarters of the way along the shadow, and the same distance from the pole on the lit side.
  const glm::ivec2 shadow = Project(high, {-1.2f, 0.0f, -0.9f});
  const glm::ivec2 open = Project(high, {1.2f, 0.0f, 0.9f});
  EXPECT_GT(Brightness(highImage.At(open.x, open.y)), Brightness(highImage.At(shadow.x, shadow.y)) + 60);
  EXPECT_NEAR(Brightness(lowImage.At(shadow.x, shadow.y)), Brightness(lowImage.At(open.x, open.y)), 20);
}

TEST_F(QualityRender, LowLevelsDrawASmallerWorldAndFewerParticles) {
  RenderFrame frame = PoleFrame(0);
  for (int i = 0; i < 1000; ++i)
    frame.particles.push_back({.position = {-2.0f + (i % 40) * 0.1f, 1.0f + (i / 40) * 0.1f, 1.0f}, .size = 0.05f});
  s_Renderer->Draw(frame);
  const host::QualityLevel& lowest = host::QualitySettings::current();
  EXPECT_EQ(s_Renderer->stats().worldWidth, static_cast<int>(320 * lowest.resolutionScale));
  EXPECT_EQ(s_Renderer->stats().particles, lowest.particleBudget);
  EXPECT_EQ(s_Renderer->Capture().width, 320);  // the picture itself keeps the frame's size

  frame.quality = PoleFrame(static_cast<int>(host::QualitySettings::levels().size()) - 1).quality;
  s_Renderer->Draw(frame);
  EXPECT_EQ(s_Renderer->stats().worldWidth, 320);
  EXPECT_EQ(s_Renderer->stats().particles, 1000);
}

TEST_F(QualityRender, PostProcessingDarkensTheCornersAndLeavesTheCentre) {
  const Image plain = DrawAndCapture(PoleFrame(3, false), "PostOff");
  const Image graded = DrawAndCapture(PoleFrame(3, true), "PostOn");
  EXPECT_LT(Brightness(graded.At(2, 177)) + 30, Brightness(plain.At(2, 177)));
  EXPECT_NEAR(Brightness(graded.At(160, 120)), Brightness(plain.At(160, 120)), 40);
}

}  // namespace
