/*
 * Replays a script of timed inputs into the scene and logs what each one lands on. SceneLoaded
 * reads the file and creates the player, BeforeFrame feeds it the current time, and Finished logs
 * the state of the interface and how many inputs never started. The player exists only when a
 * script was named, and the later hooks use that as their on/off switch.
 */
#include "commands/run_script.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <optional>
#include <string>

#include "host/core/engine.h"
#include "host/core/log.h"
#include "host/input/input_script.h"
#include "host/input/input_system.h"
#include "host/ui/events/event_handlers.h"
#include "host/ui/events/execute_events.h"
#include "host/ui/image.h"
#include "host/ui/selectable.h"
#include "host/ui/slider.h"
#include "host/ui/text.h"
#include "host/ui/toggle.h"
#include "host/ui/ui_system.h"
#include "host/ui/widget_locator.h"

namespace drakeward {

namespace {

// Walks up the parents and puts each name in front, so an entity C under B under A gives "A/B/C".
std::string PathOf(const host::Entity& entity) {
  std::string path = entity.name();
  for (const host::Transform* t = entity.transform().parent(); t != nullptr; t = t->parent())
    path = t->entity().name() + "/" + path;
  return path;
}

// What a pointer at `point` lands on, for the log.
std::string Describe(host::Engine& engine, glm::vec2 point) {
  host::UiSystem* ui = engine.GetSystem<host::UiSystem>();
  if (!ui) return "no interface";
  // Rebuilt before the raycast, so the answer follows the interface as it stands at this input and
  // not at an earlier rebuild.
  ui->Rebuild();
  const host::RaycastResult hit = ui->Raycast(point);
  if (!hit.isValid()) return "nothing in the interface";
  host::Entity* entity = hit.entity.Get();
  std::string text = fmt::format("\"{}\"", PathOf(*entity));
  // The entity hit need not be the one that reacts, as with a label inside a button. A click
  // handler is preferred, a pointer-down handler is the fallback, and the log names it only when
  // it differs from the entity hit.
  host::Entity* handler = host::ExecuteEvents::GetEventHandler<host::IPointerClickHandler>(entity);
  if (!handler) handler = host::ExecuteEvents::GetEventHandler<host::IPointerDownHandler>(entity);
  if (handler && handler != entity) text += fmt::format(", handled by \"{}\"", PathOf(*handler));
  // Looked up on the handler, not on the entity hit; without a handler the note is left out.
  if (const host::Selectable* selectable = handler ? handler->GetComponent<host::Selectable>() : nullptr;
      selectable && !selectable->IsInteractable())
    text += " (not interactable)";
  return text;
}

// The state of the interface when the run ends: what a bug report wants to compare.
void PrintInterface(host::Engine& engine) {
  host::UiSystem* ui = engine.GetSystem<host::UiSystem>();
  if (!ui) return;
  ui->Rebuild();
  for (const host::UiDrawEntry& entry : ui->drawList()) {
    // Text wins over image, and an entry with neither text nor a filled image is skipped. A fill
    // amount of 0.25 prints as "filled 25 %".
    if (entry.text && !entry.text->text.empty())
      host::Log::Info("[SCRIPT] {}: \"{}\"", PathOf(entry.text->entity()), entry.text->text);
    else if (entry.image && entry.image->isFilled())
      host::Log::Info("[SCRIPT] {}: filled {:.0f} %", PathOf(entry.image->entity()), entry.image->fillAmount() * 100.0f);
  }
  std::vector<host::Slider*> sliders;
  engine.FindObjectsOfType(sliders);
  for (const host::Slider* slider : sliders) host::Log::Info("[SCRIPT] {}: value {:g}", PathOf(slider->entity()), slider->value());
  std::vector<host::Toggle*> toggles;
  engine.FindObjectsOfType(toggles);
  for (const host::Toggle* toggle : toggles)
    host::Log::Info("[SCRIPT] {}: {}", PathOf(toggle->entity()), toggle->isOn() ? "on" : "off");
}

class ScriptRunExtension final : public RunExtension {
 public:
  void AddOptions(CLI::App& run) override {
    run.add_option("--script", m_File,
                   "Replay timed inputs from a JSON list: clicks at points [x, y] (pixels from the bottom-left) "
                   "or on widgets by entity path, key presses, drags, taps and scrolls")
        ->option_text("FILE.json");
  }

  void SceneLoaded(host::Engine& engine) override {
    if (m_File.empty()) return;
    // A bad file stops the run before its first frame, with every problem named.
    m_Player.emplace(host::InputScript::Load(m_File), host::MakeWidgetResolver(engine));
    // The callback keeps a reference to the engine and lives as long as the player, so the engine
    // must outlast the last Feed.
    m_Player->onStarted = [&engine](const host::InputScriptEntry& entry, glm::vec2 point) {
      using Kind = host::InputScriptEntry::Kind;
      // A key press has no place on the screen, so it returns before the point is described.
      if (entry.kind == Kind::Key) {
        host::Log::Info("[SCRIPT] key \"{}\"", host::KeyName(entry.key));
        return;
      }
      const std::string onto = entry.place.path.empty() ? "" : fmt::format(" ({})", entry.place.Describe());
      host::Log::Info("[SCRIPT] {} at ({:.0f}, {:.0f}){} hits {}", entry.kindName(), point.x, point.y, onto,
                      Describe(engine, point));
    };
    host::Log::Info("[SCRIPT] {}: {} inputs", m_File, m_Player->script().entries().size());
  }

  void BeforeFrame(host::Engine& engine) override {
    // Unscaled time keeps the script on schedule when the game slows or pauses its own clock.
    if (m_Player) m_Player->Feed(host::InputSystem::Of(engine), engine.time().unscaledTime);
  }

  int Finished(host::Engine& engine) override {
    if (!m_Player) return 0;
    PrintInterface(engine);
    const std::size_t total = m_Player->script().entries().size();
    // With 10 entries of which 7 started, this warns about 3 of 10. The status stays 0, so a
    // script cut short does not fail the run.
    if (m_Player->startedCount() < total)
      host::Log::Warning("[SCRIPT] the run ended before {} of {} inputs were due", total - m_Player->startedCount(), total);
    return 0;
  }

 private:
  std::string m_File;
  // Filled in SceneLoaded and not earlier, because the widget resolver needs the engine.
  std::optional<host::InputScriptPlayer> m_Player;
};

}  // namespace

std::unique_ptr<RunExtension> MakeScriptRunExtension() { return std::make_unique<ScriptRunExtension>(); }

}  // namespace drakeward
