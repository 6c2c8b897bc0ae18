#pragma once
// RGBA8 images on the CPU: captured frames, loaded sprites, drawn shapes.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace client {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // rows top to bottom, 4 bytes a pixel

  Image() = default;
  Image(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4, 0) {}

  bool empty() const { return width <= 0 || height <= 0; }
  glm::u8vec4 At(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
  }
  void Set(int x, int y, glm::u8vec4 c) {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    rgba[i] = c.r, rgba[i + 1] = c.g, rgba[i + 2] = c.b, rgba[i + 3] = c.a;
  }
};

// Writes a PNG; on failure returns a message naming the file, else nothing.
std::optional<std::string> WritePng(const Image& image, const std::string& path);

// Reads a PNG (or any format stb knows) as RGBA8; on failure fills 'error' with the file and reason.
std::optional<Image> ReadImage(const std::string& path, std::string& error);

}  // namespace client
