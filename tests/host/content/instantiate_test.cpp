/*
 * Checks that copying an entity tree rewires the references between its members, that a loaded
 * template stays out of the scene until it is copied, and that scene loads replace the active
 * scene or report a missing one. The fixture puts the behaviour under test and the sample types
 * into the process-wide registry before a test body runs. The tests then work through the engine
 * of the base fixture and step frames only while an asynchronous load is running.
 */
#include <gtest/gtest.h>

#include "host/content/content_store.h"
#include "samples/spark_fountain.h"
#include "host/content/instantiate.h"
#include "host/content/scene_manager.h"
#include "host/core/behaviour.h"
#include "host/core/ref.h"
#include "support/engine_fixture.h"

using testing_support::EngineTest;

namespace {

struct Link : host::Behaviour {
  host::Ref<Link> other;
  int awakes = 0;
  void Awake() override { ++awakes; }
};

void RegisterLink(host::TypeRegistry& registry) {
  // The address of this function serves as the registration key. The fixture is built anew for
  // each test, so the same key is presented again each time.
  registry.EnsureRegistered(reinterpret_cast<const void*>(&RegisterLink), [](host::TypeRegistry& r) {
    r.Type<Link>("Tests.Link").Base<host::Behaviour>().Field("other", &Link::other);
  });
}

class InstantiateTest : public EngineTest {
 protected:
  InstantiateTest() {
    RegisterLink(host::TypeRegistry::Global());
    Samples::RegisterSampleTypes(host::TypeRegistry::Global());
  }
};

TEST_F(InstantiateTest, CopiesRedirectReferencesInsideTheTreeAndKeepOutsideOnes) {
  Link& outside = engine->CreateEntity("Outside").AddComponent<Link>();
  host::Entity& root = engine->CreateEntity("Root");
  host::Entity& child = engine->CreateEntity("Child");
  child.transform().SetParent(&root.transform(), false);
  Link& rootLink = root.AddComponent<Link>();
  Link& childLink = child.AddComponent<Link>();
  // One reference stays inside the tree and one leaves it. In the copy the first must point at the
  // copied child, while the second must still point at the original outside entity.
  rootLink.other = &childLink;
  childLink.other = &outside;

  host::Entity& copy = host::Instantiate(root);
  Link* copyRoot = copy.GetComponent<Link>();
  Link* copyChild = copy.transform().GetChild(0)->entity().GetComponent<Link>();
  EXPECT_EQ(copyRoot->other.Get(), copyChild);
  EXPECT_EQ(copyChild->other.Get(), &outside);
  EXPECT_EQ(copyRoot->awakes, 1);  // woken before Instantiate returns
}

TEST_F(InstantiateTest, TemplatesStayInertAndCopiesComeAlive) {
  host::Entity& sparkTemplate = host::ContentStore::Current().LoadTemplate("templates/samples/spark.json");
  EXPECT_EQ(sparkTemplate.scene(), nullptr);
  // glm::quat takes w first, so (1, 0, 0, 0) is the identity rotation.
  host::Entity& spark = host::Instantiate(sparkTemplate, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0));
  EXPECT_EQ(spark.transform().position(), glm::vec3(1, 2, 3));
  EXPECT_EQ(spark.scene(), &engine->activeScene());
}

TEST_F(InstantiateTest, LoadSceneAsyncReportsProgressAndReplacesTheSceneKeepingSurvivors) {
  host::Entity& kept = engine->CreateEntity("Kept");
  engine->MarkSurviveSceneLoads(kept);
  host::Ref<host::Entity> gone = engine->CreateEntity("Gone");
  auto operation = host::SceneManager::LoadSceneAsync("Sample");
  // The load advances as frames are stepped. The limit of 10 keeps a load that gets stuck from
  // hanging the test; the isDone check below then fails instead.
  for (int frame = 0; frame < 10 && !operation->isDone(); ++frame) Step();
  EXPECT_FALSE(operation->failed());
  EXPECT_TRUE(operation->isDone());
  EXPECT_FLOAT_EQ(operation->progress(), 1.0f);
  EXPECT_EQ(engine->activeScene().name(), "Sample");
  // The Ref turns false once its entity is destroyed, so it can still be asked after the load.
  EXPECT_FALSE(gone);
  EXPECT_TRUE(kept.IsAlive());
}

TEST_F(InstantiateTest, LoadingAMissingSceneIsAnErrorThatNamesIt) {
  host::SceneManager& scenes = engine->GetOrAddSystem<host::SceneManager>();
  try {
    scenes.LoadSceneNow("NoSuchScene");
    ADD_FAILURE();
  } catch (const host::ContentError& error) {
    EXPECT_NE(std::string(error.what()).find("NoSuchScene"), std::string::npos) << error.what();
  }
}

}  // namespace
