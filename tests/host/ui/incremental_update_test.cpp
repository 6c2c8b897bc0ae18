// The interface is kept up to date from what changed. Every kind of change must give exactly what
// building the interface from scratch gives, and a still interface must cost no work.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <sstream>

#include "host/core/transform.h"
#include "host/ui/button.h"
#include "host/ui/canvas_group.h"
#include "host/ui/image.h"
#include "host/ui/layout/content_size_fitter.h"
#include "host/ui/layout/layout_element.h"
#include "host/ui/layout/layout_group.h"
#include "host/ui/rect_mask_2d.h"
#include "host/ui/text.h"
#include "ui_fixture.h"

namespace {

// A canvas with a faded panel holding a self-sizing list (texts, a plain spacer, an element with
// a minimum height, a hidden one, a bare rectangle), a row of a label and an icon, a button with a
// label and a mask clipping an image; an overlay canvas on top.
class IncrementalUpdateTest : public ui_testing::UiTest {
 protected:
  // Builds the interface anew for each test, so a change made by one case cannot reach the next.
  IncrementalUpdateTest() {
    MakeEventSystem();
    canvas = &MakeCanvas();
    panel = &MakeWidget(*canvas, "Panel", {50, 50, 400, 450});
    panel->AddComponent<host::Image>().color = {0.2f, 0.2f, 0.3f, 1};
    group = &panel->AddComponent<host::CanvasGroup>();

    list = &MakeWidget(*panel, "List", {10, 10, 200, 0});
    host::RectTransform& listRect = *list->GetComponent<host::RectTransform>();
    // Anchors and pivot sit in the top-left corner, so the list keeps its top edge and grows
    // downwards when the fitter changes its height. The position below is measured from that
    // corner: 10 to the right and 10 down.
    listRect.set_anchorMin({0, 1});
    listRect.set_anchorMax({0, 1});
    listRect.set_pivot({0, 1});
    listRect.set_anchoredPosition({10, -10});
    layout = &list->AddComponent<host::VerticalLayoutGroup>();
    layout->spacing = 4;
    // The group sets the heights of its children from what they ask for, so the heights passed to
    // MakeWidget below do not last. Without forced expansion the rows stay at their own heights,
    // and the fitter makes the list as tall as their sum with the spacing.
    layout->childControlHeight = true;
    layout->childForceExpandHeight = false;
    list->AddComponent<host::ContentSizeFitter>().verticalFit = host::FitMode::PreferredSize;
    plain = &MakeWidget(*list, "Plain", {0, 0, 200, 25});  // a RectTransform and nothing else: takes a gap
    for (int i = 0; i < 3; ++i) {
      host::Text& text = MakeWidget(*list, "Item" + std::to_string(i), {0, 0, 200, 20}).AddComponent<host::Text>();
      text.text = "Item " + std::to_string(i);
      items.push_back(&text);
    }
    spacer = &MakeWidget(*list, "Spacer", {0, 0, 200, 30});
    spacer->AddComponent<host::LayoutElement>().minHeight = 30;
    element = &MakeWidget(*list, "Tall", {0, 0, 200, 10}).AddComponent<host::LayoutElement>();
    element->minHeight = 40;
    element->entity().AddComponent<host::Image>();
    host::Entity& hidden = MakeWidget(*list, "Hidden", {0, 0, 200, 10});  // under a disabled canvas: keeps its room
    hiddenElement = &hidden.AddComponent<host::LayoutElement>();
    hiddenElement->minHeight = 15;
    hidden.AddComponent<host::Image>();
    hidden.AddComponent<host::Canvas>().set_enabled(false);
    // Hidden draws nothing itself. Last stands below it, so a new height for Hidden shows up as a
    // shift of Last.
    MakeWidget(*list, "Last", {0, 0, 200, 10}).AddComponent<host::Image>();

    row = &MakeWidget(*panel, "Row", {20, 300, 200, 30});  // a row that leaves its children their sizes
    auto& rowLayout = row->AddComponent<host::HorizontalLayoutGroup>();
    rowLayout.childForceExpandWidth = rowLayout.childForceExpandHeight = false;
    rowLayout.spacing = 5;
    MakeWidget(*row, "Label", {0, 0, 40, 20}).AddComponent<host::Text>().text = "A wide label";
    MakeWidget(*row, "Icon", {0, 0, 20, 20}).AddComponent<host::Image>();

    button = &MakeWidget(*panel, "Button", {250, 20, 120, 40});
    button->AddComponent<host::Image>();
    button->AddComponent<host::Button>();
    MakeWidget(*button, "Label", {0, 0, 120, 40}).AddComponent<host::Text>().text = "Go";

    mask = &MakeWidget(*panel, "Mask", {250, 300, 100, 100});
    mask->AddComponent<host::Image>();
    mask->AddComponent<host::RectMask2D>();
    // Reaches from 50 to 150 in a mask that ends at 100, so only a quarter of it shows and both
    // moving and disabling the mask make a difference.
    MakeWidget(*mask, "Clipped", {50, 50, 100, 100}).AddComponent<host::Image>().color = {1, 0, 0, 1};

    overlay = &MakeCanvas("Overlay", 1);
    host::Entity& popupEntity = MakeWidget(*overlay, "Popup", {0, 0, 200, 150});
    host::RectTransform& popupRect = *popupEntity.GetComponent<host::RectTransform>();
    popupRect.set_anchorMin({1, 1});  // hangs from the top-right corner of the screen
    popupRect.set_anchorMax({1, 1});
    popupRect.set_pivot({1, 1});
    // On a screen of 800 by 600 this puts Popup at x 300 to 500 and y 200 to 350, over part of
    // Panel. At 1024 by 700 it moves to x 524 to 724 and y 300 to 450.
    popupRect.set_anchoredPosition({-300, -250});
    popup = &popupEntity.AddComponent<host::Image>();
    // One frame lays everything out, so a test can take its first snapshot at once.
    Step();
  }

