/*
 * Combines the canvas groups above an entity into one alpha and two flags, and reports field
 * changes by polling. At walks up the tree to gather groups, then folds them with With from the
 * topmost down, starting from a fully visible, interactive state.
 */
#include "host/ui/canvas_group.h"

#include <algorithm>

#include "host/content/type_registry.h"
#include "host/core/entity.h"

namespace host {

void CanvasGroup::Register(TypeRegistry& registry) {
  registry.Type<CanvasGroup>("CanvasGroup")
      .Base<UIBehaviour>()
      .Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

unsigned CanvasGroup::PollUiChanges(bool sizesLayout) {
  if (alpha == m_PolledAlpha && interactable == m_PolledInteractable && blocksRaycasts == m_PolledBlocksRaycasts &&
      ignoreParentGroups == m_PolledIgnoreParentGroups)
    return k_NoChange;
  m_PolledAlpha = alpha;
  m_PolledInteractable = interactable;
  m_PolledBlocksRaycasts = blocksRaycasts;
  m_PolledIgnoreParentGroups = ignoreParentGroups;
  return k_ChangedGroups;
}

// Alpha is clamped before multiplying, so a group can fade what it inherits but not brighten it:
// 0.5 under 0.5 gives 0.25, and 2 counts as 1.
CanvasGroupState CanvasGroupState::With(const CanvasGroup& group) const {
  const float a = std::clamp(group.alpha, 0.0f, 1.0f);
  if (group.ignoreParentGroups) return {a, group.interactable, group.blocksRaycasts};
  return {alpha * a, interactable && group.interactable, blocksRaycasts && group.blocksRaycasts};
}

CanvasGroupState CanvasGroupState::At(const Entity& entity) {
  // Collect the enabled groups from here up, then combine them top-down (a group that ignores its
  // parents resets what lies above it).
  const CanvasGroup* groups[64];
  int count = 0;
  for (const Transform* t = &entity.transform(); t != nullptr && count < 64; t = t->parent()) {
    const CanvasGroup* group = t->entity().GetComponent<CanvasGroup>();
    if (group && group->enabled()) groups[count++] = group;
    // Groups higher up cannot affect the result, so the walk ends here, with this group stored
    // last and therefore applied first.
    if (group && group->enabled() && group->ignoreParentGroups) break;
  }
  CanvasGroupState state;
  for (int i = count - 1; i >= 0; --i) state = state.With(*groups[i]);
  return state;
}

}  // namespace host
