/*
 * Checks how a RectTransform turns anchors, pivot, offset and size into a rectangle in screen
 * pixels, and how canvas scale, local scale and rotation change it. Each test builds a small
 * hierarchy with the fixture's helpers and reads the result straight from the component; frames
 * are stepped only in the last test, where destruction and drawing matter. Rectangles are given as
 * x, y, width and height from the bottom-left corner, with y pointing up.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "host/core/ref.h"
#include "host/ui/canvas.h"
#include "host/ui/image.h"
#include "ui_fixture.h"

using ui_testing::UiTest;

namespace {

void ExpectRect(const host::ScreenRect& actual, const host::ScreenRect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.width, expected.width, 1e-3f);
  EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

// A child of a 400 × 200 panel whose bottom-left corner is at (100, 50) on screen.
struct RectCase {
  std::string name;
  // Anchors are fractions of the parent's rectangle and the pivot is a fraction of the child's
  // own. sizeDelta is added to the span between the anchors, so it is the whole size when they
  // coincide.
  glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  host::ScreenRect expected;
};

class RectLayout : public UiTest, public ::testing::WithParamInterface<RectCase> {};

// For StretchWithInsets the width is 400 - 20 = 380. The pivot lies at 100 + 0.5 × 400 + 5 = 305,
// so the left edge is 305 - 0.5 × 380 = 115.
TEST_P(RectLayout, ScreenRectangleFollowsAnchorsPivotAndSize) {
  const RectCase& c = GetParam();
  host::Entity& canvas = MakeCanvas();
  host::Entity& panel = MakeWidget(canvas, "Panel", {100, 50, 400, 200});
  host::Entity& child = engine->CreateEntity("Child", &panel.transform());
  host::RectTransform& rect = child.AddComponent<host::RectTransform>();
  rect.set_anchorMin(c.anchorMin);
  rect.set_anchorMax(c.anchorMax);
  rect.set_pivot(c.pivot);
  rect.set_anchoredPosition(c.anchoredPosition);
  rect.set_sizeDelta(c.sizeDelta);
  ExpectRect(rect.screenRect(), c.expected);
  // position() gives the pivot, not a corner. For PivotOutsideRect that is 320 - 0.5 × 40 = 300,
  // left of the rectangle itself.
  const glm::vec3 pivotOnScreen = rect.position();
  EXPECT_NEAR(pivotOnScreen.x, c.expected.x + c.pivot.x * c.expected.width, 1e-3f);
  EXPECT_NEAR(pivotOnScreen.y, c.expected.y + c.pivot.y * c.expected.height, 1e-3f);
}

// The cases cover anchors that coincide, that span the parent and that span one axis only. In
// BottomStripStretchedAcross the width follows the parent, 400 - 16 = 384, while the height is
// just the 24 of sizeDelta.
INSTANTIATE_TEST_SUITE_P(
    Table, RectLayout,
    ::testing::Values(
        RectCase{"CentredFixedSize", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40}, {250, 130, 100, 40}},
        RectCase{"CentredMovedBy", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, -20}, {100, 40}, {280, 110, 100, 40}},
        RectCase{"StretchFillsParent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50, 400, 200}},
        RectCase{"StretchWithInsets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {5, 0}, {-20, -10}, {115, 55, 380, 190}},
        RectCase{"TopRightCornerPivot", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 30}, {440, 210, 50, 30}},
        RectCase{"BottomLeftPivotOffset", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {60, 60}, {110, 70, 60, 60}},
        RectCase{"BottomStripStretchedAcross", {0, 0}, {1, 0}, {0.5f, 0}, {0, 8}, {-16, 24}, {108, 58, 384, 24}},
        RectCase{"PivotOutsideRect", {0.5f, 0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}, {0, 0}, {40, 20}, {320, 140, 40, 20}}),
    [](const auto& info) { return info.param.name; });

TEST_F(UiTest, ScaledCanvasAndNestedRectanglesMultiplyTheirScales) {
  host::Entity& canvasEntity = MakeCanvas();
  host::Canvas& canvas = *canvasEntity.GetComponent<host::Canvas>();
  canvas.uiScaleMode = host::CanvasScaleMode::ScaleWithScreenSize;
  canvas.referenceResolution = {400, 300};  // 800 × 600 screen: two pixels per unit
  EXPECT_FLOAT_EQ(canvas.scaleFactor(), 2.0f);
  // rect() is in canvas units and measured from the pivot, so a centred pivot puts the left edge
  // at -0.5 × 400 = -200.
  ExpectRect(canvasEntity.GetComponent<host::RectTransform>()->rect(), {-200, -150, 400, 300});

  host::Entity& panel = MakeWidget(canvasEntity, "Panel", {10, 10, 100, 50});
  panel.transform().set_localScale({0.5f, 0.5f, 1});
  host::Entity& child = MakeWidget(panel, "Child", {20, 0, 40, 40});
  // The panel's offset is scaled by the canvas alone, 10 × 2 = 20, but its size also by its own
  // scale: 100 × 2 × 0.5 = 100.
  ExpectRect(panel.GetComponent<host::RectTransform>()->screenRect(), {20, 20, 100, 50});
  // The child's offset and size both take the panel's scale as well: x is 20 + 20 × 2 × 0.5 = 40.
  ExpectRect(child.GetComponent<host::RectTransform>()->screenRect(), {40, 20, 40, 40});

  canvas.matchWidthOrHeight = 1.0f;
  host::Screen::SetSize(1600, 600);  // width alone would say 4, height says 2
  EXPECT_FLOAT_EQ(canvas.scaleFactor(), 2.0f);
  // Halfway between the two is the geometric mean, √(4 × 2) ≈ 2.83, where a plain average would
  // give 3.
  canvas.matchWidthOrHeight = 0.5f;
  EXPECT_NEAR(canvas.scaleFactor(), std::sqrt(8.0f), 1e-4f);
}

TEST_F(UiTest, RotatedRectangleContainsOnlyPointsInsideItsTurnedShape) {
  host::Entity& canvas = MakeCanvas();
  host::Entity& square = engine->CreateEntity("Square", &canvas.transform());
  host::RectTransform& rect = square.AddComponent<host::RectTransform>();
  // Anchors, pivot and position keep their defaults, which centre the square on the screen.
  rect.set_sizeDelta({100, 100});
  square.transform().set_localEulerAngles({0, 0, 45});
  const glm::vec2 centre(400, 300);
  // Turned by 45 degrees, the square reaches 50 × √2 ≈ 70.7 from its centre along each axis. The
  // point at 65 would miss the upright square, and (45, 45) lies outside the diamond because 45 +
  // 45 exceeds 70.7.
  EXPECT_TRUE(rect.ContainsScreenPoint(centre + glm::vec2(0, 65)));    // inside the diamond's top tip
  EXPECT_FALSE(rect.ContainsScreenPoint(centre + glm::vec2(45, 45)));  // a corner of the upright square
  // screenRect() is the upright box around the turned shape, so it alone cannot decide whether a
  // point is inside.
  EXPECT_NEAR(rect.screenRect().width, 100 * std::sqrt(2.0f), 1e-3f);
}

TEST_F(UiTest, SettingThePositionMovesThePivotToTheScreenPoint) {
  host::Entity& canvas = MakeCanvas();
  canvas.GetComponent<host::Canvas>()->set_scaleFactor(2.0f);
  host::RectTransform& rect = *MakeWidget(canvas, "Panel", {0, 0, 50, 20}).GetComponent<host::RectTransform>();
  rect.set_position({300, 200, 0});
  EXPECT_NEAR(rect.position().x, 300, 1e-3f);
  EXPECT_NEAR(rect.position().y, 200, 1e-3f);
  // The widget's pivot is its bottom-left corner, so that corner lands on the point given in
  // pixels. Only the size is doubled by the canvas scale.
  ExpectRect(rect.screenRect(), {300, 200, 100, 40});
}

// The UI parts of an entity work on its RectTransform: it cannot go while they live, and goes
// after them when both are destroyed in one frame, whichever is named first.
TEST_F(UiTest, ARectTransformStaysWhileTheUiPartsOnItsEntityNeedIt) {
  host::Entity& canvas = MakeCanvas();
  host::Entity& panel = MakeWidget(canvas, "Panel", {10, 10, 50, 20});
  // A Ref tests false once its object is destroyed, so these can be checked after the destruction,
  // when a plain pointer would dangle.
  host::Ref<host::Image> image = &panel.AddComponent<host::Image>();
  host::Ref<host::RectTransform> canvasRect = canvas.GetComponent<host::RectTransform>();
  host::Ref<host::RectTransform> panelRect = panel.GetComponent<host::RectTransform>();
  Step();
  // The immediate and the deferred way of destroying must both be refused, each with its own
  // error.
  host::DestroyImmediate(canvasRect.Get());
  host::Destroy(panelRect.Get());
  Step();
  EXPECT_TRUE(canvasRect && panelRect);
  EXPECT_EQ(log.texts(host::LogLevel::Error),
            (std::vector<std::string>{
                "Destroying the RectTransform of Canvas is not allowed while its Canvas needs it; destroy that first, or the entity",
                "Destroying the RectTransform of Panel is not allowed while its Image needs it; destroy that first, or the entity"}));
  // The refused panel must also still work: its image is drawn as before.
  ASSERT_EQ(ui().drawList().size(), 1u);
  EXPECT_EQ(ui().drawList()[0].graphic, image.Get());

  // Clears the two expected errors, so that the last check covers only the destructions that
  // follow.
  log.Clear();
  // The RectTransform is named before the Image that needs it. This works only if the refusal is
  // not decided until both requests are known.
  host::Destroy(panelRect.Get());
  host::Destroy(image.Get());
  Step(2);  // the second frame draws without them
  EXPECT_FALSE(panelRect || image);
  EXPECT_TRUE(panel.IsAlive());
  EXPECT_TRUE(ui().drawList().empty());
  // The same order once more for the canvas, whose RectTransform was refused to DestroyImmediate()
  // above.
  host::Destroy(canvasRect.Get());
  host::Destroy(canvas.GetComponent<host::Canvas>());
  Step(2);
  EXPECT_FALSE(canvasRect);
  EXPECT_TRUE(log.texts(host::LogLevel::Error).empty());
}

}  // namespace
