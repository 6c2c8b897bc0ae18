#pragma once
// Kestrane::CharacterScroller: the runner's character picker. It steps through the character
// templates of CharacterManager (Next / Previous, wrapping round), shows the viewed one's name,
// colour and price, and SelectCurrent() takes it: a free or bought character is stored as
// CharacterManager::CurrentCharacterIndex, ChangeCharacter(index) is raised and the play-state
// manager creates it; a locked one is bought first when the coin wallet holds its price (bought
// characters are kept under "TORVA_CHARACTER_BOUGHT_<index>"), otherwise nothing changes and the
// picker says "Not enough coins".
//
// Before the first frame it shows the stored character and, with createOnStart, has it created, so
// the runner scene starts with the player's character.

#include "host/core/behaviour.h"
#include "host/core/event.h"
#include "host/core/ref.h"

namespace host {
class TypeRegistry;
class Text;
class Image;
}  // namespace host

namespace Kestrane {

class CharacterScroller : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);
  static inline host::Event<int> ChangeCharacter;
  static constexpr const char* BOUGHT_KEY_PREFIX = "TORVA_CHARACTER_BOUGHT_";

  // Configured
  host::Ref<host::Text> nameText;
  host::Ref<host::Text> priceText;
  host::Ref<host::Image> colorSwatch;
  bool createOnStart = true;

  int viewedIndex() const { return m_Viewed; }
  bool IsUnlocked(int index) const;

  void Next();
  void Previous();
  // Selects (buying first when needed) the viewed character; returns whether it was selected.
  bool SelectCurrent();

  void Start() override;

 private:
  int CharacterCount() const;
  void Show();

  int m_Viewed = 0;
};

}  // namespace Kestrane
