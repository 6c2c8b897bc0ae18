#pragma once
// FieldEditor: edits one registered field of a live object through the type registry, never through
// the object's C++ type. The field is written out with its codec (the JSON form scene data uses), shown
// with a widget chosen by its value type, and written back through the same codec when it changes, so
// whatever a setter or codec checks also guards the inspector. A value the codec refuses is not
// applied; its message shows under the field until the next accepted edit.
//
// Widgets: bool → checkbox, int → drag, float → drag, string → text, vectors and rotations (Euler
// degrees) → drags, colour → colour picker, enum → list of its names, reference (or list of them) →
// a button per target, named after it, that selects the target's entity (references are set in data,
// not here), other lists and records → their JSON text with an Apply button.

#include <string>

#include <nlohmann/json.hpp>

namespace host {
struct FieldInfo;
class Entity;
}

namespace client {

class FieldEditor {
 public:
  // Draws the field's row; returns true when a new value was applied. Call inside an ImGui window.
  bool Edit(const host::FieldInfo& field, void* self);
  // The entity a reference button asked to show since the last call, or null.
  host::Entity* TakeJump();

 private:
  bool Apply(const host::FieldInfo& field, void* self, const nlohmann::json& value);
  bool EditEnum(const host::FieldInfo& field, void* self, const std::string& current);
  bool EditJsonText(const host::FieldInfo& field, void* self, const nlohmann::json& value);
  // One button per object the field refers to (a reference or a list of them); a click asks to
  // jump to its entity.
  void ReferenceButtons(const host::FieldInfo& field, void* self, const nlohmann::json& value);

  // The last refused edit, shown under its field.
  const void* m_ErrorObject = nullptr;
  std::string m_ErrorField;
  std::string m_Error;
  // Text of a list or record being edited, until applied or abandoned.
  const void* m_TextObject = nullptr;
  std::string m_TextField;
  std::string m_Text;
  host::Entity* m_Jump = nullptr;
};

}  // namespace client
