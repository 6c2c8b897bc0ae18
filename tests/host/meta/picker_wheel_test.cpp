// The picker wheel: the winner drawn by chance, the turn that puts it under the pointer, a spin that
// eases out and lands on the drawn piece, and a spin cut short that still ends once.

#include "host/meta/picker_wheel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/glm.hpp>

#include "host/core/engine.h"
#include "host/ui/rect_transform.h"
#include "meta_fixture.h"

namespace {

// Leaves the other fields at their defaults, the index among them; the spin tests read that from
// the piece the wheel hands back.
host::WheelPiece Piece(const char* label, int amount, float chance) {
  return {.label = label, .amount = amount, .chance = chance};
}

// The draw is a fraction from 0 to 1 of the summed chances, and a winner of -1 means that no piece
// can win.
struct DrawCase {
  const char* name;
  std::vector<float> chances;
  float draw;
  int winner;
};

class WheelDraw : public ::testing::TestWithParam<DrawCase> {};

TEST_P(WheelDraw, SlicesTheDrawByChanceInPieceOrder) {
  host::PickerWheel wheel;
  for (float chance : GetParam().chances) wheel.wheelPieces.push_back(Piece("p", 1, chance));
  EXPECT_EQ(wheel.DrawPiece(GetParam().draw), GetParam().winner);
}

// For 10, 0, 30 the total is 40 and the first slice ends at 10/40 = 0.25, so 0.24 gives piece 0
// and 0.26 gives piece 2, the middle one having no width. For 1, 1, 2 the cuts are at 0.25 and
// 0.5, so 0.6 gives piece 2. A draw of 1.0 must not fall on a trailing piece without a chance, and
// a negative chance counts as none.
INSTANTIATE_TEST_SUITE_P(Table, WheelDraw,
                         ::testing::Values(DrawCase{"FirstSlice", {10, 0, 30}, 0.0f, 0},
                                           DrawCase{"JustBeforeTheCut", {10, 0, 30}, 0.24f, 0},
                                           DrawCase{"ANoChancePieceIsSkipped", {10, 0, 30}, 0.26f, 2},
                                           DrawCase{"ADrawOfOneIsTheLastWithAChance", {10, 30, 0}, 1.0f, 1},
                                           DrawCase{"ChancesNeedNotAddUpTo100", {1, 1, 2}, 0.6f, 2},
                                           DrawCase{"NoChanceAtAll", {0, -5}, 0.5f, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WheelAngles, EveryPieceLandsUnderThePointer) {
  host::PickerWheel wheel;
  for (int i = 0; i < 8; ++i) wheel.wheelPieces.push_back(Piece("p", i, 1));
  // A round trip through two methods that must agree: the angle chosen for a piece has to be read
  // back as that same piece.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(wheel.PieceAt(wheel.LandingAngle(i)), i) << "piece " << i;
  EXPECT_FLOAT_EQ(host::PickerWheel::EaseOut(0.0f), 0.0f);
  EXPECT_FLOAT_EQ(host::PickerWheel::EaseOut(1.0f), 1.0f);
  EXPECT_GT(host::PickerWheel::EaseOut(0.5f), 0.8f);  // most of the way in the first half
}

class WheelSpin : public meta_testing::MetaTest {
 protected:
  WheelSpin() {
    host::Entity& e = engine->CreateEntity("Wheel");
    e.SetActive(false);  // configured before it wakes, as scene data is
    e.AddComponent<host::RectTransform>();
    host::Entity& circle = engine->CreateEntity("Circle", &e.transform());
    host::RectTransform& rect = circle.AddComponent<host::RectTransform>();
    wheel = &e.AddComponent<host::PickerWheel>();
    wheel->wheelPieces = {Piece("10 Coins", 10, 25), Piece("20 Coins", 20, 25), Piece("1 Dragon", 1, 25),
                          Piece("Try Again", 0, 25)};
    wheel->spinDuration = 2.0f;
    wheel->wheelCircle = &rect;
    // Keeps the index of each piece reported, so the list's size tells how often a spin ended and
    // its content tells where.
    wheel->OnSpinEnd([this](const host::WheelPiece& piece) { won.push_back(piece.index); });
    // Comes last, so the wheel wakes with its pieces, duration and circle already set.
    e.SetActive(true);
  }

  host::PickerWheel* wheel = nullptr;
  std::vector<int> won;
};

TEST_F(WheelSpin, EasesOutAndLandsOnTheDrawnPieceOnce) {
  Step();
  ASSERT_TRUE(wheel->Spin());
  EXPECT_FALSE(wheel->Spin());  // one spin at a time
  // Halfway through the 2 s spin; the next 1.1 s carry it just past the end.
  StepSeconds(1.0f);
  EXPECT_TRUE(wheel->isSpinning());
  EXPECT_TRUE(won.empty());
  StepSeconds(1.1f);
  EXPECT_FALSE(wheel->isSpinning());
  ASSERT_EQ(won.size(), 1u);
  // The winner is drawn by chance, so the test cannot name it and compares the report with the
  // piece under the pointer instead.
  EXPECT_EQ(won[0], wheel->PieceAt(wheel->angle()));
  // The circle shows the wheel's turn (clockwise is negative about z).
  const float shown = glm::radians(wheel->wheelCircle->entity().transform().localEulerAngles().z);
  // Angles that differ by whole turns look the same on screen, for instance -10 and 350 degrees,
  // so sine and cosine are compared. Both are needed, because the cosine alone cannot tell a turn
  // from its mirror image.
  const float turned = glm::radians(-wheel->angle());
  EXPECT_NEAR(std::cos(shown), std::cos(turned), 1e-3f);
  EXPECT_NEAR(std::sin(shown), std::sin(turned), 1e-3f);
  StepSeconds(1.0f);
  EXPECT_EQ(won.size(), 1u);
}

TEST_F(WheelSpin, ASpinCutShortLandsAtOnceAndEndsOnce) {
  Step();
  ASSERT_TRUE(wheel->Spin());
  StepSeconds(0.5f);
  // Switching the wheel off must report the result at once, since the check below runs without
  // another step.
  wheel->entity().SetActive(false);  // the page is left mid-spin
  ASSERT_EQ(won.size(), 1u);
  EXPECT_EQ(won[0], wheel->PieceAt(wheel->angle()));
  // Finishing again, waking the wheel and waiting longer than a whole spin are three chances for a
  // second report, and none may come.
  wheel->FinishSpin();
  wheel->entity().SetActive(true);
  StepSeconds(3.0f);
  EXPECT_EQ(won.size(), 1u);
}

TEST_F(WheelSpin, BuildsASliceAndALabelPerPiece) {
  Step();
  int slices = 0, labels = 0;
  for (host::Transform* child : wheel->wheelCircle->entity().transform().children()) {
    // A comparison adds 1 when true and 0 when false. Only direct children of the circle are
    // counted, and the entities named "Spoke" stand for the labels.
    slices += child->entity().name() == "Slice";
    labels += child->entity().name() == "Spoke";
  }
  EXPECT_EQ(slices, 4);
  EXPECT_EQ(labels, 4);
}

}  // namespace
