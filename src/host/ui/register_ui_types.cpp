/*
 * Puts the UI component types into a registry with one call, after the host and input types. The
 * work goes to the registry as a callback under a fixed key, and inside it each class's own
 * Register describes its fields and methods, so what this function decides is the order. A new
 * widget type gets its line after the line of its base.
 */
#include "host/ui/register_ui_types.h"

#include "host/content/register_host_types.h"
#include "host/content/type_registry.h"
#include "host/input/register_input_types.h"
#include "host/ui/button.h"
#include "host/ui/canvas.h"
#include "host/ui/canvas_group.h"
#include "host/ui/events/event_system.h"
#include "host/ui/events/pointer_input_module.h"
#include "host/ui/image.h"
#include "host/ui/layout/content_size_fitter.h"
#include "host/ui/layout/layout_element.h"
#include "host/ui/layout/layout_group.h"
#include "host/ui/rect_mask_2d.h"
#include "host/ui/rect_transform.h"
#include "host/ui/scroll_rect.h"
#include "host/ui/slider.h"
#include "host/ui/text.h"
#include "host/ui/toggle.h"
#include "host/ui/toggle_group.h"

namespace host {

void RegisterUiTypes(TypeRegistry& registry) {
  RegisterHostTypes(registry);
  RegisterInputTypes(registry);
  // The function's own address serves as the key, which is unique in the program without a name to
  // keep in step.
  registry.EnsureRegistered(reinterpret_cast<const void*>(&RegisterUiTypes), [](TypeRegistry& r) {
    // Bases before the types built on them.
    RectTransform::Register(r);
    UIBehaviour::Register(r);
    Canvas::Register(r);
    CanvasGroup::Register(r);
    RectMask2D::Register(r);
    Graphic::Register(r);
    Image::Register(r);
    Text::Register(r);
    // Button, Toggle and Slider build on Selectable, so it has to come before them.
    Selectable::Register(r);
    Button::Register(r);
    ToggleGroup::Register(r);
    Toggle::Register(r);
    Slider::Register(r);
    ScrollRect::Register(r);
    LayoutElement::Register(r);
    LayoutGroup::Register(r);
    HorizontalOrVerticalLayoutGroup::Register(r);
    HorizontalLayoutGroup::Register(r);
    VerticalLayoutGroup::Register(r);
    GridLayoutGroup::Register(r);
    ContentSizeFitter::Register(r);
    EventSystem::Register(r);
    PointerInputModule::Register(r);
  });
}

}  // namespace host
