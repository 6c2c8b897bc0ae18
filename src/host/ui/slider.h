#pragma once
// Slider: a value between minValue and maxValue (whole numbers when `wholeNumbers`), set by
// pressing or dragging along it when interactable, or from code. It shows the value by stretching
// `fillRect` from the start edge and placing `handleRect`, both along `direction` within their
// parents' rectangles. Changing the value raises `onValueChanged(value)`. While selected, the arrow
// keys along its direction step the value (by 1 with whole numbers, else a tenth of the range);
// the other arrows navigate.

#include "host/content/configured_event.h"
#include "host/core/ref.h"
#include "host/ui/rect_transform.h"
#include "host/ui/selectable.h"

namespace host {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider final : public Selectable,
                     public IInitializePotentialDragHandler,
                     public IDragHandler {
 public:
  static void Register(TypeRegistry& registry);

  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  SliderDirection direction = SliderDirection::LeftToRight;
  ConfiguredEvent<float> onValueChanged;

  float minValue() const { return m_MinValue; }
  void set_minValue(float value);
  float maxValue() const { return m_MaxValue; }
  void set_maxValue(float value);
  bool wholeNumbers() const { return m_WholeNumbers; }
  void set_wholeNumbers(bool whole);
  float value() const;
  void set_value(float value);
  void SetValueWithoutNotify(float value);
  float normalizedValue() const;
  void set_normalizedValue(float value);

  void Awake() override;
  void OnEnable() override;
  void OnPointerDown(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnMove(AxisEventData& eventData) override;

  // Places the fill and handle rectangles for the current value.
  void UpdateVisuals();

 private:
  float ClampValue(float value) const;
  void Set(float value, bool notify);
  void UpdateFromPointer(const PointerEventData& eventData);
  int axis() const;
  bool reversed() const;

  float m_MinValue = 0.0f;
  float m_MaxValue = 1.0f;
  bool m_WholeNumbers = false;
  float m_Value = 0.0f;
};

}  // namespace host
