/*
 * Both defaults ignore the other scheme they are given and only flip the enabled flag.
 */
#include "core/input/input_scheme.h"

namespace Core::Input {

void InputScheme::Activate(InputScheme*) {
  if (!enabled()) set_enabled(true);
}

void InputScheme::Deactivate(InputScheme*) {
  if (enabled()) set_enabled(false);
}

}  // namespace Core::Input
