// Pages that move with clips: a clip-animated page turns off only when its hide clip ends (and does
// not take clicks meanwhile), a page without its clips turns off at once, and a simple page plays its
// "Show" clip when shown.

#include <gtest/gtest.h>

#include <memory>

#include "core/ui/clip_animating_main_menu_page.h"
#include "core/ui/register_types.h"
#include "core/ui/simple_main_menu_page.h"
#include "host/animation/animation.h"
#include "host/animation/animation_clip_data.h"
#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/ui/canvas.h"
#include "host/ui/canvas_group.h"
#include "host/ui/rect_transform.h"
#include "support/engine_fixture.h"

namespace {

// Half of the 0.25 s clips: one step lands on the middle key-to-key value, alpha 0.5, and two
// reach the end. An eighth is exact in binary, so the steps add up without rounding error.
constexpr float k_Step = 0.125f;

class ClipPage : public testing_support::EngineTest {
 protected:
  // Prepares two mirrored linear fades, alpha 0 to 1 for showing and 1 to 0 for hiding.
  ClipPage() {
    Core::UI::RegisterCoreUiTypes(host::TypeRegistry::Global());
    show.length = 0.25f;
    show.unscaledTime = true;
    show.curves = {{"", host::AnimatedProperty::Alpha, {{0.0f, {0}, host::Ease::Linear}, {0.25f, {1}, host::Ease::Linear}}}};
    hide.length = 0.25f;
    hide.unscaledTime = true;
    hide.curves = {{"", host::AnimatedProperty::Alpha, {{0.0f, {1}, host::Ease::Linear}, {0.25f, {0}, host::Ease::Linear}}}};
    // The event names the page's function as a string, so the two must match. It sits at the
    // clip's very end, and a clip stopped before 0.25 s never raises it.
    hide.events = {{.time = 0.25f, .functionName = "FinishedDeactivatingPage", .stringParameter = {},
                    .floatParameter = 0.0f, .intParameter = 0}};
  }

  // Builds the parts both page types share and points canvas and group at the newest page. The
  // canvas starts disabled so that a test can see Show turn it on.
  host::Entity& MakePageEntity(bool withClips) {
    host::Entity& entity = engine->CreateEntity("Page");
    entity.AddComponent<host::RectTransform>();
    canvas = &entity.AddComponent<host::Canvas>();
    canvas->set_enabled(false);
    group = &entity.AddComponent<host::CanvasGroup>();
    if (withClips) {
      auto& animation = entity.AddComponent<host::Animation>();
      // The clips must start only when the page asks for them, not when the entity becomes active.
      animation.playAutomatically = false;
      for (auto [name, data] : {std::pair{"Show", &show}, std::pair{"Hide", &hide}}) {
        host::AnimationClip clip;
        clip.name = name;
        clip.data = data;
        animation.AddClip(clip);
      }
    }
    return entity;
  }

  Core::UI::ClipAnimatingMainMenuPage& MakePage(bool withClips) {
    host::Entity& entity = MakePageEntity(withClips);
    auto& page = entity.AddComponent<Core::UI::ClipAnimatingMainMenuPage>();
    page.canvas = canvas;
    return page;
  }

  host::AnimationClipData show, hide;
  host::Canvas* canvas = nullptr;
  host::CanvasGroup* group = nullptr;
};

TEST_F(ClipPage, ShowsAtOnceFadesInAndTurnsOffWhenItsHideClipEnds) {
  Core::UI::ClipAnimatingMainMenuPage& page = MakePage(true);
  page.Show();
  EXPECT_TRUE(canvas->enabled());
  // Show applies the clip's first key at once. No step has run, yet alpha is already 0, so the
  // page can't appear opaque for a moment before it fades in.
  EXPECT_FLOAT_EQ(group->alpha, 0.0f);
  Step(1, k_Step);
  EXPECT_FLOAT_EQ(group->alpha, 0.5f);
  Step(1, k_Step);
  page.Hide();
  EXPECT_TRUE(canvas->enabled()) << "drawn while it fades out";
  EXPECT_FALSE(group->interactable);
  EXPECT_FALSE(group->blocksRaycasts) << "the page coming in takes the clicks";
  Step(1, k_Step);
  EXPECT_FLOAT_EQ(group->alpha, 0.5f);
  EXPECT_TRUE(canvas->enabled());
  // This second step brings the hide clip to 0.25 s, where its end event disables the canvas.
  Step(1, k_Step);
  EXPECT_FALSE(canvas->enabled()) << "the hide clip's end event turns it off";
  // Hide switched off interaction and raycasts on the group, so Show has to restore both or the
  // page would come back dead to clicks.
  page.Show();
  EXPECT_TRUE(group->interactable);
  EXPECT_TRUE(group->blocksRaycasts);
}

// Hide is interrupted halfway, at 0.125 s. The four steps after the second Show cover 0.5 s, far
// past the point where the hide clip would have ended, and the canvas must still be on.
TEST_F(ClipPage, ShowingAgainWhileItHidesKeepsItOn) {
  Core::UI::ClipAnimatingMainMenuPage& page = MakePage(true);
  page.Show();
  Step(2, k_Step);
  page.Hide();
  Step(1, k_Step);
  page.Show();
  Step(4, k_Step);
  EXPECT_TRUE(canvas->enabled()) << "the stopped hide clip never reaches its end event";
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);
}

// With no hide clip there is no end event to wait for, so Hide has to disable the canvas within
// the call.
TEST_F(ClipPage, WithoutItsClipsThePageTurnsOffAtOnce) {
  Core::UI::ClipAnimatingMainMenuPage& page = MakePage(false);
  page.Show();
  EXPECT_TRUE(canvas->enabled());
  page.Hide();
  EXPECT_FALSE(canvas->enabled());
}

// The entity also has a Hide clip, but this page type doesn't wait for it: the canvas is off
// before another step runs.
TEST_F(ClipPage, ASimplePagePlaysItsShowClipAndHidesAtOnce) {
  host::Entity& entity = MakePageEntity(true);
  auto& page = entity.AddComponent<Core::UI::SimpleMainMenuPage>();
  page.canvas = canvas;
  page.Show();
  Step(1, k_Step);
  EXPECT_FLOAT_EQ(group->alpha, 0.5f);
  page.Hide();
  EXPECT_FALSE(canvas->enabled());
}

}  // namespace
