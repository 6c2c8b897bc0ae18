// The enemy brain: notices the player within range, chases, attacks, gives up and goes home.
#include <glm/geometric.hpp>

#include "creature_test_support.h"
#include "host/creature/creature_brain.h"

namespace {

using creature_testing::CreatureTest;
using host::CreatureBrainState;

class CreatureBrainTest : public CreatureTest {
 protected:
  host::CreatureController& Player(const glm::vec3& at) {
    host::CreatureController& player = Creature(at, 8);  // enemies strike layer 8 here
    player.entity().set_tag("Player");
    // The tests look up hits by this name in hitsBy.
    player.entity().set_name("Player");
    return player;
  }
  host::CreatureBrain& Enemy(const glm::vec3& at) {
    host::CreatureController& enemy = Creature(at, 9);
    enemy.entity().set_name("Enemy");
    auto& brain = enemy.entity().AddComponent<host::CreatureBrain>();
    // The tests place the player against these ranges: 20 away is beyond noticing, 8 is noticed
    // but out of reach of an attack, and 40 is past giving up even from where the chase ended.
    brain.noticeRange = 10.0f;
    brain.giveUpRange = 15.0f;
    brain.attackRange = 2.2f;
    return brain;
  }
};

TEST_F(CreatureBrainTest, ChasesAPlayerInRangeStrikesItAndGoesHomeWhenItFlees) {
  Ground();
  host::CreatureController& player = Player({0, 0.05f, 20});
  host::CreatureBrain& brain = Enemy({0, 0.05f, 0});
  Seconds(1.0f);
  EXPECT_EQ(brain.state(), CreatureBrainState::Idle);  // 20 away, beyond noticing

  player.transform().set_position({0, 0.05f, 8});
  Seconds(3.0f);
  EXPECT_EQ(brain.state(), CreatureBrainState::Attack);
  // At least one, as the number of strikes depends on how much of the three seconds the approach
  // takes.
  EXPECT_GE(hitsBy["Player"], 1);

  player.transform().set_position({0, 0.05f, 40});
  Seconds(6.0f);
  EXPECT_NE(brain.state(), CreatureBrainState::Attack);
  // Home is the origin, where the enemy was made; it may stop a little short of it.
  EXPECT_LT(glm::length(brain.transform().position() - glm::vec3(0, 0, 0)), 1.5f);
}

TEST_F(CreatureBrainTest, LeavesADeadPlayerAlone) {
  Ground();
  host::CreatureController& player = Player({0, 0.05f, 4});
  host::CreatureBrain& brain = Enemy({0, 0.05f, 0});
  // Dies before the first frame. At 4 away it is well within the notice range of 10, so distance
  // cannot be what spares it.
  player.Die();
  Seconds(2.0f);
  EXPECT_EQ(hitsBy["Player"], 0);
  EXPECT_NE(brain.state(), CreatureBrainState::Attack);
}

}  // namespace
