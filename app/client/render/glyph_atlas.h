#pragma once
// Glyphs rendered with SDL2_ttf into shared texture pages, on first use, per pixel size and weight.
// Sizes are whole pixels between 4 and 256; each glyph is cropped to its ink and padded by a pixel.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "client/render/gl_objects.h"

typedef struct _TTF_Font TTF_Font;

namespace client {

struct Glyph {
  GLuint texture = 0;  // 0 for glyphs without ink (space)
  glm::vec2 uvMin{0.0f}, uvMax{0.0f};
  glm::vec2 offset{0.0f};  // from the pen at the line's top to the bitmap's top-left, pixels
  glm::vec2 size{0.0f};    // bitmap size, pixels
  float advance = 0.0f;
};

struct FontMetrics {
  float ascent = 0.0f;
  float lineHeight = 0.0f;  // distance between baselines
};

class GlyphAtlas {
 public:
  // Throws std::runtime_error when a font file cannot be opened.
  GlyphAtlas(std::string regularFont, std::string boldFont);
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  static int PixelSize(float fontSize);
  const FontMetrics& Metrics(int pixelSize, bool bold);
  const Glyph& Get(char32_t codepoint, int pixelSize, bool bold);  // GL context current
  float Kerning(char32_t left, char32_t right, int pixelSize, bool bold);

  int pageCount() const { return static_cast<int>(m_Pages.size()); }

 private:
  struct Face {
    TTF_Font* font = nullptr;
    FontMetrics metrics;
  };
  struct Page {
    GlTexture texture;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
  };

  Face& GetFace(int pixelSize, bool bold);
  Glyph Render(char32_t codepoint, int pixelSize, bool bold);
  bool Place(int width, int height, int& page, int& x, int& y);

  static constexpr int k_PageSize = 1024;
  std::string m_FontPaths[2];
  std::unordered_map<std::uint32_t, Face> m_Faces;    // key: size * 2 + bold
  std::unordered_map<std::uint64_t, Glyph> m_Glyphs;  // key: codepoint, size, bold
  std::vector<Page> m_Pages;
  std::vector<std::uint8_t> m_Scratch;
};

}  // namespace client
