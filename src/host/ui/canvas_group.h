#pragma once
// CanvasGroup: settings for a whole subtree of the interface. `alpha` multiplies the colour alpha of
// every graphic below; `interactable` false makes every selectable below non-interactable;
// `blocksRaycasts` false lets pointers pass through every graphic below (they are no longer hit,
// so what lies underneath receives the clicks). Nested groups combine (alphas multiply, flags AND)
// unless a group sets `ignoreParentGroups`. A disabled group has no effect. The fields may be written
// at any time (a fade writes `alpha` every frame); the next drawn frame shows them.

#include "host/ui/ui_behaviour.h"

namespace host {

class CanvasGroup final : public UIBehaviour {
 public:
  static void Register(TypeRegistry& registry);
  unsigned uiRoles() const override { return k_CanvasGroupRole; }

  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  unsigned PollUiChanges(bool sizesLayout) override;
  bool pollsUiFields() const override { return true; }

 private:
  float m_PolledAlpha = 1.0f;
  bool m_PolledInteractable = true, m_PolledBlocksRaycasts = true, m_PolledIgnoreParentGroups = false;
};

// The combined effect of the groups above a point of the tree.
struct CanvasGroupState {
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;

  CanvasGroupState With(const CanvasGroup& group) const;
  bool operator==(const CanvasGroupState&) const = default;
  // The state at an entity, from the groups on it and above it.
  static CanvasGroupState At(const Entity& entity);
};

}  // namespace host
