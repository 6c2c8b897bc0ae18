/*
 * Fills a block of optional text fields with the figures of one tower level. The one-argument Show
 * picks the tower's current level and hands over to the two-argument one, which checks the index,
 * fetches that level's data and writes the fields through a small helper. Nothing is remembered
 * between calls, so later changes to the tower appear only after another Show.
 */
#include "tower_defense/ui/hud/tower_info_display.h"

#include <fmt/format.h>

#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/ui/text.h"
#include "tower_defense/towers/tower.h"
#include "tower_defense/towers/tower_level.h"

namespace TowerDefense::UI::HUD {

void TowerInfoDisplay::Register(host::TypeRegistry& registry) {
  registry.Type<TowerInfoDisplay>("TowerDefense.UI.HUD.TowerInfoDisplay")
      .Base<host::Behaviour>()
      .Field("towerName", &TowerInfoDisplay::towerName)
      .Field("description", &TowerInfoDisplay::description)
      .Field("dps", &TowerInfoDisplay::dps)
      .Field("level", &TowerInfoDisplay::level)
      .Field("health", &TowerInfoDisplay::health)
      .Field("dimensions", &TowerInfoDisplay::dimensions)
      .Field("upgradeCost", &TowerInfoDisplay::upgradeCost)
      .Field("sellPrice", &TowerInfoDisplay::sellPrice);
}

void TowerInfoDisplay::Show(Towers::Tower* tower) {
  if (tower) Show(tower, tower->currentLevel());
}

void TowerInfoDisplay::Show(Towers::Tower* tower, int levelOfTower) {
  // Levels count from 0. The checks come before the first write, so a bad index leaves the whole
  // block untouched rather than half filled.
  if (!tower || levelOfTower < 0 || levelOfTower >= static_cast<int>(tower->levels.size())) return;
  Towers::TowerLevel* data = tower->levels[static_cast<std::size_t>(levelOfTower)].Get();
  if (!data) return;
  const auto write = [](const host::Ref<host::Text>& text, std::string value) {
    if (host::Text* t = text.Get()) t->text = std::move(value);
  };
  write(towerName, tower->towerName);
  write(description, data->description());
  write(dps, fmt::format("{:.2f}", data->GetTowerDps()));
  // Current health belongs to the tower, the maximum to the chosen level, so showing another level
  // pairs the present health with that level's maximum.
  write(health, fmt::format("{}/{}", tower->configuration.currentHealth(), data->maxHealth()));
  // Players count from 1: index 0 is shown as level 1.
  write(level, fmt::format("{}", levelOfTower + 1));
  write(dimensions, fmt::format("{}, {}", tower->dimensions.x, tower->dimensions.y));
  if (levelOfTower + 1 < static_cast<int>(tower->levels.size()))
    if (const Towers::TowerLevel* next = tower->levels[static_cast<std::size_t>(levelOfTower + 1)].Get())
      write(upgradeCost, fmt::format("{}", next->cost()));
  write(sellPrice, fmt::format("{}", tower->GetSellLevel(levelOfTower)));
}

}  // namespace TowerDefense::UI::HUD
