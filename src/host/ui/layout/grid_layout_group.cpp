/*
 * Places children in cells of one fixed size, filling row by row or column by column from a chosen
 * corner. CalculateLayoutInput collects the children and derives the sizes the grid asks for;
 * SetLayout does not collect them again, so it has to run afterwards. CellCounts and the two small
 * helpers decide how many cells go along each axis, either from the constraint or from the space
 * in the rectangle.
 */
#include <algorithm>
#include <climits>
#include <cmath>

#include "host/content/type_registry.h"
#include "host/ui/layout/layout_group.h"
#include "host/ui/rect_transform.h"

namespace host {

void GridLayoutGroup::Register(TypeRegistry& registry) {
  registry.Enum<GridCorner>("GridCorner", {{"UpperLeft", GridCorner::UpperLeft},
                                           {"UpperRight", GridCorner::UpperRight},
                                           {"LowerLeft", GridCorner::LowerLeft},
                                           {"LowerRight", GridCorner::LowerRight}});
  registry.Enum<GridAxis>("GridAxis", {{"Horizontal", GridAxis::Horizontal}, {"Vertical", GridAxis::Vertical}});
  registry.Enum<GridConstraint>("GridConstraint", {{"Flexible", GridConstraint::Flexible},
                                                   {"FixedColumnCount", GridConstraint::FixedColumnCount},
                                                   {"FixedRowCount", GridConstraint::FixedRowCount}});
  registry.Type<GridLayoutGroup>("GridLayoutGroup")
      .Base<LayoutGroup>()
      .Field("startCorner", &GridLayoutGroup::startCorner)
      .Field("startAxis", &GridLayoutGroup::startAxis)
      .Field("cellSize", &GridLayoutGroup::cellSize)
      .Field("spacing", &GridLayoutGroup::spacing)
      .Field("constraint", &GridLayoutGroup::constraint)
      .Field("constraintCount", &GridLayoutGroup::constraintCount);
}

namespace {
// Rounds up: 7 children in rows of 3 give (7 + 3 - 1) / 3 = 3 rows.
int CeilDiv(int a, int b) { return b <= 0 ? a : (a + b - 1) / b; }
int CellsThatFit(float space, float cell, float gap) {
  if (cell + gap <= 0.0f) return INT_MAX;
  // A row of n cells needs n * cell + (n - 1) * gap, so adding one gap to the space lets it be
  // divided by cell + gap: 320 with cells of 100 and gaps of 10 gives 330 / 110 = 3. The 0.001
  // keeps float rounding from turning an exact fit into one cell fewer, and a cell wider than the
  // space still counts as 1.
  return std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap))));
}
}  // namespace

unsigned GridLayoutGroup::PollUiChanges(bool sizesLayout) {
  unsigned changes = LayoutGroup::PollUiChanges(sizesLayout);
  // A new setting that affects placement has to be added here too, or changing it will not trigger
  // a layout.
  const Settings now{startCorner, startAxis, cellSize, spacing, constraint, constraintCount};
  if (!(now == m_Polled)) {
    m_Polled = now;
    changes |= k_ChangedLayout;
  }
  return changes;
}

void GridLayoutGroup::CalculateLayoutInput() {
  CollectChildren();
  const int n = static_cast<int>(children().size());
  const int count = std::max(1, constraintCount);
  int minColumns = 1, preferredColumns = 1;
  // With no constraint, one column is the minimum and a roughly square grid is preferred: 10
  // children give ceil(3.16) = 4 columns.
  if (constraint == GridConstraint::FixedColumnCount) minColumns = preferredColumns = count;
  else if (constraint == GridConstraint::FixedRowCount) minColumns = preferredColumns = CeilDiv(n, count);
  else preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
  const float h = static_cast<float>(padding.horizontal());
  m_Sizes[0] = {h + (cellSize.x + spacing.x) * minColumns - spacing.x,
                h + (cellSize.x + spacing.x) * std::max(preferredColumns, 1) - spacing.x, 0.0f};

  // A flexible grid counts its rows from the width the rectangle has now, so a different width can
  // change the height it asks for.
  int minRows = 1;
  if (constraint == GridConstraint::FixedColumnCount) minRows = CeilDiv(n, count);
  else if (constraint == GridConstraint::FixedRowCount) minRows = count;
  else minRows = CeilDiv(n, CellsThatFit(rectTransform().rect().width - h, cellSize.x, spacing.x));
  const float v = static_cast<float>(padding.vertical()) + (cellSize.y + spacing.y) * std::max(minRows, 1) - spacing.y;
  m_Sizes[1] = {v, v, 0.0f};
}

