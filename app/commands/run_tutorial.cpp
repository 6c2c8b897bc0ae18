/*
 * Logs the progress of a scene's tutorial while it runs. Once the scene has loaded, the extension
 * looks up the manager, keeps a reference to it and listens for its open and close events. After
 * each frame it compares the manager's current step with the last one printed. In a scene without
 * a manager it logs nothing.
 */
#include "commands/run_tutorial.h"

#include <optional>

#include "host/core/engine.h"
#include "host/core/log.h"
#include "host/core/ref.h"
#include "host/prefs/player_prefs.h"
#include "tutorial/tutorial_manager.h"

namespace drakeward {

namespace {

class TutorialRunExtension final : public RunExtension {
 public:
  void AddOptions(CLI::App&) override {}

  void SceneLoaded(host::Engine&) override {
    Mirelok::TutorialManager* tutorial = Mirelok::TutorialManager::Instance();
    m_Tutorial = tutorial;
    if (!tutorial) return;
    // The listeners capture this, so the extension has to stay alive for as long as the manager
    // can raise these events.
    tutorial->onTutorialShown.AddListener([this] {
      if (const Mirelok::TutorialManager* t = m_Tutorial.Get())
        host::Log::Info("[TUTORIAL] shown at entry {} of {}", t->currentStepIndex, t->tutorialOrderList.size());
    });
    tutorial->onTutorialClosed.AddListener([this] {
      if (const Mirelok::TutorialManager* t = m_Tutorial.Get())
        host::Log::Info("[TUTORIAL] closed, stored step {}", host::PlayerPrefs::GetInt(t->TutorialStepSaveKey(), 0));
    });
  }

  // The step is one field of one behaviour: read once a frame, printed when it changes.
  void AfterFrame(host::Engine&) override {
    const Mirelok::TutorialManager* tutorial = m_Tutorial.Get();
    // m_Step starts empty, and an empty optional equals no value, so the first frame prints the
    // starting step too.
    if (!tutorial || m_Step == tutorial->CurrentTutorialStep()) return;
    m_Step = tutorial->CurrentTutorialStep();
    host::Log::Info("[TUTORIAL] step {}", Mirelok::ToString(*m_Step));
  }

 private:
  host::Ref<Mirelok::TutorialManager> m_Tutorial;
  std::optional<Mirelok::TutorialStep> m_Step;
};

}  // namespace

std::unique_ptr<RunExtension> MakeTutorialRunExtension() { return std::make_unique<TutorialRunExtension>(); }

}  // namespace drakeward