  // Everything the client draws and the event system hits, as text.
 public:
  // `probe`: the spacing of the points hit-tested, in pixels.
  std::string Snapshot(float probe = 25) {
    // Reads the draw list, the batches and the hits as they stand and asks for no rebuild, so the
    // caller must have brought the interface up to date. Numbers are written with the stream's
    // default six significant digits; smaller differences do not show.
    std::ostringstream out;
    for (const host::UiDrawEntry& e : ui().drawList())
      out << e.graphic->entity().name() << " " << e.rect.x << "," << e.rect.y << " " << e.rect.width << "x"
          << e.rect.height << " rot " << e.rotation << " scale " << e.pixelScale << " rgba " << e.color.r << ","
          << e.color.g << "," << e.color.b << "," << e.color.a << (e.clipped ? " clip " : "") << e.clipRect.x << ","
          << e.clipRect.y << "," << e.clipRect.width << "," << e.clipRect.height << " order " << e.sortingOrder << "\n";
    for (const host::UiCanvasBatch& b : ui().canvasBatches())
      out << "batch " << b.canvas->entity().name() << " " << b.firstEntry << "+" << b.entryCount << "\n";
    // Probes start 5 pixels in. A spacing of 25 gives 32 by 24 points, a spacing of 50 gives 16 by
    // 12. Points that hit nothing leave no line, so a widget that stops being hit shows as a
    // missing line.
    for (float x = 5; x < 800; x += probe)
      for (float y = 5; y < 600; y += probe) {
        const host::RaycastResult hit = ui().Raycast({x, y});
        if (hit.isValid()) out << x << "," << y << " " << hit.entity->name() << "\n";
      }
    return out.str();
  }

  // The lambdas in the table of changes are not members of the fixture, so they make widgets
  // through this public method.
  host::Entity& AddWidget(host::Entity& parent, const std::string& name, host::ScreenRect r) {
    return MakeWidget(parent, name, r);
  }

