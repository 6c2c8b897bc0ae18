// The inspector finds the very objects a component's references point at, without writing them.

#include <gtest/gtest.h>

#include <vector>

#include "client/inspector/reference_probe.h"
#include "host/content/type_registry.h"
#include "host/core/behaviour.h"
#include "host/core/entity.h"
#include "support/engine_fixture.h"

namespace {

// A component with one member of each sort that the probe meets: a single reference, a list, a
// property behind a setter, and a plain number.
struct Pointer : host::Behaviour {
  host::Ref<host::Entity> target;
  std::vector<host::Ref<host::Transform>> path;
  host::Ref<host::Entity> watched;
  int watchedSets = 0;
  int count = 3;
};

void RegisterPointer(host::TypeRegistry& registry) {
  // The function's own address serves as the key, so the call can be repeated by each test's
  // fixture.
  registry.EnsureRegistered(reinterpret_cast<const void*>(&RegisterPointer), [](host::TypeRegistry& r) {
    r.Type<Pointer>("ClientTests.Pointer")
        .Base<host::Behaviour>()
        .Field("target", &Pointer::target)
        .Field("path", &Pointer::path)
        .Field("count", &Pointer::count)
        .Property<host::Ref<host::Entity>>(
            "watched", [](const Pointer& p) { return p.watched; },
            [](Pointer& p, host::Ref<host::Entity> e) {
              p.watched = e;
              // Counts the writes made through the registry, which is how a probe that set the
              // property would give itself away.
              ++p.watchedSets;
            });
  });
}

class ReferenceProbeTest : public testing_support::EngineTest {
 protected:
  ReferenceProbeTest() { RegisterPointer(host::TypeRegistry::Global()); }

  std::vector<host::Object*> Probe(Pointer& pointer, const char* fieldName) {
    const host::TypeInfo* type = host::TypeRegistry::Global().TypeOf(pointer);
    // Field access works on the untyped pointer that the type's own conversion yields, not on the
    // component pointer itself.
    void* self = type->fromObject(&pointer);
    const host::FieldInfo* field = type->FindField(fieldName, self);
    // ASSERT_NE would not compile here, as it returns without a value; so the check only records
    // the failure and the next line handles null.
    EXPECT_NE(field, nullptr) << fieldName;
    return field != nullptr ? client::ReferencedObjects(*field, self) : std::vector<host::Object*>{};
  }
};

TEST_F(ReferenceProbeTest, FindsTheTargetsOfReferencesAndListsAmongSameNamedEntities) {
  // Two entities share a name: only identity tells them apart.
  host::Entity& first = engine->CreateEntity("Twin");
  host::Entity& second = engine->CreateEntity("Twin");
  host::Entity& other = engine->CreateEntity("Other");
  Pointer& pointer = engine->CreateEntity("Pointer").AddComponent<Pointer>();
  pointer.target = &second;
  // The null in the middle must be skipped in the result, with the order of the others kept.
  pointer.path = {&other.transform(), nullptr, &first.transform()};
  // A direct assignment goes round the registered setter, so watchedSets is still 0 when probing
  // starts.
  pointer.watched = &first;

  EXPECT_EQ(Probe(pointer, "target"), std::vector<host::Object*>{&second});
  EXPECT_EQ(Probe(pointer, "path"), (std::vector<host::Object*>{&other.transform(), &first.transform()}));
  EXPECT_EQ(Probe(pointer, "watched"), std::vector<host::Object*>{&first});
  EXPECT_TRUE(Probe(pointer, "count").empty()) << "not a reference";
  pointer.target = nullptr;
  EXPECT_TRUE(Probe(pointer, "target").empty());

  // Nothing was written: the values stand and the property's setter never ran.
  EXPECT_EQ(pointer.path.size(), 3u);
  EXPECT_EQ(pointer.path[0].Get(), &other.transform());
  EXPECT_EQ(pointer.path[1].Get(), nullptr);
  EXPECT_EQ(pointer.path[2].Get(), &first.transform());
  EXPECT_EQ(pointer.watched.Get(), &first);
  EXPECT_EQ(pointer.watchedSets, 0);
}

}  // namespace
