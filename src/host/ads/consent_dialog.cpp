#include "host/ads/consent_dialog.h"

#include "host/prefs/player_prefs.h"

namespace host::ads {

std::optional<bool> ConsentDialog::StoredAnswer() {
  const std::string answer = PlayerPrefs::GetString(k_ConsentKey);
  if (answer == "granted") return true;
  if (answer == "denied") return false;
  return std::nullopt;  // absent, or a value this version does not know: ask again
}

void ConsentDialog::StoreAnswer(bool granted) {
  PlayerPrefs::SetString(k_ConsentKey, granted ? "granted" : "denied");
  PlayerPrefs::Save();  // an answer given is never asked again, even after a crash
}

void ConsentDialog::Open(std::function<void(bool)> answered, std::optional<bool> scriptedAnswer, float answerAfter) {
  m_Open = true;
  m_Answered = std::move(answered);
  m_Scripted = scriptedAnswer;
  m_AnswerAfter = answerAfter;
  m_Elapsed = 0.0f;
}

void ConsentDialog::Answer(bool granted) {
  if (!m_Open) return;
  m_Open = false;
  StoreAnswer(granted);
  auto answered = std::move(m_Answered);
  m_Answered = nullptr;
  if (answered) answered(granted);
}

void ConsentDialog::Tick(float unscaledDeltaTime) {
  if (!m_Open) return;
  m_Elapsed += unscaledDeltaTime;
  if (m_Scripted && m_Elapsed >= m_AnswerAfter) Answer(*m_Scripted);
}

}  // namespace host::ads
