/*
 * Lets the player browse the character templates and take one. m_Viewed is the browsing position;
 * it stays apart from the index stored in CharacterManager until SelectCurrent() copies it there.
 * CharacterAt() does the checked lookup behind unlocking, selecting and drawing, and Show()
 * redraws the labels after each successful step or selection. Purchases live in the preferences
 * store, one key per list index.
 */
#include "play_state/runner/character_scroller.h"

#include <string>

#include <fmt/format.h>

#include "host/content/type_registry.h"
#include "host/core/log.h"
#include "host/prefs/player_prefs.h"
#include "host/ui/image.h"
#include "host/ui/text.h"
#include "play_state/character_manager.h"
#include "play_state/coin_manager.h"
#include "play_state/game_manager.h"
#include "play_state/runner/character.h"

namespace Kestrane {

namespace {

// Gives null for a missing manager, an index outside the list, an empty template reference or a
// template without a Character, so callers need just one test.
const Character* CharacterAt(int index) {
  const CharacterManager* characters = CharacterManager::Instance();
  if (!characters || index < 0 || index >= static_cast<int>(characters->characters.size())) return nullptr;
  const host::Entity* characterTemplate = characters->characters[static_cast<std::size_t>(index)].Get();
  return characterTemplate ? characterTemplate->GetComponent<Character>() : nullptr;
}

}  // namespace

int CharacterScroller::CharacterCount() const {
  const CharacterManager* characters = CharacterManager::Instance();
  return characters ? static_cast<int>(characters->characters.size()) : 0;
}

bool CharacterScroller::IsUnlocked(int index) const {
  const Character* character = CharacterAt(index);
  if (!character) return false;
  // The key holds the list position, not the name, so reordering the templates would hand a
  // purchase to another character.
  return character->price <= 0 || host::PlayerPrefs::GetInt(BOUGHT_KEY_PREFIX + std::to_string(index), 0) == 1;
}

void CharacterScroller::Start() {
  const CharacterManager* characters = CharacterManager::Instance();
  m_Viewed = characters ? characters->CurrentCharacterIndex() : 0;
  // A stored index can lie outside the list, for instance after it got shorter; the picker then
  // views the first entry and leaves the stored index as it is.
  if (m_Viewed < 0 || m_Viewed >= CharacterCount()) m_Viewed = 0;
  Show();
  if (createOnStart && CharacterCount() > 0)
    if (GameManager* manager = GameManager::Instance()) manager->CreateNewCharacter(m_Viewed);
}

void CharacterScroller::Next() {
  const int count = CharacterCount();
  // An empty list must stop here, as the modulo below would divide by zero.
  if (count == 0) return;
  m_Viewed = (m_Viewed + 1) % count;
  Show();
}

void CharacterScroller::Previous() {
  const int count = CharacterCount();
  if (count == 0) return;
  // Adding count - 1 instead of subtracting 1 keeps the value from going negative: from 0 of 5, (0
  // + 4) % 5 gives 4.
  m_Viewed = (m_Viewed + count - 1) % count;
  Show();
}

bool CharacterScroller::SelectCurrent() {
  const Character* character = CharacterAt(m_Viewed);
  CharacterManager* characters = CharacterManager::Instance();
  if (!character || !characters) return false;
  if (!IsUnlocked(m_Viewed)) {
    CoinManager* coins = CoinManager::Instance();
    // A locked character has a price above 0, so the purchase below always takes coins. Without a
    // wallet it counts as unaffordable.
    if (!coins || coins->Coins() < character->price) {
      if (host::Text* text = priceText.Get()) text->text = "Not enough coins";
      return false;
    }
    coins->RemoveCoins(character->price);
    host::PlayerPrefs::SetInt(BOUGHT_KEY_PREFIX + std::to_string(m_Viewed), 1);
    (void)host::PlayerPrefs::Save();
  }
  // The index is stored before the event, so listeners already read the new selection. The new
  // character is created after it, which is why the camera waits before looking.
  characters->set_CurrentCharacterIndex(m_Viewed);
  ChangeCharacter.Raise(m_Viewed);
  if (GameManager* manager = GameManager::Instance()) manager->CreateNewCharacter(m_Viewed);
  Show();
  return true;
}

void CharacterScroller::Show() {
  const Character* character = CharacterAt(m_Viewed);
  // Without a character to show, the labels keep their previous content.
  if (!character) return;
  if (host::Text* text = nameText.Get()) text->text = character->characterName;
  if (host::Text* text = priceText.Get()) {
    const CharacterManager* characters = CharacterManager::Instance();
    // The current selection is tested first; of the others, bought characters read "Free" just
    // like those without a price.
    if (characters && characters->CurrentCharacterIndex() == m_Viewed)
      text->text = "Selected";
    else
      text->text = IsUnlocked(m_Viewed) ? "Free" : fmt::format("{} coins", character->price);
  }
  if (host::Image* swatch = colorSwatch.Get()) swatch->color = character->charColor;
}

void CharacterScroller::Register(host::TypeRegistry& registry) {
  registry.Type<CharacterScroller>("_Kestrane.CharacterScroller")
      .Base<host::Behaviour>()
      .Field("nameText", &CharacterScroller::nameText)
      .Field("priceText", &CharacterScroller::priceText)
      .Field("colorSwatch", &CharacterScroller::colorSwatch)
      .Field("createOnStart", &CharacterScroller::createOnStart)
      .Method("Next", &CharacterScroller::Next)
      .Method("Previous", &CharacterScroller::Previous)
      .Method("SelectCurrent", &CharacterScroller::SelectCurrent);
}

}  // namespace Kestrane
