#pragma once
// UIBehaviour: the base of every widget part that lives on a RectTransform (canvas, canvas group,
// graphics, selectables, layout parts, masks). On creation it finds the entity's RectTransform
// (adding one with default values when the entity has none) and registers there, so the per-frame
// UI walk finds an entity's parts without searching its components. Enabling and disabling tells
// the UI system that the interface changed.

#include "host/core/behaviour.h"

namespace host {

class RectTransform;
class TypeRegistry;

class UIBehaviour : public Behaviour {
 public:
  static void Register(TypeRegistry& registry);

  // What a part does in the UI walk (a bit set).
  enum Role : unsigned {
    k_CanvasRole = 1u << 0,
    k_CanvasGroupRole = 1u << 1,
    k_GraphicRole = 1u << 2,
    k_SelectableRole = 1u << 3,
    k_ClipRole = 1u << 4,
    k_LayoutGroupRole = 1u << 5,
    k_LayoutElementRole = 1u << 6,
    k_LayoutFitterRole = 1u << 7,
  };
  virtual unsigned uiRoles() const = 0;

  // The entity's RectTransform (present from Awake on; looked up before that).
  RectTransform& rectTransform() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  void MarkUiChanged() const;

 private:
  mutable RectTransform* m_RectTransform = nullptr;
  bool m_Registered = false;
};

}  // namespace host
