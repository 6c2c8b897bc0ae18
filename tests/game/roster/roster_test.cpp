// The dragon roster: browsing, unlocking and upgrading with the persistent gold, what survives a
// restart, the wheel's old unlock key, stored indices out of range, and the tab bar.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ui/model_window_scripts.h"
#include "core/ui/show_mode_menu.h"
#include "core/ui/simple_main_menu_page.h"
#include "game/roster/object_enabler.h"
#include "game/roster/object_selector.h"
#include "game/roster/object_upgrades.h"
#include "game/roster/roster_keys.h"
#include "game/roster/tab_group.h"
#include "game_manager_fixture.h"
#include "host/ui/button.h"
#include "host/ui/image.h"
#include "host/ui/slider.h"
#include "host/ui/text.h"
#include "tower_defense/ui/menus/tower_defense_main_menu.h"

namespace {

using TowerDefense::Game::GameManager;

// The part of a roster entry that differs between the dragons. Names and texts of the other fields
// are derived from it in Build.
struct DragonData {
  const char* name;
  int unlockPrice;
  int upgradePrice;
};
// Ember costs nothing to unlock and is the entry a first start shows. The different prices let a
// test see from the gold alone which entry was charged.
const DragonData k_Dragons[] = {{"Ember", 0, 100}, {"Frost", 200, 150}, {"Storm", 400, 200}};

// A main menu whose start page is the roster, with a shop page and the modal window, over a game
// manager with its own save file and preferences. `Restart` throws the engine away and builds it
// all again over the same files, as a new run of the game would.
class RosterTest : public TowerDefense::Game::Testing::GameManagerTest {
 protected:
  RosterTest() { Build(); }

  // Used by the constructor and again by Restart, so it assigns every pointer of the fixture anew:
  // those of the previous engine lead to destroyed objects. The whole menu is put together while
  // switched off and switched on at the end.
  void Build() {
    game = &CreateManager();
    host::Entity& menuEntity = engine->CreateEntity("Menu");
    // Everything below hangs under this entity. While it is off, no component under it becomes
    // active with references still missing.
    menuEntity.SetActive(false);
    menu = &menuEntity.AddComponent<TowerDefense::UI::HUD::TowerDefenseMainMenu>();
    rosterPage = &Page(menuEntity, "Roster").AddComponent<Core::UI::SimpleMainMenuPage>();
    shopPage = &Page(menuEntity, "Shop").AddComponent<Core::UI::ShowShopMenu>();
    // The roster page plays two parts: it is the page the menu opens with, and the one chosen for
    // player selection.
    menu->StartMenu = rosterPage;
    menu->playerSelection = rosterPage;
    menu->ShopSelectMenu = shopPage;

    host::Entity& modalEntity = Page(menuEntity, "Modal");
    window = &modalEntity.AddComponent<Core::UI::ModelWindowScripts>();
    window->TitleText = &Child(modalEntity, "Title").AddComponent<host::Text>();
    window->BodyText = &Child(modalEntity, "Body").AddComponent<host::Text>();
    window->AcceptButton = &Child(modalEntity, "Accept").AddComponent<host::Button>();
    window->AcceptButtonText = &Child(modalEntity, "AcceptLabel").AddComponent<host::Text>();
    window->DeclineButton = &Child(modalEntity, "Decline").AddComponent<host::Button>();
    window->DeclineButtonText = &Child(modalEntity, "DeclineLabel").AddComponent<host::Text>();
    menu->modelWindow = window;

    // The selector sits below the roster page, so it becomes active only once the menu shows that
    // page.
    host::Entity& panel = Child(rosterPage->entity(), "Panel");
    roster = &panel.AddComponent<ObjectSelector>();
    roster->mainMenu = menu;
    roster->UnlockPlayerBtn = &Child(panel, "Unlock");
    roster->PlayBtn = &Child(panel, "Play");
    roster->UpgradeBtn = &Child(panel, "Upgrade");
    roster->healthSlider = &Child(panel, "Health").AddComponent<host::Slider>();
    roster->damageSlider = &Child(panel, "Damage").AddComponent<host::Slider>();
    // Leaves room for the health values the tests read back, 100 and 105.
    for (host::Slider* slider : {roster->healthSlider.Get(), roster->damageSlider.Get()}) slider->set_maxValue(500);
    roster->UnlockPlayerText = &Child(panel, "UnlockPrice").AddComponent<host::Text>();
    roster->UpgradePriceText = &Child(panel, "UpgradePrice").AddComponent<host::Text>();
    roster->ObjectNameText = &Child(panel, "Name").AddComponent<host::Text>();
    roster->ObjectInfoText = &Child(panel, "Info").AddComponent<host::Text>();
    roster->ObjectRuleText = &Child(panel, "Rule").AddComponent<host::Text>();
    roster->totalDamageText = &Child(panel, "TotalDamage").AddComponent<host::Text>();
    roster->objectIcon = &Child(panel, "Icon").AddComponent<host::Image>();
    // The roster entries hold plain pointers to these objects. During a restart the old engine,
    // with its roster, is already gone when they are freed here.
    upgrades.clear();
    for (const DragonData& dragon : k_Dragons) {
      // New objects on each build, so after a restart an upgrade level can only come from the
      // stored preferences, not from memory.
      auto stats = std::make_unique<ObjectUpgrades>();
      stats->upgradePrice = dragon.upgradePrice;
      // Two upgrade steps are enough to buy one, buy the last and then be refused a third.
      stats->maxUpgradeIndex = 2;
      roster->Object.push_back({.ObjectToSelectInGame = &engine->CreateEntity(std::string("Model") + dragon.name),
                                .ObjectNames = dragon.name,
                                .ObjectUnlockPrice = dragon.unlockPrice,
                                .UpgradeScriptableObject = stats.get(),
                                .ObjectInfo = std::string("About ") + dragon.name,
                                .ObjecatRule = std::string("Rule of ") + dragon.name,
                                .ObjectIcon = std::string("icon_") + dragon.name});
      // Moving the unique_ptr hands over ownership but leaves the object where it is, so the
      // pointer stored in the entry above stays valid.
      upgrades.push_back(std::move(stats));
    }
    menuEntity.SetActive(true);
    Step(2);  // the menu shows the roster page, whose selector starts the frame after
  }