  // Plain pointers that own nothing. A change that destroys an object, as one does with `plain`,
  // leaves its pointer dangling, so it must not be used afterwards.
  host::Entity *canvas, *panel, *list, *spacer, *plain, *row, *button, *mask, *overlay;
  host::CanvasGroup* group;
  host::VerticalLayoutGroup* layout;
  host::LayoutElement *element, *hiddenElement;
  std::vector<host::Text*> items;
  host::Image* popup;
};

using Fixture = IncrementalUpdateTest;

// One row of the table: an edit to run on a freshly built fixture. The name becomes part of the
// test's name, so it must be unique and made of letters, digits or underscores.
struct ChangeCase {
  std::string name;
  std::function<void(Fixture&)> change;
};
// GoogleTest finds this by argument lookup and prints the name of a failing case; otherwise it
// would dump the bytes of the struct.
void PrintTo(const ChangeCase& c, std::ostream* out) { *out << c.name; }

class IncrementalChanges : public IncrementalUpdateTest, public ::testing::WithParamInterface<ChangeCase> {};

// The first line where two snapshots differ (empty when they are the same).
std::string FirstDifference(const std::string& a, const std::string& b) {
  std::istringstream left(a), right(b);
  std::string l, r;
  while (true) {
    // Both streams are read in each round, even if the first has ended, so a missing tail counts
    // as a difference: "a, b" against "a" gives "b" vs "(end)". A reported difference has quotes
    // around its lines and so is never the empty string that means equal.
    const bool moreLeft = static_cast<bool>(std::getline(left, l)), moreRight = static_cast<bool>(std::getline(right, r));
    if (!moreLeft && !moreRight) return "";
    if (!moreLeft || !moreRight || l != r) return "\"" + (moreLeft ? l : "(end)") + "\" vs \"" + (moreRight ? r : "(end)") + "\"";
  }
}

TEST_P(IncrementalChanges, GiveWhatAFullRebuildGives) {
  const std::string before = Snapshot();
  // The change goes through a normal frame and a normal update first. Only the snapshot after
  // MarkChanged() comes from building everything again, so the order of these steps decides what
  // is compared.
  GetParam().change(*this);
  Step();
  ui().Rebuild();  // destructions happen at the end of the frame
  const std::string updated = Snapshot();
  ui().MarkChanged();
  ui().Rebuild();
  const std::string rebuilt = Snapshot();
  // A change with no visible effect would pass the comparison below without proving anything.
  EXPECT_NE(FirstDifference(updated, before), "") << "the change should show";
  EXPECT_EQ(FirstDifference(updated, rebuilt), "") << "updated vs rebuilt";
}

// Dereferences without a check: the entity must have a RectTransform.
host::RectTransform& RectOf(host::Entity* e) { return *e->GetComponent<host::RectTransform>(); }

// The cases cover colours, hit settings, placement, hierarchy, layout, masks and canvases. A new
// kind of change needs only a row here, as long as its effect appears in a snapshot.
INSTANTIATE_TEST_SUITE_P(
    Table, IncrementalChanges,
    ::testing::Values(
        ChangeCase{"GraphicColour", [](Fixture& t) { t.button->GetComponent<host::Image>()->color = {1, 0, 0, 1}; }},
        ChangeCase{"RaycastTargetOff", [](Fixture& t) { t.popup->raycastTarget = false; }},
        ChangeCase{"CanvasGroupAlpha", [](Fixture& t) { t.group->alpha = 0.5f; }},
        ChangeCase{"CanvasGroupBlocksNothing", [](Fixture& t) { t.group->blocksRaycasts = false; }},
        ChangeCase{"AnchoredPosition", [](Fixture& t) { RectOf(t.panel).set_anchoredPosition({70, 60}); }},
        ChangeCase{"TransformScale", [](Fixture& t) { t.panel->transform().set_localScale({0.5f, 0.75f, 1}); }},
        ChangeCase{"TransformRotation", [](Fixture& t) { t.button->transform().set_localEulerAngles({0, 0, 30}); }},
        ChangeCase{"SiblingOrder", [](Fixture& t) { t.mask->transform().SetAsFirstSibling(); }},
        ChangeCase{"Reparent", [](Fixture& t) { t.popup->entity().transform().SetParent(&t.panel->transform(), false); }},
        ChangeCase{"PlainLayoutChildHidden", [](Fixture& t) { t.plain->SetActive(false); }},
        ChangeCase{"PlainLayoutChildDestroyed", [](Fixture& t) { host::Destroy(*t.plain); }},
        ChangeCase{"WidgetDestroyed", [](Fixture& t) { host::Destroy(t.button->transform().GetChild(0)->entity()); }},
        ChangeCase{"TextInLayoutGrows", [](Fixture& t) { t.items[0]->text = "A longer item\nover two lines"; }},
        ChangeCase{"LayoutSpacing", [](Fixture& t) { t.layout->spacing = 12; }},
        ChangeCase{"LayoutElementMinimum", [](Fixture& t) { t.element->minHeight = 70; }},
        ChangeCase{"HiddenLayoutChildResized", [](Fixture& t) { t.hiddenElement->minHeight = 45; }},
        ChangeCase{"FitterAddedToALayoutChild",  // the row reads the label's width before the fitter sets it
                   [](Fixture& t) {
                     // Child 0 is Label, 40 wide, with Icon 5 pixels after it. Once the fitter
                     // takes the width from the text, Icon has to follow in the same result as a
                     // rebuild would give.
                     t.row->transform().GetChild(0)->entity().AddComponent<host::ContentSizeFitter>().horizontalFit =
                         host::FitMode::PreferredSize;
                   }},
        ChangeCase{"LayoutChildResizedByCode", [](Fixture& t) { t.items[0]->rectTransform().set_sizeDelta({120, 50}); }},
        ChangeCase{"MaskMoved", [](Fixture& t) { RectOf(t.mask).set_anchoredPosition({200, 280}); }},
        ChangeCase{"MaskDisabled", [](Fixture& t) { t.mask->GetComponent<host::RectMask2D>()->set_enabled(false); }},
        ChangeCase{"WidgetAdded",
                   [](Fixture& t) { t.AddWidget(*t.panel, "New", {5, 400, 30, 30}).template AddComponent<host::Image>(); }},
        ChangeCase{"ScreenResized", [](Fixture&) { host::Screen::SetSize(1024, 700); }},
        ChangeCase{"CanvasScaled", [](Fixture& t) { t.canvas->GetComponent<host::Canvas>()->set_scaleFactor(1.5f); }},
        ChangeCase{"CanvasScaleMode",
                   [](Fixture& t) {
                     host::Canvas& c = *t.canvas->GetComponent<host::Canvas>();
                     c.uiScaleMode = host::CanvasScaleMode::ScaleWithScreenSize;
                     // On a screen of 800 by 600 both ratios to the reference are 2, so the canvas
                     // is drawn at twice its size.
                     c.referenceResolution = {400, 300};
                   }},
        ChangeCase{"SortingOrder", [](Fixture& t) { t.overlay->GetComponent<host::Canvas>()->sortingOrder = -1; }},
        ChangeCase{"NestedCanvasOverridesSorting",
                   [](Fixture& t) {
                     // The order 5 lifts the button out of its place in the panel and above the
                     // overlay, whose order is 1, so both batches and hits change.
                     host::Canvas& nested = t.button->AddComponent<host::Canvas>();
                     nested.overrideSorting = true;
                     nested.sortingOrder = 5;
                   }},
        ChangeCase{"OverlayHidden", [](Fixture& t) { t.overlay->SetActive(false); }}),
    [](const auto& info) { return info.param.name; });

TEST_F(IncrementalUpdateTest, AStillInterfaceCostsNoWorkAndAChangeOnlyWhatItTouches) {
  ui().Rebuild();
  // Taken as a copy, because the counts describe the latest Rebuild() and the next one replaces
  // them.
  const host::UiUpdateStats still = ui().lastUpdateStats();
  // The counts are unsigned, so one check of the sum covers all four.
  EXPECT_EQ(still.treesRebuilt + still.nodesUpdated + still.entriesUpdated + still.layoutsRun, 0u);

  button->GetComponent<host::Image>()->color = {0, 1, 0, 1};  // one entry, no placement
  ui().Rebuild();
  EXPECT_EQ(ui().lastUpdateStats().entriesUpdated, 1u);
  EXPECT_EQ(ui().lastUpdateStats().nodesUpdated, 0u);

  // Moves by 10 pixels from x 250. Both nodes have an image, hence two entries, and no layout
  // group stands above them.
  RectOf(mask).set_anchoredPosition({240, 300});  // the mask and its child, nothing else
  ui().Rebuild();
  EXPECT_EQ(ui().lastUpdateStats().nodesUpdated, 2u);
  EXPECT_EQ(ui().lastUpdateStats().entriesUpdated, 2u);
  EXPECT_EQ(ui().lastUpdateStats().layoutsRun, 0u);

  // One layout run covers the list with its fitter. The row has a layout group too, but nothing in
  // it changed.
  items[1]->text = "Item one";  // the list is laid out again; the button's label is not in it
  ui().Rebuild();
  EXPECT_EQ(ui().lastUpdateStats().layoutsRun, 1u);
  button->transform().GetChild(0)->entity().GetComponent<host::Text>()->text = "Start";
  ui().Rebuild();
  EXPECT_EQ(ui().lastUpdateStats().layoutsRun, 0u);
  // Holds for this last rebuild: a new text is no change to the hierarchy.
  EXPECT_EQ(ui().lastUpdateStats().treesRebuilt, 0u);
}

// Random edits of every kind on a growing, shrinking interface (a fixed seed, so a failure repeats):
// after each frame the interface must be what building it from scratch gives, and building it
// from scratch twice must give the same (layouts settle).
TEST_F(IncrementalUpdateTest, RandomEditsGiveWhatAFullRebuildGives) {
  std::mt19937 random(20240611);
  // The numbers of mt19937 are fixed by the standard, those of the standard distributions are not,
  // so a plain remainder is taken. `n` must be above zero.
  const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const auto coin = [&] { return pick(2) == 0; };
  std::vector<host::Entity*> entities{canvas, overlay};
  // Runs parallel to `entities`: index i means the same object in both, so additions and removals
  // must be made in pairs. The handle can still be asked about an object whose pointer is dead.
  std::vector<host::ObjectHandle> handles{canvas->handle(), overlay->handle()};
  // The two roots are never destroyed, deactivated or moved to another parent. There is therefore
  // always a target to pick from, and pick() never gets zero.
  const auto isCanvasRoot = [&](const host::Entity* e) { return e == canvas || e == overlay; };
  int created = 0;
  using Edit = std::function<void(host::Entity&)>;
  // An edit is chosen by its index, and a failure prints that index. Adding, removing or moving an
  // entry changes what the seed leads to.
  const std::vector<Edit> edits{
      [&](host::Entity& e) {  // a new widget of some kind
        host::Entity& n = MakeWidget(e, "New" + std::to_string(created++),
                                     {float(pick(300)), float(pick(300)), float(20 + pick(200)), float(20 + pick(200))});
        // Kind 3 adds no component and leaves a bare rectangle, which matters to layouts and as a
        // parent.
        const int kind = pick(4);
        if (kind == 0) n.AddComponent<host::Image>();
        if (kind == 1) n.AddComponent<host::Text>().text = "t" + std::to_string(pick(100));
        if (kind == 2) n.AddComponent<host::Button>();
        entities.push_back(&n);
        handles.push_back(n.handle());
      },
      [&](host::Entity& e) { if (!isCanvasRoot(&e) && pick(3) == 0) host::Destroy(e); },
      [&](host::Entity& e) { if (!isCanvasRoot(&e)) e.SetActive(!e.activeSelf()); },
      [&](host::Entity& e) { e.GetComponent<host::RectTransform>()->set_anchoredPosition({float(pick(300)), float(pick(300))}); },
      [&](host::Entity& e) { e.transform().set_localScale({0.5f + pick(3) * 0.25f, 1, 1}); },
      [&](host::Entity& e) { if (!isCanvasRoot(&e)) e.transform().set_localEulerAngles({0, 0, float(pick(4) * 15)}); },
      [&](host::Entity& e) { if (!isCanvasRoot(&e)) e.transform().SetSiblingIndex(pick(4)); },
      [&](host::Entity& e) {
        host::Entity& parent = *entities[static_cast<std::size_t>(pick(static_cast<int>(entities.size())))];
        // An entity must not go under its own descendant, which would close a loop in the
        // hierarchy.
        if (!isCanvasRoot(&e) && !parent.transform().IsChildOf(e.transform())) e.transform().SetParent(&parent.transform(), false);
      },
      [&](host::Entity& e) { if (auto* image = e.GetComponent<host::Image>()) image->color = {pick(4) / 3.0f, 1, 1, pick(4) / 3.0f}; },
      [&](host::Entity& e) { if (auto* image = e.GetComponent<host::Image>()) image->raycastTarget = !image->raycastTarget; },
      [&](host::Entity& e) {
        auto* g = e.GetComponent<host::CanvasGroup>();
        if (!g) g = &e.AddComponent<host::CanvasGroup>();
        // One of 0, 1/3, 2/3 and 1, so fully hidden and fully opaque groups both occur.
        g->alpha = pick(4) / 3.0f;
        g->blocksRaycasts = coin();
        g->interactable = coin();
      },
      [&](host::Entity& e) {
        // An entity gets one layout group at most, vertical or grid, since two would fight over
        // the same children.
        if (isCanvasRoot(&e) || e.GetComponent<host::LayoutGroup>()) return;
        if (coin()) {
          auto& line = e.AddComponent<host::VerticalLayoutGroup>();
          line.childControlHeight = coin();
          line.spacing = float(pick(10));
        } else {
          auto& grid = e.AddComponent<host::GridLayoutGroup>();
          grid.cellSize = {30, 20};
          grid.constraint = host::GridConstraint::FixedColumnCount;
        }
      },
      [&](host::Entity& e) {
        if (auto* line = e.GetComponent<host::VerticalLayoutGroup>()) line->spacing = float(pick(20));
        else if (auto* grid = e.GetComponent<host::GridLayoutGroup>()) grid->cellSize = {float(10 + pick(40)), 20};
      },
      [&](host::Entity& e) { if (auto* text = e.GetComponent<host::Text>()) text->text = std::string(pick(20), 'x') + (coin() ? "\nab" : ""); },
      [&](host::Entity& e) {
        if (!isCanvasRoot(&e) && !e.GetComponent<host::ContentSizeFitter>())
          e.AddComponent<host::ContentSizeFitter>().verticalFit = host::FitMode::PreferredSize;
      },
      [&](host::Entity& e) {
        // The first visit adds the mask, later ones switch it on and off.
        if (auto* mask = e.GetComponent<host::RectMask2D>()) mask->set_enabled(!mask->enabled());
        else if (!isCanvasRoot(&e)) e.AddComponent<host::RectMask2D>();
      },
      [&](host::Entity& e) {
        if (isCanvasRoot(&e)) return;
        auto* nested = e.GetComponent<host::Canvas>();
        if (!nested) nested = &e.AddComponent<host::Canvas>();
        if (coin()) nested->set_enabled(!nested->enabled());
        nested->overrideSorting = coin();
        // Between -2 and 2, so nested canvases land below, level with and above the roots, whose
        // orders start at 0 and 1.
        nested->sortingOrder = pick(5) - 2;
      },
      [&](host::Entity& e) { if (auto* c = e.GetComponent<host::Canvas>()) c->sortingOrder = pick(5) - 2; },
      [&](host::Entity& e) {
        auto* element = e.GetComponent<host::LayoutElement>();
        if (!element && !isCanvasRoot(&e)) element = &e.AddComponent<host::LayoutElement>();
        if (element) element->minHeight = float(pick(50));
      },
      [&](host::Entity& e) { if (auto* b = e.GetComponent<host::Button>()) b->set_interactable(!b->interactable()); },
  };
  for (int step = 0; step < 300; ++step) {
    // Destroying a parent takes its children along, so several entries may have died. Going from
    // the back keeps the indices still to visit valid after an erase.
    for (std::size_t i = entities.size(); i-- > 0;)
      if (!host::Object::IsLive(handles[i])) {
        entities.erase(entities.begin() + static_cast<std::ptrdiff_t>(i));
        handles.erase(handles.begin() + static_cast<std::ptrdiff_t>(i));
      }
    const int edit = pick(static_cast<int>(edits.size()));
    host::Entity& target = *entities[static_cast<std::size_t>(pick(static_cast<int>(entities.size())))];
    // Built before the edit, because the target may be gone by the time a message is needed.
    const std::string where = "step " + std::to_string(step) + ", edit " + std::to_string(edit) + " on " + target.name();
    edits[static_cast<std::size_t>(edit)](target);
    Step();
    // The frame ends with the destructions, so this picks up what they changed.
    ui().Rebuild();
    const std::string updated = Snapshot(50);
    ui().MarkChanged();
    ui().Rebuild();
    const std::string rebuilt = Snapshot(50);
    ui().MarkChanged();
    ui().Rebuild();
    // Checked first: if two builds from scratch disagree, the layouts do not settle and the
    // comparison with the update would mean little. The assertion stops at the first bad step,
    // before later edits bury it.
    ASSERT_EQ(FirstDifference(rebuilt, Snapshot(50)), "") << where << ": rebuilt twice";
    ASSERT_EQ(FirstDifference(updated, rebuilt), "") << where << ": updated vs rebuilt";
  }
}

}  // namespace
