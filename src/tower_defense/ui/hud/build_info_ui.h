#pragma once
// BuildInfoUI: the information panel shown while a tower is being placed. It shows the tower
// through the TowerUI on its entity and animates in and out with two clips whose end events call
// ShowEnd and HideEnd: Hidden → Showing → Shown → Hiding → Hidden. The panel stays drawn while it
// hides (its clip fades it out) and turns off at HideEnd.

#include <string>

#include "host/core/behaviour.h"
#include "host/core/ref.h"

namespace host {
class Animation;
class Canvas;
class TypeRegistry;
}  // namespace host
namespace TowerDefense::Towers {
class Tower;
}

namespace TowerDefense::UI::HUD {

class TowerUI;

class BuildInfoUI : public host::Behaviour {
 public:
  enum class AnimationState { Hidden = 0, Showing = 1, Shown = 2, Hiding = 3 };
  static void Register(host::TypeRegistry& registry);

  host::Ref<host::Animation> anim;
  std::string showClipName = "Show";
  std::string hideClipName = "Hide";

  AnimationState animationState() const { return m_State; }

  virtual void Show(Towers::Tower* tower);
  virtual void Hide();
  void Awake() override;
  void ShowEnd() { m_State = AnimationState::Shown; }
  void HideEnd();

 private:
  // Plays a clip; its normalised time after the start (1 without a player: it is over at once).
  float PlayClip(const std::string& name);

  host::Ref<TowerUI> m_TowerUI;
  host::Ref<host::Canvas> m_Canvas;
  AnimationState m_State = AnimationState::Hidden;
};

}  // namespace TowerDefense::UI::HUD
