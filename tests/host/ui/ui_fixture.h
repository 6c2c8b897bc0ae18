#pragma once
// Builds small interfaces in code on an 800 × 600 screen and drives them through real input: events
// are fed to the InputSystem and a frame is stepped, so the event system sees them as it would
// from the client.

#include <string>
#include <vector>

#include "host/content/content_store.h"
#include "host/input/input_system.h"
#include "host/input/screen.h"
#include "host/ui/canvas.h"
#include "host/ui/events/event_handlers.h"
#include "host/ui/events/event_system.h"
#include "host/ui/events/pointer_input_module.h"
#include "host/ui/rect_transform.h"
#include "host/ui/register_ui_types.h"
#include "host/ui/ui_system.h"
#include "support/engine_fixture.h"

namespace ui_testing {

class UiTest : public testing_support::EngineTest {
 protected:
  UiTest() {
    host::RegisterUiTypes(host::TypeRegistry::Global());
    host::Screen::SetSize(800, 600);
  }

  host::InputSystem& input() { return host::InputSystem::Of(*engine); }
  host::UiSystem& ui() { return host::UiSystem::Of(*engine); }

  host::Entity& MakeEventSystem() {
    host::Entity& e = engine->CreateEntity("EventSystem");
    e.AddComponent<host::EventSystem>();
    e.AddComponent<host::PointerInputModule>();
    return e;
  }

  host::Entity& MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    host::Entity& e = engine->CreateEntity(name);
    e.AddComponent<host::RectTransform>();
    e.AddComponent<host::Canvas>().sortingOrder = sortingOrder;
    return e;
  }

  // A child whose rectangle is x, y, width, height from its parent's bottom-left corner.
  host::Entity& MakeWidget(host::Entity& parent, const std::string& name, host::ScreenRect r) {
    host::Entity& e = engine->CreateEntity(name, &parent.transform());
    host::RectTransform& rect = e.AddComponent<host::RectTransform>();
    rect.set_anchorMin({0, 0});
    rect.set_anchorMax({0, 0});
    rect.set_pivot({0, 0});
    rect.set_anchoredPosition({r.x, r.y});
    rect.set_sizeDelta({r.width, r.height});
    return e;
  }

  // A left click: press in one frame, release in the next.
  void Click(glm::vec2 at) {
    input().Feed(host::InputEvent::Button(host::MouseButton::Left, true, at));
    input().Feed(host::InputEvent::Button(host::MouseButton::Left, false, at));
    Step(2);
  }
  void MoveMouse(glm::vec2 to) {
    input().Feed(host::InputEvent::Move(to));
    Step();
  }

  // Loads entities from JSON into the active scene.
  void Load(const std::string& json) {
    host::StagedEntities staged = host::ContentStore::Current().StageEntities(host::Json::parse(json), "ui.json");
    engine->Adopt(std::move(staged.entities), staged.roots, engine->activeScene());
  }
};

// Writes every pointer event it receives to a journal ("Down", "Click", ...).
class PointerRecorder : public host::Behaviour,
                        public host::IPointerEnterHandler,
                        public host::IPointerExitHandler,
                        public host::IPointerDownHandler,
                        public host::IPointerUpHandler,
                        public host::IPointerClickHandler,
                        public host::IInitializePotentialDragHandler,
                        public host::IBeginDragHandler,
                        public host::IDragHandler,
                        public host::IEndDragHandler,
                        public host::IScrollHandler {
 public:
  std::vector<std::string> journal;
  glm::vec2 lastDragPosition{0.0f};

  void OnPointerEnter(host::PointerEventData&) override { journal.push_back("Enter"); }
  void OnPointerExit(host::PointerEventData&) override { journal.push_back("Exit"); }
  void OnPointerDown(host::PointerEventData&) override { journal.push_back("Down"); }
  void OnPointerUp(host::PointerEventData&) override { journal.push_back("Up"); }
  void OnPointerClick(host::PointerEventData&) override { journal.push_back("Click"); }
  void OnInitializePotentialDrag(host::PointerEventData&) override { journal.push_back("PotentialDrag"); }
  void OnBeginDrag(host::PointerEventData&) override { journal.push_back("BeginDrag"); }
  void OnDrag(host::PointerEventData& data) override {
    if (journal.empty() || journal.back() != "Drag") journal.push_back("Drag");
    lastDragPosition = data.position;
  }
  void OnEndDrag(host::PointerEventData&) override { journal.push_back("EndDrag"); }
  void OnScroll(host::PointerEventData&) override { journal.push_back("Scroll"); }
};

}  // namespace ui_testing
