#pragma once
// GameUI: the interface mode of a running tower-defence level (a Singleton on the level camera's
// entity, next to the input controller and schemes). It owns the placement ghost while a placement
// is in progress and the selected tower while none is, and turns pointer input from the schemes,
// the build sidebar and the tower panel into selection, ghost movement, purchase, placement,
// upgrade and sale. Paused and GameOver stop game time (time scale 0); leaving them restores 1.
//
// Operations called in a state that does not accept them throw host::InvalidOperationError with a
// fixed message and change nothing: callers test `state` first. Entering Paused or GameOver cancels
// a placement from either building state, so no ghost outlives a pause.

#include <cstdint>

#include "core/input/pointer_info.h"
#include "core/utilities/int_vector2.h"
#include "core/utilities/singleton.h"
#include "host/core/event.h"
#include "host/core/ref.h"
#include "host/physics/layer_mask.h"
#include "tower_defense/ui/hud/game_ui_state.h"
#include "tower_defense/ui/hud/ui_pointer.h"

namespace host {
class Camera;
class TypeRegistry;
}  // namespace host
namespace Core::Health {
class DamageableBehaviour;
}
namespace TowerDefense::Level {
class LevelManager;
}
namespace TowerDefense::Towers {
class Tower;
}
namespace TowerDefense::Towers::Placement {
class IPlacementArea;
}

namespace TowerDefense::UI {
class RadiusVisualizerController;
}

namespace TowerDefense::UI::HUD {

class BuildInfoUI;
class TowerPlacementGhost;
class TowerUI;

class GameUI : public Core::Utilities::Singleton<GameUI> {
 public:
  using State = GameUIState;
  static void Register(host::TypeRegistry& registry);

  host::LayerMask placementAreaMask;
  host::LayerMask towerSelectionLayer;
  host::LayerMask ghostWorldPlacementMask;
  float sphereCastRadius = 1.0f;
  host::Ref<RadiusVisualizerController> radiusVisualizerController;
  host::Ref<TowerUI> towerUI;
  host::Ref<BuildInfoUI> buildInfoUI;  // may be absent

  host::Event<State, State> stateChanged;  // (old, new), after every real change
  host::Event<> ghostBecameValid;
  host::Event<Towers::Tower*> selectionChanged;  // null on deselection

  State state() const { return m_State; }
  bool isBuilding() const { return m_State == State::Building || m_State == State::BuildingWithDrag; }
  bool isTowerSelected() const { return m_CurrentSelectedTower.Get() != nullptr; }
  Towers::Tower* currentSelectedTower() const { return m_CurrentSelectedTower.Get(); }
  TowerPlacementGhost* currentGhost() const { return m_CurrentTower.Get(); }
  host::Camera* gameCamera() const { return m_Camera.Get(); }
  // The frame of the last state change: a key that changed the state is not read again that frame.
  std::uint64_t stateChangedFrame() const { return m_StateChangedFrame; }

  // Mode changes.
  void SetToBuildMode(Towers::Tower* tower);
  void SetToDragMode(Towers::Tower* tower);
  void ChangeToDragMode();
  void ReturnToBuildMode();
  void CancelGhostPlacement();
  void Pause() { SetState(State::Paused); }
  void Unpause() { SetState(State::Normal); }
  void GameOver() { SetState(State::GameOver); }
  // The single place the state changes. Public: the end and pause screens set it too.
  void SetState(State newState);

  // Ghost movement and placement (building states).
  void TryMoveGhost(Core::Input::PointerInfo& pointerInfo, bool hideWhenInvalid = true);
  void TryPlaceTower(Core::Input::PointerInfo& pointerInfo);
  void BuyTower();
  void PlaceTower();
  void MoveGhostToCenter();
  bool IsGhostAtValidPosition() const;
  bool IsValidPurchase() const;
  bool IsPointerOverGhost(Core::Input::PointerInfo& pointerInfo);
  glm::vec3 GetGhostPosition() const;

  // Selection (Normal).
  void TrySelectTower(Core::Input::PointerInfo& pointerInfo);
  void SelectTower(Towers::Tower* tower);
  void DeselectTower();
  void UpgradeSelectedTower();
  void SellSelectedTower();
  void SetupRadiusVisualizer(Towers::Tower* tower, host::Transform* ghost = nullptr);
  void HideRadiusVisualizer();

  // Which pointer id the host UI knows a record by; ArgumentError for any other record.
  static int PointerIdOf(const Core::Input::PointerInfo& pointerInfo);

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  virtual void MoveGhostWithRaycastHit(const host::RaycastHit& hit);
  virtual void MoveGhostOntoWorld(const host::Ray& ray, bool hideWhenInvalid);
  virtual void OnCurrencyChanged();

 private:
  void SubscribeToCurrency();
  UIPointer WrapPointer(Core::Input::PointerInfo& pointerInfo) const;
  void PlacementAreaRaycast(UIPointer& pointer) const;
  void MoveGhost(UIPointer& pointer, bool hideWhenInvalid);
  void SetUpGhost(Towers::Tower* tower);
  void StartPlacement(Towers::Tower* tower, State buildingState);
  void DiscardGhost();
  // The placement at the pointer, once it is paid for.
  bool GhostFitsAtCurrentCell() const;
  void PlaceGhostTower();
  void OnTowerDied(Core::Health::DamageableBehaviour* tower);
  void ClearSelection();

  State m_State = State::Normal;
  std::uint64_t m_StateChangedFrame = ~std::uint64_t{0};
  host::Ref<Towers::Placement::IPlacementArea> m_CurrentArea;
  Core::Utilities::IntVector2 m_GridPosition;
  host::Ref<host::Camera> m_Camera;
  host::Ref<TowerPlacementGhost> m_CurrentTower;
  bool m_GhostPlacementPossible = false;
  host::Ref<Towers::Tower> m_CurrentSelectedTower;
  host::Ref<Level::LevelManager> m_CurrencyOwner;  // whose currency we listen to while enabled
};

}  // namespace TowerDefense::UI::HUD
