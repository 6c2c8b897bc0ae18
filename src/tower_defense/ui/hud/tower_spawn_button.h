#pragma once
// TowerSpawnButton: the build sidebar's button for one tower: its icon, its cost, greyed (not
// interactable, energy icon tinted) while the level cannot afford it. A click raises buttonTapped;
// a drag that started on the button raises draggedOff for every drag event outside its rectangle.

#include "host/core/color.h"
#include "host/core/event.h"
#include "host/core/ref.h"
#include "host/ui/events/event_handlers.h"
#include "host/ui/ui_behaviour.h"

namespace host {
class Button;
class Image;
class RectTransform;
class Text;
class TypeRegistry;
}  // namespace host
namespace Core::Economy {
class Currency;
}
namespace TowerDefense::Level {
class LevelManager;
}
namespace TowerDefense::Towers {
class Tower;
}

namespace TowerDefense::UI::HUD {

class TowerSpawnButton : public host::Behaviour, public host::IDragHandler {
 public:
  static void Register(host::TypeRegistry& registry);

  host::Ref<host::Text> buttonText;
  host::Ref<host::Image> towerIcon;
  host::Ref<host::Button> buyButton;
  host::Ref<host::Image> energyIcon;
  host::Color energyDefaultColor = host::Color::white();
  host::Color energyInvalidColor{0.6f, 0.6f, 0.6f, 1.0f};

  host::Event<Towers::Tower*> buttonTapped;
  host::Event<Towers::Tower*> draggedOff;

  Towers::Tower* tower() const { return m_Tower.Get(); }

  void InitializeButton(Towers::Tower* tower);
  void UpdateButton();
  void OnClick();
  void OnDrag(host::PointerEventData& eventData) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  host::Ref<Towers::Tower> m_Tower;
  host::Ref<Level::LevelManager> m_CurrencyOwner;  // the level whose currency we follow
  host::Ref<host::RectTransform> m_RectTransform;
};

}  // namespace TowerDefense::UI::HUD