glm::ivec2 GridLayoutGroup::CellCounts(float width, float height) const {
  const int n = static_cast<int>(children().size());
  const int count = std::max(1, constraintCount);
  glm::ivec2 cells(1, 1);
  if (constraint == GridConstraint::FixedColumnCount) {
    cells.x = count;
    if (n > cells.x) cells.y = CeilDiv(n, cells.x);
  } else if (constraint == GridConstraint::FixedRowCount) {
    cells.y = count;
    if (n > cells.y) cells.x = CeilDiv(n, cells.y);
  } else {
    cells.x = CellsThatFit(width - static_cast<float>(padding.horizontal()), cellSize.x, spacing.x);
    cells.y = CellsThatFit(height - static_cast<float>(padding.vertical()), cellSize.y, spacing.y);
  }
  return cells;
}

void GridLayoutGroup::SetLayout() {
  const auto& kids = children();
  const int n = static_cast<int>(kids.size());
  // Besides saving work, this keeps the upper bounds of the clamps below at 1 or more, as
  // std::clamp requires.
  if (n == 0) return;
  const ScreenRect own = rectTransform().rect();
  const glm::ivec2 cells = CellCounts(own.width, own.height);
  // Relies on the numeric order of GridCorner: odd values mirror the columns, 2 and 3 mirror the
  // rows.
  const int cornerX = static_cast<int>(startCorner) % 2;
  const int cornerY = static_cast<int>(startCorner) / 2;
  int perMainAxis, actualX, actualY;
  if (startAxis == GridAxis::Horizontal) {
    perMainAxis = cells.x;
    // Limits the block to the cells in use, so two children in a grid of five columns are aligned
    // as a block two cells wide.
    actualX = std::clamp(cells.x, 1, n);
    actualY = std::clamp(cells.y, 1, CeilDiv(n, perMainAxis));
  } else {
    perMainAxis = cells.y;
    actualY = std::clamp(cells.y, 1, n);
    actualX = std::clamp(cells.x, 1, CeilDiv(n, perMainAxis));
  }
  const glm::vec2 required(actualX * cellSize.x + (actualX - 1) * spacing.x,
                           actualY * cellSize.y + (actualY - 1) * spacing.y);
  const glm::vec2 start(StartOffset(0, required.x), StartOffset(1, required.y));
  for (int i = 0; i < n; ++i) {
    int x, y;
    if (startAxis == GridAxis::Horizontal) {
      x = i % perMainAxis;
      y = i / perMainAxis;
    } else {
      x = i / perMainAxis;
      y = i % perMainAxis;
    }
    // With 3 columns filled along the horizontal axis, child 3 lands at x = 0, y = 1; mirrored, it
    // takes x = 3 - 1 - 0 = 2.
    if (cornerX == 1) x = actualX - 1 - x;
    if (cornerY == 1) y = actualY - 1 - y;
    SetChildAlongAxis(*kids[static_cast<std::size_t>(i)], 0, start.x + (cellSize.x + spacing.x) * x, cellSize.x);
    SetChildAlongAxis(*kids[static_cast<std::size_t>(i)], 1, start.y + (cellSize.y + spacing.y) * y, cellSize.y);
  }
}

}  // namespace host
