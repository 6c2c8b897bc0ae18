/*
 * Draws its windows afresh each frame in ImGui's immediate mode: engine values are copied into
 * locals, handed to widgets and written back when a widget reports a change. The scene tree sets
 * m_Selected on a click, and the selection panel, drawn after it, shows the new entity in the same
 * frame. m_Reveal is a one-shot request that the scene panel uses and clears. A jump asked for in
 * the field editor is collected at the end of Draw.
 */
#include "client/inspector/inspector.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/content/type_registry.h"
#include "host/core/behaviour.h"
#include "host/core/engine.h"
#include "host/core/entity.h"
#include "host/core/layers.h"
#include "host/render/render_settings.h"

namespace client {
namespace {

const ImVec4 k_Inactive{0.55f, 0.55f, 0.6f, 1.0f};

// A negative value prints as a dash, so a missing system's -1 can't be taken for a real count of
// 0.
void Counter(const char* name, long long value) {
  if (value < 0) ImGui::Text("%-16s -", name);
  else ImGui::Text("%-16s %lld", name, value);
}

}  // namespace

void Inspector::Draw(host::Engine& engine, const InspectorReadings& readings, TimeControls& controls) {
  // Ring buffer: once m_HistoryNext has moved on it points at the oldest sample, and after slot
  // 119 it wraps to 0.
  m_FrameHistory[m_HistoryNext] = readings.frameMilliseconds;
  m_HistoryNext = (m_HistoryNext + 1) % k_History;
  DrawEnginePanel(engine, readings, controls);
  DrawScenePanel(engine);
  DrawSelectionPanel();
  // Taken after the panels are drawn. The scene panel has already cleared m_Reveal for this frame,
  // so the flag set here lasts until the tree is drawn next frame.
  if (host::Entity* target = m_Fields.TakeJump()) Select(target, true);
}

void Inspector::DrawEnginePanel(host::Engine& engine, const InspectorReadings& readings, TimeControls& controls) {
  ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(300, 370), ImGuiCond_FirstUseEver);
  if (ImGui::Begin("Engine")) {
    const float fps = readings.frameMilliseconds > 0.0f ? 1000.0f / readings.frameMilliseconds : 0.0f;
    ImGui::Text("frame %.2f ms (%.0f fps)", readings.frameMilliseconds, fps);
    // Slots not yet filled hold 0 and can't raise the maximum. The label adds 0.5 before
    // truncating, so 16.7 shows as 17 ms.
    float worst = 0.0f;
    for (float ms : m_FrameHistory) worst = std::max(worst, ms);
    // A fixed 0..50 ms scale, so a 60 Hz frame always sits at the same height and spikes stand out.
    const std::string overlay = "worst " + std::to_string(static_cast<int>(worst + 0.5f)) + " ms";
    // The width in pixels: this ImGui's PlotLines reads a negative width as its own minimum, not as
    // "to the window's right edge".
    const float graphWidth = std::max(ImGui::GetContentRegionAvail().x, 60.0f);
    // Passing m_HistoryNext as the offset starts the plot at the oldest sample, so the newest
    // frame is at the right edge.
    ImGui::PlotLines("##frames", m_FrameHistory.data(), static_cast<int>(k_History), static_cast<int>(m_HistoryNext),
                     overlay.c_str(), 0.0f, 50.0f, ImVec2(graphWidth, 40.0f));
    ImGui::Text("step %.2f  prepare %.2f  draw %.2f ms", readings.stepMilliseconds, readings.prepareMilliseconds,
                readings.drawMilliseconds);
    ImGui::Separator();
    Counter("entities", static_cast<long long>(engine.entityCount()));
    Counter("behaviours", static_cast<long long>(engine.activeBehaviourCount()));
    Counter("physics bodies", readings.physicsBodies);
    Counter("colliders", readings.colliders);
    Counter("agents", readings.agents);
    Counter("draw calls", readings.drawCalls);
    Counter("mesh instances", readings.meshInstances);
    // The graphics settings in force, to compare levels live (not saved: the options page saves).
    const std::vector<std::string>& levels = host::QualitySettings::names();
    const int level = host::QualitySettings::GetQualityLevel();
    if (ImGui::BeginCombo("quality", levels[static_cast<std::size_t>(level)].c_str())) {
      for (int i = 0; i < static_cast<int>(levels.size()); ++i)
        if (ImGui::Selectable(levels[static_cast<std::size_t>(i)].c_str(), i == level)) host::QualitySettings::SetQualityLevel(i);
      ImGui::EndCombo();
    }
    bool post = host::QualitySettings::postProcessing();
    if (ImGui::Checkbox("post-processing", &post)) host::QualitySettings::set_postProcessing(post);
    ImGui::Text("%-16s %llu", "frame", static_cast<unsigned long long>(engine.time().frameCount));
    ImGui::Text("%-16s %.2f s", "game time", engine.time().time);
    ImGui::Separator();
    float scale = engine.time().timeScale;
    if (ImGui::SliderFloat("time scale", &scale, 0.0f, 4.0f, "%.2f")) engine.time().timeScale = scale;
    if (ImGui::Button("1x")) engine.time().timeScale = 1.0f;
    ImGui::SameLine();
    ImGui::Checkbox("pause", &controls.paused);
    ImGui::SameLine();
    ImGui::BeginDisabled(!controls.paused);
    if (ImGui::Button("step")) controls.stepOnce = true;
    ImGui::EndDisabled();
    ImGui::TextDisabled("scene \"%s\"", engine.activeScene().name().c_str());
  }
  // Begin needs a matching End even when it returns false for a collapsed window, so End stays
  // outside the if.
  ImGui::End();
}

