#pragma once
// SpinController: spins the wheel when the spin button is clicked and pays the prize it lands on —
// "<amount> Coins" adds gold, "<amount> Dragon" unlocks the roster's second dragon (both saved at
// once), anything else pays nothing — then shows it in the modal window and offers the advert
// button when a rewarded advert is ready. A completed advert for a spin makes the free spin due
// again.
//
// The wheel pays also when its spin is cut short (the page left mid-spin: the wheel lands at once),
// so a spin that was used is always paid, once.

#include "host/core/behaviour.h"
#include "host/core/ref.h"

namespace host {
class Button;
class PickerWheel;
class TypeRegistry;
struct WheelPiece;
}  // namespace host
namespace Kestrane {
class UIManagerSpinWheel;
}

class SpinController : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  host::Ref<host::Button> uiSpinButton;
  host::Ref<host::PickerWheel> pickerWheel;
  host::Ref<Kestrane::UIManagerSpinWheel> uIManagerSpinWheel;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  // The prize handler; the spin page it offers the advert button on may be gone.
  static void PayPrize(const host::WheelPiece& piece, Kestrane::UIManagerSpinWheel* page);

 private:
  void OnSpinClicked();
  void OnRewardedAdForSpinCompleted();
};
