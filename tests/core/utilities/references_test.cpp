/*
 * Checks how a serialized object reference is viewed through an interface, and how an average
 * position treats null entries. The small behaviours below combine the marker interface and the
 * IAlignment interface in different ways, so each cast failure can be provoked alone. A test
 * attaches one to an entity, stores it in objectReference and asks GetInterface for the view.
 */
#include <gtest/gtest.h>

#include <array>

#include "core/utilities/serializable_interface.h"
#include "core/utilities/vector_helper.h"
#include "host/core/entity.h"
#include "host/core/errors.h"
#include "support/engine_fixture.h"

using testing_support::EngineTest;

namespace {

struct IAlignment {
  virtual ~IAlignment() = default;
  virtual int side() const = 0;
};
struct Alignment : host::Behaviour, Core::Utilities::ISerializableInterface, IAlignment {
  int side() const override { return 2; }
};
// Implements the wanted interface but lacks the marker, so the cast has to fail on the marker.
struct Unmarked : host::Behaviour, IAlignment {
  int side() const override { return 1; }
};
// Carries the marker but not IAlignment, the opposite failure.
struct MarkedOther : host::Behaviour, Core::Utilities::ISerializableInterface {};

class ReferencesTest : public EngineTest {};

TEST_F(ReferencesTest, AnInterfaceReferenceViewsItsObjectThroughTheInterface) {
  Core::Utilities::SerializableInterfaceOf<IAlignment> reference;
  EXPECT_EQ(reference.GetInterface(), nullptr);
  reference.objectReference = &engine->CreateEntity("A").AddComponent<Alignment>();
  ASSERT_NE(reference.GetInterface(), nullptr);
  EXPECT_EQ(reference.GetInterface()->side(), 2);
}

TEST_F(ReferencesTest, ObjectsWithoutTheMarkerOrTheInterfaceAreInvalidCasts) {
  Core::Utilities::SerializableInterfaceOf<IAlignment> unmarked, wrong;
  unmarked.objectReference = &engine->CreateEntity("U").AddComponent<Unmarked>();
  wrong.objectReference = &engine->CreateEntity("W").AddComponent<MarkedOther>();
  try {
    unmarked.GetInterface();
    ADD_FAILURE();
  } catch (const host::InvalidCastError& error) {
    // The text names the marker type, which shows that the missing marker and not IAlignment
    // caused the error.
    EXPECT_NE(std::string(error.what()).find("to type 'ISerializableInterface'."), std::string::npos) << error.what();
  }
  EXPECT_THROW(wrong.GetInterface(), host::InvalidCastError);
}

TEST_F(ReferencesTest, AveragePositionCountsMissingEntriesInTheDivisor) {
  host::Entity& a = engine->CreateEntity("A");
  a.transform().set_position({2, 0, 0});
  std::array<host::Component*, 2> components{&a.transform(), nullptr};
  // The sum (2, 0, 0) is divided by two entries, the null one included; skipping it would give (2,
  // 0, 0).
  EXPECT_EQ(Core::Utilities::VectorHelper::FindAveragePosition(components), glm::vec3(1, 0, 0));
}

}  // namespace