void Inspector::DrawScenePanel(host::Engine& engine) {
  ImGui::SetNextWindowPos(ImVec2(10, 390), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(300, 320), ImGuiCond_FirstUseEver);
  if (ImGui::Begin("Scene")) {
    for (host::Scene* scene : {&engine.activeScene(), &engine.persistentScene()}) {
      if (scene->roots().empty() && scene->isPersistent()) continue;
      const ImGuiTreeNodeFlags flags = scene->isPersistent() ? 0 : ImGuiTreeNodeFlags_DefaultOpen;
      // Entity nodes are drawn only under an open header, so a reveal must open the selection's
      // scene first.
      if (m_Reveal && m_Selected.Get() != nullptr && m_Selected->scene() == scene) ImGui::SetNextItemOpen(true);
      if (ImGui::CollapsingHeader(scene->name().c_str(), flags)) {
        // Copied: selecting or toggling an entity may change the roots while they are walked.
        const std::vector<host::Entity*> roots = scene->roots();
        for (host::Entity* root : roots) DrawEntityNode(*root);
      }
    }
  }
  ImGui::End();
  // Dropped after one pass; left set, it would force the ancestors open and scroll to the
  // selection every frame, against the user's own clicks.
  m_Reveal = false;
}

void Inspector::DrawEntityNode(host::Entity& entity) {
  const auto& children = entity.transform().children();
  ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
  if (children.empty()) flags |= ImGuiTreeNodeFlags_Leaf;
  if (m_Selected.Get() == &entity) flags |= ImGuiTreeNodeFlags_Selected;
  const bool inactive = !entity.activeInHierarchy();
  // Opens this node if it is an ancestor of the selection. With C selected under B under A, the
  // walk up from C meets B, then A, so both open as the recursion reaches them and C keeps its own
  // state.
  if (m_Reveal && m_Selected.Get() != nullptr && m_Selected.Get() != &entity) {
    for (const host::Transform* up = m_Selected->transform().parent(); up != nullptr; up = up->parent())
      if (&up->entity() == &entity) {
        ImGui::SetNextItemOpen(true);
        break;
      }
  }
  if (inactive) ImGui::PushStyleColor(ImGuiCol_Text, k_Inactive);
  // The entity's address is the node's ID, so entities with equal names keep separate open states
  // and a rename doesn't collapse the node.
  const bool open = ImGui::TreeNodeEx(static_cast<const void*>(&entity), flags, "%s", entity.name().c_str());
  if (inactive) ImGui::PopStyleColor();
  // The scroll and the click test act on the row just submitted, so both must come before the
  // children are drawn.
  if (m_Reveal && m_Selected.Get() == &entity) ImGui::SetScrollHereY();
  if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) m_Selected = &entity;
  // A closed node pushed nothing and must skip TreePop; leaves count as open and do reach it.
  if (!open) return;
  for (host::Transform* child : children) DrawEntityNode(child->entity());
  ImGui::TreePop();
}

