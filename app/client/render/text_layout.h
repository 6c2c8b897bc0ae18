#pragma once
// Lays a UI text item out into glyph quads: UTF-8 decoding, optional rich-text tags (<b>, <i>,
// <color=…>, <size=N>; unknown tags show as written), kerning, word wrap at the rect's width,
// explicit line breaks, line spacing, lines cut at the rect's height (truncate) and alignment inside
// the rect. Reuses its buffers, so laying out allocates nothing once warm.

#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "client/render/glyph_atlas.h"
#include "client/render/render_frame.h"

namespace client {

struct TextQuad {
  glm::vec2 min, max;  // pixels, top-left origin
  glm::vec2 uvMin, uvMax;
  glm::vec4 colour;
  GLuint texture;
};

class TextLayout {
 public:
  explicit TextLayout(GlyphAtlas& atlas) : m_Atlas(atlas) {}

  // The quads stay valid until the next call.
  std::span<const TextQuad> Layout(const UiDrawItem& item);
  // Width and height the text takes, for callers that size boxes to their text.
  glm::vec2 Measure(const UiDrawItem& item);

 private:
  struct StyledGlyph {
    char32_t codepoint;
    int size;
    FaceStyle style;
    glm::vec4 colour;
    float advance;
  };
  struct Line {
    std::size_t first, end;
    float width, ascent, height;
  };

  void Decode(const UiDrawItem& item);
  void BreakLines(const UiDrawItem& item);
  void EndLine(std::size_t first, std::size_t end, float width, int baseSize, FaceStyle baseStyle);
  // Lines shown (all but those truncated) and the height they take with the item's line spacing.
  std::size_t ShownLines(const UiDrawItem& item, float& height) const;

  GlyphAtlas& m_Atlas;
  std::vector<StyledGlyph> m_Glyphs;
  std::vector<Line> m_Lines;
  std::vector<TextQuad> m_Quads;
};

}  // namespace client
