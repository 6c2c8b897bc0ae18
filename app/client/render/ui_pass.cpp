/*
 * Turns a frame's UI items into one vertex list and a list of batches, then uploads and draws them
 * in a single pass. Each item kind is broken down into quads, by slicing, tiling or text layout,
 * and all of them go through one function that applies the item's transform and decides whether
 * the last batch can grow. Batches are contiguous vertex ranges in item order, so later items
 * blend over earlier ones. Vertices and batches are rebuilt on each draw, while the GPU buffer is
 * kept and grows when needed.
 */
#include "client/render/ui_pass.h"

#include <algorithm>
#include <cmath>

#include "client/render/shaders.h"

namespace client {
namespace {

glm::u8vec4 ToBytes(glm::vec4 c) {
  // Adding 0.5 makes the truncating conversion round to nearest: 0.5 becomes 128, and 1.0 becomes
  // 255.5, which truncates to 255.
  const glm::vec4 clamped = glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f;
  return glm::u8vec4(clamped);
}

bool SameClip(const UiRect& a, const UiRect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace

// Needs a current GL context. The vertex layout is recorded once in the vertex array, so drawing
// only has to bind it again.
UiPass::UiPass(SpriteLibrary& sprites, GlyphAtlas& glyphs)
    : m_Sprites(sprites),
      m_Text(glyphs),
      m_Program(BuildProgram("ui", shaders::k_UiVertex, shaders::k_UiFragment)),
      m_VertexArray(MakeVertexArray()),
      m_VertexBuffer(MakeBuffer()) {
  m_ScreenSizeLocation = glGetUniformLocation(m_Program.id(), "uScreenSize");
  glUseProgram(m_Program.id());
  glUniform1i(glGetUniformLocation(m_Program.id(), "uTexture"), 0);
  glBindVertexArray(m_VertexArray.id());
  // The attribute pointers capture the buffer bound at this moment, so it must be bound first.
  // Resizing later reallocates the same buffer object, which keeps them valid.
  glBindBuffer(GL_ARRAY_BUFFER, m_VertexBuffer.id());
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, colour)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, local)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, fill)));
  glBindVertexArray(0);
}

void UiPass::AddQuad(const UiDrawItem& item, GLuint texture, const QuadCorners& quad, glm::vec4 colour,
                     glm::vec4 fill) {
  // Only the last batch is compared, because joining an earlier one would change the drawing
  // order: textures A, A, B, A give three batches. Clip rects matter only when clipping is on.
  if (m_Batches.empty() || m_Batches.back().texture != texture || m_Batches.back().clip != item.clip ||
      (item.clip && !SameClip(m_Batches.back().clipRect, item.clipRect)))
    m_Batches.push_back({texture, item.clip, item.clipRect, m_Vertices.size(), 0});
  const UiRect& r = item.rect;
  // Position within the item's whole rect, not within this quad, so a fill cut runs continuously
  // across slices and tiles. It is taken before the transform, with y flipped: the top edge gives
  // 1, the bottom 0.
  const auto local = [&](glm::vec2 p) {
    return glm::vec2(r.width > 0 ? (p.x - r.x) / r.width : 0.0f, r.height > 0 ? 1.0f - (p.y - r.y) / r.height : 0.0f);
  };
  // The axes apply to the offset from the rect's top-left corner, so that corner lands on the
  // item's origin.
  const auto place = [&](glm::vec2 p) {
    return item.transformed ? item.origin + item.axisX * (p.x - r.x) + item.axisY * (p.y - r.y) : p;
  };
  const glm::u8vec4 c = ToBytes(colour);
  const glm::vec2 topRight(quad.max.x, quad.min.y), bottomLeft(quad.min.x, quad.max.y);
  const Vertex a{place(quad.min), quad.uvMin, c, local(quad.min), fill};
  const Vertex b{place(topRight), {quad.uvMax.x, quad.uvMin.y}, c, local(topRight), fill};
  const Vertex d{place(bottomLeft), {quad.uvMin.x, quad.uvMax.y}, c, local(bottomLeft), fill};
  const Vertex e{place(quad.max), quad.uvMax, c, local(quad.max), fill};
  // Two triangles sharing the diagonal from top-left to bottom-right. The batch count and the quad
  // statistic both rely on six vertices per quad.
  m_Vertices.insert(m_Vertices.end(), {a, b, e, a, e, d});
  m_Batches.back().count += 6;
}

