#pragma once
// ObjectSelector: the roster screen. It shows one entry at a time (`i`): its preview model, name,
// description, rule, icon, five stat bars, and either its unlock price and button (locked) or its
// Play and Upgrade buttons (unlocked). Gold is the game manager's persistent gold.
//
// Keys (RosterKeys): the chosen entry's index under `ObjectName`, unlocks under "Locked" +
// ObjectName + index, upgrades under "Upgrades" + ObjectName + index. An unlock or an upgrade is
// stored and the preferences saved before the gold is charged, so a crash in between can only
// leave the player the thing without the charge, never the charge without the thing. An entry
// already unlocked is never charged again; an upgrade is charged only when it changes the entry,
// and at the price shown before it.
//
// Too little gold opens the modal window ("Shop" goes to the shop page, "Back" returns); a fully
// upgraded entry answers an upgrade with a notice. The window is reached through
// ModelWindowScripts::Instance() at call time (the copy a reloaded menu brings destroys itself).

#include <vector>

#include "game/roster/object_to_select.h"
#include "host/content/configured_event.h"
#include "host/core/behaviour.h"
#include "host/core/ref.h"

namespace host {
class Image;
class Slider;
class Text;
class TypeRegistry;
}  // namespace host
namespace Core::UI {
class ModelWindowScripts;
}
namespace TowerDefense::UI::HUD {
class TowerDefenseMainMenu;
}

class ObjectSelector : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  std::vector<ObjectToSelect> Object;
  host::Ref<host::Entity> UnlockPlayerBtn;
  host::Ref<host::Entity> PlayBtn;
  host::Ref<host::Entity> UpgradeBtn;
  host::Ref<host::Slider> healthSlider;
  host::Ref<host::Slider> attackSlider;
  host::Ref<host::Slider> damageSlider;
  host::Ref<host::Slider> defenseSlider;
  host::Ref<host::Slider> magicDefenseSlider;
  host::Ref<host::Text> UnlockPlayerText;
  host::Ref<host::Text> UpgradePriceText;
  host::Ref<host::Text> ObjectNameText;
  host::Ref<host::Text> ObjectInfoText;
  host::Ref<host::Text> ObjectRuleText;
  host::Ref<host::Text> totalDamageText;  // optional
  host::Ref<host::Image> objectIcon;
  int i = 0;
  std::string ObjectName = "SelectedPlayer";
  host::Ref<TowerDefense::UI::HUD::TowerDefenseMainMenu> mainMenu;
  host::Ref<Core::UI::ModelWindowScripts> modelWindow;
  host::ConfiguredEvent<> OnObjectUnlock;
  host::ConfiguredEvent<> OnObjectUpgrade;
  // Optional: shown while the current entry is the one chosen to play.
  host::Ref<host::Entity> selectedBadge;

  // Bound to buttons.
  void ShowNextObject();
  void ShowPreviousObject();
  void SelectButton(int ObjectIndex);
  void UnlockPlayer();
  void UpgradeObject();
  void SelectPlayerToPlay();

  bool IsUnlocked(int index) const;

  void Start() override;

 protected:
  void Initialize();
  void CheckMaxUpgrade();
  void Upgrade();
  void NotEnoughCoins();
  void FullyUpgraded();

 private:
  void ShowModel(int index, bool shown);
  Core::UI::ModelWindowScripts* window() const;
  // Pushes the modal page and opens it; null (logged) without a window.
  Core::UI::ModelWindowScripts* OpenWindow(const char* title, const char* body, const char* accept,
                                           const char* decline);
  ObjectUpgrades* upgrades() const;
};
