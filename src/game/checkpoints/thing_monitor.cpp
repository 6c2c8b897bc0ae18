/*
 * Drives the HUD from two sources: Update compares the sizes of the shared sets with the last seen
 * counts, and SecondElapsed reschedules itself once a second to run the countdown. The two meet in
 * gameOver, which the countdown sets and Update reads to hold back AllDead. Start begins the chain
 * of delayed calls through Init, which should run once, since each call starts another chain.
 */
#include "game/checkpoints/thing_monitor.h"

#include <fmt/format.h>

#include "game/checkpoints/runtime_sets.h"
#include "host/content/type_registry.h"
#include "host/ui/text.h"

std::string ThingMonitor::FormatRemaining(int seconds) {
  // Integer division and remainder both round toward zero, as the HUD has always shown them.
  return fmt::format("{}m {}s ", seconds / 60, seconds % 60);
}

void ThingMonitor::OnEnable() { UpdateText(); }

void ThingMonitor::Start() { Init(); }

void ThingMonitor::Init() {
  Invoke(1.0f, [this] { SecondElapsed(); });
}

void ThingMonitor::SecondElapsed() {
  // While paused the chain keeps going without counting, so the countdown picks up within a second
  // of the pause ending.
  if (pause) {
    Invoke(1.0f, [this] { SecondElapsed(); });
    return;
  }
  ++totalSeconds;
  // With levelTime 60 the first counted call writes 0m 59s and the sixtieth 0m 0s.
  if (host::Text* label = TimeText.Get()) label->text = FormatRemaining(levelTime - totalSeconds);
  if (totalSeconds >= levelTime) {
    if (!gameOver) {
      TimeElapsed();
      gameOver = true;
    }
    return;
  }
  if (!gameOver) Invoke(1.0f, [this] { SecondElapsed(); });
}

void ThingMonitor::TimeElapsed() {
  // With no checkpoints left timeCompleted stays unraised, but the caller still sets gameOver.
  if (CheckpointCount() > 0) timeCompleted.Invoke();
}

void ThingMonitor::Update() {
  const int count = CheckpointCount();
  if (count != previousCount) {
    UpdateText();
    // Stored here and not in UpdateText, so calling UpdateText from elsewhere cannot hide a change
    // from the AllDead test.
    previousCount = count;
    if (count <= 0 && !gameOver) AllDead.Invoke();
  }
  if (StarCount() != previousCountStars) UpdateStarsText();
}

void ThingMonitor::Pause() { pause = !pause; }

void ThingMonitor::UpdateText() {
  if (host::Text* label = CheckpointsText.Get()) label->text = fmt::format("{}", CheckpointCount());
}

void ThingMonitor::UpdateStarsText() {
  const int count = StarCount();
  if (host::Text* label = StarsText.Get()) label->text = fmt::format("{}", count);
  previousCountStars = count;
}

int ThingMonitor::CheckpointCount() const {
  const ThingRuntimeSet* set = Set.Get();
  return set ? static_cast<int>(set->Items.size()) : 0;
}

int ThingMonitor::StarCount() const {
  const StarsRuntimeSet* set = StarSet.Get();
  return set ? static_cast<int>(set->Items.size()) : 0;
}

void ThingMonitor::Register(host::TypeRegistry& registry) {
  registry.Type<ThingMonitor>("ThingMonitor")
      .Base<host::Behaviour>()
      .Field("Set", &ThingMonitor::Set)
      .Field("StarSet", &ThingMonitor::StarSet)
      .Field("AllDead", &ThingMonitor::AllDead)
      .Field("CheckpointsText", &ThingMonitor::CheckpointsText)
      .Field("StarsText", &ThingMonitor::StarsText)
      .Field("TimeText", &ThingMonitor::TimeText)
      .Field("timeCompleted", &ThingMonitor::timeCompleted)
      .Field("levelTime", &ThingMonitor::levelTime)
      .Method("Pause", &ThingMonitor::Pause)
      .Method("UpdateText", &ThingMonitor::UpdateText)
      .Method("UpdateStarsText", &ThingMonitor::UpdateStarsText);
}
