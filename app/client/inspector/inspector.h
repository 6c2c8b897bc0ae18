#pragma once
// The developer inspector (F1), drawn with Dear ImGui over the game:
//  - "Engine": frame time with a short history, the engine's counters, time scale, pause and single
//    step;
//  - "Scene": the entity tree of the active scene (and of the persistent one), inactive entities
//    greyed; clicking selects;
//  - "Inspector": the selected entity's name, active flag, tag, layer and transform, then each of its
//    components with every registered field, editable while the game runs (see FieldEditor); a
//    reference's button selects the entity it refers to and opens the scene tree down to it.
// The selection is a Ref, so destroying the selected entity simply empties the panel.

#include <array>
#include <cstddef>

#include "client/inspector/field_editor.h"
#include "host/core/ref.h"

namespace host {
class Engine;
class Entity;
class Component;
}  // namespace host

namespace client {

// What the client measured and counted this frame. Counts of a missing system are -1.
struct InspectorReadings {
  float frameMilliseconds = 0.0f;    // wall clock, whole frame
  float stepMilliseconds = 0.0f;     // Engine::Step without the render
  float prepareMilliseconds = 0.0f;  // filling the frame description from the scene
  float drawMilliseconds = 0.0f;     // issuing the GL calls
  int drawCalls = 0;
  int meshInstances = 0;
  int physicsBodies = -1;  // rigid bodies
  int colliders = -1;
  int agents = -1;         // navigation agents
};

// The client's own clock controls; the inspector writes them, the frame loop obeys.
struct TimeControls {
  bool paused = false;
  bool stepOnce = false;  // set for one frame: step a single frame while paused
};

class Inspector {
 public:
  void Draw(host::Engine& engine, const InspectorReadings& readings, TimeControls& controls);

  host::Entity* selected() const { return m_Selected.Get(); }
  // Selects an entity; `reveal` opens the scene tree down to it and scrolls it into view.
  void Select(host::Entity* entity, bool reveal = false) {
    m_Selected = entity;
    m_Reveal = reveal && entity != nullptr;
  }

 private:
  void DrawEnginePanel(host::Engine& engine, const InspectorReadings& readings, TimeControls& controls);
  void DrawScenePanel(host::Engine& engine);
  void DrawEntityNode(host::Entity& entity);
  void DrawSelectionPanel();
  void DrawTransform(host::Entity& entity);
  void DrawComponent(host::Component& component, int index);

  host::Ref<host::Entity> m_Selected;
  bool m_Reveal = false;  // open the tree down to the selection at the next draw
  FieldEditor m_Fields;
  static constexpr std::size_t k_History = 120;  // frames of frame-time history
  std::array<float, k_History> m_FrameHistory{};
  std::size_t m_HistoryNext = 0;
};

}  // namespace client
