/*
 * Tests three layers of pooling: a generic pool of values, a pool of entities that switches them
 * on and off, and a manager that keeps one pool per template. The plain pool is tested with ints
 * from a counting factory, so each element can be recognised. The manager tests stage inert
 * templates, list some of them on the manager and step a frame, because listed pools are built
 * then and not on creation. Instances live as children of the manager while parked, so child
 * counts show how far a pool has grown.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/utilities/pool.h"
#include "core/utilities/pool_manager.h"
#include "core/utilities/poolable.h"
#include "core/utilities/register_types.h"
#include "host/content/content_store.h"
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
  // The returned factory keeps a pointer to this counter, so the counter must outlive the pool.
  // The tests declare it first, which makes it the last to be destroyed.
  Pool<int>::Factory factory() {
    return [this] { return ++made; };
  }
};

// The pool starts with 1 and 2, and the third Get makes 3. Returning a and then b puts b on top,
// so b comes out next and only a remains available.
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
  EXPECT_EQ(pool.Get(), b);
  EXPECT_EQ(pool.availableCount(), 1u);
}

// The first Get runs the pool's own reset and records 1. The second passes a replacement and
// records only -1, so the two never both run. Return records nothing.
TEST(PoolTest, ResetStepRunsOnHandOutAndAnOverrideReplacesIt) {
  std::vector<int> resets;
  Counter counter;
  Pool<int> pool(counter.factory(), [&](int e) { resets.push_back(e); }, 1);
  pool.Return(pool.Get());
  pool.Get([&](int e) { resets.push_back(-e); });
  EXPECT_EQ(resets, (std::vector<int>{1, -1}));
}

TEST(PoolTest, RejectsANullFactoryAndForeignOrDoubleReturns) {
  EXPECT_THROW(Pool<int>(Pool<int>::Factory{}), host::ArgumentError);
  Counter counter;
  Pool<int> pool(counter.factory(), 1);
  const int element = pool.Get();
  pool.Return(element);
  // Tries an element that has already been returned and a value the pool never made. Both must be
  // refused with the same message.
  for (int bad : {element, 99}) {
    try {
      pool.Return(bad);
      // Reached only if Return accepts the value without throwing.
      ADD_FAILURE() << "returned " << bad;
    } catch (const host::InvalidOperationError& error) {
      EXPECT_NE(std::string(error.what()).find("Trying to return an item to a pool that does not contain it"),
                std::string::npos);
    }
  }
}

// Two of the three elements are out, so the callback runs twice, not three times, and afterwards
// all three are available.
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
  // The pool's full list includes parked elements, which lets the test inspect the entity before
  // it is first handed out.
  host::Entity* entity = pool.all().front();
  EXPECT_FALSE(entity->activeSelf());
  EXPECT_EQ(pool.Get(), entity);
  EXPECT_TRUE(entity->activeSelf());
  pool.Return(entity);
  EXPECT_FALSE(entity->activeSelf());
}

class PoolManagerTest : public EngineTest {
 protected:
  PoolManagerTest() { Core::Utilities::RegisterCoreUtilitiesTypes(host::TypeRegistry::Global()); }

  // An inert poolable template, as the content store keeps templates; it lives as long as the test.
  Core::Utilities::Poolable& Template(const std::string& name, int capacity = -1) {
    host::Json component = {{"type", "Core.Utilities.Poolable"}};
    // A negative capacity leaves the key out of the JSON, so the component keeps its own default.
    if (capacity >= 0) component["initialPoolCapacity"] = capacity;
    // The staged entities are stored in the fixture because the returned reference points to a
    // component on one of them.
    m_Templates.push_back(host::ContentStore::Current().StageEntities(
        host::Json::array({{{"name", name}, {"components", host::Json::array({component})}}}), "pool.json"));
    return *m_Templates.back().roots.front()->GetComponent<Core::Utilities::Poolable>();
  }
  // The list is assigned after the component is added but before the test's first step, when the
  // pools are built. The offset of 100 on x makes local and world positions differ, which the
  // repool test depends on.
  Core::Utilities::PoolManager& Manager(std::vector<host::Ref<Core::Utilities::Poolable>> poolables) {
    host::Entity& entity = engine->CreateEntity("Pools");
    entity.transform().set_position({100, 0, 0});
    auto& manager = entity.AddComponent<Core::Utilities::PoolManager>();
    manager.poolables = std::move(poolables);
    return manager;
  }
  // Counts direct children by their own active flag, so parked instances aren't included.
  static int ActiveChildren(const host::Entity& entity) {
    int active = 0;
    for (const host::Transform* child : entity.transform().children()) active += child->entity().activeSelf() ? 1 : 0;
    return active;
  }

 private:
  std::vector<host::StagedEntities> m_Templates;
};

TEST_F(PoolManagerTest, ConfiguredPoolsFillBeforeTheFirstFrameAndOthersOnFirstUseWithTenByDefault) {
  Core::Utilities::Poolable& listed = Template("Listed", 3);
  Core::Utilities::Poolable& unlisted = Template("Unlisted");
  Core::Utilities::PoolManager& manager = Manager({&listed, nullptr});  // empty entries are skipped
  EXPECT_EQ(manager.transform().childCount(), 0) << "pools are made before the first frame, not on creation";
  Step();
  EXPECT_EQ(manager.transform().childCount(), 3);
  EXPECT_EQ(ActiveChildren(manager.entity()), 0) << "parked inactive";

  Core::Utilities::Poolable& handedOut = manager.GetPoolable(unlisted);
  // The three listed instances stay, and the unlisted template adds its default of 10, making 13.
  // Handing out one of the listed three afterwards leaves that total unchanged.
  EXPECT_EQ(manager.transform().childCount(), 3 + 10) << "a template's first use makes its initial capacity";
  EXPECT_TRUE(handedOut.entity().activeSelf());
  EXPECT_EQ(handedOut.transform().parent(), &manager.transform());
  EXPECT_NE(handedOut.pool, nullptr);
  manager.GetPoolable(listed);
  EXPECT_EQ(manager.transform().childCount(), 13) << "an existing pool hands out what it has";
}

// Under Elsewhere the instance stands at (5, 1, 50) in the world. Repooling keeps the local (5, 1,
// 0), and under the manager at x = 100 that becomes (105, 1, 0).
TEST_F(PoolManagerTest, RepoolParksUnderTheManagerKeepingLocalPlacement) {
  Core::Utilities::Poolable& spark = Template("Spark", 1);
  Core::Utilities::PoolManager& manager = Manager({&spark});
  Step();
  host::Entity& instance = manager.GetPoolable(spark).entity();
  host::Entity& elsewhere = engine->CreateEntity("Elsewhere");
  elsewhere.transform().set_position({0, 0, 50});
  instance.transform().SetParent(&elsewhere.transform());
  instance.transform().set_localPosition({5, 1, 0});

  Core::Utilities::Poolable::TryPool(instance);
  EXPECT_EQ(instance.transform().parent(), &manager.transform());
  EXPECT_EQ(instance.transform().localPosition(), glm::vec3(5, 1, 0));
  EXPECT_EQ(instance.transform().position(), glm::vec3(105, 1, 0)) << "world placement is not kept";
  EXPECT_FALSE(instance.activeSelf());
  // The pool holds just one element, so getting the same instance again proves that it was really
  // returned. Otherwise the pool would have had to make a new one.
  EXPECT_EQ(&manager.GetPoolable(spark).entity(), &instance) << "back in its pool";
}

}  // namespace
