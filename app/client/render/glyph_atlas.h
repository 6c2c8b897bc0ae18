#pragma once
// Glyphs rendered with SDL2_ttf into shared texture pages, on first use, per pixel size and face
// (regular, bold, italic, bold italic). Sizes are whole pixels between 4 and 256; each glyph is
// cropped to its ink and padded by a pixel.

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

// One of the four faces: bit 0 bold, bit 1 italic.
using FaceStyle = std::uint8_t;
inline constexpr FaceStyle k_BoldFace = 1, k_ItalicFace = 2;
constexpr FaceStyle MakeFaceStyle(bool bold, bool italic) {
  return static_cast<FaceStyle>((bold ? k_BoldFace : 0) | (italic ? k_ItalicFace : 0));
}

struct FontFiles {
  std::string regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  std::string italic = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf";
  std::string boldItalic = "/usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf";
};

struct FontMetrics {
  float ascent = 0.0f;
  float lineHeight = 0.0f;  // distance between baselines
};

class GlyphAtlas {
 public:
  // Throws std::runtime_error when a font file cannot be opened.
  explicit GlyphAtlas(const FontFiles& fonts);
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  static int PixelSize(float fontSize);
  const FontMetrics& Metrics(int pixelSize, FaceStyle style);
  const Glyph& Get(char32_t codepoint, int pixelSize, FaceStyle style);  // GL context current
  float Kerning(char32_t left, char32_t right, int pixelSize, FaceStyle style);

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

  Face& GetFace(int pixelSize, FaceStyle style);
  Glyph Render(char32_t codepoint, int pixelSize, FaceStyle style);
  bool Place(int width, int height, int& page, int& x, int& y);

  static constexpr int k_PageSize = 1024;
  std::string m_FontPaths[4];                          // by FaceStyle
  std::unordered_map<std::uint32_t, Face> m_Faces;    // key: size * 4 + style
  std::unordered_map<std::uint64_t, Glyph> m_Glyphs;  // key: codepoint, size, style
  std::vector<Page> m_Pages;
  std::vector<std::uint8_t> m_Scratch;
};

}  // namespace client
