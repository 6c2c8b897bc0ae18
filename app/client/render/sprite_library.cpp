/*
 * Resolves sprite names to textures and keeps every result: a name missing from the map goes
 * through the loader once, and whatever comes back, the white fallback included, is stored under
 * that name. The map entry owns the texture while the sprite handed out carries only its id, so
 * both last as long as the library.
 */
#include "client/render/sprite_library.h"

#include <filesystem>

#include "client/client_log.h"
#include "client/render/drawn_shapes.h"
#include "client/render/image.h"

namespace client {

SpriteLibrary::SpriteLibrary(std::string directory) : m_Directory(std::move(directory)) {}

const Sprite& SpriteLibrary::Get(std::string_view name) {
  if (name.empty()) name = "White";
  if (auto found = m_Sprites.find(name); found != m_Sprites.end()) return found->second.sprite;
  // Later insertions may rehash the map, but an unordered_map keeps references to its elements
  // valid, so sprites returned earlier can still be held.
  auto [it, inserted] = m_Sprites.emplace(std::string(name), Load(name));
  return it->second.sprite;
}

SpriteLibrary::Entry SpriteLibrary::Load(std::string_view name) {
  Entry entry;
  // Sprite names come from data: only plain names are looked up as files, never paths.
  const bool plainName =
      name.find_first_of("/\\") == std::string_view::npos && name.find("..") == std::string_view::npos;
  const std::filesystem::path file = std::filesystem::path(m_Directory) / (std::string(name) + ".png");
  std::error_code ec;
  // Passing an error code makes a file system error count as "no file" instead of throwing. A PNG
  // that exists but cannot be read goes to white after its warning, without trying a drawn shape.
  if (plainName && !m_Directory.empty() && std::filesystem::is_regular_file(file, ec)) {
    std::string error;
    if (auto image = ReadImage(file.string(), error)) {
      entry.texture = MakeRgbaTexture(image->width, image->height, image->rgba.data(), true);
      entry.sprite = {.texture = entry.texture.id(), .width = image->width, .height = image->height};
      return entry;
    }
    LogWarning("sprite \"" + std::string(name) + "\": " + error);
  } else if (auto shape = DrawShape(name)) {
    entry.texture = MakeRgbaTexture(shape->image.width, shape->image.height, shape->image.rgba.data(), true);
    entry.sprite = {.texture = entry.texture.id(),
                    .width = shape->image.width,
                    .height = shape->image.height,
                    .border = shape->border};
    return entry;
  } else {
    LogWarning("unknown sprite \"" + std::string(name) + "\": no " + file.string() +
               " and no drawn shape of that name; drawing it white");
  }
  auto white = DrawShape("White");
  entry.texture = MakeRgbaTexture(white->image.width, white->image.height, white->image.rgba.data(), false);
  entry.sprite = {
      .texture = entry.texture.id(), .width = white->image.width, .height = white->image.height, .missing = true};
  return entry;
}

}  // namespace client