  // The old engine is destroyed before the new one is made, so the two never exist side by side.
  // The preferences are then read from disk again, which drops whatever was set but never saved.
  // The scene comes before Build, as in a normal start.
  void Restart() {
    engine.reset();
    engine = std::make_unique<host::Engine>();
    host::PlayerPrefs::Load(m_Directory / "prefs.json");
    engine->ReplaceActiveScene("MainMenu");
    Build();
  }

  // The parent is set before the caller adds a component, so under a switched-off parent the
  // component waits until that parent is switched on. The false keeps the child's local placement
  // instead of its place in the world.
  host::Entity& Child(host::Entity& parent, const char* name) {
    host::Entity& child = engine->CreateEntity(name);
    child.transform().SetParent(&parent.transform(), false);
    return child;
  }
  // Pages start switched off. Showing one is the menu's work, so a page that is on was opened by
  // it.
  host::Entity& Page(host::Entity& parent, const char* name) {
    host::Entity& page = Child(parent, name);
    page.SetActive(false);
    return page;
  }

  std::string Label(const host::Ref<host::Text>& text) const { return text.Get()->text; }
  // Looks at the entity's own switch only. A button on a hidden page still counts as shown if it
  // is on itself.
  bool Shown(const host::Ref<host::Entity>& entity) const { return entity.Get()->activeSelf(); }
  bool ModelShown(int index) const { return Shown(roster->Object[index].ObjectToSelectInGame); }
  int Gold() const { return game->GetCurrency(); }
  // Gets to an exact amount by subtracting the difference. If the target is higher, the difference
  // is negative and the subtraction adds: going from 100 to 500 subtracts -400.
  void SetGold(int gold) { game->SubtractCurrency(game->GetCurrency() - gold); }
  Core::UI::IMainMenuPage* CurrentPage() const { return menu->currentPage(); }
  // The window is a page like the others, so it is open exactly when the menu names it as the
  // current page.
  bool WindowOpen() const { return CurrentPage() == window; }
  void ShowEntry(int index) { roster->SelectButton(index); }

