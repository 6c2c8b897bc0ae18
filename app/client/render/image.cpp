/*
 * Moves images between files and memory through stb, as tightly packed rows of four 8-bit
 * channels, and hands stb's failures back as text.
 */
#include "client/render/image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cerrno>
#include <cstring>

namespace client {

std::optional<std::string> WritePng(const Image& image, const std::string& path) {
  if (image.empty()) return "cannot write " + path + ": the image is empty";
  if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) == 0)
    return "cannot write " + path + ": " + std::strerror(errno);
  return std::nullopt;
}

std::optional<Image> ReadImage(const std::string& path, std::string& error) {
  int width = 0, height = 0, channels = 0;
  unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
  if (pixels == nullptr) {
    error = path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unreadable image");
    return std::nullopt;
  }
  Image image(width, height);
  // Four channels were requested, so stb's buffer has exactly the width * height * 4 bytes that
  // Image allocated; `channels` only receives the file's own count.
  std::memcpy(image.rgba.data(), pixels, image.rgba.size());
  stbi_image_free(pixels);
  return image;
}

}  // namespace client
