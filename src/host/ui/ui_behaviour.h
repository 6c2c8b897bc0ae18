#pragma once
// UIBehaviour: the base of every widget part that lives on a RectTransform (canvas, canvas group,
// graphics, selectables, layout parts, masks). On creation it finds the entity's RectTransform
// (adding one with default values when the entity has none) and registers there, so the UI system
// finds an entity's parts without searching its components. Enabling, disabling and destroying a
// part tells the UI system that its tree changed shape.
//
// Parts whose plain fields change what is drawn (a graphic's colour, a canvas group's alpha, a
// layout group's spacing...) report changes when the UI system polls them (PollUiChanges), so game
// code may simply write those fields.

#include "host/core/behaviour.h"
#include "host/core/ref.h"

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

  // What a field change of a part asks of the UI system (a bit set, from PollUiChanges).
  enum Change : unsigned {
    k_NoChange = 0,
    k_ChangedEntries = 1u << 0,    // colours or hit flags of the part's own graphics
    k_ChangedPlacement = 1u << 1,  // where the entity and everything below it are placed
    k_ChangedGroups = 1u << 5,     // the canvas-group state the entity and everything below inherit
    k_ChangedLayout = 1u << 2,     // sizes or settings a layout group works from
    k_ChangedShape = 1u << 3,      // which entities and parts make up the tree, and their batches
    k_ChangedSorting = 1u << 4,    // a canvas's sorting order
  };
  // Compares the part's plain fields with what the UI system last used, remembers the current
  // values and returns what changed. Called once per interface update for every drawn part that
  // polls (pollsUiFields); `sizesLayout` tells whether the part's entity takes part in a layout.
  virtual unsigned PollUiChanges(bool sizesLayout) { return k_NoChange; }
  virtual bool pollsUiFields() const { return false; }

  // The entity's RectTransform (present from Awake on; looked up before that). It cannot be
  // destroyed on its own while this part lives (RectTransform::GetDependents).
  RectTransform& rectTransform() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // The tree this part belongs to changed shape (parts or entities came or went).
  void MarkUiChanged() const;

 private:
  // Checked on every use rather than trusted: the rules above keep the rectangle alive while the
  // part lives, and should one go first all the same, the part finds or adds another.
  mutable Ref<RectTransform> m_RectTransform;
  bool m_Registered = false;
};

}  // namespace host
