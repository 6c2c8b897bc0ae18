/*
 * Turns a codepoint, pixel size and face into a textured glyph, rasterising it with SDL2_ttf on
 * first use and answering from a map afterwards. A miss in Get runs Render, which takes the font
 * from GetFace, crops the bitmap to its ink, asks Place for a spot and uploads the pixels there.
 * Faces, glyphs and pages are kept until the atlas is destroyed, so memory grows with the variety
 * of text shown. A glyph that misses needs a current GL context, because it uploads into a texture
 * and may create one.
 */
#include "client/render/glyph_atlas.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace client {
namespace {

// Packs the style into bits 0-1, the size from bit 2 and the codepoint from bit 16. 'A' (65) at
// size 16 in bold gives 4259840 + 64 + 1 = 4259905. The largest size PixelSize returns, 256,
// shifts to 1024 and so stays clear of the codepoint bits.
std::uint64_t GlyphKey(char32_t codepoint, int size, FaceStyle style) {
  return (static_cast<std::uint64_t>(codepoint) << 16) | (static_cast<std::uint64_t>(size) << 2) | (style & 3u);
}

}  // namespace

GlyphAtlas::GlyphAtlas(const FontFiles& fonts)
    : m_FontPaths{fonts.regular, fonts.bold, fonts.italic, fonts.boldItalic} {
  if (TTF_Init() != 0) throw std::runtime_error(std::string("SDL2_ttf does not start: ") + TTF_GetError());
  // Open every face now so a missing font fails at start-up, not at the first label.
  for (const std::string& path : m_FontPaths) {
    TTF_Font* probe = TTF_OpenFont(path.c_str(), 16);
    if (probe == nullptr) {
      // The destructor does not run when a constructor throws, so TTF_Init has to be balanced
      // here.
      TTF_Quit();
      throw std::runtime_error("cannot open font " + path + ": " + TTF_GetError());
    }
    TTF_CloseFont(probe);
  }
}

GlyphAtlas::~GlyphAtlas() {
  // Fonts have to be closed while SDL2_ttf is still running, hence before TTF_Quit.
  for (auto& [key, face] : m_Faces) TTF_CloseFont(face.font);
  TTF_Quit();
}

// Rounds halves away from zero, then clamps: 15.5 gives 16, 2 gives 4.
int GlyphAtlas::PixelSize(float fontSize) { return std::clamp(static_cast<int>(std::lround(fontSize)), 4, 256); }

GlyphAtlas::Face& GlyphAtlas::GetFace(int pixelSize, FaceStyle style) {
  // The mask keeps the style inside m_FontPaths and stops it from spilling into the size part of
  // the key.
  style &= 3u;
  const std::uint32_t key = static_cast<std::uint32_t>(pixelSize) * 4 + style;
  if (auto it = m_Faces.find(key); it != m_Faces.end()) return it->second;
  Face face;
  const std::string& path = m_FontPaths[style];
  face.font = TTF_OpenFont(path.c_str(), pixelSize);
  if (face.font == nullptr) throw std::runtime_error("cannot open font " + path + ": " + TTF_GetError());
  TTF_SetFontHinting(face.font, TTF_HINTING_LIGHT);
  face.metrics.ascent = static_cast<float>(TTF_FontAscent(face.font));
  face.metrics.lineHeight = static_cast<float>(TTF_FontLineSkip(face.font));
  // References to unordered_map elements survive rehashing, and no face is erased before the
  // destructor, so callers may hold on to the result.
  return m_Faces.emplace(key, face).first->second;
}

const FontMetrics& GlyphAtlas::Metrics(int pixelSize, FaceStyle style) { return GetFace(pixelSize, style).metrics; }

float GlyphAtlas::Kerning(char32_t left, char32_t right, int pixelSize, FaceStyle style) {
  return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(GetFace(pixelSize, style).font, left, right));
}

const Glyph& GlyphAtlas::Get(char32_t codepoint, int pixelSize, FaceStyle style) {
  const std::uint64_t key = GlyphKey(codepoint, pixelSize, style);
  if (auto it = m_Glyphs.find(key); it != m_Glyphs.end()) return it->second;
  // Glyphs that failed to render are stored too, so they are not tried again.
  return m_Glyphs.emplace(key, Render(codepoint, pixelSize, style)).first->second;
}

