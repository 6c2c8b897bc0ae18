// The page stack: every change pushes, Back returns to the page below with the back sound, Back(page)
// unwinds to it; a page destroyed on the stack is skipped.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ui/gold_refresh.h"
#include "core/ui/main_menu.h"
#include "core/ui/simple_main_menu_page.h"
#include "host/core/entity.h"
#include "support/engine_fixture.h"

namespace {

// A page that only writes each call and its entity's name to the fixture's journal. It is a
// Behaviour, so destroying its entity destroys the page while the menu's stack may still refer to
// it.
class Page : public host::Behaviour, public Core::UI::IMainMenuPage {
 public:
  explicit Page(std::vector<std::string>* journal) : m_Journal(journal) {}
  void Show() override { m_Journal->push_back("show " + entity().name()); }
  void Hide() override { m_Journal->push_back("hide " + entity().name()); }

 private:
  std::vector<std::string>* m_Journal;
};

class Menu : public Core::UI::MainMenu {};

class PageStack : public testing_support::EngineTest {
 protected:
  PageStack() {
    menu = &engine->CreateEntity("Menu").AddComponent<Menu>();
    for (const char* name : {"A", "B", "C"}) pages.push_back(&engine->CreateEntity(name).AddComponent<Page>(&journal));
    a = pages[0], b = pages[1], c = pages[2];
  }
  std::vector<Core::UI::IMainMenuPage*> Stack() const { return menu->pageStack(); }
  // Leaves the stack as A, B, C with C shown. The journal is then emptied so that a test sees just
  // the calls its own steps cause.
  void VisitABC() {
    for (Page* page : pages) menu->ChangePage(page);
    journal.clear();
  }

  std::vector<std::string> journal;
  Menu* menu = nullptr;
  std::vector<Page*> pages;
  Page *a, *b, *c;
};

using PageList = std::vector<Core::UI::IMainMenuPage*>;

// The old page is hidden before the new one is shown, and the first change has nothing to hide.
TEST_F(PageStack, EveryChangePushesAndHidesThePageBefore) {
  menu->ChangePage(a);
  menu->ChangePage(b);
  menu->ChangePage(c);
  EXPECT_EQ(Stack(), (PageList{a, b, c}));
  EXPECT_EQ(menu->currentPage(), c);
  EXPECT_EQ(journal, (std::vector<std::string>{"show A", "hide A", "show B", "hide B", "show C"}));
  // Changing to the page already on top isn't ignored: C is pushed a second time, so a later Back
  // would find C below C.
  menu->ChangePage(c);
  EXPECT_EQ(Stack(), (PageList{a, b, c, c}));
}

// Each Back removes the top entry, hides it and then shows the one below. With only A left, a
// further Back changes nothing and calls no page.
TEST_F(PageStack, BackReturnsDownTheHistoryAndStopsAtTheBottom) {
  VisitABC();
  menu->Back();
  EXPECT_EQ(menu->currentPage(), b);
  EXPECT_EQ(Stack(), (PageList{a, b}));
  EXPECT_EQ(journal, (std::vector<std::string>{"hide C", "show B"}));
  menu->Back();
  EXPECT_EQ(Stack(), (PageList{a}));
  journal.clear();
  menu->Back();
  EXPECT_EQ(Stack(), (PageList{a}));
  EXPECT_EQ(menu->currentPage(), a);
  EXPECT_TRUE(journal.empty());
}

// B lies between C and A and is dropped silently: it gets neither a show nor a hide, so it doesn't
// flicker past on the way down.
TEST_F(PageStack, BackToAPageUnwindsToIt) {
  VisitABC();
  menu->Back(a);
  EXPECT_EQ(Stack(), (PageList{a}));
  EXPECT_EQ(journal, (std::vector<std::string>{"hide C", "show A"}));
}

// C was never pushed. Going back to it drops A and B and leaves C as the single entry.
TEST_F(PageStack, BackToAPageNotOnTheStackLeavesItAlone) {
  menu->ChangePage(a);
  menu->ChangePage(b);
  menu->Back(c);
  EXPECT_EQ(Stack(), (PageList{c}));
}

// C is hidden, but B can't be shown any more. The current page becomes null, and A isn't shown in
// B's place.
TEST_F(PageStack, ADestroyedPageIsNeverCalled) {
  VisitABC();
  host::DestroyImmediate(&b->entity());
  menu->Back();  // to B, which is gone
  EXPECT_EQ(menu->currentPage(), nullptr);
  EXPECT_EQ(journal, (std::vector<std::string>{"hide C"}));
}

// No canvas is assigned, so the page falls back to switching its whole entity on and off.
TEST_F(PageStack, ASimplePageWithoutCanvasShowsByItsEntity) {
  host::Entity& entity = engine->CreateEntity("Simple");
  auto& page = entity.AddComponent<Core::UI::SimpleMainMenuPage>();
  menu->ChangePage(&page);
  EXPECT_TRUE(entity.activeSelf());
  menu->ChangePage(a);
  EXPECT_FALSE(entity.activeSelf());
}

TEST_F(PageStack, APageHearsGoldRefreshesOnlyWhileShown) {
  auto& refresh = Core::UI::GoldRefresh::CompleteRewardedAdToEarnCoins;
  // The refresh event is shared and may already have listeners, so the checks compare against this
  // starting count rather than zero.
  const std::size_t before = refresh.listenerCount();
  host::Entity& entity = engine->CreateEntity("Gold");
  auto& page = entity.AddComponent<Core::UI::SimpleMainMenuPage>();
  page.Show();
  page.Show();  // shown twice, heard once
  EXPECT_EQ(refresh.listenerCount(), before + 1);
  page.Hide();
  EXPECT_EQ(refresh.listenerCount(), before);
  page.Show();
  // The page isn't told to hide here. Deactivation alone must unsubscribe it.
  entity.SetActive(false);  // its scene unloads
  EXPECT_EQ(refresh.listenerCount(), before);
  // Shown again so that it is listening when its entity is destroyed, which has to unsubscribe it
  // as well.
  page.Show();
  host::DestroyImmediate(&entity);
  EXPECT_EQ(refresh.listenerCount(), before);
  // A listener left behind would now call into the destroyed page.
  refresh.Raise();
}

}  // namespace
