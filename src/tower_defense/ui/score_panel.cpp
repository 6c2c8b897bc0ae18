/*
 * Shows a level's result by giving the leading star images the achieved sprite, and makes that
 * call available to scene data.
 */
#include "tower_defense/ui/score_panel.h"

#include <algorithm>

#include "host/content/type_registry.h"
#include "host/ui/image.h"

namespace TowerDefense::UI {

void ScorePanel::Register(host::TypeRegistry& registry) {
  registry.Type<ScorePanel>("TowerDefense.UI.ScorePanel")
      .Base<host::Behaviour>()
      .Field("starImages", &ScorePanel::starImages)
      .Field("achievedStarSprite", &ScorePanel::achievedStarSprite)
      .Method("SetStars", &ScorePanel::SetStars);
}

void ScorePanel::SetStars(int score) {
  if (score <= 0) return;
  // Scores of 0 or less have already returned, since a negative one would become huge in the cast.
  // A score of 5 with 3 images lights 3.
  const std::size_t lit = std::min(static_cast<std::size_t>(score), starImages.size());
  for (std::size_t i = 0; i < lit; ++i) {
    if (host::Image* image = starImages[i].Get()) image->sprite = achievedStarSprite;
  }
}

}  // namespace TowerDefense::UI
