/*
 * Runs a clock-based event timer with a window that shows its progress. StartTimer fixes
 * TimerStart and TimerEnd and launches WaitForEnd, which polls the clock each frame;
 * InitializeWindow fills the labels and launches DisplayTimeLeft, which lasts only while the
 * window and the time-left holder are active. The handles lastTimer and lastDisplay let
 * StartTimer, Skip and a reopened window stop an earlier routine. WaitForEnd, the last second of
 * the display and Skip all lead to Finish.
 */
#include "game/checkpoints/timed_events.h"

#include <ctime>

#include <fmt/format.h>

#include "host/content/type_registry.h"
#include "host/core/log.h"
#include "host/platform/application.h"
#include "host/ui/button.h"
#include "host/ui/text.h"

namespace {

void ShowEntityOf(const host::Ref<host::Button>& button, bool show) {
  if (host::Button* control = button.Get()) control->entity().SetActive(show);
}

}  // namespace

std::string TimedEvents::LocalDateTimeText(Clock::time_point time) {
  const std::time_t seconds = Clock::to_time_t(time);
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[32];
  // The text takes 19 characters plus the terminator for a four-digit year, well within the 32
  // bytes.
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

std::string TimedEvents::FormatTimeLeft(Clock::duration left) {
  const long long total = std::chrono::duration_cast<std::chrono::seconds>(left).count();
  // Each unit is cut to its remainder within the next larger one, so 90061 seconds become 1 day, 1
  // hour, 1 minute and 1 second; at most the two largest units are shown, here 1d1h.
  const long long days = total / 86400, hours = total / 3600 % 24, minutes = total / 60 % 60, seconds = total % 60;
  if (days > 0) return fmt::format("{}d{}h", days, hours);
  if (total >= 3600) return fmt::format("{}h{}m", hours, minutes);
  if (total >= 60) return fmt::format("{}m{}s", minutes, seconds);
  return fmt::format("{}s", seconds);
}

void TimedEvents::StartTimer() {
  if (lastTimer) StopRoutine(lastTimer);
  if (lastDisplay) StopRoutine(lastDisplay);
  lastTimer = lastDisplay = {};
  TimerStart = host::Application::Now();
  TimerEnd = TimerStart + std::chrono::days(Days) + std::chrono::hours(Hours) + std::chrono::minutes(Minutes) +
             std::chrono::seconds(Seconds);
  inProgress = true;
  ShowEntityOf(skipButton, true);
  // Needs inProgress and both times set first, as it picks its branch by the flag and prints the
  // times.
  InitializeWindow();
  lastTimer = StartRoutine(WaitForEnd());
  host::Log::Info("StartTimer");
}

void TimedEvents::InitializeWindow() {
  if (inProgress) {
    if (host::Text* label = startTimeText.Get()) label->text = "Start Time: \n" + LocalDateTimeText(TimerStart);
    if (host::Text* label = endTimeText.Get()) label->text = "End Time: \n" + LocalDateTimeText(TimerEnd);
    // Activated before the routine starts, because DisplayTimeLeft ends as soon as it finds the
    // holder inactive.
    if (host::Entity* holder = timeLeftObj.Get()) holder->SetActive(true);
    // Opening the window twice would otherwise leave two routines writing the same label.
    if (lastDisplay) StopRoutine(lastDisplay);
    lastDisplay = StartRoutine(DisplayTimeLeft());
    if (host::Button* start = startButton.Get()) start->set_interactable(false);
  } else {
    if (host::Text* label = startTimeText.Get()) label->text = "Start Time:";
    if (host::Text* label = endTimeText.Get()) label->text = "End Time:";
    if (host::Entity* holder = timeLeftObj.Get()) holder->SetActive(false);
  }
}

void TimedEvents::OpenWindow() {
  if (host::Entity* frame = window.Get()) frame->SetActive(true);
  InitializeWindow();
}

void TimedEvents::CloseWindow() {
  if (host::Entity* frame = window.Get()) frame->SetActive(false);
}

void TimedEvents::Skip() {
  TimerEnd = host::Application::Now();
  // Stopping both routines keeps WaitForEnd from calling Finish again and DisplayTimeLeft from
  // overwriting the Finished text.
  if (lastTimer) StopRoutine(lastTimer);
  if (lastDisplay) StopRoutine(lastDisplay);
  lastTimer = lastDisplay = {};
  if (host::Text* label = timeLeftText.Get()) label->text = "Finished";
  ShowEntityOf(skipButton, false);
  ShowEntityOf(startButton, true);
  Finish();
}

// Sets the same values however often it runs, which matters because DisplayTimeLeft and WaitForEnd
// can both reach it for one timer.
void TimedEvents::Finish() {
  inProgress = false;
  if (host::Button* start = startButton.Get()) start->set_interactable(true);
}

host::Routine TimedEvents::WaitForEnd() {
  while (host::Application::Now() < TimerEnd) co_await host::NextFrame();
  lastTimer = {};
  Finish();
  host::Log::Info("Finished");
}

host::Routine TimedEvents::DisplayTimeLeft() {
  std::string shown;
  for (;;) {
    const host::Entity* frame = window.Get();
    const host::Entity* holder = timeLeftObj.Get();
    if (!frame || !frame->activeInHierarchy() || !holder || !holder->activeInHierarchy()) break;
    const Clock::duration left = TimerEnd - host::Application::Now();
    // At one second or less the display stops counting and finishes the event itself, so the
    // smallest value it prints is 1s.
    if (left <= std::chrono::seconds(1)) {
      if (host::Text* label = timeLeftText.Get()) label->text.clear();
      ShowEntityOf(skipButton, false);
      Finish();
      break;
    }
    std::string text = FormatTimeLeft(left);
    // The label is rewritten only when the text changes, which for a value such as 2h5m is once a
    // minute.
    if (text != shown) {
      shown = std::move(text);
      if (host::Text* label = timeLeftText.Get()) label->text = "Come back after : " + shown;
    }
    co_await host::NextFrame();
  }
  lastDisplay = {};
  co_await host::NextFrame();
}

void TimedEvents::Register(host::TypeRegistry& registry) {
  registry.Type<TimedEvents>("TimedEvents")
      .Base<host::Behaviour>()
      .Field("Days", &TimedEvents::Days)
      .Field("Hours", &TimedEvents::Hours)
      .Field("Minutes", &TimedEvents::Minutes)
      .Field("Seconds", &TimedEvents::Seconds)
      .Field("window", &TimedEvents::window)
      .Field("startTimeText", &TimedEvents::startTimeText)
      .Field("endTimeText", &TimedEvents::endTimeText)
      .Field("timeLeftText", &TimedEvents::timeLeftText)
      .Field("timeLeftObj", &TimedEvents::timeLeftObj)
      .Field("skipButton", &TimedEvents::skipButton)
      .Field("startButton", &TimedEvents::startButton)
      .Method("StartTimer", &TimedEvents::StartTimer)
      .Method("OpenWindow", &TimedEvents::OpenWindow)
      .Method("CloseWindow", &TimedEvents::CloseWindow)
      .Method("Skip", &TimedEvents::Skip);
}
