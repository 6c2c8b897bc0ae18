/*
 * Turns one registered field of a live object into a row of ImGui widgets and sends edits back
 * through the field's own codec. On each call Edit writes the field out as JSON, picks a widget
 * from the value type and the JSON it got, and hands a changed value to Apply, the one place that
 * reads JSON back into the object. Apply catches a refusal and keeps a single message, which Edit
 * prints under the field it belongs to. References are not edited: their buttons leave an entity
 * in m_Jump until the caller collects it with TakeJump.
 */
#include "client/inspector/field_editor.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "client/inspector/reference_probe.h"
#include "host/content/type_registry.h"
#include "host/core/component.h"
#include "host/core/entity.h"

namespace client {
namespace {

using Json = nlohmann::json;

// Values typed into the inspector carry no references: those are wired in the data file.
class InspectorLoadContext final : public host::LoadContext {
 public:
  // Null passes, so a record or list edited as JSON text can keep an empty slot; anything else
  // becomes a message under the field, because Apply catches the error.
  host::Object* ResolveReference(const Json& reference) override {
    if (reference.is_null()) return nullptr;
    throw host::FieldError("references are set in the data file, not in the inspector");
  }
  std::string ResolveSceneName(const Json& reference) override {
    // Takes both "Level" and {"scene": "Level"}. Other shapes reach ThrowExpected, which has to
    // throw because no return follows it.
    if (reference.is_string()) return reference.get<std::string>();
    if (reference.is_object() && reference.contains("scene") && reference["scene"].is_string())
      return reference["scene"].get<std::string>();
    host::ThrowExpected("a scene name", reference);
  }
};

// Drag speed that suits the value's size: fine for small numbers, coarse for large ones.
float DragSpeed(double value) { return static_cast<float>(std::max(0.01, std::abs(value) * 0.01)); }

bool ReadFloats(const Json& value, float* out, int count) {
  // The size must match exactly. After a false return the first floats of out may already be
  // overwritten, so callers must not use the buffer then.
  if (!value.is_array() || static_cast<int>(value.size()) != count) return false;
  for (int i = 0; i < count; ++i) {
    if (!value[i].is_number()) return false;
    out[i] = value[i].get<float>();
  }
  return true;
}

Json FloatsToJson(const float* values, int count) {
  Json out = Json::array();
  for (int i = 0; i < count; ++i) out.push_back(values[i]);
  return out;
}

// The registered enums that have a value of this name; the field's own enum is among them.
std::vector<const host::TypeInfo*> EnumsNaming(const std::string& valueName) {
  std::vector<const host::TypeInfo*> found;
  for (const auto& type : host::TypeRegistry::Global().types()) {
    if (type->kind != host::TypeKind::Enum) continue;
    for (const auto& [name, value] : type->enumValues)
      if (name == valueName) {
        // Adds a type once at most; a second entry for it would make EditEnum take the name for an
        // ambiguous one.
        found.push_back(type.get());
        break;
      }
  }
  return found;
}

// A non-empty list of references (and empty slots): set in data, so shown as buttons.
bool IsReferenceList(const Json& value) {
  if (!value.is_array() || value.empty()) return false;
  bool any = false;
  for (const Json& item : value) {
    if (item.is_object() && item.contains("object"))
      any = true;
    else if (!item.is_null())
      return false;
  }
  // [null, null] gives false, as nothing in it shows that it holds references, and is then edited
  // as JSON text; [null, {"object": 1}] gives true.
  return any;
}

}  // namespace

bool FieldEditor::Edit(const host::FieldInfo& field, void* self) {
  Json value;
  try {
    value = field.write(self);
  } catch (const std::exception& error) {
    ImGui::TextDisabled("%s: %s", field.name.c_str(), error.what());
    return false;
  }
  // Rows repeat labels such as "##json" and "Apply", and the field name on the ID stack keeps them
  // apart. Paths below must reach PopID, so none of them returns early.
  ImGui::PushID(field.name.c_str());
  const char* label = field.name.c_str();
  const std::string& type = field.valueType;
  bool applied = false;

  if (type == "bool" && value.is_boolean()) {
    bool v = value.get<bool>();
    if (ImGui::Checkbox(label, &v)) applied = Apply(field, self, v);
  } else if (type == "int" && value.is_number_integer()) {
    // Read wide and clamped, so 3000000000 shows as 2147483647 instead of wrapping. The field
    // keeps its own value until the user drags.
    const long long wide = value.get<long long>();
    int v = static_cast<int>(std::clamp<long long>(wide, INT32_MIN, INT32_MAX));
    // Speed is in units per pixel of mouse travel: at 0 it is 0.01 * 10 = 0.1, so ten pixels make
    // one step; at 500 it is 5 * 10 = 50.
    if (ImGui::DragInt(label, &v, DragSpeed(static_cast<double>(v)) * 10.0f)) applied = Apply(field, self, v);
  } else if (type == "float" && value.is_number()) {
    float v = value.get<float>();
    if (ImGui::DragFloat(label, &v, DragSpeed(v), 0.0f, 0.0f, "%.3f")) applied = Apply(field, self, v);
  } else if (type == "string" && value.is_string()) {
    std::string v = value.get<std::string>();
    if (ImGui::InputText(label, &v)) applied = Apply(field, self, v);
  } else if (type == "enum" && value.is_string()) {
    applied = EditEnum(field, self, value.get<std::string>());
  } else if (type == "colour") {
    float c[4] = {1, 1, 1, 1};
    if (ReadFloats(value, c, 4) && ImGui::ColorEdit4(label, c, ImGuiColorEditFlags_Float))
      applied = Apply(field, self, FloatsToJson(c, 4));
  } else if ((type == "vector2" || type == "vector3" || type == "vector4" || type == "rotation") && value.is_array()) {
    float v[4] = {0, 0, 0, 0};
    const int n = static_cast<int>(value.size());
    // The size check comes first because v has room for four floats and ReadFloats writes n of
    // them.
    if (n >= 2 && n <= 4 && ReadFloats(value, v, n)) {
      // The first two components set one speed for the whole row: (3, 250) drags at 2.5 per pixel.
      // The floor of 1 keeps vectors near zero at 0.01.
      const float speed = type == "rotation" ? 0.5f : DragSpeed(std::max({std::abs(v[0]), std::abs(v[1]), 1.0f}));
      const bool changed = n == 2   ? ImGui::DragFloat2(label, v, speed, 0, 0, "%.3f")
                           : n == 3 ? ImGui::DragFloat3(label, v, speed, 0, 0, "%.3f")
                                    : ImGui::DragFloat4(label, v, speed, 0, 0, "%.3f");
      if (changed) applied = Apply(field, self, FloatsToJson(v, n));
    }
  } else if (type == "list" && IsReferenceList(value)) {
    ReferenceButtons(field, self, value);
    ImGui::SameLine();
    ImGui::TextUnformatted(label);
  } else if (type == "reference" || value.is_null()) {
    // Also catches a list or record whose codec wrote null, which has no content to edit.
    if (value.is_null()) {
      ImGui::LabelText(label, "none");
    } else {
      ReferenceButtons(field, self, value);
      ImGui::SameLine();
      ImGui::TextUnformatted(label);
    }
  } else {
    applied = EditJsonText(field, self, value);
  }

  // Matched on object and field name together, since other objects of the same type have a field
  // of the same name.
  if (m_ErrorObject == self && m_ErrorField == field.name && !m_Error.empty())
    ImGui::TextColored(ImVec4(1.0f, 0.45f, 0.4f, 1.0f), "%s", m_Error.c_str());
  ImGui::PopID();
  return applied;
}

// Reading the request also clears it, so one click causes one jump.
host::Entity* FieldEditor::TakeJump() { return std::exchange(m_Jump, nullptr); }

namespace {

// "Start", or "Start · AreaMeshCreator" for a component; assets by their own name.
std::string Describe(host::Object* object) {
  if (auto* entity = dynamic_cast<host::Entity*>(object)) return entity->name();
  if (auto* component = dynamic_cast<host::Component*>(object)) {
    const host::TypeInfo* type = host::TypeRegistry::Global().TypeOf(*component);
    std::string name = type != nullptr ? type->name : component->typeName();
    // Keeps what follows the last dot: "Game.World.Door" becomes "Door", and a name without a dot
    // stays whole.
    if (const auto dot = name.rfind('.'); dot != std::string::npos) name.erase(0, dot + 1);
    return component->entity().name() + " · " + name;
  }
  return object->name().empty() ? std::string("an asset") : object->name();
}

}  // namespace

void FieldEditor::ReferenceButtons(const host::FieldInfo& field, void* self, const Json& value) {
  // The objects themselves, not their names: several entities may share one.
  const std::vector<host::Object*> objects = ReferencedObjects(field, self);
  // With no object to point at, the raw JSON is shown greyed so that the row still tells what the
  // field holds.
  if (objects.empty()) {
    ImGui::TextDisabled("%s", value.dump().c_str());
    return;
  }
  // Long lists are cut to keep the row usable: 20 targets give 16 buttons and "+4 more".
  constexpr std::size_t k_MaxButtons = 16;
  for (std::size_t i = 0; i < objects.size() && i < k_MaxButtons; ++i) {
    if (i > 0) ImGui::SameLine();
    host::Object* object = objects[i];
    host::Entity* entity = dynamic_cast<host::Entity*>(object);
    // A component leads to the entity that owns it. For an object that is neither, entity stays
    // null and the button is drawn disabled.
    if (auto* component = dynamic_cast<host::Component*>(object)) entity = &component->entity();
    const std::string label = Describe(object);
    // Two targets can have the same label, so the index serves as the button's ID.
    ImGui::PushID(static_cast<int>(i));
    ImGui::BeginDisabled(entity == nullptr);
    if (ImGui::SmallButton(label.c_str())) m_Jump = entity;
    ImGui::EndDisabled();
    if (entity != nullptr && ImGui::IsItemHovered()) ImGui::SetTooltip("Select \"%s\"", entity->name().c_str());
    ImGui::PopID();
  }
  if (objects.size() > k_MaxButtons) {
    ImGui::SameLine();
    ImGui::TextDisabled("+%zu more", objects.size() - k_MaxButtons);
  }
}

bool FieldEditor::Apply(const host::FieldInfo& field, void* self, const Json& value) {
  InspectorLoadContext context;
  try {
    field.read(self, value, context);
  } catch (const host::FieldError& error) {
    // The path tells which part of the value was refused, as in "size: message"; an empty path
    // leaves the message alone.
    m_ErrorObject = self, m_ErrorField = field.name, m_Error = error.path() + (error.path().empty() ? "" : ": ") + error.message();
    return false;
  } catch (const std::exception& error) {
    m_ErrorObject = self, m_ErrorField = field.name, m_Error = error.what();
    return false;
  }
  // Clears the message only if it belongs to this field, so an accepted edit elsewhere does not
  // hide it.
  if (m_ErrorObject == self && m_ErrorField == field.name) m_Error.clear();
  return true;
}

bool FieldEditor::EditEnum(const host::FieldInfo& field, void* self, const std::string& current) {
  const std::vector<const host::TypeInfo*> candidates = EnumsNaming(current);
  // The enum is found by its current value's name alone. If two enums both have "None", there are
  // two candidates and no way to choose a list, so a text box stands in. It applies on Enter,
  // which keeps half-typed names from being refused.
  if (candidates.size() != 1) {  // not found, or a name several enums share: type it in
    std::string text = current;
    if (ImGui::InputText(field.name.c_str(), &text, ImGuiInputTextFlags_EnterReturnsTrue))
      return Apply(field, self, text);
    return false;
  }
  bool applied = false;
  if (ImGui::BeginCombo(field.name.c_str(), current.c_str())) {
    for (const auto& [name, value] : candidates.front()->enumValues) {
      const bool selected = name == current;
      if (ImGui::Selectable(name.c_str(), selected) && !selected) applied = Apply(field, self, name);
      if (selected) ImGui::SetItemDefaultFocus();
    }
    ImGui::EndCombo();
  }
  return applied;
}

bool FieldEditor::EditJsonText(const host::FieldInfo& field, void* self, const Json& value) {
  const bool editing = m_TextObject == self && m_TextField == field.name;
  const std::string summary = value.is_array()    ? field.valueType + " of " + std::to_string(value.size())
                              : value.is_object() ? field.valueType
                                                  : value.dump();
  if (!ImGui::TreeNode(field.name.c_str(), "%s: %s", field.name.c_str(), summary.c_str())) {
    // Closing the row abandons the typed text; opening it again starts from the field's current
    // value.
    if (editing) m_TextObject = nullptr;
    return false;
  }
  if (!editing) {
    // Filled on opening and not on each frame, or the live value would overwrite what is being
    // typed.
    m_TextObject = self, m_TextField = field.name;
    m_Text = value.dump(2);
  }
  ImGui::InputTextMultiline("##json", &m_Text, ImVec2(-1.0f, ImGui::GetTextLineHeight() * 8));
  bool applied = false;
  if (ImGui::Button("Apply")) {
    // With exceptions turned off, a syntax error gives a discarded value, and the object is not
    // touched.
    const Json parsed = Json::parse(m_Text, nullptr, false);
    if (parsed.is_discarded()) {
      m_ErrorObject = self, m_ErrorField = field.name, m_Error = "not valid JSON";
    } else if ((applied = Apply(field, self, parsed))) {
      // Written out again from the field, because a codec or setter may have stored something
      // other than what was typed.
      m_Text = field.write(self).dump(2);
    }
  }
  ImGui::SameLine();
  if (ImGui::Button("Revert")) m_Text = value.dump(2);
  ImGui::TreePop();
  return applied;
}

}  // namespace client
