#pragma once
// Draws the canvas items of a frame on top of the world, in list order: rectangles, sprites (plain,
// sliced or tiled), fills and text. Consecutive items that share a texture and clip rectangle go out in one
// draw call.

#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "client/render/gl_objects.h"
#include "client/render/glyph_atlas.h"
#include "client/render/render_frame.h"
#include "client/render/sprite_library.h"
#include "client/render/text_layout.h"

namespace client {

class UiPass {
 public:
  UiPass(SpriteLibrary& sprites, GlyphAtlas& glyphs);

  void Draw(std::span<const UiDrawItem> items, int width, int height, RenderStats& stats);
  TextLayout& text() { return m_Text; }

 private:
  struct Vertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::u8vec4 colour;
    glm::vec2 local;  // 0..1 inside the item, y up: where the fill cut-off is tested
    glm::vec4 fill;
  };
  struct Batch {
    GLuint texture;
    bool clip;
    UiRect clipRect;
    std::size_t first, count;
  };
  struct QuadCorners {
    glm::vec2 min, max, uvMin, uvMax;
  };

  void AddQuad(const UiDrawItem& item, GLuint texture, const QuadCorners& quad, glm::vec4 colour, glm::vec4 fill);
  void AddSprite(const UiDrawItem& item, const Sprite& sprite, glm::vec4 fill);
  // Covers `quad` with copies of its texture part `tile` pixels big, the last row and column cut.
  void AddTiles(const UiDrawItem& item, GLuint texture, const QuadCorners& quad, glm::vec2 tile, glm::vec4 fill);

  static constexpr float k_MaxTiles = 1024.0f;  // per area: smaller tiles grow to keep to it
  void AddText(const UiDrawItem& item);

  SpriteLibrary& m_Sprites;
  TextLayout m_Text;
  GlProgram m_Program;
  GlVertexArray m_VertexArray;
  GlBuffer m_VertexBuffer;
  GLint m_ScreenSizeLocation = -1;
  std::size_t m_BufferCapacity = 0;
  std::vector<Vertex> m_Vertices;
  std::vector<Batch> m_Batches;
};

}  // namespace client
