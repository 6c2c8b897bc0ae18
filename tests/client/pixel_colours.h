#pragma once
// Colour tests for pixels read back from rendered frames: the test scenes paint their objects in
// saturated primaries, so "is it red" survives lighting and the software rasteriser.

#include <glm/glm.hpp>

namespace client_tests {

inline bool IsRed(glm::u8vec4 c) { return c.r > 120 && c.r > 2 * c.g && c.r > 2 * c.b; }
inline bool IsBlue(glm::u8vec4 c) { return c.b > 120 && c.b > 2 * c.r && c.b > c.g + 40; }

}  // namespace client_tests
