#pragma once
// The desktop's clipboard, through SDL (the video subsystem must be running: after GameClient opened
// its window).

#include <string>

namespace client {

// Puts `text` on the clipboard; false (with SDL's reason in `error`) when the platform refused.
bool CopyToClipboard(const std::string& text, std::string* error = nullptr);

}  // namespace client
