// SDL events → host input events, as a table: keys by label, the y flip into the host's bottom-left
// screen space, high-DPI scaling, wheel direction, touches with small finger ids, and what is dropped.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <functional>
#include <optional>
#include <string_view>

#include "client/platform/sdl_input.h"

namespace {

using client::SdlInput;
using client::SurfaceSize;
using host::InputEvent;
using host::KeyCode;
using Kind = host::InputEvent::Kind;

// A 640 × 360 window drawn at twice the pixels (a high-DPI screen).
constexpr SurfaceSize k_Surface{.windowWidth = 640, .windowHeight = 360, .drawableWidth = 1280, .drawableHeight = 720};

// The event starts zeroed, so each field a case does not set, such as the scancode or the
// modifiers, reads as zero. A non-zero repeat marks the key-down SDL sends again while a key is
// held, which the table expects to be dropped.
SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat;
  return e;
}
// Takes x and y as SDL reports them, in window units from the top-left rather than in drawable
// pixels. The scaling and the y flip are left to Translate.
SDL_Event Button(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x, e.button.y = y;
  e.button.which = which;
  return e;
}
// Passing SDL_TOUCH_MOUSEID as which makes this the mouse motion SDL synthesises from a touch.
// Such a touch also arrives as a finger event, so letting both through would report it twice.
SDL_Event Motion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x, e.motion.y = y;
  e.motion.which = which;
  return e;
}
// Fills both the precise and the whole-step field, as SDL does for a real wheel. The cast cuts
// towards zero, so 0.5 would leave wheel.y at 0; the table uses whole steps, for which the two
// fields agree.
SDL_Event Wheel(float y, Uint32 direction) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.preciseY = y;
  e.wheel.y = static_cast<Sint32>(y);
  e.wheel.direction = direction;
  return e;
}
// SDL gives finger positions as fractions of the window, not pixels. With k_Surface, (0.25, 0.25)
// lands on drawable (320, 180), which is y = 720 − 180 = 540 from the bottom.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x, e.tfinger.y = y;
  return e;
}

// The event is held as a function, so it is built when its test runs. An expected value of nullopt
// means that Translate must drop the event.
struct InputCase {
  std::string_view name;
  std::function<SDL_Event()> event;
  std::optional<InputEvent> expected;
};

class SdlInputTable : public ::testing::TestWithParam<InputCase> {};

// Each case gets its own SdlInput, so no finger is known beforehand: a first touch must get id 0,
// and finger 42 moving without a touch-down has no id to report.
TEST_P(SdlInputTable, TranslatesTheEvent) {
  SdlInput input;
  const std::optional<InputEvent> got = input.Translate(GetParam().event(), k_Surface);
  // This has to be an ASSERT: once both sides agree, the check on got alone also makes it safe to
  // dereference the expected event below.
  ASSERT_EQ(got.has_value(), GetParam().expected.has_value());
  if (!got) return;
  const InputEvent& want = *GetParam().expected;
  EXPECT_EQ(got->kind, want.kind);
  EXPECT_EQ(got->key, want.key);
  EXPECT_EQ(got->button, want.button);
  EXPECT_EQ(got->finger, want.finger);
  EXPECT_NEAR(got->position.x, want.position.x, 0.01f);
  EXPECT_NEAR(got->position.y, want.position.y, 0.01f);
  EXPECT_NEAR(got->scroll.y, want.scroll.y, 1e-6f);
}

