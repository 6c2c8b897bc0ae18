#pragma once
// Kestrane::UIManagerSpinWheel: the spin-wheel menu page. It shows the spin button whenever the
// reward timer is enabled, with "SPIN THE WHEEL!" while a free spin is due and the countdown to the
// next one otherwise, and offers the advert button that earns an extra spin. The countdown text
// is rebuilt only when its minute changes.
//
// The spin button's click consumes the free spin (GrabDailyReward, bound in scene data) and spins
// the wheel (SpinController); while the wheel turns the button stays non-interactable, so a spin
// earned by an advert meanwhile cannot be spent on a wheel that is already turning.

#include "host/core/behaviour.h"
#include "host/core/ref.h"

namespace host {
class Button;
class Entity;
class PickerWheel;
class Text;
class TypeRegistry;
}  // namespace host

namespace Kestrane {

class UIManagerSpinWheel : public host::Behaviour {
 public:
  static constexpr const char* k_SpinText = "SPIN THE WHEEL!";
  static constexpr const char* k_AdButtonText = "Watch An Ad To Get 1 Spin FREE!";

  static void Register(host::TypeRegistry& registry);
  // Declared; nothing sets it.
  static UIManagerSpinWheel* instance() { return s_instance.Get(); }

  host::Ref<host::Button> dailyRewardBtn;
  host::Ref<host::Text> dailyRewardBtnText;
  host::Ref<host::Entity> rewardUI;
  host::Ref<host::Button> adsButton;
  host::Ref<host::Text> adsButtonText;
  host::Ref<host::PickerWheel> pickerWheel;  // optional: the wheel the spin button turns

  void StartGame();
  void EndGame();
  void RestartGame();
  void ShowDailyRewardBtn();
  void GrabDailyReward();
  void ShowRewardUI(int reward);
  void HideRewardUI();
  void ShowAdBtn();

  void Start() override;
  void Update() override;

 private:
  static inline host::Ref<UIManagerSpinWheel> s_instance;
  long long m_ShownMinutes = -2;  // total minutes the countdown shows; -1: the spin text; -2: nothing yet
};

}  // namespace Kestrane
