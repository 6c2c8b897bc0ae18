/*
 * Showing and closing switch the entity's active state together with the group's interactable
 * flag; the panel works without a group, as both interactivity steps then do nothing.
 */
#include "core/ui/modal.h"

#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/ui/canvas_group.h"

namespace Core::UI {

void Modal::Register(host::TypeRegistry& registry) {
  registry.Type<Modal>("Core.UI.Modal")
      .Base<host::Behaviour>()
      .Field("canvasGroup", &Modal::canvasGroup)
      .Method("Show", &Modal::Show)
      .Method("CloseModal", &Modal::CloseModal);
}

void Modal::LazyLoad() {
  if (!canvasGroup) canvasGroup = GetComponent<host::CanvasGroup>();
}

void Modal::Show() {
  // Has to come before EnableInteractivity, which would otherwise find no group when none was set.
  LazyLoad();
  entity().SetActive(true);
  EnableInteractivity();
}

// Does not look the group up, so an unset one stays untouched until the first Show.
void Modal::CloseModal() {
  entity().SetActive(false);
  DisableInteractivity();
}

void Modal::EnableInteractivity() {
  if (host::CanvasGroup* group = canvasGroup.Get()) group->interactable = true;
}

void Modal::DisableInteractivity() {
  if (host::CanvasGroup* group = canvasGroup.Get()) group->interactable = false;
}

}  // namespace Core::UI
