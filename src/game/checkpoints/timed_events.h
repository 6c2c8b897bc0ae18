#pragma once
// TimedEvents: a small window with a wall-clock countdown of a configured length (Days, Hours,
// Minutes, Seconds), showing when it started, when it ends and how long is left.
//
// The countdown is measured on the wall clock (host::Application::Now), not on game time, so it
// runs on while the game is paused and across frames of any length. StartTimer begins one (a
// countdown already running is restarted); it ends by itself, by Skip, or when the remaining-time
// display sees less than a second left. Once it has ended the start button is usable again, so a
// new countdown can be started.
//
// The remaining-time label counts down: "Come back after : " followed by days and hours ("1d3h"),
// hours and minutes ("2h5m"), minutes and seconds ("4m10s") or seconds ("42s"), refreshed when the
// shown value changes while the window is open.

#include <chrono>
#include <string>

#include "host/core/behaviour.h"
#include "host/core/entity.h"
#include "host/core/ref.h"
#include "host/core/routine.h"

namespace host {
class TypeRegistry;
class Text;
class Button;
}  // namespace host

class TimedEvents : public host::Behaviour {
 public:
  using Clock = std::chrono::system_clock;

  static void Register(host::TypeRegistry& registry);

  // Configured
  int Days = 0;
  int Hours = 0;
  int Minutes = 0;
  int Seconds = 0;
  host::Ref<host::Entity> window;
  host::Ref<host::Text> startTimeText;
  host::Ref<host::Text> endTimeText;
  host::Ref<host::Text> timeLeftText;
  host::Ref<host::Entity> timeLeftObj;
  host::Ref<host::Button> skipButton;
  host::Ref<host::Button> startButton;

  // Run time
  bool inProgress = false;
  Clock::time_point TimerStart{};
  Clock::time_point TimerEnd{};
  host::RoutineHandle lastTimer;
  host::RoutineHandle lastDisplay;

  void StartTimer();
  void OpenWindow();
  void CloseWindow();
  void Skip();

  // The remaining-time text for a span (without the "Come back after : " prefix).
  static std::string FormatTimeLeft(Clock::duration left);
  // A wall-clock time as local date-time text ("2027-01-02 21:40:00").
  static std::string LocalDateTimeText(Clock::time_point time);

 private:
  void InitializeWindow();
  // The countdown ended (by itself or skipped): a new one may be started.
  void Finish();
  host::Routine WaitForEnd();
  host::Routine DisplayTimeLeft();
};
