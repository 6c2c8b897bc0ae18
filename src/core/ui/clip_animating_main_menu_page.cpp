/*
 * Adds clips and click blocking to the show and hide steps of the base page. Showing turns the
 * page on before playing, while hiding leaves it on and relies on the clip's end event, falling
 * back to an immediate finish when no clip starts.
 */
#include "core/ui/clip_animating_main_menu_page.h"

#include "host/animation/animation.h"
#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/ui/canvas_group.h"

namespace Core::UI {

void ClipAnimatingMainMenuPage::Register(host::TypeRegistry& registry) {
  registry.Type<ClipAnimatingMainMenuPage>("Core.UI.ClipAnimatingMainMenuPage")
      .Base<AnimatingMainMenuPage>()
      .Field("animation", &ClipAnimatingMainMenuPage::animation)
      .Field("showClip", &ClipAnimatingMainMenuPage::showClip)
      .Field("hideClip", &ClipAnimatingMainMenuPage::hideClip);
}

// The lookup on the own entity runs only while the reference is empty, so an animation set in
// scene data wins.
host::Animation* ClipAnimatingMainMenuPage::LazyAnimation() {
  if (!animation) animation = GetComponent<host::Animation>();
  return animation.Get();
}

void ClipAnimatingMainMenuPage::SetTakesClicks(bool takes) {
  if (host::CanvasGroup* group = GetComponent<host::CanvasGroup>()) {
    group->interactable = takes;
    group->blocksRaycasts = takes;
  }
}

void ClipAnimatingMainMenuPage::BeginActivatingPage() {
  AnimatingMainMenuPage::BeginActivatingPage();
  // An earlier hide left the group refusing clicks, and nothing else here turns them back on.
  SetTakesClicks(true);
  if (host::Animation* player = LazyAnimation(); player && !showClip.empty() && (*player)[showClip])
    player->Play(showClip);
}

void ClipAnimatingMainMenuPage::BeginDeactivatingPage() {
  SetTakesClicks(false);
  host::Animation* player = LazyAnimation();
  // Returning early leaves the page on until the clip's event ends it, so each condition guards
  // against waiting for a clip that is not running. If Play itself reports failure, the page also
  // finishes at once.
  if (player && !hideClip.empty() && (*player)[hideClip] && player->isActiveAndEnabled() && player->Play(hideClip)) return;
  FinishedDeactivatingPage();
}

void ClipAnimatingMainMenuPage::FinishedActivatingPage() {}

}  // namespace Core::UI
