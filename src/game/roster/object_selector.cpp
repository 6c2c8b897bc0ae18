/*
 * Runs a screen that browses a list of entries and sells both the entries and their upgrades. The
 * state shared by the methods is `i`, the entry on show. Start picks it from the preferences, the
 * browsing methods move it, and the buying and choosing methods act on it. After a successful
 * action the flow returns to Initialize, which redraws the widgets from the entry, its
 * ObjectUpgrades asset and the stored preferences, so no method updates single widgets by itself.
 * A purchase stopped by too little gold or by a finished upgrade path goes to the modal window
 * instead.
 */
#include "game/roster/object_selector.h"

#include <fmt/format.h>

#include <string>

#include "core/game/game_manager.h"
#include "core/ui/model_window_scripts.h"
#include "game/roster/object_upgrades.h"
#include "game/roster/roster_keys.h"
#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/core/log.h"
#include "host/prefs/player_prefs.h"
#include "host/ui/image.h"
#include "host/ui/slider.h"
#include "host/ui/text.h"
#include "play_state/sound_manager.h"
#include "tower_defense/ui/menus/tower_defense_main_menu.h"

using TowerDefense::Game::GameManager;

namespace {

// These small helpers skip a reference that resolves to null, so a screen may leave a widget
// unassigned and callers need no test of their own.
void SetText(const host::Ref<host::Text>& label, std::string text) {
  if (host::Text* t = label.Get()) t->text = std::move(text);
}

void SetSlider(const host::Ref<host::Slider>& slider, float value) {
  if (host::Slider* s = slider.Get()) s->set_value(value);
}

void SetShown(const host::Ref<host::Entity>& entity, bool shown) {
  if (host::Entity* e = entity.Get()) e->SetActive(shown);
}

void PlayUnlockSound() {
  if (Kestrane::SoundManager* sound = Kestrane::SoundManager::Instance()) sound->PlaySound(sound->unlock);
}

}  // namespace

// The quoted names are separate from the C++ identifiers, so renaming a member does not change its
// string. Odd spellings such as "ObjecatRule" appear in both.
void ObjectSelector::Register(host::TypeRegistry& registry) {
  registry.Record<ObjectToSelect>("ObjectToSelect")
      .Field("ObjectToSelectInGame", &ObjectToSelect::ObjectToSelectInGame)
      .Field("ObjectNames", &ObjectToSelect::ObjectNames)
      .Field("ObjectUnlockPrice", &ObjectToSelect::ObjectUnlockPrice)
      .Field("UpgradeScriptableObject", &ObjectToSelect::UpgradeScriptableObject)
      .Field("ObjectInfo", &ObjectToSelect::ObjectInfo)
      .Field("ObjecatRule", &ObjectToSelect::ObjecatRule)
      .Field("ObjectIcon", &ObjectToSelect::ObjectIcon);
  registry.Type<ObjectSelector>("ObjectSelector")
      .Base<host::Behaviour>()
      .Field("Object", &ObjectSelector::Object)
      .Field("UnlockPlayerBtn", &ObjectSelector::UnlockPlayerBtn)
      .Field("PlayBtn", &ObjectSelector::PlayBtn)
      .Field("UpgradeBtn", &ObjectSelector::UpgradeBtn)
      .Field("healthSlider", &ObjectSelector::healthSlider)
      .Field("attackSlider", &ObjectSelector::attackSlider)
      .Field("damageSlider", &ObjectSelector::damageSlider)
      .Field("defenseSlider", &ObjectSelector::defenseSlider)
      .Field("magicDefenseSlider", &ObjectSelector::magicDefenseSlider)
      .Field("UnlockPlayerText", &ObjectSelector::UnlockPlayerText)
      .Field("UpgradePriceText", &ObjectSelector::UpgradePriceText)
      .Field("ObjectNameText", &ObjectSelector::ObjectNameText)
      .Field("ObjectInfoText", &ObjectSelector::ObjectInfoText)
      .Field("ObjectRuleText", &ObjectSelector::ObjectRuleText)
      .Field("totalDamageText", &ObjectSelector::totalDamageText)
      .Field("objectIcon", &ObjectSelector::objectIcon)
      .Field("i", &ObjectSelector::i)
      .Field("ObjectName", &ObjectSelector::ObjectName)
      .Field("mainMenu", &ObjectSelector::mainMenu)
      .Field("modelWindow", &ObjectSelector::modelWindow)
      .Field("OnObjectUnlock", &ObjectSelector::OnObjectUnlock)
      .Field("OnObjectUpgrade", &ObjectSelector::OnObjectUpgrade)
      .Field("selectedBadge", &ObjectSelector::selectedBadge)
      .Method("ShowNextObject", &ObjectSelector::ShowNextObject)
      .Method("ShowPreviousObject", &ObjectSelector::ShowPreviousObject)
      .Method("SelectButton", &ObjectSelector::SelectButton)
      .Method("UnlockPlayer", &ObjectSelector::UnlockPlayer)
      .Method("UpgradeObject", &ObjectSelector::UpgradeObject)
      .Method("SelectPlayerToPlay", &ObjectSelector::SelectPlayerToPlay);
}

