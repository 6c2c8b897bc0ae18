// Singletons: the first instance wins, and the persistent kind survives a scene load.

#include <gtest/gtest.h>

#include "core/utilities/singleton.h"
#include "host/content/scene_manager.h"
#include "host/render/register_render_types.h"
#include "host/ui/register_ui_types.h"
#include "support/engine_fixture.h"

namespace {

struct Keeper : Core::Utilities::PersistentSingleton<Keeper> {};
struct Local : Core::Utilities::Singleton<Local> {};

class SingletonTest : public testing_support::EngineTest {
 protected:
  SingletonTest() {
    host::RegisterRenderTypes(host::TypeRegistry::Global());
    host::RegisterUiTypes(host::TypeRegistry::Global());
  }
};

TEST_F(SingletonTest, APersistentSingletonSurvivesASceneLoadAndALaterCopyDestroysItself) {
  Keeper& keeper = engine->CreateEntity("Keeper").AddComponent<Keeper>();
  host::Ref<Local> local = &engine->CreateEntity("Local").AddComponent<Local>();
  ASSERT_EQ(Keeper::instance(), &keeper);

  host::SceneManager& scenes = engine->GetOrAddSystem<host::SceneManager>();
  scenes.RequestLoad("UI_Demo");  // a scene of host widgets and a camera only
  Step();
  ASSERT_EQ(engine->activeScene().name(), "UI_Demo") << ::testing::PrintToString(log.texts());
  EXPECT_EQ(Keeper::instance(), &keeper);
  EXPECT_EQ(keeper.entity().scene(), &engine->persistentScene());
  EXPECT_FALSE(local) << "a plain singleton dies with its scene";
  EXPECT_FALSE(Local::instanceExists());

  // The copy a later scene brings destroys its own entity; the first one stays the instance.
  host::Ref<host::Entity> copy = &engine->CreateEntity("Keeper copy");
  copy->AddComponent<Keeper>();
  Step();
  EXPECT_FALSE(copy);
  EXPECT_EQ(Keeper::instance(), &keeper);
}

}  // namespace