// Shelf packing: glyphs go left to right, and a shelf is as tall as its tallest glyph. After a 20
// × 30 glyph at (0, 0), one 1010 wide no longer fits beside it and starts a shelf at (0, 30). Only
// the last page is tried; room left on earlier pages is not revisited.
bool GlyphAtlas::Place(int width, int height, int& page, int& x, int& y) {
  if (width > k_PageSize || height > k_PageSize) return false;
  // The first pass may find no page or a full one and append a fresh page; the second then
  // succeeds, since the size was checked above.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!m_Pages.empty()) {
      Page& current = m_Pages.back();
      if (current.shelfX + width > k_PageSize) {  // next shelf
        current.shelfY += current.shelfHeight;
        current.shelfX = 0;
        current.shelfHeight = 0;
      }
      if (current.shelfY + height <= k_PageSize) {
        page = static_cast<int>(m_Pages.size()) - 1;
        x = current.shelfX;
        y = current.shelfY;
        current.shelfX += width;
        current.shelfHeight = std::max(current.shelfHeight, height);
        return true;
      }
    }
    Page fresh;
    fresh.texture = MakeTexture();
    glBindTexture(GL_TEXTURE_2D, fresh.texture.id());
    // Zeroed texels make the unused area transparent, so linear filtering at a glyph's edge does
    // not pick up undefined data.
    std::vector<std::uint8_t> clear(static_cast<std::size_t>(k_PageSize) * k_PageSize * 4, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, k_PageSize, k_PageSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    m_Pages.push_back(std::move(fresh));
  }
  return false;
}

Glyph GlyphAtlas::Render(char32_t codepoint, int pixelSize, FaceStyle style) {
  Face& face = GetFace(pixelSize, style);
  Glyph glyph;
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  if (TTF_GlyphMetrics32(face.font, codepoint, &minX, &maxX, &minY, &maxY, &advance) != 0) return glyph;
  glyph.advance = static_cast<float>(advance);

  // The rendered surface is one line tall with the pen at its left edge; crop it to the ink.
  SDL_Surface* rendered = TTF_RenderGlyph32_Blended(face.font, codepoint, SDL_Color{255, 255, 255, 255});
  // From here on a failure still returns the advance, so the text keeps its spacing.
  if (rendered == nullptr) return glyph;
  // On a little-endian machine this format lies in memory as R, G, B, A, which is why alpha is
  // read at byte 3.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(rendered);
  if (rgba == nullptr) return glyph;
  SDL_LockSurface(rgba);
  const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
  // The bounds start inverted, so a surface without ink leaves right < left and skips the upload.
  int left = rgba->w, right = -1, top = rgba->h, bottom = -1;
  for (int y = 0; y < rgba->h; ++y)
    for (int x = 0; x < rgba->w; ++x)
      if (pixels[y * rgba->pitch + x * 4 + 3] != 0) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  if (right >= left) {
    const int pad = 1;
    const int width = right - left + 1 + 2 * pad, height = bottom - top + 1 + 2 * pad;
    m_Scratch.assign(static_cast<std::size_t>(width) * height * 4, 0);
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x) {
        const std::uint8_t* src = pixels + y * rgba->pitch + x * 4;
        // Ink from column 3 to 10 gives a width of 8 + 2 = 10, and column 3 lands in column 1. The
        // border stays zero from the assign above.
        std::uint8_t* dst = &m_Scratch[((y - top + pad) * width + (x - left + pad)) * 4];
        dst[0] = 255, dst[1] = 255, dst[2] = 255, dst[3] = src[3];
      }
    int page = 0, px = 0, py = 0;
    if (Place(width, height, page, px, py)) {
      glBindTexture(GL_TEXTURE_2D, m_Pages[page].texture.id());
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glTexSubImage2D(GL_TEXTURE_2D, 0, px, py, width, height, GL_RGBA, GL_UNSIGNED_BYTE, m_Scratch.data());
      // The id is stored rather than a pointer to the page, because m_Pages may reallocate.
      glyph.texture = m_Pages[page].texture.id();
      glyph.uvMin = glm::vec2(px, py) / static_cast<float>(k_PageSize);
      glyph.uvMax = glm::vec2(px + width, py + height) / static_cast<float>(k_PageSize);
      // Steps back by the padding so the ink lands where the surface had it: left 3, top 5 gives
      // (2, 4).
      glyph.offset = glm::vec2(left - pad, top - pad);
      glyph.size = glm::vec2(width, height);
    }
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return glyph;
}

}  // namespace client