  GameManager* game = nullptr;
  TowerDefense::UI::HUD::TowerDefenseMainMenu* menu = nullptr;
  Core::UI::SimpleMainMenuPage* rosterPage = nullptr;
  Core::UI::ShowShopMenu* shopPage = nullptr;
  Core::UI::ModelWindowScripts* window = nullptr;
  ObjectSelector* roster = nullptr;
  std::vector<std::unique_ptr<ObjectUpgrades>> upgrades;
};

TEST_F(RosterTest, TheFirstEntryIsUnlockedAndShownOnFirstStart) {
  EXPECT_EQ(roster->i, 0);
  // Despite its name, the key holds 1 for an unlocked entry. The first start writes it for entry
  // 0.
  EXPECT_EQ(host::PlayerPrefs::GetInt("LockedSelectedPlayer0"), 1);
  EXPECT_TRUE(ModelShown(0));
  EXPECT_FALSE(ModelShown(1));
  EXPECT_TRUE(Shown(roster->PlayBtn));
  EXPECT_TRUE(Shown(roster->UpgradeBtn));
  EXPECT_FALSE(Shown(roster->UnlockPlayerBtn));
  EXPECT_EQ(Label(roster->ObjectNameText), "Ember");
  // There are two spaces between the word and the price.
  EXPECT_EQ(Label(roster->UpgradePriceText), "Upgrade  100");
  EXPECT_EQ(Label(roster->ObjectRuleText), "Rule of Ember");
  EXPECT_EQ(Label(roster->totalDamageText), "30");
  EXPECT_EQ(roster->objectIcon.Get()->sprite, "icon_Ember");
  EXPECT_EQ(roster->healthSlider.Get()->value(), 100.0f);
}

// With three entries, going back from 0 leads to 2 and going on from 2 leads to 0. Each change
// must also switch off the model shown before, whichever way the new entry was reached.
TEST_F(RosterTest, BrowsingWrapsBothWaysAndShowsOneModel) {
  roster->ShowPreviousObject();
  EXPECT_EQ(roster->i, 2);
  EXPECT_EQ(Label(roster->ObjectNameText), "Storm");
  EXPECT_TRUE(ModelShown(2));
  EXPECT_FALSE(ModelShown(0));
  roster->ShowNextObject();
  EXPECT_EQ(roster->i, 0);
  roster->ShowNextObject();
  EXPECT_EQ(Label(roster->ObjectInfoText), "About Frost");
  // Frost is still locked, so the unlock button with its price takes the place of the play button.
  EXPECT_EQ(Label(roster->UnlockPlayerText), "200");
  EXPECT_TRUE(Shown(roster->UnlockPlayerBtn));
  EXPECT_FALSE(Shown(roster->PlayBtn));
  ShowEntry(2);
  EXPECT_EQ(roster->i, 2);
  EXPECT_FALSE(ModelShown(1));
  EXPECT_TRUE(ModelShown(2));
}

TEST_F(RosterTest, UnlockingWithEnoughGoldStoresTheKeyBeforeChargingOnce) {
  SetGold(500);
  ShowEntry(1);
  roster->UnlockPlayer();
  EXPECT_EQ(Gold(), 300);
  EXPECT_EQ(SavedStore().currency, 300);
  EXPECT_EQ(host::PlayerPrefs::GetInt("LockedSelectedPlayer1"), 1);
  // The key has to be on disk, not just in memory, or a run that ended here would lose a dragon
  // already paid for. The saved currency above is checked for the same reason.
  EXPECT_FALSE(host::PlayerPrefs::hasUnsavedChanges());
  EXPECT_TRUE(Shown(roster->PlayBtn));
  EXPECT_FALSE(Shown(roster->UnlockPlayerBtn));
  roster->UnlockPlayer();  // already unlocked: not charged again
  EXPECT_EQ(Gold(), 300);
}

TEST_F(RosterTest, TooLittleGoldForAnUnlockOpensTheWarningAndChargesNothing) {
  // 50 short of the price of Frost, which is 200.
  SetGold(150);
  ShowEntry(1);
  roster->UnlockPlayer();
  EXPECT_EQ(Gold(), 150);
  EXPECT_EQ(host::PlayerPrefs::GetInt("LockedSelectedPlayer1"), 0);
  ASSERT_TRUE(WindowOpen());
  EXPECT_EQ(Label(window->TitleText), "Warning");
  EXPECT_EQ(Label(window->BodyText), "You do not have Enough Gold to purchase this item.");
  EXPECT_EQ(Label(window->AcceptButtonText), "Shop");
  EXPECT_EQ(Label(window->DeclineButtonText), "Back");
  // Declining just closes the window and returns to the page that opened it.
  window->DeclineButton.Get()->onClick.Invoke();
  EXPECT_EQ(CurrentPage(), rosterPage);

  // The first window was used up by the answer, so a second refused purchase opens it again for
  // the other button.
  roster->UnlockPlayer();
  window->AcceptButton.Get()->onClick.Invoke();
  EXPECT_EQ(CurrentPage(), shopPage);
  menu->Back();  // out of the shop: back on the roster, not on the spent window
  EXPECT_EQ(CurrentPage(), rosterPage);
}

// The price grows with the level reached: 100 for the first step, 200 for the second. From 1000
// gold that leaves 900 and then 700. The first step raises health from 100 to 105, and the slider
// follows at once.
TEST_F(RosterTest, AnUpgradeChargesThePriceShownOnceAndChangesTheStats) {
  SetGold(1000);
  roster->UpgradeObject();
  EXPECT_EQ(Gold(), 900);
  const ObjectUpgrades& ember = *upgrades[0];
  EXPECT_EQ(ember.upgradeIndex, 1);
  EXPECT_EQ(ember.health, 105.0f);
  EXPECT_EQ(ember.damage, 35.0f);
  EXPECT_EQ(ember.magicDefense, 10.0f);
  EXPECT_EQ(Label(roster->UpgradePriceText), "Upgrade  200");
  EXPECT_EQ(roster->healthSlider.Get()->value(), 105.0f);
  // The level reached is stored under a key that ends in the entry's index, separate from the
  // unlock key.
  EXPECT_EQ(host::PlayerPrefs::GetInt("UpgradesSelectedPlayer0"), 1);

  roster->UpgradeObject();  // the last step: 200 paid, then full
  EXPECT_EQ(Gold(), 700);
  // The index has reached maxUpgradeIndex, which is 2, so the label shows a word in place of a
  // price.
  EXPECT_TRUE(ember.FullyUpgraded);
  EXPECT_EQ(Label(roster->UpgradePriceText), "FULL");

  // There is plenty of gold left, so the refusal here comes from the full upgrade and opens a
  // different message than a lack of gold does.
  roster->UpgradeObject();  // nothing left to buy: a notice, no charge
  EXPECT_EQ(Gold(), 700);
  ASSERT_TRUE(WindowOpen());
  EXPECT_EQ(Label(window->TitleText), "Attention");
  EXPECT_EQ(Label(window->BodyText), "You have fully Upgraded this item");
  window->AcceptButton.Get()->onClick.Invoke();
  EXPECT_EQ(CurrentPage(), rosterPage);
}

TEST_F(RosterTest, TooLittleGoldForTheUpgradeChargesNothingAndKeepsTheStats) {
  // One less than the price of 100, the closest amount that must still be refused.
  SetGold(99);
  roster->UpgradeObject();
  EXPECT_EQ(Gold(), 99);
  EXPECT_EQ(upgrades[0]->upgradeIndex, 0);
  EXPECT_TRUE(WindowOpen());
  EXPECT_EQ(Label(window->TitleText), "Warning");
}

TEST_F(RosterTest, UnlocksUpgradesAndTheChoiceSurviveARestart) {
  SetGold(1000);
  ShowEntry(1);
  roster->UnlockPlayer();
  roster->UpgradeObject();
  // Stores the entry on show as the chosen one, which is what makes the roster open at index 1
  // after the restart.
  roster->SelectPlayerToPlay();
  // 1000 less 200 for unlocking Frost and 150 for its first upgrade.
  ASSERT_EQ(Gold(), 650);

  Restart();
  EXPECT_EQ(Gold(), 650);
  EXPECT_EQ(roster->i, 1);
  EXPECT_TRUE(ModelShown(1));
  EXPECT_TRUE(Shown(roster->PlayBtn));
  EXPECT_EQ(upgrades[1]->upgradeIndex, 1);
  EXPECT_EQ(upgrades[1]->attack, 60.0f);
  // Frost's base price of 150 times two, as one step is already bought. The stored level therefore
  // counts for the price as well as for the stats.
  EXPECT_EQ(Label(roster->UpgradePriceText), "Upgrade  300");
  // Ember was never upgraded: the level stored for Frost must not reach another entry.
  EXPECT_EQ(upgrades[0]->upgradeIndex, 0);
}

TEST_F(RosterTest, TheWheelsOldKeyAndTheSharedKeyBothUnlock) {
  // Only the older key is set, and the entry must count as unlocked although the shared key is
  // missing.
  host::PlayerPrefs::SetInt("LockedDragons1", 1);
  ShowEntry(1);
  EXPECT_TRUE(roster->IsUnlocked(1));
  EXPECT_TRUE(Shown(roster->PlayBtn));
  SetGold(1000);
  // There is enough gold for the price of 200, so the unchanged amount shows that the older key
  // alone prevents a second charge.
  roster->UnlockPlayer();
  EXPECT_EQ(Gold(), 1000);

  EXPECT_FALSE(roster->IsUnlocked(2));
  // Unlocks without the selector and without gold, and saves at once, as the check for unsaved
  // changes confirms.
  RosterKeys::UnlockWonDragon(2);
  EXPECT_TRUE(roster->IsUnlocked(2));
  EXPECT_FALSE(host::PlayerPrefs::hasUnsavedChanges());
}

// Storm can be looked at while locked, but choosing it must leave the stored selection alone.
// Without that rule, the preference would now be 2.
TEST_F(RosterTest, ALockedEntryCannotBeChosenToPlay) {
  ShowEntry(2);
  roster->SelectPlayerToPlay();
  EXPECT_EQ(host::PlayerPrefs::GetInt("SelectedPlayer", 0), 0);
}

TEST_F(RosterTest, AStoredIndexOutsideTheRosterFallsBackToTheFirst) {
  host::PlayerPrefs::SetInt("SelectedPlayer", 7);
  // Restart reads the preferences from disk again, so an index that was only set would be lost and
  // the fallback never tried.
  host::PlayerPrefs::Save();
  Restart();
  EXPECT_EQ(roster->i, 0);
  EXPECT_TRUE(ModelShown(0));
  EXPECT_TRUE(log.Contains("[UI] The stored roster index 7 under \"SelectedPlayer\" is outside 0..2; using 0"));
}

// SpawnPlayer and ObjectEnabler: the chosen entity switched on, an index out of range falling back.
struct SpawnCase {
  std::string name;
  // The index found in the preferences, which may lie outside the three entities.
  int stored;
  // The index that should end up switched on: the stored one if it is valid, otherwise 0.
  int shown;
};

class SpawnPlayerTest : public testing_support::EngineTest, public ::testing::WithParamInterface<SpawnCase> {
 protected:
  void SetUp() override {
    // Starts from empty preferences, so the stored index is the only thing the components can find
    // there.
    host::PlayerPrefs::LoadFromText("{}", "test");
    host::PlayerPrefs::SetInt("SelectedPlayer", GetParam().stored);
  }
  void TearDown() override {
    // The engine goes first, so no component is left that could still read or write the
    // preferences when they are emptied. Emptying them keeps this case's index out of the next
    // test.
    EngineTest::TearDown();
    host::PlayerPrefs::LoadFromText("{}", "test");
  }
};

TEST_P(SpawnPlayerTest, SwitchesOnTheChosenPlayerOnly) {
  host::Entity& root = engine->CreateEntity("Spawner");
  // Off until both lists are filled, because the two components pick their entity when they start.
  root.SetActive(false);
  auto& spawn = root.AddComponent<SpawnPlayer>();
  auto& enabler = root.AddComponent<ObjectEnabler>();
  std::vector<host::Entity*> players, models;
  for (int k = 0; k < 3; ++k) {
    players.push_back(&engine->CreateEntity("Player" + std::to_string(k)));
    models.push_back(&engine->CreateEntity("Model" + std::to_string(k)));
    // The models begin switched off and the players switched on. The same final check thus needs
    // SpawnPlayer to turn the others off and ObjectEnabler to turn the chosen one on.
    models.back()->SetActive(false);
    spawn.player.emplace_back(players.back());
    enabler.ObjectsToEnable.emplace_back(models.back());
  }
  root.SetActive(true);
  Step();
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(players[k]->activeSelf(), k == GetParam().shown) << k;
    EXPECT_EQ(models[k]->activeSelf(), k == GetParam().shown) << k;
  }
  // In the table, the two numbers differ exactly when the stored index is out of range, so the
  // warning is expected then and must be absent for a valid choice.
  EXPECT_EQ(log.Contains("is outside 0..2; using 0"), GetParam().stored != GetParam().shown);
}

