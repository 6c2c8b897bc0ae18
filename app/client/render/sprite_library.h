#pragma once
// Sprites by name, loaded on first use: a PNG file <directory>/<name>.png made by the project, else a
// drawn shape of that name (drawn_shapes.h). An unknown name is logged once and draws as plain white,
// so a typo in data shows up as a tinted box instead of nothing.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include <glm/glm.hpp>

#include "client/render/gl_objects.h"

namespace client {

struct Sprite {
  GLuint texture = 0;
  int width = 0;  // pixels of the source image
  int height = 0;
  glm::vec4 border{0.0f};  // left, bottom, right, top in source pixels, for sliced drawing
  bool missing = false;
};

class SpriteLibrary {
 public:
  explicit SpriteLibrary(std::string directory);

  // Needs the GL context current the first time a name is asked for.
  const Sprite& Get(std::string_view name);
  const Sprite& White() { return Get("White"); }

 private:
  struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  struct Entry {
    Sprite sprite;
    GlTexture texture;
  };

  Entry Load(std::string_view name);

  std::string m_Directory;
  std::unordered_map<std::string, Entry, StringHash, std::equal_to<>> m_Sprites;
};

}  // namespace client
