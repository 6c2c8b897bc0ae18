/*
 * Tests the integer cell vector and the two kinds of placement area built on it. A grid converts
 * between world positions and the lowest cell of a footprint, judges whether a footprint fits, and
 * remembers which cells are taken between Occupy and Clear. A single pad answers the same calls
 * but has just one place, so it disregards cell and size. Fits reports a status for a bad
 * footprint, whereas the grid's Occupy and Clear throw.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "core/utilities/int_vector2.h"
#include "host/core/entity.h"
#include "host/core/errors.h"
#include "host/physics/box_collider.h"
#include "support/engine_fixture.h"
#include "tower_defense/towers/placement/single_tower_placement_area.h"
#include "tower_defense/towers/placement/tower_placement_grid.h"

using Core::Utilities::IntVector2;
using testing_support::EngineTest;
using namespace TowerDefense::Towers::Placement;

namespace {

TEST(IntVector2Test, ArithmeticTextAndHash) {
  const IntVector2 a(3, -4);
  EXPECT_EQ(a + IntVector2::one(), IntVector2(4, -3));
  EXPECT_EQ(2 * a, IntVector2(6, -8));
  // Vector times vector works per component: 3 * 2 and -4 * 3.
  EXPECT_EQ(a * IntVector2(2, 3), IntVector2(6, -12));
  EXPECT_EQ(-a, IntVector2(-3, 4));
  EXPECT_EQ(a.sqrMagnitude(), 25);
  EXPECT_FLOAT_EQ(a.magnitude(), 5.0f);
  EXPECT_EQ(a.manhattanDistance(), 7);
  EXPECT_EQ(a.ToString(), "X: 3, Y: -4");
  EXPECT_EQ(IntVector2(glm::vec2(-1.7f, 2.9f)), IntVector2(-1, 2));  // truncation toward zero
  std::unordered_set<IntVector2> cells{{1, 2}, {2, 1}, {1, 2}};
  // The repeated {1, 2} collapses, while {2, 1} stays separate because the order of the components
  // counts.
  EXPECT_EQ(cells.size(), 2u);
}

class PlacementTest : public EngineTest {
 protected:
  // A 4 x 3 grid of 2-unit cells with its corner at the origin.
  TowerPlacementGrid& MakeGrid() {
    host::Entity& entity = engine->CreateEntity("Grid");
    // Kept inactive so that dimensions and gridSize are set before the grid's creation step, which
    // sizes the collider from them.
    entity.SetActive(false);
    box = &entity.AddComponent<host::BoxCollider>();
    TowerPlacementGrid& grid = entity.AddComponent<TowerPlacementGrid>();
    grid.dimensions = {4, 3};
    grid.gridSize = 2.0f;
    entity.SetActive(true);
    return grid;
  }
  host::BoxCollider* box = nullptr;
};

TEST_F(PlacementTest, GridSizesItsColliderAndMapsFootprintsToTheirCentres) {
  TowerPlacementGrid& grid = MakeGrid();
  // 4 cells * 2 units by 3 cells * 2 units, flat in y. The centre is half of that, as the grid
  // starts at its corner.
  EXPECT_EQ(box->size(), glm::vec3(8, 0, 6));
  EXPECT_EQ(box->center(), glm::vec3(4, 0, 3));
  // World to cell divides by the cell size and takes off half the footprint: 3 / 2 - 0.5 = 1 and 5
  // / 2 - 0.5 = 2. The way back gives (1 + 0.5) * 2 = 3.
  EXPECT_EQ(grid.WorldToGrid({3, 0, 5}, {1, 1}), IntVector2(1, 2));
  EXPECT_EQ(grid.GridToWorld({1, 2}, {1, 1}), glm::vec3(3, 0, 5));
  // A footprint of 2 takes off a whole cell: 4 / 2 - 1 = 1 and 2 / 2 - 1 = 0.
  EXPECT_EQ(grid.WorldToGrid({4, 0, 2}, {2, 2}), IntVector2(1, 0));
  EXPECT_EQ(grid.GridToWorld({1, 0}, {2, 2}), glm::vec3(4, 0, 2));
  // Exact halves go to the even neighbour: 2.5 -> 2, 3.5 -> 4 (local x * 0.5 with a zero offset).
  EXPECT_EQ(grid.WorldToGrid({5, 0, 0}, {0, 0}).x, 2);
  EXPECT_EQ(grid.WorldToGrid({7, 0, 0}, {0, 0}).x, 4);
  // -0.5 also lies halfway between two cells and goes to the even one, 0.
  EXPECT_EQ(grid.WorldToGrid({-1, 0, 0}, {0, 0}).x, 0);
}

TEST_F(PlacementTest, FitsChecksBoundsBeforeOverlaps) {
  TowerPlacementGrid& grid = MakeGrid();
  struct Case {
    IntVector2 cell, size;
    TowerFitStatus expected;
  };
  // Takes the far corner, the last cell in both directions, so one cell can serve the overlap and
  // the bounds cases.
  grid.Occupy({3, 2}, {1, 1});
  const Case cases[] = {
      {{2, 1}, {2, 2}, TowerFitStatus::Overlaps},    // covers the occupied corner
      {{3, 2}, {2, 1}, TowerFitStatus::OutOfBounds},  // occupied, but also leaves the grid
      {{0, 0}, {4, 2}, TowerFitStatus::Fits},         // touches the far edge exactly
      {{1, 0}, {4, 1}, TowerFitStatus::OutOfBounds},  // one cell further
      {{-1, 0}, {1, 1}, TowerFitStatus::OutOfBounds},
      {{0, 0}, {5, 1}, TowerFitStatus::OutOfBounds},  // larger than the grid
      {{0, 0}, {0, 0}, TowerFitStatus::Fits},
  };
  for (const Case& c : cases) EXPECT_EQ(grid.Fits(c.cell, c.size), c.expected) << c.cell.ToString() << " " << c.size.ToString();
  grid.Clear({3, 2}, {1, 1});
  EXPECT_EQ(grid.Fits({2, 1}, {2, 2}), TowerFitStatus::Fits);
}

TEST_F(PlacementTest, OccupyAndClearRejectFootprintsOutsideTheGridAndChangeNothing) {
  TowerPlacementGrid& grid = MakeGrid();
  // Turns the outcome of a call into text. Only the range error is caught; another exception
  // escapes and fails the test.
  const auto message = [](auto&& call) -> std::string {
    try {
      call();
    } catch (const host::ArgumentOutOfRangeError& error) {
      return error.what();
    }
    return "no error";
  };
  EXPECT_EQ(message([&] { grid.Occupy({0, 0}, {5, 1}); }), "Given dimensions do not fit in our grid");
  // Columns 3 and 4 are covered, but the last column is 3.
  EXPECT_EQ(message([&] { grid.Clear({3, 0}, {2, 1}); }), "Given footprint is out of range of our grid");
  // The rejected Occupy covered this cell as well, so it would be taken if cells were marked
  // before the bounds check.
  EXPECT_FALSE(grid.IsOccupied({3, 0}));
}

TEST_F(PlacementTest, ASinglePadHoldsOneTowerAtItsOwnPosition) {
  host::Entity& entity = engine->CreateEntity("Pad");
  entity.transform().set_position({5, 0, -2});
  SingleTowerPlacementArea& pad = entity.AddComponent<SingleTowerPlacementArea>();
  EXPECT_EQ(pad.WorldToGrid({100, 0, 100}, {3, 3}), IntVector2::zero());
  // The answer is the pad's own position, whatever cell and size are passed.
  EXPECT_EQ(pad.GridToWorld({7, 7}, {2, 2}), glm::vec3(5, 0, -2));
  EXPECT_EQ(pad.Fits({0, 0}, {99, 99}), TowerFitStatus::Fits);
  pad.Occupy({0, 0}, {1, 1});
  EXPECT_EQ(pad.Fits({0, 0}, {1, 1}), TowerFitStatus::Overlaps);
  pad.Clear({0, 0}, {1, 1});
  EXPECT_FALSE(pad.isOccupied());
}

}  // namespace
