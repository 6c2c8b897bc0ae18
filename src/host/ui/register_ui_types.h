#pragma once
// Registers every UI widget type (and the event system) for scene data, under the names data uses:
// "Canvas", "RectTransform", "CanvasGroup", "Image", "Text", "Button", "Toggle", "ToggleGroup",
// "Slider", "ScrollRect", "RectMask2D", "HorizontalLayoutGroup", "VerticalLayoutGroup",
// "GridLayoutGroup", "LayoutElement", "ContentSizeFitter", "EventSystem", "PointerInputModule",
// with their records and enums ("ColorBlock", "Navigation", ...), and the input types (KeyCode).

namespace host {

class TypeRegistry;

void RegisterUiTypes(TypeRegistry& registry);

}  // namespace host
