/*
 * Checks the generic pool with integers and the entity pool with a real engine entity. The integer
 * tests feed the pool from a counting factory, so the value of an element shows when it was made
 * and the counter shows how often the pool had to grow. Elements travel out through Get and back
 * through Return or ReturnAll, and the assertions follow order, reset callbacks and rejected
 * returns along that path. The entity test watches the active flag change on the same trip.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/utilities/pool.h"
#include "core/utilities/pool_manager.h"
#include "core/utilities/poolable.h"
#include "host/core/entity.h"
#include "host/core/errors.h"
#include "support/engine_fixture.h"

using Core::Utilities::EntityPool;
using Core::Utilities::Pool;
using testing_support::EngineTest;

namespace {

// Hands out ints 1, 2, 3, ... so tests can tell elements apart.
struct Counter {
  int made = 0;
  Pool<int>::Factory factory() {
    // The lambda captures this, so the Counter must outlive any pool that still calls the factory.
    return [this] { return ++made; };
  }
};

TEST(PoolTest, HandsOutTheMostRecentlyReturnedAndGrowsByOne) {
  Counter counter;
  Pool<int> pool(counter.factory(), 2);
  EXPECT_EQ(counter.made, 2);
  const int a = pool.Get();
  const int b = pool.Get();
  const int c = pool.Get();  // empty: grows by exactly one
  EXPECT_EQ(counter.made, 3);
  EXPECT_EQ(c, 3);
  pool.Return(a);
  pool.Return(b);
  // b went back last and so comes out first; only a is left, hence the count of 1.
  EXPECT_EQ(pool.Get(), b);
  EXPECT_EQ(pool.availableCount(), 1u);
}

TEST(PoolTest, ResetStepRunsOnHandOutAndAnOverrideReplacesIt) {
  std::vector<int> resets;
  Counter counter;
  Pool<int> pool(counter.factory(), [&](int e) { resets.push_back(e); }, 1);
  pool.Return(pool.Get());
  // Element 1 logged 1 on the first hand-out. The override logs -1 here, and a third entry would
  // mean the pool's own step had run as well.
  pool.Get([&](int e) { resets.push_back(-e); });
  EXPECT_EQ(resets, (std::vector<int>{1, -1}));
}

TEST(PoolTest, RejectsANullFactoryAndForeignOrDoubleReturns) {
  EXPECT_THROW(Pool<int>(Pool<int>::Factory{}), host::ArgumentError);
  Counter counter;
  Pool<int> pool(counter.factory(), 1);
  const int element = pool.Get();
  pool.Return(element);
  // element is already back in the pool and 99 was never made by it; both must fail with the same
  // message.
  for (int bad : {element, 99}) {
    try {
      pool.Return(bad);
      ADD_FAILURE() << "returned " << bad;
    } catch (const host::InvalidOperationError& error) {
      EXPECT_NE(std::string(error.what()).find("Trying to return an item to a pool that does not contain it"),
                std::string::npos);
    }
  }
}

TEST(PoolTest, ReturnAllTakesBackOnlyWhatIsHandedOut) {
  Counter counter;
  Pool<int> pool(counter.factory(), 3);
  pool.Get();
  pool.Get();
  std::vector<int> returned;
  pool.ReturnAll([&](int e) { returned.push_back(e); });
  EXPECT_EQ(returned.size(), 2u);
  EXPECT_EQ(pool.availableCount(), 3u);
}

class EntityPoolTest : public EngineTest {};

TEST_F(EntityPoolTest, PooledEntitiesAreInactiveUntilHandedOut) {
  EntityPool pool([this] { return &engine->CreateEntity("Pooled"); }, 1);
  host::Entity* entity = pool.all().front();
  // The pool made this entity up front, so it has to be switched off before anyone asks for it.
  EXPECT_FALSE(entity->activeSelf());
  EXPECT_EQ(pool.Get(), entity);
  EXPECT_TRUE(entity->activeSelf());
  pool.Return(entity);
  EXPECT_FALSE(entity->activeSelf());
}

}  // namespace
