/*
 * Hands text to SDL's clipboard and turns its status code into a bool.
 */
#include "client/platform/clipboard.h"

#include <SDL.h>

namespace client {

bool CopyToClipboard(const std::string& text, std::string* error) {
  if (SDL_SetClipboardText(text.c_str()) == 0) return true;
  if (error) *error = SDL_GetError();
  return false;
}

}  // namespace client