void ObjectSelector::Start() {
  if (Object.empty()) {
    host::Log::Warning("[UI] Roster \"{}\" has no entries", entity().name());
    return;
  }
  // Replaces whatever `i` was configured with. The empty list has to be ruled out first, because
  // ReadStoredIndex falls back to 0 and that would not be a valid entry.
  i = RosterKeys::ReadStoredIndex(ObjectName, static_cast<int>(Object.size()), "roster");
  for (int index = 0; index < static_cast<int>(Object.size()); ++index) ShowModel(index, index == i);
  // Entry 0 is marked unlocked at every start, so the roster has at least one playable entry. It
  // must come before Initialize, which reads the unlock to choose between the Play and Unlock
  // buttons.
  host::PlayerPrefs::SetInt(RosterKeys::UnlockKey(ObjectName, 0), 1);
  Initialize();
}

bool ObjectSelector::IsUnlocked(int index) const { return RosterKeys::IsUnlocked(ObjectName, index); }

// Null means either that `i` is out of range or that the entry has no upgrade asset. After a
// non-null result callers can therefore index Object with `i` without a further check.
ObjectUpgrades* ObjectSelector::upgrades() const {
  if (i < 0 || i >= static_cast<int>(Object.size())) return nullptr;
  return Object[static_cast<std::size_t>(i)].UpgradeScriptableObject.Get();
}

// An index outside the list is ignored, which lets the browsing methods hide the old `i` without
// checking it.
void ObjectSelector::ShowModel(int index, bool shown) {
  if (index >= 0 && index < static_cast<int>(Object.size()))
    SetShown(Object[static_cast<std::size_t>(index)].ObjectToSelectInGame, shown);
}

// Redraws everything for entry `i` and can be repeated freely: the stats are rebuilt from their
// base values each time, not added to.
void ObjectSelector::Initialize() {
  if (i < 0 || i >= static_cast<int>(Object.size())) return;
  const ObjectToSelect& entry = Object[static_cast<std::size_t>(i)];
  ObjectUpgrades* stats = upgrades();
  if (stats) {
    // LoadUpgrades comes first because it rebuilds the stats from the stored index; the override
    // values read by InitalizedStats would otherwise be overwritten.
    stats->LoadUpgrades(RosterKeys::UpgradeKey(ObjectName, i));
    stats->InitalizedStats();
    SetSlider(healthSlider, stats->health);
    SetSlider(attackSlider, stats->attack);
    SetSlider(damageSlider, stats->damage);
    SetSlider(defenseSlider, stats->defense);
    SetSlider(magicDefenseSlider, stats->magicDefense);
    SetText(UpgradePriceText, fmt::format("Upgrade  {}", stats->upgradePrice));
    SetText(totalDamageText, fmt::format("{}", stats->damage));
  }
  SetText(UnlockPlayerText, std::to_string(entry.ObjectUnlockPrice));
  SetText(ObjectNameText, entry.ObjectNames);
  SetText(ObjectInfoText, entry.ObjectInfo);
  SetText(ObjectRuleText, entry.ObjecatRule);
  if (host::Image* icon = objectIcon.Get()) icon->sprite = entry.ObjectIcon;
  // Has to follow the price text set above, since it replaces that text with "FULL" when no step
  // is left.
  CheckMaxUpgrade();

  const bool unlocked = IsUnlocked(i);
  SetShown(PlayBtn, unlocked);
  SetShown(UpgradeBtn, unlocked);
  SetShown(UnlockPlayerBtn, !unlocked);
  if (host::Text* price = UnlockPlayerText.Get()) price->entity().SetActive(!unlocked);
  // With no choice stored the lookup gives 0, so entry 0 carries the badge until another entry is
  // chosen.
  SetShown(selectedBadge, unlocked && host::PlayerPrefs::GetInt(ObjectName, 0) == i);
}

