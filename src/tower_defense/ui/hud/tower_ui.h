#pragma once
// TowerUI: the panel of the selected tower — its statistics, the upgrade button (with the next
// level's price, greyed while unaffordable, gone at the top level) and the sell button (gone while
// the tower would sell for nothing). It follows the tower on screen every frame and is shown and
// hidden through GameUI's selectionChanged (hidden on GameOver), kept wholly on screen. A panel with `followsSelection`
// false (the build-info panel) is shown only by its owner.

#include <vector>

#include "host/core/behaviour.h"
#include "host/core/ref.h"
#include "tower_defense/ui/hud/game_ui_state.h"

namespace host {
class Camera;
class Canvas;
class Entity;
class Button;
class RectTransform;
class Text;
class TypeRegistry;
}  // namespace host
namespace TowerDefense::Towers {
class Tower;
}

namespace TowerDefense::UI::HUD {

class TowerInfoDisplay;

class TowerUI : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  host::Ref<host::Text> towerName;
  host::Ref<host::Text> description;
  host::Ref<host::Text> upgradeDescription;
  host::Ref<host::Button> sellButton;
  host::Ref<host::Button> upgradeButton;
  host::Ref<TowerInfoDisplay> towerInfoDisplay;
  host::Ref<host::RectTransform> panelRectTransform;
  std::vector<host::Ref<host::Entity>> confirmationButtons;
  bool followsSelection = true;

  Towers::Tower* shownTower() const { return m_Tower.Get(); }
  bool isShown() const;

  virtual void Show(Towers::Tower* tower);
  virtual void Hide();
  void Awake() override;
  virtual void OnUISelectionChanged(Towers::Tower* tower);
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  void UpgradeButtonClick();
  void SellButtonClick();

 private:
  void OnGameUIStateChanged(GameUIState previous, GameUIState current);
  void OnCurrencyChanged();
  void RefreshUpgradeButton();
  void FollowTower();
  void SubscribeCurrency(bool subscribe);

  host::Ref<host::Camera> m_GameCamera;
  host::Ref<Towers::Tower> m_Tower;
  host::Ref<host::Canvas> m_Canvas;
  bool m_CurrencySubscribed = false;
  bool m_GameUISubscribed = false;
};

}  // namespace TowerDefense::UI::HUD
