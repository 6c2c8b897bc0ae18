/*
 * Publishes one character manager across scenes and keeps the selected index in the preferences
 * store alone, so each read asks the store and no cached copy can fall out of step.
 */
#include "play_state/character_manager.h"

#include "host/content/type_registry.h"
#include "host/core/engine.h"
#include "host/prefs/player_prefs.h"

namespace Kestrane {

void CharacterManager::Awake() {
  if (CharacterManager* first = s_Instance.Get(); first && first != this) {
    // At the end of the frame: the host is still dispatching this Awake on the entity.
    host::Destroy(&entity());
    return;
  }
  s_Instance = this;
  if (host::Engine* engine = entity().engine()) engine->MarkSurviveSceneLoads(entity());
}

int CharacterManager::CurrentCharacterIndex() const { return host::PlayerPrefs::GetInt(CURRENT_CHARACTER_KEY, 0); }

// The index is stored as given, without a check against the size of characters; callers must keep
// it in range.
void CharacterManager::set_CurrentCharacterIndex(int index) {
  host::PlayerPrefs::SetInt(CURRENT_CHARACTER_KEY, index);
  host::PlayerPrefs::Save();
}

void CharacterManager::Register(host::TypeRegistry& registry) {
  registry.Type<CharacterManager>("_Kestrane.CharacterManager")
      .Base<host::Behaviour>()
      .Field("characters", &CharacterManager::characters)
      .Method("set_CurrentCharacterIndex", &CharacterManager::set_CurrentCharacterIndex);
}

}  // namespace Kestrane
