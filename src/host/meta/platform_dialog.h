#pragma once
// PlatformDialog: a small modal dialog the platform services put up over the game (the rating
// prompt, the notification permission): a dimmed full-screen backdrop with a panel holding a
// title, a message and a row of buttons. Built from widgets on a canvas of its own above every
// other, on a persistent entity, so it survives scene loads and the client draws it like any
// other widget; a `--script` can press its buttons by path ("PlatformDialog/Panel/Buttons/<name>").
// Main thread only. One dialog shows at a time: one opened while another shows waits its turn.

#include <functional>
#include <string>
#include <vector>

#include "host/core/ref.h"

namespace host {

class Engine;
class Entity;

struct DialogButton {
  std::string name;   // entity name, for scripts and tests
  std::string label;
  std::function<void()> pressed;  // runs after the dialog has closed
};

class PlatformDialog {
 public:
  static constexpr const char* k_EntityName = "PlatformDialog";

  // Shows a dialog, or queues it behind the one showing.
  static void Open(Engine& engine, const std::string& title, const std::string& message,
                   std::vector<DialogButton> buttons);
  // Closes every dialog, shown and queued, without running any button's action (tests).
  static void CloseAll();
  static bool isOpen();
  // The title of the dialog showing; empty when none.
  static const std::string& shownTitle();
  // Presses the named button of the open dialog, as a click would; false when there is none.
  static bool Press(const std::string& name);

 private:
  static void ShowNext(Engine& engine);
  static void HideShown();
};

}  // namespace host
