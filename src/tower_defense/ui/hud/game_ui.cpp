/*
 * Runs the HUD's interaction as a state machine in which SetState changes the mode, drives the
 * time scale and tells the listeners. StartPlacement creates the ghost; pointer moves then record
 * the area and grid cell under it, and the buying methods check that cell, take the money and put
 * a real tower there. Success and cancellation both end in CancelGhostPlacement, which returns to
 * Normal. Selection works only in Normal and feeds the upgrade and sale methods. Currency changes
 * re-evaluate a waiting ghost, so it can become placeable without being moved.
 */
#include "tower_defense/ui/hud/game_ui.h"

#include <cmath>

#include "core/input/input_controller.h"
#include "host/content/instantiate.h"
#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/core/errors.h"
#include "host/core/log.h"
#include "host/core/time.h"
#include "host/input/screen.h"
#include "host/physics/collider.h"
#include "host/physics/physics.h"
#include "host/render/camera.h"
#include "tower_defense/level/level_manager.h"
#include "tower_defense/towers/placement/i_placement_area.h"
#include "tower_defense/towers/tower.h"
#include "tower_defense/ui/hud/build_info_ui.h"
#include "tower_defense/ui/hud/tower_placement_ghost.h"
#include "tower_defense/ui/hud/tower_ui.h"
#include "tower_defense/ui/radius_visualizer_controller.h"

