#pragma once
// CountUp: the reward screens' counting animation — writes 1, 2, … up to `number` into a label, one
// value per frame. It steps on frames, not on game time, so it also finishes while the game is
// stopped (the end screens stop game time). A number of 0 or less writes nothing.

#include "host/core/ref.h"
#include "host/core/routine.h"

namespace host {
class Text;
}

namespace TowerDefense::UI {

host::Routine CountUp(host::Ref<host::Text> label, int number);

}  // namespace TowerDefense::UI