void UiPass::AddSprite(const UiDrawItem& item, const Sprite& sprite, glm::vec4 fill) {
  const UiRect& r = item.rect;
  const glm::vec2 min(r.x, r.y), max(r.x + r.width, r.y + r.height);
  const bool sized = sprite.width > 0 && sprite.height > 0;
  const bool bordered = sized && sprite.border != glm::vec4(0.0f);
  const float scale = item.spriteScale > 0.0f ? item.spriteScale : 1.0f;
  // Without a border the whole image is the tile. A sprite of unknown size cannot be tiled or
  // sliced and is stretched over the rect below.
  if (item.tiled && sized && !bordered) {
    AddTiles(item, sprite.texture, {min, max, {0, 0}, {1, 1}}, glm::vec2(sprite.width, sprite.height) * scale, fill);
    return;
  }
  if (!(item.sliced || item.tiled) || !bordered) {
    AddQuad(item, sprite.texture, {min, max, {0, 0}, {1, 1}}, item.colour, fill);
    return;
  }
  // Nine slices: borders keep their pixel size (shrunk together when the rect is too small); the
  // middle row and column stretch, or repeat when tiled.
  const float left = sprite.border.x * scale, bottom = sprite.border.y * scale;
  const float right = sprite.border.z * scale, top = sprite.border.w * scale;
  // Borders of 30 and 30 in a rect 40 wide scale by 40 / 60, so each takes 20 and the middle
  // vanishes. The lower bound of 1 avoids dividing by zero when an axis has no border.
  const float scaleX = std::min(1.0f, r.width / std::max(left + right, 1.0f));
  const float scaleY = std::min(1.0f, r.height / std::max(top + bottom, 1.0f));
  const float xs[4] = {min.x, min.x + left * scaleX, max.x - right * scaleX, max.x};
  // Rows run from the top down, so the top border (w) comes first and the bottom border (y) last;
  // the texture rows below follow the same order.
  const float ys[4] = {min.y, min.y + top * scaleY, max.y - bottom * scaleY, max.y};
  // Texture cuts use the unscaled border, since the sprite scale changes the size on screen and
  // not the part of the image shown: a border of 8 in a 32 pixel image cuts at 0.25.
  const float us[4] = {0.0f, sprite.border.x / sprite.width, 1.0f - sprite.border.z / sprite.width, 1.0f};
  const float vs[4] = {0.0f, sprite.border.w / sprite.height, 1.0f - sprite.border.y / sprite.height, 1.0f};
  // The middle's own size in pixels, which a tile takes along the axis it repeats on.
  const glm::vec2 middle((sprite.width - sprite.border.x - sprite.border.z) * scale,
                         (sprite.height - sprite.border.y - sprite.border.w) * scale);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      // Skips cells without area, such as a side with no border or a middle squeezed out by the
      // borders.
      if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;
      if (row == 1 && col == 1 && !item.fillCenter) continue;
      const QuadCorners cell{{xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}, {us[col], vs[row]}, {us[col + 1], vs[row + 1]}};
      if (item.tiled && (row == 1 || col == 1)) {
        // An edge repeats along one axis only; across it the tile takes the cell's own size. The
        // same size is used when the borders leave no middle in the image, which stretches it.
        const glm::vec2 tile(col == 1 && middle.x > 0.0f ? middle.x : xs[col + 1] - xs[col],
                             row == 1 && middle.y > 0.0f ? middle.y : ys[row + 1] - ys[row]);
        AddTiles(item, sprite.texture, cell, tile, fill);
      } else {
        AddQuad(item, sprite.texture, cell, item.colour, fill);
      }
    }
}

void UiPass::AddTiles(const UiDrawItem& item, GLuint texture, const QuadCorners& quad, glm::vec2 tile,
                      glm::vec4 fill) {
  const glm::vec2 size = quad.max - quad.min;
  // At least one pixel per tile, so that the loops below always advance.
  tile = glm::max(tile, glm::vec2(1.0f));
  // A tiny tile over a big area would cost a quad per pixel: grow it evenly to keep the count bounded.
  const float count = std::ceil(size.x / tile.x) * std::ceil(size.y / tile.y);
  // Both sides grow by the square root of the excess: 1 by 1 tiles over 100 by 100 count 10000,
  // the factor is 3.125, and 32 by 32 = 1024 tiles remain.
  if (count > k_MaxTiles) tile *= std::sqrt(count / k_MaxTiles);
  for (float y = quad.min.y; y < quad.max.y; y += tile.y) {
    const float y1 = std::min(y + tile.y, quad.max.y);
    const float v1 = quad.uvMin.y + (quad.uvMax.y - quad.uvMin.y) * (y1 - y) / tile.y;
    for (float x = quad.min.x; x < quad.max.x; x += tile.x) {
      const float x1 = std::min(x + tile.x, quad.max.x);
      // A cut tile shows only the matching part of the texture instead of squeezing it: with tiles
      // of 16 over 40 pixels, the last is 8 wide and takes half of the u range.
      const float u1 = quad.uvMin.x + (quad.uvMax.x - quad.uvMin.x) * (x1 - x) / tile.x;
      AddQuad(item, texture, {{x, y}, {x1, y1}, quad.uvMin, {u1, v1}}, item.colour, fill);
    }
  }
}

