/*
 * Runs the build panel's show and hide animation as a cycle of four states around the TowerUI on
 * the same entity. Show and Hide pass the call on to the TowerUI, start a clip through PlayClip
 * and choose the next state from the progress it returns. HideEnd completes a hide by turning off
 * the canvas.
 */
#include "tower_defense/ui/hud/build_info_ui.h"

#include "host/animation/animation.h"
#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/ui/canvas.h"
#include "tower_defense/ui/hud/tower_ui.h"

namespace TowerDefense::UI::HUD {

void BuildInfoUI::Register(host::TypeRegistry& registry) {
  registry.Enum<AnimationState>("TowerDefense.UI.HUD.BuildInfoUI.AnimationState",
                                {{"Hidden", AnimationState::Hidden},
                                 {"Showing", AnimationState::Showing},
                                 {"Shown", AnimationState::Shown},
                                 {"Hiding", AnimationState::Hiding}});
  registry.Type<BuildInfoUI>("TowerDefense.UI.HUD.BuildInfoUI")
      .Base<host::Behaviour>()
      .Field("anim", &BuildInfoUI::anim)
      .Field("showClipName", &BuildInfoUI::showClipName)
      .Field("hideClipName", &BuildInfoUI::hideClipName)
      .Method("ShowEnd", &BuildInfoUI::ShowEnd)
      .Method("HideEnd", &BuildInfoUI::HideEnd);
}

void BuildInfoUI::Awake() {
  m_TowerUI = GetComponent<TowerUI>();
  m_Canvas = GetComponent<host::Canvas>();
}

// Returns the clip's progress, or 1 when there is no player or the clip does not start. Callers
// read 1 as finished, so the panel does not wait for a clip that is not playing.
float BuildInfoUI::PlayClip(const std::string& name) {
  host::Animation* player = anim.Get();
  if (!player || !player->Play(name)) return 1.0f;
  const host::AnimationState* clip = (*player)[name];
  return clip ? clip->normalizedTime() : 1.0f;
}

void BuildInfoUI::Show(Towers::Tower* tower) {
  // This comes before the state test so that a panel already shown still switches to the new
  // tower.
  if (TowerUI* panel = m_TowerUI.Get()) panel->Show(tower);
  if (m_State == AnimationState::Shown) return;
  const bool wasHiding = m_State == AnimationState::Hiding;
  const float time = PlayClip(showClipName);
  // When a hide is interrupted, the show clip jumps to its end and the panel counts as Shown at
  // once.
  if (wasHiding) {
    if (host::Animation* player = anim.Get())
      if (host::AnimationState* clip = (*player)[showClipName]) clip->set_normalizedTime(1.0f);
    m_State = AnimationState::Shown;
  } else {
    m_State = time < 1.0f ? AnimationState::Showing : AnimationState::Shown;
  }
}

void BuildInfoUI::Hide() {
  if (m_State == AnimationState::Hidden) return;
  if (TowerUI* panel = m_TowerUI.Get()) panel->Hide();
  m_State = PlayClip(hideClipName) < 1.0f ? AnimationState::Hiding : AnimationState::Hidden;
  // The panel stays drawn while its hide clip plays; HideEnd turns it off.
  if (m_State == AnimationState::Hiding)
    if (host::Canvas* canvas = m_Canvas.Get()) canvas->set_enabled(true);
}

void BuildInfoUI::HideEnd() {
  m_State = AnimationState::Hidden;
  if (host::Canvas* canvas = m_Canvas.Get()) canvas->set_enabled(false);
}

}  // namespace TowerDefense::UI::HUD
