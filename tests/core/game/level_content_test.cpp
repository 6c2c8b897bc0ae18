// The game's own level lists, as shipped in data/assets/levels.

#include <gtest/gtest.h>

#include "core/game/level_list.h"
#include "core/game/register_types.h"
#include "host/content/content_store.h"
#include "support/engine_fixture.h"

namespace Core::Game {
namespace {

struct ShippedList {
  std::string_view name, path;
  int count;
};

class ShippedLevelList : public testing_support::EngineTest, public ::testing::WithParamInterface<ShippedList> {
 protected:
  // The types are registered in the constructor, so they are known before the test body loads a
  // list.
  ShippedLevelList() { RegisterCoreGameTypes(host::TypeRegistry::Global()); }
};

TEST_P(ShippedLevelList, HasNumberedLevelsWithTextsScenesAndRewards) {
  const LevelList& list = host::ContentStore::Current().LoadAsset<LevelList>(GetParam().path);
  // The count is pinned in the table, so adding a level to a shipped list means changing its row
  // too.
  ASSERT_EQ(list.Count(), GetParam().count);
  for (int i = 0; i < list.Count(); ++i) {
    const LevelItem& level = list[i];
    SCOPED_TRACE(level.id);
    // The level select turns the id into the "LevelNumber" preference, so ids count from 1.
    EXPECT_EQ(level.id, std::to_string(i + 1));
    EXPECT_FALSE(level.name.empty());
    EXPECT_FALSE(level.description.empty());
    EXPECT_FALSE(level.sceneName.empty());
    // The addresses are compared: whichever of two levels sharing a scene the lookup returned, the
    // check would fail for the other.
    EXPECT_EQ(list.GetLevelByScene(level.sceneName), &level) << "scenes are unique";
    EXPECT_GT(level.MinReward, 0);
    // RollReward leaves the maximum out, so it has to be strictly greater; 10 and 11 already give
    // just one amount, 10.
    EXPECT_GT(level.MaxReward, level.MinReward);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, ShippedLevelList,
                         ::testing::Values(ShippedList{"Story", "assets/levels/story_levels.json", 5},
                                           ShippedList{"Hunting", "assets/levels/hunting_levels.json", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Core::Game
