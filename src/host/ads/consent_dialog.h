#pragma once
// ConsentDialog: the question the ad SDK's consent form puts to the player before any advert is
// requested, and the stored answer (main thread only). The answer is kept in the preferences store
// under k_ConsentKey ("granted" or "denied"), so the form is shown once per device, not per run;
// deleting the key asks again.

#include <functional>
#include <optional>
#include <string>

namespace host::ads {

class ConsentDialog {
 public:
  static constexpr const char* k_ConsentKey = "AdsConsent";
  static constexpr const char* k_Title = "Your privacy";
  static constexpr const char* k_Message =
      "Drakeward shows adverts to stay free. May our advertising partners use data from this device to "
      "show adverts that suit you?";
  static constexpr const char* k_AcceptLabel = "Accept";
  static constexpr const char* k_DeclineLabel = "Decline";

  // The stored answer, or none when the player has not answered yet.
  static std::optional<bool> StoredAnswer();
  static void StoreAnswer(bool granted);

  // Opens the dialog; `answered` hears the player's answer once (after it is stored). A scripted
  // answer (`scriptedAnswer` given) is pressed `answerAfter` seconds after opening.
  void Open(std::function<void(bool granted)> answered, std::optional<bool> scriptedAnswer, float answerAfter);
  // The player's press of a button; ignored while the dialog is closed.
  void Answer(bool granted);
  void Tick(float unscaledDeltaTime);

  bool isOpen() const { return m_Open; }

 private:
  bool m_Open = false;
  std::function<void(bool)> m_Answered;
  std::optional<bool> m_Scripted;
  float m_AnswerAfter = 0.0f;
  float m_Elapsed = 0.0f;
};

}  // namespace host::ads
