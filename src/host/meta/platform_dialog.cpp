/*
 * Shows modal dialogs one after another from a queue. Open appends a dialog and ShowNext turns the
 * front entry into widgets when nothing is showing. A click ends in Press, which closes the
 * dialog, runs the button's action and then brings up the next in line. All of this shares one
 * process-wide state, in which the root reference alone decides whether a dialog counts as open.
 */
#include "host/meta/platform_dialog.h"

#include <deque>

#include "host/core/engine.h"
#include "host/ui/button.h"
#include "host/ui/image.h"
#include "host/ui/rect_transform.h"
#include "host/ui/overlay_canvas.h"
#include "host/ui/text.h"

namespace host {
namespace {

// Above the game's canvases, below the advert overlay.
constexpr int k_DialogSortingOrder = 29000;

struct PendingDialog {
  std::string title, message;
  std::vector<DialogButton> buttons;
};

// The buttons' actions stay in `shown`; the click listeners carry only a name, which Press looks
// up there.
struct DialogState {
  Ref<Entity> root;
  PendingDialog shown;
  std::deque<PendingDialog> queued;
};

DialogState& Dialogs() {
  static DialogState* state = new DialogState();  // outlives a static engine at exit
  return *state;
}

// On an axis where the anchors differ, `size` is added to the stretched length, so -48 leaves 24
// units free on each side. Where they coincide it is the length itself.
RectTransform& DialogWidget(Entity& parent, const char* name, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 position,
                      glm::vec2 size) {
  Entity& e = parent.engine()->CreateEntity(name, &parent.transform());
  RectTransform& rect = e.AddComponent<RectTransform>();
  rect.set_anchorMin(anchorMin);
  rect.set_anchorMax(anchorMax);
  rect.set_pivot({0.5f, 0.5f});
  rect.set_anchoredPosition(position);
  rect.set_sizeDelta(size);
  return rect;
}

Text& DialogLabel(Entity& parent, const char* name, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 position,
            glm::vec2 size, const std::string& text, int fontSize, Color colour) {
  Text& label = DialogWidget(parent, name, anchorMin, anchorMax, position, size).entity().AddComponent<Text>();
  label.text = text;
  label.fontSize = fontSize;
  label.color = colour;
  label.alignment = TextAnchor::MiddleCenter;
  label.raycastTarget = false;
  return label;
}

}  // namespace

void PlatformDialog::Open(Engine& engine, const std::string& title, const std::string& message,
                          std::vector<DialogButton> buttons) {
  DialogState& state = Dialogs();
  state.queued.push_back({title, message, std::move(buttons)});
  // ShowNext takes the front of the queue, so the dialog just added shows only after those already
  // waiting.
  if (!isOpen()) ShowNext(engine);
}

void PlatformDialog::ShowNext(Engine& engine) {
  DialogState& state = Dialogs();
  if (state.queued.empty()) return;
  // Moved into the state before any widget is built, because Press needs the actions for as long
  // as the dialog is up.
  state.shown = std::move(state.queued.front());
  state.queued.pop_front();
  const std::string& title = state.shown.title;
  const std::string& message = state.shown.message;
  Entity& root = CreateOverlayCanvas(engine, k_EntityName, k_DialogSortingOrder);
  state.root = &root;
  std::vector<DialogButton>& buttons = state.shown.buttons;

  Entity& backdrop = DialogWidget(root, "Backdrop", {0, 0}, {1, 1}, {0, 0}, {0, 0}).entity();
  backdrop.AddComponent<Image>().color = Color(0.0f, 0.0f, 0.0f, 0.6f);  // also catches clicks behind it
  // Wide enough for a row of six buttons, narrow enough for a phone held upright (720 units).
  const float panelWidth = buttons.size() > 3 ? 680.0f : 600.0f;
  Entity& panel = DialogWidget(root, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {panelWidth, 330}).entity();
  Image& panelImage = panel.AddComponent<Image>();
  panelImage.sprite = "Rounded";
  panelImage.type = ImageType::Sliced;
  panelImage.color = Color(0.96f, 0.95f, 0.92f, 1.0f);
  const Color ink(0.12f, 0.12f, 0.14f, 1.0f);
  DialogLabel(panel, "Title", {0, 1}, {1, 1}, {0, -50}, {-48, 56}, title, 34, ink).fontStyle = FontStyle::Bold;
  DialogLabel(panel, "Message", {0, 0.5f}, {1, 0.5f}, {0, 18}, {-64, 120}, message, 24, ink);

  Entity& row = DialogWidget(panel, "Buttons", {0, 0}, {1, 0}, {0, 62}, {-40, 72}).entity();
  const std::size_t count = buttons.size();
  for (std::size_t i = 0; i < count; ++i) {
    const float width = 1.0f / static_cast<float>(count);
    const float left = width * static_cast<float>(i);
    // Each button gets an equal share of the row less 16 units. Two buttons in the 600 panel have
    // a row of 560, so each is 280 - 16 = 264 wide.
    RectTransform& rect = DialogWidget(row, buttons[i].name.c_str(), {left, 0}, {left + width, 1}, {0, 0}, {-16, 0});
    Image& image = rect.entity().AddComponent<Image>();
    image.sprite = "Rounded";
    image.type = ImageType::Sliced;
    // The last button is the green one, so callers put the choice to highlight at the end.
    image.color = i + 1 == count ? Color(0.18f, 0.55f, 0.32f, 1.0f) : Color(0.45f, 0.47f, 0.52f, 1.0f);
    // The listener needs its own copy, since Press empties the shown dialog while the click is
    // still being handled.
    const std::string name = buttons[i].name;
    rect.entity().AddComponent<Button>().onClick.AddListener([name] { PlatformDialog::Press(name); });
    DialogLabel(rect.entity(), "Label", {0, 0}, {1, 1}, {0, 0}, {0, 0}, buttons[i].label, count > 3 ? 20 : 24,
                Color::white());
  }
}

void PlatformDialog::HideShown() {
  DialogState& state = Dialogs();
  if (Entity* root = state.root.Get()) {
    // Deactivating hides the dialog now, whenever Destroy takes effect.
    root->SetActive(false);
    Destroy(root);
  }
  // From here isOpen() is false, so a button's action can open another dialog at once.
  state.root = nullptr;
}

// Dropped actions never run, so whoever waits for an answer from one of these dialogs gets none.
void PlatformDialog::CloseAll() {
  DialogState& state = Dialogs();
  HideShown();
  state.shown = {};
  state.queued.clear();
}

bool PlatformDialog::isOpen() { return Dialogs().root.Get() != nullptr; }

// The reference points into the shared state and its text changes when the dialog closes; copy it
// to keep it.
const std::string& PlatformDialog::shownTitle() {
  static const std::string none;
  return isOpen() ? Dialogs().shown.title : none;
}

// When two buttons share a name, the first one in the row is pressed.
bool PlatformDialog::Press(const std::string& name) {
  DialogState& state = Dialogs();
  if (!state.root.Get()) return false;
  for (DialogButton& button : state.shown.buttons) {
    if (button.name != name) continue;
    // Taken out first, because clearing the shown dialog destroys the button that holds it.
    std::function<void()> pressed = std::move(button.pressed);
    HideShown();
    state.shown = {};
    if (pressed) pressed();
    // The action may have opened a dialog itself, and that call has then already shown the next in
    // line. Without a current engine the queue waits for a later Open.
    if (Engine* engine = Engine::Current(); engine && !isOpen()) ShowNext(*engine);
    return true;
  }
  return false;
}

}  // namespace host