// Mouse positions aim at the centre of a window unit, hence the odd numbers. For x = 320, (320 +
// 0.5) × 2 = 641; for y = 180, 720 − 180.5 × 2 = 359. The bottom row, 359, gives 720 − 719 = 1.
// The lambda at the end turns each name into part of the test's name, so names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, SdlInputTable,
    ::testing::Values(
        InputCase{"LetterKeyDown", [] { return Key(SDL_KEYDOWN, SDLK_p); }, InputEvent::Key(KeyCode::P, true)},
        InputCase{"DigitKeyUp", [] { return Key(SDL_KEYUP, SDLK_3); }, InputEvent::Key(KeyCode::Alpha3, false)},
        InputCase{"EscapeIsTheBackKey", [] { return Key(SDL_KEYDOWN, SDLK_ESCAPE); },
                  InputEvent::Key(KeyCode::Escape, true)},
        InputCase{"FunctionKey", [] { return Key(SDL_KEYDOWN, SDLK_F5); }, InputEvent::Key(KeyCode::F5, true)},
        InputCase{"ArrowKey", [] { return Key(SDL_KEYDOWN, SDLK_LEFT); }, InputEvent::Key(KeyCode::LeftArrow, true)},
        InputCase{"AutoRepeatIsDropped", [] { return Key(SDL_KEYDOWN, SDLK_a, 1); }, std::nullopt},
        InputCase{"UnnamedKeyIsDropped", [] { return Key(SDL_KEYDOWN, SDLK_CAPSLOCK); }, std::nullopt},
        // Window (10, 20) of 640 × 360 → drawable (21, 41) centre → host y = 720 − 41.
        InputCase{"MouseDownFlipsYAndScales", [] { return Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20); },
                  InputEvent::Button(host::MouseButton::Left, true, {21.0f, 679.0f})},
        InputCase{"RightButtonUp", [] { return Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 0, 359); },
                  InputEvent::Button(host::MouseButton::Right, false, {1.0f, 1.0f})},
        InputCase{"ExtraButtonIsDropped", [] { return Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 5, 5); },
                  std::nullopt},
        InputCase{"MouseMove", [] { return Motion(320, 180); }, InputEvent::Move({641.0f, 359.0f})},
        InputCase{"MouseMadeUpFromATouchIsDropped", [] { return Motion(5, 5, SDL_TOUCH_MOUSEID); }, std::nullopt},
        InputCase{"WheelAwayFromTheUser", [] { return Wheel(1.0f, SDL_MOUSEWHEEL_NORMAL); },
                  InputEvent::Scroll({0.0f, 1.0f})},
        InputCase{"FlippedWheelIsTurnedBack", [] { return Wheel(2.0f, SDL_MOUSEWHEEL_FLIPPED); },
                  InputEvent::Scroll({0.0f, -2.0f})},
        InputCase{"FingerDownGetsIdZero", [] { return Finger(SDL_FINGERDOWN, 987654321, 0.25f, 0.25f); },
                  InputEvent::Finger(Kind::TouchDown, 0, {320.0f, 540.0f})},
        InputCase{"MotionOfAnUnknownFingerIsDropped", [] { return Finger(SDL_FINGERMOTION, 42, 0.5f, 0.5f); },
                  std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// One SdlInput serves the whole sequence, because the mapping from SDL's large finger ids to small
// ones lives in it between calls.
TEST(SdlInput, FingerIdsAreSmallAndReusedOnceLifted) {
  SdlInput input;
  // Dereferences the result unchecked, so use it only for events that must translate: a motion or
  // lift has to follow the touch-down of the same finger.
  const auto id = [&](Uint32 type, SDL_FingerID finger) {
    return input.Translate(Finger(type, finger, 0.5f, 0.5f), k_Surface)->finger;
  };
  EXPECT_EQ(id(SDL_FINGERDOWN, 1001), 0);
  EXPECT_EQ(id(SDL_FINGERDOWN, 2002), 1);
  EXPECT_EQ(id(SDL_FINGERMOTION, 2002), 1);
  // The lift still reports the id it gives up, so the host can tell which touch ended. After it 0
  // is free while finger 2002 keeps 1, so the next finger gets 0 and not 2.
  EXPECT_EQ(id(SDL_FINGERUP, 1001), 0);
  EXPECT_EQ(id(SDL_FINGERDOWN, 3003), 0) << "the first free id is reused";
  EXPECT_EQ(input.Translate(Finger(SDL_FINGERUP, 3003, 0.1f, 0.9f), k_Surface)->kind, Kind::TouchUp);
}

}  // namespace
