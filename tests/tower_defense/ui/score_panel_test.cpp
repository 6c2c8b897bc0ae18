/*
 * Checks that a score panel lights as many star images as the score says, counting from the first,
 * and leaves the others alone.
 */
#include "tower_defense/ui/score_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/ui/image.h"
#include "support/engine_fixture.h"

namespace {

using TowerDefense::UI::ScorePanel;

struct StarCase {
  std::string name;
  int score;
  std::vector<std::string> sprites;
};

class ScorePanelStars : public testing_support::EngineTest, public ::testing::WithParamInterface<StarCase> {};

TEST_P(ScorePanelStars, LightsTheFirstImagesOnly) {
  host::Entity& entity = engine->CreateEntity("Score");
  ScorePanel& panel = entity.AddComponent<ScorePanel>();
  panel.achievedStarSprite = "star_on";
  for (int i = 0; i < 3; ++i) {
    host::Entity& star = engine->CreateEntity("Star", &entity.transform());
    host::Image& image = star.AddComponent<host::Image>();
    // Starting unlit lets an image the panel did not touch be told from a lit one.
    image.sprite = "star_off";
    panel.starImages.emplace_back(&image);
  }
  panel.starImages.emplace_back();  // a missing image is skipped

  panel.SetStars(GetParam().score);

  std::vector<std::string> sprites;
  // Stops at three, because the fourth entry holds no image to read a sprite from.
  for (int i = 0; i < 3; ++i) sprites.push_back(panel.starImages[i].Get()->sprite);
  EXPECT_EQ(sprites, GetParam().sprites);
}

// A score of 2 lights images 0 and 1, a negative score lights none, and 7 runs over the empty
// fourth entry and past the end of the list.
INSTANTIATE_TEST_SUITE_P(Table, ScorePanelStars,
                         ::testing::Values(StarCase{"Zero", 0, {"star_off", "star_off", "star_off"}},
                                           StarCase{"Negative", -2, {"star_off", "star_off", "star_off"}},
                                           StarCase{"Two", 2, {"star_on", "star_on", "star_off"}},
                                           StarCase{"MoreThanImages", 7, {"star_on", "star_on", "star_on"}}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