// With three entities, 3 is the first index past the end and -1 the first below the start, so both
// limits of the range are covered.
INSTANTIATE_TEST_SUITE_P(Table, SpawnPlayerTest,
                         ::testing::Values(SpawnCase{"Chosen", 2, 2}, SpawnCase{"PastTheEnd", 3, 0},
                                           SpawnCase{"Negative", -1, 0}),
                         [](const auto& info) { return info.param.name; });

// Tabs: registering before or after the group starts, the selection's colours and panels.
class TabsTest : public testing_support::EngineTest {
 protected:
  // Uses the group pointer, so Build has to create the group first. The tab gets its group and
  // image before its first frame. The listeners write "+Lore" when Lore is selected and "-Lore"
  // when it is deselected; they keep the name as a pointer, which is fine for the string literals
  // passed in.
  TabButton& Tab(host::Entity& bar, const char* name) {
    host::Entity& entity = engine->CreateEntity(name);
    entity.transform().SetParent(&bar.transform(), false);
    auto& tab = entity.AddComponent<TabButton>();
    tab.background = &entity.AddComponent<host::Image>();
    tab.tabGroup = group;
    tab.onTabSelected.AddListener([this, name] { events.push_back(std::string("+") + name); });
    tab.onTabDeselected.AddListener([this, name] { events.push_back(std::string("-") + name); });
    return tab;
  }
  // Builds the same bar in either order. With tabsFirst, the tabs run a frame while the group is
  // still off. Otherwise the group has already run a frame before any tab exists.
  void Build(bool tabsFirst) {
    host::Entity& bar = engine->CreateEntity("Bar");
    host::Entity& groupEntity = engine->CreateEntity("Group");
    groupEntity.SetActive(false);
    group = &groupEntity.AddComponent<TabGroup>();
    // One panel per tab in the order of the bar: panel 0 belongs to Home and panel 1 to Lore.
    for (int k = 0; k < 2; ++k) group->objectsToSwap.emplace_back(&engine->CreateEntity("Panel" + std::to_string(k)));
    if (!tabsFirst) {
      groupEntity.SetActive(true);
      Step();
    }
    home = &Tab(bar, "Home");
    lore = &Tab(bar, "Lore");
    if (tabsFirst) {
      Step();
      groupEntity.SetActive(true);
    }
    Step();
  }
  bool PanelShown(int k) const { return group->objectsToSwap[k].Get()->activeSelf(); }

