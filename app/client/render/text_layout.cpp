/*
 * Turns one text item into positioned glyph quads in three passes over shared buffers. Decoding
 * makes a flat list of styled glyphs with their advances, line breaking cuts that list into index
 * ranges with a width and height, and the last pass places each glyph of the shown lines on a
 * baseline. Measuring runs the first two passes only. Both entry points overwrite the glyphs and
 * lines of the call before, and the line ranges mean something only for the glyph list they were
 * built from.
 */
#include "client/render/text_layout.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

namespace client {
namespace {

// Decodes one UTF-8 sequence at 'i'; malformed bytes become U+FFFD and advance by one.
char32_t NextCodepoint(std::string_view text, std::size_t& i) {
  // Plain char may be signed; without the cast, bytes from 0x80 up would turn negative and fail
  // the range and shift tests below.
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  // The high bits of the lead byte give the length: 0xC3 >> 5 is 6, so two bytes. A stray
  // continuation byte (0x80 to 0xBF) matches no pattern and gives 0.
  int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || i + length > text.size()) {
    ++i;
    return 0xFFFD;
  }
  // The mask drops the length bits. For C3 A9 it is 0xFF >> 3 = 0x1F, leaving 3; the loop then
  // makes (3 << 6) | 0x29 = 0xE9.
  char32_t cp = length == 1 ? lead : lead & (0xFF >> (length + 1));
  for (int k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      // Only the lead is skipped, so the byte that broke the sequence is decoded afresh and an
      // ordinary character there is not lost.
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  i += length;
  return cp;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Takes a listed name or # with six or eight hex digits, bare or in double quotes. Names must
// match exactly, in lower case. On false the output is left untouched.
bool ParseColour(std::string_view value, glm::vec4& colour) {
  struct Named {
    std::string_view name;
    glm::vec4 colour;
  };
  static constexpr std::array<Named, 12> k_Named = {{{"white", {1, 1, 1, 1}},
                                                     {"black", {0, 0, 0, 1}},
                                                     {"red", {1, 0, 0, 1}},
                                                     {"green", {0, 0.5f, 0, 1}},
                                                     {"lime", {0, 1, 0, 1}},
                                                     {"blue", {0, 0, 1, 1}},
                                                     {"yellow", {1, 0.92f, 0.016f, 1}},
                                                     {"orange", {1, 0.65f, 0, 1}},
                                                     {"grey", {0.5f, 0.5f, 0.5f, 1}},
                                                     {"gray", {0.5f, 0.5f, 0.5f, 1}},
                                                     {"cyan", {0, 1, 1, 1}},
                                                     {"magenta", {1, 0, 1, 1}}}};
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
  for (const Named& named : k_Named)
    if (named.name == value) return colour = named.colour, true;
  if (value.empty() || value[0] != '#') return false;
  value.remove_prefix(1);
  if (value.size() != 6 && value.size() != 8) return false;
  // Alpha starts at 1 and stays there when only six digits are given. A pair such as "80" becomes
  // 8 * 16 + 0 = 128, then 128 / 255, about 0.5.
  float channels[4] = {1, 1, 1, 1};
  for (std::size_t c = 0; c < value.size() / 2; ++c) {
    const int hi = HexDigit(value[c * 2]), lo = HexDigit(value[c * 2 + 1]);
    if (hi < 0 || lo < 0) return false;
    channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  colour = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

struct Style {
  int size;
  FaceStyle face;
  glm::vec4 colour;
};

}  // namespace

void TextLayout::Decode(const UiDrawItem& item) {
  m_Glyphs.clear();
  // Tags nest: each opening tag pushes a style, its closing tag pops back to the one before.
  std::array<Style, 16> stack{};
  std::size_t depth = 0;
  // The item's own style sits at the bottom of the stack and is never popped, so a stray closing
  // tag falls back to it.
  stack[0] = {GlyphAtlas::PixelSize(item.fontSize), MakeFaceStyle(item.bold, item.italic), item.colour};
  const std::string_view text = item.text;
  std::size_t i = 0;
  while (i < text.size()) {
    if (item.richText && text[i] == '<') {
      const std::size_t close = text.find('>', i);
      // A '<' with no '>' after it is ordinary text and drops through to the decoder below, as
      // does a tag that is not known.
      if (close != std::string_view::npos) {
        const std::string_view tag = text.substr(i + 1, close - i - 1);
        const Style& top = stack[depth];
        Style next = top;
        bool known = true, closing = false;
        if (tag == "b")
          next.face |= k_BoldFace;
        else if (tag == "i")
          next.face |= k_ItalicFace;
        else if (tag.starts_with("color=")) {
          glm::vec4 c;
          known = ParseColour(tag.substr(6), c);
          // The tag's alpha is scaled by the item's, so coloured parts fade with the rest: 0.5 in
          // the tag and 0.5 on the item give 0.25.
          next.colour = {c.r, c.g, c.b, c.a * item.colour.a};
        } else if (tag.starts_with("size=")) {
          int size = 0;
          const auto value = tag.substr(5);
          known = std::from_chars(value.data(), value.data() + value.size(), size).ec == std::errc{};
          next.size = GlyphAtlas::PixelSize(static_cast<float>(size));
        } else if (tag == "/b" || tag == "/i" || tag == "/color" || tag == "/size")
          closing = true;
        else
          known = false;
        if (known) {
          if (closing)
            depth = depth > 0 ? depth - 1 : 0;
          else if (depth + 1 < stack.size())
            stack[++depth] = next;
          i = close + 1;
          continue;
        }
      }
    }
    const char32_t cp = NextCodepoint(text, i);
    // Dropping carriage returns makes "\r\n" count as a single line break.
    if (cp == '\r') continue;
    const Style& style = stack[depth];
    float advance = 0.0f;
    // A line break stays in the list as a glyph of zero advance, so that line breaking can find
    // it; the atlas is not asked for it.
    if (cp != '\n') {
      advance = m_Atlas.Get(cp, style.size, style.face).advance;
      if (!m_Glyphs.empty()) {
        const StyledGlyph& previous = m_Glyphs.back();
        // Kerning belongs to the pair, so it widens or narrows the left glyph's advance.
        if (previous.size == style.size && previous.style == style.face && previous.codepoint != '\n')
          m_Glyphs.back().advance += m_Atlas.Kerning(previous.codepoint, cp, style.size, style.face);
      }
    }
    m_Glyphs.push_back({cp, style.size, style.face, style.colour, advance});
  }
}

// Records the glyphs from first up to but not including end. A line with glyphs is as tall as its
// tallest glyph style, which may be less than the base style; an empty line takes the base metrics
// so that blank lines keep their height.
void TextLayout::EndLine(std::size_t first, std::size_t end, float width, int baseSize, FaceStyle baseStyle) {
  Line line{first, end, width, 0.0f, 0.0f};
  const FontMetrics& base = m_Atlas.Metrics(baseSize, baseStyle);
  line.ascent = base.ascent;
  line.height = base.lineHeight;
  if (first < end) {
    line.ascent = 0.0f, line.height = 0.0f;
    for (std::size_t k = first; k < end; ++k) {
      const FontMetrics& m = m_Atlas.Metrics(m_Glyphs[k].size, m_Glyphs[k].style);
      line.ascent = std::max(line.ascent, m.ascent);
      line.height = std::max(line.height, m.lineHeight);
    }
  }
  m_Lines.push_back(line);
}

// Greedy wrapping: glyphs are added until one would pass the rect's width, then the line ends at
// the last space, or right before that glyph if the line has no space. With advances of 10 and a
// width of 40, "ab cd" overflows at 'd' (40 + 10); the first line becomes "ab" with width 20, and
// the second restarts at 'c' with width 10 before 'd' is added.
void TextLayout::BreakLines(const UiDrawItem& item) {
  m_Lines.clear();
  const int baseSize = GlyphAtlas::PixelSize(item.fontSize);
  const FaceStyle baseStyle = MakeFaceStyle(item.bold, item.italic);
  const float maxWidth = item.rect.width;
  std::size_t lineStart = 0;
  std::ptrdiff_t lastSpace = -1;
  float width = 0.0f, widthBeforeSpace = 0.0f;
  for (std::size_t i = 0; i < m_Glyphs.size(); ++i) {
    const StyledGlyph& glyph = m_Glyphs[i];
    if (glyph.codepoint == '\n') {
      EndLine(lineStart, i, width, baseSize, baseStyle);
      lineStart = i + 1, lastSpace = -1, width = 0.0f;
      continue;
    }
    // Requiring i > lineStart leaves at least one glyph on each wrapped line, however narrow the
    // rect. Spaces never trigger a wrap, so they may run past the edge. A width of zero or less
    // turns wrapping off.
    if (item.wrap && maxWidth > 0.0f && i > lineStart && glyph.codepoint != ' ' && width + glyph.advance > maxWidth) {
      if (lastSpace >= static_cast<std::ptrdiff_t>(lineStart)) {
        // The space belongs to neither line, and the width is the one from before it, so right and
        // centre alignment do not count it.
        EndLine(lineStart, static_cast<std::size_t>(lastSpace), widthBeforeSpace, baseSize, baseStyle);
        lineStart = static_cast<std::size_t>(lastSpace) + 1;
        width = 0.0f;
        for (std::size_t k = lineStart; k < i; ++k) width += m_Glyphs[k].advance;
      } else {
        EndLine(lineStart, i, width, baseSize, baseStyle);
        lineStart = i, width = 0.0f;
      }
      lastSpace = -1;
    }
    if (glyph.codepoint == ' ') lastSpace = static_cast<std::ptrdiff_t>(i), widthBeforeSpace = width;
    width += glyph.advance;
  }
  // The last line is closed even when it holds nothing, so empty text still yields one line of
  // base height, and a trailing line break adds a blank one.
  EndLine(lineStart, m_Glyphs.size(), width, baseSize, baseStyle);
}

// Lines are line-height × lineSpacing apart; the last line takes its own height whatever the
// spacing, so one line sits the same in its rect at any spacing. Truncated text shows the lines that
// fit in the rect's height (half a pixel of slack), and always its first line: a label a little too
// short for its font still says what it says.
std::size_t TextLayout::ShownLines(const UiDrawItem& item, float& height) const {
  const float spacing = std::max(item.lineSpacing, 0.0f);
  height = 0.0f;
  std::size_t shown = 0;
  for (const Line& line : m_Lines) {
    const float bottom = height + line.height;
    if (item.truncate && shown > 0 && bottom > item.rect.height + 0.5f) break;
    height += line.height * spacing;
    ++shown;
  }
  // The loop adds every line with spacing; this corrects the last one to its plain height. Three
  // lines of 20 at spacing 1.5 sum to 90, then 20 * (1 - 1.5) = -10 gives 80, which is 30 + 30 +
  // 20.
  if (shown > 0) height += m_Lines[shown - 1].height * (1.0f - spacing);
  return shown;
}

std::span<const TextQuad> TextLayout::Layout(const UiDrawItem& item) {
  m_Quads.clear();
  Decode(item);
  BreakLines(item);
  float total = 0.0f;
  const std::size_t shown = ShownLines(item, total);
  const float spacing = std::max(item.lineSpacing, 0.0f);
  // If the text is larger than the space, the centred start moves before the rect and the overflow
  // is shared by both sides; end alignment puts all of it before the start.
  const auto align = [](TextAlign a, float start, float space, float used) {
    return a == TextAlign::Start    ? start
           : a == TextAlign::Center ? start + (space - used) * 0.5f
                                    : start + space - used;
  };
  float top = std::round(align(item.alignY, item.rect.y, item.rect.height, total));
  for (std::size_t l = 0; l < shown; ++l) {
    const Line& line = m_Lines[l];
    float pen = std::round(align(item.alignX, item.rect.x, item.rect.width, line.width));
    const float baseline = std::round(top + line.ascent);
    for (std::size_t k = line.first; k < line.end; ++k) {
      const StyledGlyph& styled = m_Glyphs[k];
      const Glyph& glyph = m_Atlas.Get(styled.codepoint, styled.size, styled.style);
      if (glyph.texture != 0) {
        // The glyph's offset counts from the top of its own style, so its own ascent is taken off
        // the shared baseline. With a baseline at 130, a style of ascent 15 starts at 115 and one
        // of ascent 30 at 100, and both stand on the same line.
        const float glyphTop = baseline - m_Atlas.Metrics(styled.size, styled.style).ascent + glyph.offset.y;
        const glm::vec2 min(std::round(pen + glyph.offset.x), std::round(glyphTop));
        m_Quads.push_back({min, min + glyph.size, glyph.uvMin, glyph.uvMax, styled.colour, glyph.texture});
      }
      // The pen keeps its fraction and moves on even for glyphs without a texture. Only the quad
      // corners are rounded, so rounding errors do not add up along the line.
      pen += styled.advance;
    }
    top += line.height * spacing;
  }
  return m_Quads;
}

// Wrapping still applies, so the item's rect width shapes the result; a width of zero or less
// measures the text unwrapped. The quads of an earlier layout are not touched.
glm::vec2 TextLayout::Measure(const UiDrawItem& item) {
  Decode(item);
  BreakLines(item);
  glm::vec2 size(0.0f);
  for (const Line& line : m_Lines) size.x = std::max(size.x, line.width);
  UiDrawItem untruncated = item;  // a measure asks for the whole text's size
  untruncated.truncate = false;
  ShownLines(untruncated, size.y);
  return size;
}

}  // namespace client