void ObjectSelector::CheckMaxUpgrade() {
  if (const ObjectUpgrades* stats = upgrades(); stats && stats->FullyUpgraded) SetText(UpgradePriceText, "FULL");
}

void ObjectSelector::ShowNextObject() {
  if (Object.empty()) return;
  ShowModel(i, false);
  // Wraps past the end: with 4 entries, 2 goes to 3 and 3 goes to 0.
  i = i + 1 >= static_cast<int>(Object.size()) ? 0 : i + 1;
  ShowModel(i, true);
  Initialize();
}

void ObjectSelector::ShowPreviousObject() {
  if (Object.empty()) return;
  ShowModel(i, false);
  // Wraps the other way: with 4 entries, 0 goes to 3.
  i = i - 1 < 0 ? static_cast<int>(Object.size()) - 1 : i - 1;
  ShowModel(i, true);
  Initialize();
}

void ObjectSelector::SelectButton(int ObjectIndex) {
  if (ObjectIndex < 0 || ObjectIndex >= static_cast<int>(Object.size())) {
    host::Log::Warning("[UI] Roster \"{}\" has no entry {}", entity().name(), ObjectIndex);
    return;
  }
  // Hides all the models before showing one, so a model shared by two entries still ends up
  // visible.
  for (int index = 0; index < static_cast<int>(Object.size()); ++index) ShowModel(index, false);
  ShowModel(ObjectIndex, true);
  i = ObjectIndex;
  Initialize();
}

void ObjectSelector::SelectPlayerToPlay() {
  if (i < 0 || i >= static_cast<int>(Object.size())) return;
  if (!IsUnlocked(i)) {
    host::Log::Warning("[UI] \"{}\" is locked and cannot be chosen", Object[static_cast<std::size_t>(i)].ObjectNames);
    return;
  }
  // Stored under the bare ObjectName, the same key Start reads and the badge test in Initialize
  // compares with `i`.
  host::PlayerPrefs::SetInt(ObjectName, i);
  host::PlayerPrefs::Save();
  host::Log::Info("[UI] {} chosen to play", Object[static_cast<std::size_t>(i)].ObjectNames);
  Initialize();
}

void ObjectSelector::UnlockPlayer() {
  if (i < 0 || i >= static_cast<int>(Object.size())) return;
  if (IsUnlocked(i)) {  // already paid for: never charged twice
    Initialize();
    return;
  }
  GameManager* game = GameManager::instance();
  if (!game) {
    host::Log::Warning("[UI] No game manager: \"{}\" cannot be unlocked", Object[i].ObjectNames);
    return;
  }
  const int price = Object[static_cast<std::size_t>(i)].ObjectUnlockPrice;
  // Gold equal to the price is enough: at a price of 500, 500 gold buys the entry and 499 opens
  // the window.
  if (game->GetCurrency() < price) {
    NotEnoughCoins();
    return;
  }
  host::PlayerPrefs::SetInt(RosterKeys::UnlockKey(ObjectName, i), 1);
  host::PlayerPrefs::Save();
  game->SubtractCurrency(price);
  host::Log::Info("[UI] Unlocked {} for {} gold", Object[static_cast<std::size_t>(i)].ObjectNames, price);
  PlayUnlockSound();
  // The screen is redrawn before the event fires, so listeners run with the unlocked state already
  // stored, charged and shown.
  Initialize();
  OnObjectUnlock.Invoke();
}

// The log line is written whenever the entry has upgrades, even if Upgrade refused the step, so it
// reports the state rather than a purchase.
void ObjectSelector::UpgradeObject() {
  Upgrade();
  if (const ObjectUpgrades* stats = upgrades())
    host::Log::Info("[UI] {} fully upgraded: {}", Object[static_cast<std::size_t>(i)].ObjectNames, stats->FullyUpgraded);
}