  TabGroup* group = nullptr;
  TabButton* home = nullptr;
  TabButton* lore = nullptr;
  std::vector<std::string> events;
};

TEST_F(TabsTest, TabsThatStartBeforeOrAfterTheirGroupAllRegisterAndHomeIsSelected) {
  for (bool tabsFirst : {true, false}) {
    // Each round gets its own engine, so tabs from the first order cannot register with the second
    // group.
    engine = std::make_unique<host::Engine>();
    Build(tabsFirst);
    // Exactly two: a missing tab or one registered twice would both change the size.
    EXPECT_EQ(group->tabButtons.size(), 2u) << tabsFirst;
    EXPECT_EQ(group->selectedTab.Get(), home) << tabsFirst;
    EXPECT_EQ(home->background.Get()->color.r, group->click.r) << tabsFirst;
    // The tests compare only the red channel, which is enough to tell the group's colours apart.
    EXPECT_EQ(lore->background.Get()->color.r, group->defaut.r) << tabsFirst;
  }
}

TEST_F(TabsTest, SelectingATabSwapsThePanelsAndExitReturnsHome) {
  Build(false);
  lore->Click();
  EXPECT_EQ(group->selectedTab.Get(), lore);
  EXPECT_FALSE(PanelShown(0));
  EXPECT_TRUE(PanelShown(1));
  EXPECT_EQ(lore->background.Get()->color.r, group->click.r);
  EXPECT_EQ(home->background.Get()->color.r, group->defaut.r);
  EXPECT_TRUE(log.Contains("Clicou"));

  // Home is not selected at this point, so the pointer may recolour it. Leaving it brings back the
  // normal colour.
  group->OnTabEnter(home);
  EXPECT_EQ(home->background.Get()->color.r, group->hover.r);
  group->OnTabExit(home);
  EXPECT_EQ(home->background.Get()->color.r, group->defaut.r);

  group->Exit();
  // After Exit, the click on Home completes the return, and the group's exit flag must be cleared
  // again by then.
  home->Click();
  EXPECT_EQ(group->selectedTab.Get(), home);
  EXPECT_FALSE(group->exit);
  EXPECT_TRUE(PanelShown(0));
  // Home's selection at the start is not in the list, so it raises no event. Each later change
  // reports the tab left before the tab entered, and Exit and the click together make only one
  // change.
  EXPECT_EQ(events, (std::vector<std::string>{"-Home", "+Lore", "-Lore", "+Home"}));
}

}  // namespace
