#pragma once
// Kestrane::CharacterManager: the configured character templates of the play-state template and
// which one is selected (kept in the preferences store under "TORVA_CURRENT_CHARACTER"). The first
// instance wins: a later one destroys its own entity (at the end of the frame) and never becomes
// Instance. Its entity survives scene loads.

#include <vector>

#include "host/core/behaviour.h"
#include "host/core/entity.h"
#include "host/core/ref.h"

namespace host {
class TypeRegistry;
}

namespace Kestrane {

class CharacterManager : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  static constexpr const char* CURRENT_CHARACTER_KEY = "TORVA_CURRENT_CHARACTER";
  static CharacterManager* Instance() { return s_Instance.Get(); }

  // Configured: character templates, indexed by character number.
  std::vector<host::Ref<host::Entity>> characters;

  // The stored index, 0 when nothing was stored. Setting stores it and saves the store at once.
  int CurrentCharacterIndex() const;
  void set_CurrentCharacterIndex(int index);

  void Awake() override;

 private:
  static inline host::Ref<CharacterManager> s_Instance;
};

}  // namespace Kestrane
