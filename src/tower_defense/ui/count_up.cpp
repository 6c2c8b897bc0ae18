/*
 * Counts a label up frame by frame, fetching it anew at each step in case it goes away midway.
 */
#include "tower_defense/ui/count_up.h"

#include <fmt/format.h>

#include "host/ui/text.h"

namespace TowerDefense::UI {

host::Routine CountUp(host::Ref<host::Text> label, int number) {
  for (int value = 1; value <= number; ++value) {
    if (host::Text* text = label.Get()) text->text = fmt::format("{}", value);
    if (value < number) co_await host::NextFrame();
  }
}

}  // namespace TowerDefense::UI