void UiPass::AddText(const UiDrawItem& item) {
  const std::span<const TextQuad> quads = m_Text.Layout(item);
  const glm::vec4 noFill(0.0f);
  if (item.shadow) {
    // All shadows are added before any glyph, so none falls on a neighbouring letter. The offset
    // grows with the font, 1 pixel at size 14 and 2 at 28, and the shadow's alpha follows the
    // glyph's.
    const float offset = std::max(1.0f, std::round(item.fontSize / 14.0f));
    for (const TextQuad& q : quads)
      AddQuad(item, q.texture, {q.min + offset, q.max + offset, q.uvMin, q.uvMax},
              {0.0f, 0.0f, 0.0f, 0.55f * q.colour.a}, noFill);
  }
  for (const TextQuad& q : quads) AddQuad(item, q.texture, {q.min, q.max, q.uvMin, q.uvMax}, q.colour, noFill);
}

void UiPass::Draw(std::span<const UiDrawItem> items, int width, int height, RenderStats& stats) {
  m_Vertices.clear();
  m_Batches.clear();
  for (const UiDrawItem& item : items) {
    // Skipped before the lookup, so a fully transparent sprite does not cause its texture to be
    // loaded.
    if (item.colour.a <= 0.0f && item.kind != UiItemKind::Text) continue;
    const glm::vec4 fill(static_cast<float>(item.fill), item.fillAmount, static_cast<float>(item.fillOrigin),
                         item.fillClockwise ? 1.0f : 0.0f);
    switch (item.kind) {
      case UiItemKind::Rect:
        AddSprite(item, m_Sprites.White(), fill);
        break;
      case UiItemKind::Sprite:
        AddSprite(item, m_Sprites.Get(item.sprite), fill);
        break;
      case UiItemKind::Text:
        AddText(item);
        break;
    }
  }
  stats.uiQuads = static_cast<int>(m_Vertices.size() / 6);
  if (m_Vertices.empty()) return;

  glUseProgram(m_Program.id());
  glUniform2f(m_ScreenSizeLocation, static_cast<float>(width), static_cast<float>(height));
  glBindVertexArray(m_VertexArray.id());
  glBindBuffer(GL_ARRAY_BUFFER, m_VertexBuffer.id());
  const std::size_t bytes = m_Vertices.size() * sizeof(Vertex);
  if (bytes > m_BufferCapacity) {
    // Growing to at least double keeps reallocations rare: with 1000 bytes held and 1200 needed,
    // it takes 2000. The capacity never shrinks.
    m_BufferCapacity = std::max(bytes, m_BufferCapacity * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_BufferCapacity), nullptr, GL_DYNAMIC_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), m_Vertices.data());
  // Without the depth test, list order alone decides what is on top; without culling, a transform
  // that mirrors an item still shows it.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha uses a source factor of one so that the target's coverage stays right: 0.5 over an
  // opaque pixel gives 0.5 + 1 * 0.5 = 1, where the colour factors would leave 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
  for (const Batch& batch : m_Batches) {
    if (batch.clip) {
      // Scissor counts from the bottom-left; clip rects from the top-left.
      glEnable(GL_SCISSOR_TEST);
      const int x = static_cast<int>(std::floor(batch.clipRect.x));
      // In a target 600 high, a clip rect at y 50 with height 100 starts at 600 - 150 = 450 from
      // the bottom. Sizes are held at zero or more because glScissor rejects negative ones.
      const int y = static_cast<int>(std::floor(height - (batch.clipRect.y + batch.clipRect.height)));
      glScissor(x, y, std::max(0, static_cast<int>(std::ceil(batch.clipRect.width))),
                std::max(0, static_cast<int>(std::ceil(batch.clipRect.height))));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glBindTexture(GL_TEXTURE_2D, batch.texture);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.first), static_cast<GLsizei>(batch.count));
    ++stats.drawCalls;
  }
  // A scissor left on would also clip later clears and draws. The depth test, culling and blending
  // stay as set above, so code that draws next must set its own.
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
}

}  // namespace client