namespace TowerDefense::UI::HUD {

namespace {

using Core::Input::PointerInfo;
using Towers::Tower;
using Towers::Placement::IPlacementArea;
using Towers::Placement::TowerFitStatus;

constexpr float k_Unlimited = std::numeric_limits<float>::infinity();

// Being noreturn, it lets the code after a check rely on the tested condition, such as a ghost
// that is not null.
[[noreturn]] void Fail(const char* message) { throw host::InvalidOperationError(message); }

// Null without a level manager or without a currency; the callers here treat both as being unable
// to trade.
Core::Economy::Currency* LevelCurrency() {
  Level::LevelManager* level = Level::LevelManager::instance();
  return level ? level->currency() : nullptr;
}

// Slab test of a ray against a box: the ghost's own collider is tested without the physics world.
bool RayHitsBounds(const host::Ray& ray, const host::Bounds& bounds) {
  // The range of ray distances inside the box, narrowed axis by axis. It starts at 0, so a box
  // behind the origin is missed. If x allows 2 to 4 and y allows 5 to 6, nearest becomes 5 and
  // farthest 4: no hit.
  float nearest = 0.0f, farthest = k_Unlimited;
  const glm::vec3 lo = bounds.center - bounds.extents, hi = bounds.center + bounds.extents;
  for (int axis = 0; axis < 3; ++axis) {
    const float origin = ray.origin[axis], direction = ray.direction[axis];
    // A ray parallel to this pair of faces would divide by almost zero. It either lies between
    // them for its whole length or misses the box.
    if (std::abs(direction) < 1e-12f) {
      if (origin < lo[axis] || origin > hi[axis]) return false;
      continue;
    }
    float t1 = (lo[axis] - origin) / direction, t2 = (hi[axis] - origin) / direction;
    // A negative direction meets the far face first: from origin 5 with direction -1, a box from 2
    // to 4 gives 3 and 1, swapped to 1 and 3.
    if (t1 > t2) std::swap(t1, t2);
    nearest = std::max(nearest, t1);
    farthest = std::min(farthest, t2);
    if (nearest > farthest) return false;
  }
  return true;
}

}  // namespace

const char* ToString(GameUIState state) {
  switch (state) {
    case GameUIState::Normal: return "Normal";
    case GameUIState::Building: return "Building";
    case GameUIState::Paused: return "Paused";
    case GameUIState::GameOver: return "GameOver";
    case GameUIState::BuildingWithDrag: return "BuildingWithDrag";
  }
  return "?";
}

void GameUI::Register(host::TypeRegistry& registry) {
  registry.Enum<GameUIState>("TowerDefense.UI.HUD.GameUI.State", {{"Normal", GameUIState::Normal},
                                                                  {"Building", GameUIState::Building},
                                                                  {"Paused", GameUIState::Paused},
                                                                  {"GameOver", GameUIState::GameOver},
                                                                  {"BuildingWithDrag", GameUIState::BuildingWithDrag}});
  registry.Type<GameUI>("TowerDefense.UI.HUD.GameUI")
      .Base<host::Behaviour>()
      .Field("placementAreaMask", &GameUI::placementAreaMask)
      .Field("towerSelectionLayer", &GameUI::towerSelectionLayer)
      .Field("ghostWorldPlacementMask", &GameUI::ghostWorldPlacementMask)
      .Field("sphereCastRadius", &GameUI::sphereCastRadius)
      .Field("radiusVisualizerController", &GameUI::radiusVisualizerController)
      .Field("towerUI", &GameUI::towerUI)
      .Field("buildInfoUI", &GameUI::buildInfoUI)
      .Method("Pause", &GameUI::Pause)
      .Method("Unpause", &GameUI::Unpause)
      .Method("BuyTower", &GameUI::BuyTower)
      .Method("UpgradeSelectedTower", &GameUI::UpgradeSelectedTower)
      .Method("SellSelectedTower", &GameUI::SellSelectedTower);
}

// ---- lifecycle ------------------------------------------------------------------------------

void GameUI::Awake() {
  Singleton::Awake();
  // A GameUI that did not become the instance stops here and takes no camera.
  if (instance() != this) return;
  m_State = State::Normal;
  m_Camera = GetComponent<host::Camera>();
}

// The level manager may wake after the camera: Start subscribes what OnEnable could not.
void GameUI::OnEnable() { SubscribeToCurrency(); }
void GameUI::Start() { SubscribeToCurrency(); }

void GameUI::SubscribeToCurrency() {
  // Both OnEnable and Start come here. The owner is stored only after a successful subscription,
  // so the second call either retries or does nothing, and the handler is not added twice.
  if (m_CurrencyOwner) return;
  if (Level::LevelManager* level = Level::LevelManager::instance(); level && level->currency()) {
    level->currency()->currencyChanged.Subscribe(this, &GameUI::OnCurrencyChanged);
    m_CurrencyOwner = level;
  }
}

void GameUI::OnDisable() {
  // Unsubscribes from the manager that was subscribed to, not from whichever is the instance now.
  // Clearing the owner lets the next OnEnable subscribe again.
  if (Level::LevelManager* level = m_CurrencyOwner.Get(); level && level->currency())
    level->currency()->currencyChanged.Unsubscribe(this, &GameUI::OnCurrencyChanged);
  m_CurrencyOwner = nullptr;
}

void GameUI::OnDestroy() {
  // Read before the base call, after which instance() may no longer name this object.
  const bool wasInstance = instance() == this;
  Singleton::OnDestroy();
  // A scene left while paused or over must not stay frozen.
  if (wasInstance) host::Time::set_timeScale(1.0f);
}

// ---- state ----------------------------------------------------------------------------------

void GameUI::SetState(State newState) {
  // Setting the current state again raises no event and leaves the time scale and the frame stamp
  // alone.
  if (newState == m_State) return;
  // Checked before anything changes (a refused state leaves the time scale as it was).
  const int value = static_cast<int>(newState);
  // BuildingWithDrag is taken as the highest value: an enumerator added after it would be refused
  // until this bound is changed.
  if (value < 0 || value > static_cast<int>(State::BuildingWithDrag))
    throw host::ArgumentOutOfRangeError("Specified argument was out of the range of valid values.", "newState");
  // Going from Paused to GameOver passes through 1 here and is set to 0 again below.
  if (m_State == State::Paused || m_State == State::GameOver) host::Time::set_timeScale(1.0f);
  if (newState == State::Paused || newState == State::GameOver) {
    // From either building state: a ghost kept through a pause would block every later purchase.
    if (isBuilding()) CancelGhostPlacement();
    host::Time::set_timeScale(0.0f);
  }
  // Read only now, because the cancellation above calls SetState itself. Pausing from Building
  // therefore raises (Building, Normal) and then (Normal, Paused).
  const State oldState = m_State;
  m_State = newState;
  m_StateChangedFrame = host::Time::frameCount();
  // Raised last, so that handlers already read the new state, frame and time scale.
  stateChanged.Raise(oldState, newState);
}

void GameUI::StartPlacement(Tower* tower, State buildingState) {
  if (!tower) throw host::ArgumentError("Value cannot be null.", "towerToBuild");
  // Selection exists only in Normal: let go of it before the state leaves Normal.
  if (isTowerSelected()) DeselectTower();
  DiscardGhost();
  // Runs before the state change because it throws for a tower without a ghost; the state is then
  // still Normal.
  SetUpGhost(tower);
  SetState(buildingState);
}

void GameUI::SetToBuildMode(Tower* tower) {
  if (m_State != State::Normal) Fail("Trying to enter Build mode when not in Normal mode");
  StartPlacement(tower, State::Building);
}

void GameUI::SetToDragMode(Tower* tower) {
  if (m_State != State::Normal) Fail("Trying to enter drag mode when not in Normal mode");
  StartPlacement(tower, State::BuildingWithDrag);
}

void GameUI::ChangeToDragMode() {
  // Either building state is accepted; when already dragging, SetState finds nothing to change.
  if (!isBuilding()) Fail("Trying to return to Build With Dragging Mode when not in Build Mode");
  SetState(State::BuildingWithDrag);
}

void GameUI::ReturnToBuildMode() {
  if (!isBuilding()) Fail("Trying to return to Build Mode when not in Drag Mode");
  SetState(State::Building);
}

void GameUI::SetUpGhost(Tower* tower) {
  host::Entity* ghostTemplate = tower->towerGhostPrefab();
  TowerPlacementGhost* ghostComponent = ghostTemplate ? ghostTemplate->GetComponent<TowerPlacementGhost>() : nullptr;
  // Checked on the template, before anything is instantiated, so a failure leaves no stray ghost
  // in the scene.
  if (!ghostComponent) {
    host::Log::Error("[UI] Tower \"{}\" has no placement ghost", tower->towerName);
    throw host::ArgumentError("Value cannot be null.", "towerToBuild");
  }
  TowerPlacementGhost& ghost = host::Instantiate(*ghostComponent);
  m_CurrentTower = &ghost;
  ghost.Initialize(tower);
  SetupRadiusVisualizer(tower, &ghost.transform());
  // The ghost stays hidden until a move finds a position for it.
  ghost.Hide();
  if (BuildInfoUI* info = buildInfoUI.Get()) info->Show(tower);
}

// Drops a ghost without touching the state (a leftover ghost found when a placement starts).
void GameUI::DiscardGhost() {
  TowerPlacementGhost* ghost = m_CurrentTower.Get();
  if (!ghost) return;
  HideRadiusVisualizer();  // the rings may hang under the ghost: take them back first
  host::Destroy(&ghost->entity());
  m_CurrentTower = nullptr;
  // m_GridPosition keeps its old value, which means nothing without an area: the methods that use
  // the cell check m_CurrentArea first.
  m_CurrentArea = nullptr;
}

void GameUI::CancelGhostPlacement() {
  if (!isBuilding()) Fail("Can't cancel out of ghost placement when not in the building state.");
  if (BuildInfoUI* info = buildInfoUI.Get()) info->Hide();
  DiscardGhost();
  // Must come before DeselectTower, which throws outside Normal, and after DiscardGhost, so that
  // listeners see Normal with no ghost left.
  SetState(State::Normal);
  DeselectTower();
}

// ---- pointers -------------------------------------------------------------------------------

int GameUI::PointerIdOf(const PointerInfo& pointerInfo) {
  // Touches keep their own id, while mouse buttons count down from -1: button 0 gives -1, button 1
  // gives -2, button 2 gives -3. A plain cursor shares -1 with button 0.
  if (const auto* touch = dynamic_cast<const Core::Input::TouchInfo*>(&pointerInfo)) return touch->touchId;
  if (const auto* button = dynamic_cast<const Core::Input::MouseButtonInfo*>(&pointerInfo))
    return -1 - button->mouseButtonId;
  if (dynamic_cast<const Core::Input::MouseCursorInfo*>(&pointerInfo)) return -1;
  throw host::ArgumentError("Passed pointerInfo is not a TouchInfo or MouseCursorInfo", "pointerInfo");
}

UIPointer GameUI::WrapPointer(PointerInfo& pointerInfo) const {
  UIPointer pointer;
  pointer.overUI = Core::Input::IsPointerOverUI(PointerIdOf(pointerInfo));
  pointer.pointer = &pointerInfo;
  if (const host::Camera* camera = m_Camera.Get())
    pointer.ray = camera->ScreenPointToRay({pointerInfo.currentPosition.x, pointerInfo.currentPosition.y, 0.0f});
  return pointer;
}

void GameUI::PlacementAreaRaycast(UIPointer& pointer) const {
  // Cleared first, so a pointer over the interface ends up with no hit instead of an earlier one.
  pointer.raycast.reset();
  if (pointer.overUI) return;
  pointer.raycast = host::Physics::Raycast(pointer.ray, k_Unlimited, placementAreaMask);
}

// ---- ghost ----------------------------------------------------------------------------------

void GameUI::TryMoveGhost(PointerInfo& pointerInfo, bool hideWhenInvalid) {
  TowerPlacementGhost* ghost = m_CurrentTower.Get();
  if (!ghost) Fail("Trying to move the tower ghost when we don't have one");
  UIPointer pointer = WrapPointer(pointerInfo);
  // With hideWhenInvalid false, a pointer over the interface does not stop here: the area raycast
  // is skipped and the ghost follows the world behind the panel.
  if (hideWhenInvalid && pointer.overUI) {
    ghost->Hide();
    return;
  }
  MoveGhost(pointer, hideWhenInvalid);
}

void GameUI::MoveGhost(UIPointer& pointer, bool hideWhenInvalid) {
  if (!m_CurrentTower || !isBuilding())
    Fail("Trying to position a tower ghost while the UI is not currently in the building state.");
  PlacementAreaRaycast(pointer);
  if (pointer.raycast)
    MoveGhostWithRaycastHit(*pointer.raycast);
  else
    MoveGhostOntoWorld(pointer.ray, hideWhenInvalid);
}

void GameUI::MoveGhostWithRaycastHit(const host::RaycastHit& hit) {
  TowerPlacementGhost& ghost = *m_CurrentTower.Get();
  IPlacementArea* area = hit.collider ? hit.collider->entity().GetComponent<IPlacementArea>() : nullptr;
  // Stored before the null check, so a collider without an area also clears the previous one and
  // nothing can be bought there. It must also precede IsValidPurchase below, which reads it.
  m_CurrentArea = area;
  if (!area) {
    host::Log::Error("There is not an IPlacementArea attached to the collider found on the m_PlacementAreaMask");
    return;
  }
  const Core::Utilities::IntVector2 size = ghost.controller()->dimensions;
  m_GridPosition = area->WorldToGrid(hit.point, size);
  const TowerFitStatus fits = area->Fits(m_GridPosition, size);
  ghost.Show();
  // Both the space and the money count here, and the result is kept so that OnCurrencyChanged can
  // tell when it turns true.
  m_GhostPlacementPossible = fits == TowerFitStatus::Fits && IsValidPurchase();
  // The ghost snaps to its grid cell and takes the area's rotation instead of standing at the
  // exact hit point.
  ghost.Move(area->GridToWorld(m_GridPosition, size), area->transform().rotation(), m_GhostPlacementPossible);
}

void GameUI::MoveGhostOntoWorld(const host::Ray& ray, bool hideWhenInvalid) {
  TowerPlacementGhost& ghost = *m_CurrentTower.Get();
  // Without an area IsGhostAtValidPosition is false, so a ghost over open ground can be seen but
  // not bought.
  m_CurrentArea = nullptr;
  if (hideWhenInvalid) {
    ghost.Hide();
    return;
  }
  // If the cast hits nothing, the ghost stays where it was, shown or hidden.
  if (auto hit = host::Physics::SphereCast(ray, sphereCastRadius, k_Unlimited, ghostWorldPlacementMask)) {
    ghost.Show();
    // A hit without a collider falls back to the identity rotation, and the final false marks the
    // position as not placeable.
    ghost.Move(hit->point, hit->collider ? hit->transform().rotation() : glm::quat(1, 0, 0, 0), false);
  }
}

void GameUI::MoveGhostToCenter() {
  if (m_State != State::Building) Fail("Trying to move ghost when not in Build Mode");
  if (!m_Camera || !m_CurrentTower) return;
  const host::Ray ray = m_Camera->ScreenPointToRay(
      {static_cast<float>(host::Screen::width()) * 0.5f, static_cast<float>(host::Screen::height()) * 0.5f, 0.0f});
  // A sphere instead of a thin ray also finds an area that lies up to sphereCastRadius beside the
  // centre line. The cast starts from the screen centre, so no test for a pointer over the
  // interface applies.
  if (auto hit = host::Physics::SphereCast(ray, sphereCastRadius, k_Unlimited, placementAreaMask))
    MoveGhostWithRaycastHit(*hit);
  else
    MoveGhostOntoWorld(ray, false);
}

bool GameUI::IsGhostAtValidPosition() const {
  if (!isBuilding()) Fail("Trying to check ghost position when not in a build mode");
  const TowerPlacementGhost* ghost = m_CurrentTower.Get();
  IPlacementArea* area = m_CurrentArea.Get();
  // Asks the area afresh instead of using the stored flag, and ignores the price, which
  // IsValidPurchase covers.
  return ghost && area && area->Fits(m_GridPosition, ghost->controller()->dimensions) == TowerFitStatus::Fits;
}

bool GameUI::IsValidPurchase() const {
  if (!isBuilding()) Fail("Trying to check ghost position when not in a build mode");
  const TowerPlacementGhost* ghost = m_CurrentTower.Get();
  const Core::Economy::Currency* currency = LevelCurrency();
  // A price equal to the balance is affordable: cost 50 with 50 in hand passes. Without a current
  // area the answer is false whatever the balance.
  return ghost && m_CurrentArea.Get() && currency && ghost->controller()->purchaseCost() <= currency->currentCurrency();
}

bool GameUI::IsPointerOverGhost(PointerInfo& pointerInfo) {
  if (m_State != State::Building) Fail("Trying to tap on ghost tower when not in Build Mode");
  const TowerPlacementGhost* ghost = m_CurrentTower.Get();
  const host::Collider* collider = ghost ? ghost->ghostCollider() : nullptr;
  // An inactive ghost cannot be tapped.
  if (!collider || !ghost->entity().activeInHierarchy()) return false;
  // Uses the collider's axis-aligned bounds, so a tap just beside a turned ghost can still count.
  return RayHitsBounds(WrapPointer(pointerInfo).ray, collider->bounds());
}

glm::vec3 GameUI::GetGhostPosition() const {
  if (!isBuilding()) Fail("Trying to get ghost position when not in a Build Mode");
  const TowerPlacementGhost* ghost = m_CurrentTower.Get();
  if (!ghost) Fail("Trying to get ghost position for an object that does not exist");
  return ghost->transform().position();
}

// Judges the ghost again at its present cell when the balance changes. With a cost of 100 and a
// free cell, a rise from 80 to 110 redraws the ghost as valid and raises ghostBecameValid.
void GameUI::OnCurrencyChanged() {
  TowerPlacementGhost* ghost = m_CurrentTower.Get();
  IPlacementArea* area = m_CurrentArea.Get();
  if (!isBuilding() || !ghost || !area) return;
  const Core::Utilities::IntVector2 size = ghost->controller()->dimensions;
  const bool valid = area->Fits(m_GridPosition, size) == TowerFitStatus::Fits && IsValidPurchase();
  ghost->Move(area->GridToWorld(m_GridPosition, size), area->transform().rotation(), valid);
  // Raised only if the last stored result was false, so further income does not repeat the event.
  if (valid && !m_GhostPlacementPossible) {
    m_GhostPlacementPossible = true;
    ghostBecameValid.Raise();
  }
}

// ---- buying and placing ---------------------------------------------------------------------

bool GameUI::GhostFitsAtCurrentCell() const {
  // The same test as IsGhostAtValidPosition, without the throw outside the building states.
  const TowerPlacementGhost* ghost = m_CurrentTower.Get();
  IPlacementArea* area = m_CurrentArea.Get();
  return ghost && area && area->Fits(m_GridPosition, ghost->controller()->dimensions) == TowerFitStatus::Fits;
}

// Neither checks the cell nor takes money: the callers must have done so.
void GameUI::PlaceGhostTower() {
  const TowerPlacementGhost* ghost = m_CurrentTower.Get();
  Tower& tower = host::Instantiate(*ghost->controller());
  // The area and cell are handed over before CancelGhostPlacement, which clears the area and
  // destroys the ghost.
  tower.Initialize(m_CurrentArea.Get(), m_GridPosition);
  CancelGhostPlacement();
}

void GameUI::TryPlaceTower(PointerInfo& pointerInfo) {
  UIPointer pointer = WrapPointer(pointerInfo);
  // Comes before the state check, so a pointer over the interface is ignored in any state and does
  // not throw.
  if (pointer.overUI) return;
  if (!isBuilding()) Fail("Trying to buy towers when not in a Build Mode");
  // A ghost that does not fit where it stands now ignores the attempt and the placement goes on.
  if (!m_CurrentTower || !IsGhostAtValidPosition()) return;
  PlacementAreaRaycast(pointer);
  // Pointing away from the placement areas gives the placement up, at no cost.
  if (!pointer.raycast || !pointer.raycast->collider) {
    CancelGhostPlacement();
    return;
  }
  // The ghost goes to the pointer's cell first: the money is taken only for a cell that takes the tower.
  MoveGhost(pointer, true);
  // The move may have changed the cell, so the earlier check no longer holds. If the ghost stood
  // on a free cell and the pointer is on an occupied one, this returns before any money is taken.
  if (!GhostFitsAtCurrentCell()) return;
  Core::Economy::Currency* currency = LevelCurrency();
  // The purchase is the last step that can refuse, so a refusal leaves the ghost in place and the
  // balance as it was.
  if (!currency || !currency->TryPurchase(m_CurrentTower->controller()->purchaseCost())) return;
  PlaceGhostTower();
}

// Buys at the cell the ghost already stands on, with no pointer involved. A bad cell or too little
// money leaves the placement running.
void GameUI::BuyTower() {
  if (!isBuilding()) Fail("Trying to buy towers when not in Build Mode");
  if (!m_CurrentTower || !IsGhostAtValidPosition()) return;
  Core::Economy::Currency* currency = LevelCurrency();
  if (!currency || !currency->TryPurchase(m_CurrentTower->controller()->purchaseCost())) return;
  PlaceTower();
}

// Takes no payment; BuyTower pays before calling it.
void GameUI::PlaceTower() {
  if (!isBuilding()) Fail("Trying to place tower when not in a Build Mode");
  if (!IsGhostAtValidPosition()) Fail("Trying to place tower on an invalid area");
  if (!m_CurrentArea) return;
  PlaceGhostTower();
}

// ---- selection ------------------------------------------------------------------------------

void GameUI::TrySelectTower(PointerInfo& pointerInfo) {
  if (m_State != State::Normal) Fail("Trying to select towers outside of Normal state");
  const UIPointer pointer = WrapPointer(pointerInfo);
  if (pointer.overUI) return;
  const auto hit = host::Physics::Raycast(pointer.ray, k_Unlimited, towerSelectionLayer);
  // A click that hits no tower keeps the current selection.
  if (!hit || !hit->collider) return;
  // The collider may sit on a child of the tower's entity, so the search goes up through the
  // parents.
  if (Tower* tower = hit->collider->entity().GetComponentInParent<Tower>()) SelectTower(tower);
}

void GameUI::SelectTower(Tower* tower) {
  if (m_State != State::Normal) Fail("Trying to select whilst not in a normal state");
  // Ends the old tower's subscription before the reference is replaced. Listeners get null first
  // and then the new tower.
  DeselectTower();
  m_CurrentSelectedTower = tower;
  if (tower) {
    // Lets the selection go when the tower is removed for any reason; ClearSelection undoes it.
    tower->removed.Subscribe(this, &GameUI::OnTowerDied);
    SetupRadiusVisualizer(tower, nullptr);
  }
  selectionChanged.Raise(tower);
}

void GameUI::ClearSelection() {
  if (Tower* tower = m_CurrentSelectedTower.Get()) tower->removed.Unsubscribe(this, &GameUI::OnTowerDied);
  m_CurrentSelectedTower = nullptr;
  // Raised even if nothing was selected, so listeners must accept repeated nulls.
  selectionChanged.Raise(nullptr);
}

void GameUI::DeselectTower() {
  if (m_State != State::Normal) Fail("Trying to deselect tower whilst not in Normal state");
  ClearSelection();
}

// Raised inside the tower's removal, whatever the state: hides the panel (it stays usable for the
// next selection) and lets go without a state check.
void GameUI::OnTowerDied(Core::Health::DamageableBehaviour*) {
  if (TowerUI* panel = towerUI.Get()) panel->Hide();
  HideRadiusVisualizer();
  ClearSelection();
}

void GameUI::UpgradeSelectedTower() {
  if (m_State != State::Normal) Fail("Trying to upgrade whilst not in Normal state");
  Tower* tower = m_CurrentSelectedTower.Get();
  if (!tower) Fail("Selected Tower is null");
  // At the top level nothing happens: the panel stays open and the tower stays selected.
  if (tower->isAtMaxLevel()) return;
  Core::Economy::Currency* currency = LevelCurrency();
  // Without enough money the upgrade is skipped, but the panel still closes and the tower is
  // deselected.
  if (currency && currency->TryPurchase(tower->GetCostForNextLevel())) tower->UpgradeTower();
  if (TowerUI* panel = towerUI.Get()) panel->Hide();
  DeselectTower();
}

void GameUI::SellSelectedTower() {
  if (m_State != State::Normal) Fail("Trying to sell tower whilst not in Normal state");
  Tower* tower = m_CurrentSelectedTower.Get();
  if (!tower) Fail("Selected Tower is null");
  const int value = tower->GetSellLevel();
  // A value below 1 means no sale: the tower stays in place and is only deselected.
  if (Core::Economy::Currency* currency = LevelCurrency(); value >= 1 && currency) {
    currency->AddCurrency(value);
    tower->Sell();  // its removal deselects it (OnTowerDied)
  }
  // Handlers run during the sale may have changed the state, and DeselectTower throws outside
  // Normal.
  if (m_State == State::Normal) DeselectTower();
}

// A null ghost is passed for a selected tower, and the ghost's transform during a placement.
// Without a visualizer, no rings are set up.
void GameUI::SetupRadiusVisualizer(Tower* tower, host::Transform* ghost) {
  if (RadiusVisualizerController* rings = radiusVisualizerController.Get()) rings->SetupRadiusVisualizers(tower, ghost);
}

void GameUI::HideRadiusVisualizer() {
  if (RadiusVisualizerController* rings = radiusVisualizerController.Get()) rings->HideRadiusVisualizers();
}

}  // namespace TowerDefense::UI::HUD
