#pragma once
// ScorePanel: lights the stars a level's result earned. Images beyond the score keep the sprite
// they were designed with (the unlit star), so a panel is reused by simply setting a new score.

#include <string>
#include <vector>

#include "host/core/behaviour.h"
#include "host/core/ref.h"

namespace host {
class TypeRegistry;
class Image;
}  // namespace host

namespace TowerDefense::UI {

class ScorePanel : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  std::vector<host::Ref<host::Image>> starImages;
  std::string achievedStarSprite;

  // Gives the first min(score, star count) images the achieved sprite; a score of 0 or less
  // changes nothing.
  void SetStars(int score);
};

}  // namespace TowerDefense::UI