void ObjectSelector::Upgrade() {
  ObjectUpgrades* stats = upgrades();
  if (!stats) {
    host::Log::Warning("[UI] Roster entry {} of \"{}\" has no upgrades", i, entity().name());
    return;
  }
  // Tested before the gold, so a finished entry gets its own notice and not the one about missing
  // gold, however little the player has.
  if (!stats->CanUpgrade()) {
    FullyUpgraded();
    return;
  }
  GameManager* game = GameManager::instance();
  if (!game) {
    host::Log::Warning("[UI] No game manager: \"{}\" cannot be upgraded", Object[i].ObjectNames);
    return;
  }
  // For example, at a price of 100 OnUpgrade leaves upgradePrice at 200, while the player is
  // charged the 100 held here.
  const int price = stats->upgradePrice;  // read once: the step doubles it
  if (game->GetCurrency() < price) {
    NotEnoughCoins();
    return;
  }
  stats->OnUpgrade();
  // Must be stored before Initialize runs, because that loads the index back from this key. An
  // older stored index would rebuild the stats without the step just bought.
  host::PlayerPrefs::SetInt(RosterKeys::UpgradeKey(ObjectName, i), stats->upgradeIndex);
  host::PlayerPrefs::Save();
  game->SubtractCurrency(price);
  host::Log::Info("[UI] Upgraded {} to step {} for {} gold", Object[static_cast<std::size_t>(i)].ObjectNames,
                  stats->upgradeIndex, price);
  Initialize();
  OnObjectUpgrade.Invoke();
}

// Tries the live instance, then the configured reference, then the menu's own window. The cast
// yields null if the menu's window is of another type, so callers have to handle null.
Core::UI::ModelWindowScripts* ObjectSelector::window() const {
  if (Core::UI::ModelWindowScripts* live = Core::UI::ModelWindowScripts::Instance()) return live;
  if (Core::UI::ModelWindowScripts* own = modelWindow.Get()) return own;
  if (const TowerDefense::UI::HUD::TowerDefenseMainMenu* menu = mainMenu.Get())
    return dynamic_cast<Core::UI::ModelWindowScripts*>(menu->modelWindow.Get());
  return nullptr;
}

Core::UI::ModelWindowScripts* ObjectSelector::OpenWindow(const char* title, const char* body, const char* accept,
                                                         const char* decline) {
  TowerDefense::UI::HUD::TowerDefenseMainMenu* menu = mainMenu.Get();
  Core::UI::ModelWindowScripts* modal = window();
  // Both are needed: the menu opens the page and the modal fills it. The log names the message
  // that could not be shown and which of the two was absent.
  if (!menu || !modal) {
    host::Log::Warning("[UI] Roster \"{}\": {} ({})", entity().name(), body, menu ? "no modal window" : "no main menu");
    return nullptr;
  }
  menu->OpenModelWindow();
  modal->OpenModelWIndowWithInstructions(title, body, accept, decline);
  return modal;
}

void ObjectSelector::NotEnoughCoins() {
  // The window is opened first and the handlers are attached to the returned modal. They capture a
  // copy of the menu reference instead of `this`, so a click does not touch the selector.
  Core::UI::ModelWindowScripts* modal =
      OpenWindow("Warning", "You do not have Enough Gold to purchase this item.", "Shop", "Back");
  if (!modal) return;
  // Reached at click time: the menu may be another scene's copy by then.
  host::Ref<TowerDefense::UI::HUD::TowerDefenseMainMenu> menu = mainMenu;
  modal->AddHandlers(
      [menu] {
        if (auto* m = menu.Get()) {
          m->Back();  // the window's page goes, so backing out of the shop returns to the roster
          m->ShowShopMenu();
        }
      },
      [menu] {
        if (auto* m = menu.Get()) m->Back();
      });
}

void ObjectSelector::FullyUpgraded() {
  Core::UI::ModelWindowScripts* modal = OpenWindow("Attention", "You have fully Upgraded this item", "Ok", "Back");
  if (!modal) return;
  host::Ref<TowerDefense::UI::HUD::TowerDefenseMainMenu> menu = mainMenu;
  // One handler serves both buttons, since the notice offers nothing to choose and either answer
  // just leaves the page.
  const auto back = [menu] {
    if (auto* m = menu.Get()) m->Back();
  };
  modal->AddHandlers(back, back);
}
