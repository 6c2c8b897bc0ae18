#pragma once
// TowerDefenseKeyboardMouseInput: the level's mouse and keyboard scheme. The cursor moves the
// placement ghost; a left click buys at the cursor (any other button cancels) or selects a tower;
// a tower dragged off its sidebar button is dropped where the button is released; digit keys 1–9
// (and 0 for a tenth tower) start placing the library's towers; Escape cancels the
// placement, then the selection, then pauses. What the current state does not accept is ignored.

#include "core/input/camera_input_scheme.h"
#include "host/core/ref.h"

namespace host {
class TypeRegistry;
}
namespace TowerDefense::UI::HUD {
class GameUI;
}

namespace TowerDefense::Input {

class TowerDefenseKeyboardMouseInput : public Core::Input::KeyboardMouseInput {
 public:
  static void Register(host::TypeRegistry& registry);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void OnTap(Core::Input::PointerActionInfo& pointer);
  void OnMouseMoved(Core::Input::PointerInfo& pointer);
  void OnRelease(Core::Input::PointerActionInfo& pointer);
  void HandleEscape();
  void HandleDigitKeys();
  void StartPlacing(int towerIndex, bool testAffordable);

  host::Ref<UI::HUD::GameUI> m_GameUI;
};

}  // namespace TowerDefense::Input
