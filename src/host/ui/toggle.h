#pragma once
// Toggle: an on/off switch. A click (when interactable) flips it; in a ToggleGroup that does not
// allow switching off, clicking the toggle that is on leaves it on. `graphic` (the check mark)
// shows while on. Changing `isOn` raises `onValueChanged(isOn)`; SetIsOnWithoutNotify does not.

#include "host/content/configured_event.h"
#include "host/core/ref.h"
#include "host/ui/selectable.h"

namespace host {

class ToggleGroup;

class Toggle final : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  static void Register(TypeRegistry& registry);

  Ref<Graphic> graphic;
  ConfiguredEvent<bool> onValueChanged;

  bool isOn() const { return m_IsOn; }
  void set_isOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  ToggleGroup* group() const { return m_Group.Get(); }
  void set_group(ToggleGroup* group);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnPointerClick(PointerEventData& eventData) override;
  void OnSubmit() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void InternalToggle();
  void ShowGraphic();

  bool m_IsOn = true;
  Ref<ToggleGroup> m_Group;
};

}  // namespace host