void Inspector::DrawSelectionPanel() {
  const ImGuiViewport* viewport = ImGui::GetMainViewport();
  // The 360 pixel width plus a 10 pixel margin: on a 1280 wide viewport the window starts at 910
  // and ends at 1270.
  ImGui::SetNextWindowPos(ImVec2(viewport->WorkSize.x - 370, 10), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(360, std::max(300.0f, viewport->WorkSize.y - 20)), ImGuiCond_FirstUseEver);
  if (ImGui::Begin("Inspector")) {
    host::Entity* entity = m_Selected.Get();
    if (entity == nullptr) {
      ImGui::TextDisabled("Select an entity in the Scene panel.");
    } else {
      std::string name = entity->name();
      if (ImGui::InputText("name", &name)) entity->set_name(name);
      bool active = entity->activeSelf();
      if (ImGui::Checkbox("active", &active)) entity->SetActive(active);
      if (!entity->activeInHierarchy() && entity->activeSelf()) {
        ImGui::SameLine();
        ImGui::TextDisabled("(a parent is inactive)");
      }
      std::string tag = entity->tag();
      if (ImGui::InputText("tag", &tag)) entity->set_tag(tag);
      int layer = entity->layer();
      // The name becomes part of the slider's number format: layer 4 named Water shows as "4
      // Water", an unnamed one as just 4.
      const std::string& layerName = host::Layers::LayerToName(layer);
      if (ImGui::SliderInt("layer", &layer, 0, host::Layers::k_Count - 1,
                           layerName.empty() ? "%d" : ("%d " + layerName).c_str()))
        entity->set_layer(layer);
      DrawTransform(*entity);
      // Copied: an edit may add or remove components.
      std::vector<host::Component*> components;
      for (const auto& component : entity->components())
        if (component.get() != &entity->transform()) components.push_back(component.get());
      for (std::size_t i = 0; i < components.size(); ++i) DrawComponent(*components[i], static_cast<int>(i));
    }
  }
  ImGui::End();
}

// Each setter runs only on a frame where its drag changed something. Equal limits of 0 mean no
// clamping in DragFloat3, and the address of x stands for three consecutive floats.
void Inspector::DrawTransform(host::Entity& entity) {
  if (!ImGui::CollapsingHeader("Transform", ImGuiTreeNodeFlags_DefaultOpen)) return;
  host::Transform& transform = entity.transform();
  glm::vec3 position = transform.localPosition();
  if (ImGui::DragFloat3("position", &position.x, 0.05f, 0, 0, "%.3f")) transform.set_localPosition(position);
  glm::vec3 euler = transform.localEulerAngles();
  if (ImGui::DragFloat3("rotation", &euler.x, 0.5f, 0, 0, "%.1f")) transform.set_localEulerAngles(euler);
  glm::vec3 scale = transform.localScale();
  if (ImGui::DragFloat3("scale", &scale.x, 0.02f, 0, 0, "%.3f")) transform.set_localScale(scale);
  const glm::vec3 world = transform.position();
  ImGui::TextDisabled("world %.2f, %.2f, %.2f", world.x, world.y, world.z);
}

void Inspector::DrawComponent(host::Component& component, int index) {
  const host::TypeInfo* type = host::TypeRegistry::Global().TypeOf(component);
  const std::string title = type != nullptr ? type->name : component.typeName();
  // Two components of the same type have equal titles; without the index their headers and fields
  // would share IDs.
  ImGui::PushID(index);
  const bool open = ImGui::CollapsingHeader(title.c_str(), ImGuiTreeNodeFlags_DefaultOpen);
  if (open && type != nullptr && type->fromObject) {
    // Fields are reached through the pointer fromObject returns, and each is edited with the owner
    // ForEachField passes along with it.
    void* self = type->fromObject(&component);
    bool any = false;
    type->ForEachField(self, [&](const host::FieldInfo& field, void* owner) {
      any = true;
      m_Fields.Edit(field, owner);
    });
    if (!any) ImGui::TextDisabled("no registered fields");
  } else if (open) {
    ImGui::TextDisabled("not registered: its fields are not known");
  }
  ImGui::PopID();
}

}  // namespace client
