/*
 * Turns the host's UI draw list into the frame's UI items, one entry at a time and in the list's
 * order. Build first gives an item its place, colour and clip, which images and text share, then
 * the fields of its kind. PlaceItem decides whether the item is a plain screen rectangle or an
 * upright one with its own origin and axes. FitAspect comes last for images, because it shrinks
 * the rectangle PlaceItem produced. Fully transparent entries and empty texts are dropped before
 * they reach the frame.
 */
#include "client/scene/canvas_builder.h"

#include <algorithm>

#include "client/render/sprite_library.h"
#include "host/core/engine.h"
#include "host/ui/image.h"
#include "host/ui/text.h"
#include "host/ui/ui_system.h"

namespace client {
namespace {

UiRect ToFrame(const host::ScreenRect& rect, float screenHeight) {
  const host::ScreenRect flipped = rect.FlippedY(screenHeight);
  return {flipped.x, flipped.y, flipped.width, flipped.height};
}

FillMethod ToFrame(host::FillMethod method) {
  switch (method) {
    case host::FillMethod::Horizontal: return FillMethod::Horizontal;
    case host::FillMethod::Vertical: return FillMethod::Vertical;
    case host::FillMethod::Radial90: return FillMethod::Radial90;
    case host::FillMethod::Radial180: return FillMethod::Radial180;
    case host::FillMethod::Radial360: return FillMethod::Radial360;
  }
  // Reached only by a value outside the cases above, which then counts as not filled.
  return FillMethod::None;
}

// 0 → Start, 0.5 → Center, 1 → End.
TextAlign AlignOf(float fraction) {
  // Fractions of exactly 0.25 and 0.75 still count as Center.
  return fraction < 0.25f ? TextAlign::Start : fraction > 0.75f ? TextAlign::End : TextAlign::Center;
}

// The largest rectangle of the sprite's proportions inside `rect`, centred.
UiRect FitAspect(UiRect rect, float spriteWidth, float spriteHeight) {
  // These sizes become divisors below, so an empty sprite or rectangle leaves the rectangle as it
  // is.
  if (spriteWidth <= 0.0f || spriteHeight <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) return rect;
  const float aspect = spriteWidth / spriteHeight;
  // A rectangle wider than the sprite's proportions loses width, otherwise height: a square sprite
  // in 200 × 100 becomes 100 × 100 and moves 50 to the right.
  if (rect.width / rect.height > aspect) {
    const float width = rect.height * aspect;
    rect.x += (rect.width - width) * 0.5f;
    rect.width = width;
  } else {
    const float height = rect.width / aspect;
    rect.y += (rect.height - height) * 0.5f;
    rect.height = height;
  }
  return rect;
}

// Upright widgets draw in their screen rectangle. Turned, mirrored or skewed ones are laid out in a
// rectangle of their own edge lengths and mapped onto their corners.
void PlaceItem(const host::UiDrawEntry& entry, float screenHeight, UiDrawItem& item) {
  const auto flip = [screenHeight](glm::vec2 p) { return glm::vec2(p.x, screenHeight - p.y); };
  const glm::vec2 topLeft = flip(entry.corners[1]), topRight = flip(entry.corners[2]), bottomLeft = flip(entry.corners[0]);
  const glm::vec2 across = topRight - topLeft, down = bottomLeft - topLeft;
  // Corners run bottom-left, top-left, top-right. After the flip an upright widget's top edge
  // points right and its left edge points down; the sign tests send a mirrored or half-turned one,
  // whose edges are still axis-aligned, down the other path.
  const bool upright = across.y == 0.0f && down.x == 0.0f && across.x >= 0.0f && down.y >= 0.0f;
  if (upright) {
    item.rect = ToFrame(entry.rect, screenHeight);
    return;
  }
  const float width = glm::length(across), height = glm::length(down);
  item.rect = {topLeft.x, topLeft.y, width, height};
  item.transformed = true;
  item.origin = topLeft;
  // An edge of no length has no direction, so it gets the upright axis instead of a division by
  // zero.
  item.axisX = width > 0.0f ? across / width : glm::vec2(1.0f, 0.0f);
  item.axisY = height > 0.0f ? down / height : glm::vec2(0.0f, 1.0f);
}

}  // namespace

void CanvasBuilder::Build(host::Engine& engine, RenderFrame& frame) {
  const host::UiSystem* ui = engine.GetSystem<host::UiSystem>();
  if (ui == nullptr) return;
  const float screenHeight = static_cast<float>(frame.height);
  for (const host::UiDrawEntry& entry : ui->drawList()) {
    if (entry.color.a <= 0.0f) continue;
    UiDrawItem item;
    PlaceItem(entry, screenHeight, item);
    item.colour = entry.color.vec4();
    item.clip = entry.clipped;
    if (entry.clipped) item.clipRect = ToFrame(entry.clipRect, screenHeight);

    if (entry.kind == host::UiDrawEntry::Kind::Image && entry.image != nullptr) {
      const host::Image& image = *entry.image;
      item.kind = UiItemKind::Sprite;
      item.sprite = image.sprite;
      item.sliced = image.type == host::ImageType::Sliced;
      item.tiled = image.type == host::ImageType::Tiled;
      item.fillCenter = image.fillCenter;
      item.spriteScale = entry.pixelScale;
      if (image.isFilled()) {
        item.fill = ToFrame(image.fillMethod);
        item.fillAmount = image.fillAmount();
        item.fillOrigin = image.fillOrigin;
        item.fillClockwise = image.fillClockwise;
      }
      // Only the rectangle shrinks; the origin and axes of a turned item still describe the whole
      // widget.
      if (image.preserveAspect && !image.sprite.empty()) {
        const Sprite& sprite = m_Sprites.Get(image.sprite);
        item.rect = FitAspect(item.rect, static_cast<float>(sprite.width), static_cast<float>(sprite.height));
      }
    } else if (entry.kind == host::UiDrawEntry::Kind::Text && entry.text != nullptr) {
      const host::Text& text = *entry.text;
      if (text.text.empty()) continue;
      item.kind = UiItemKind::Text;
      item.text = text.text;
      item.fontSize = static_cast<float>(text.fontSize) * entry.pixelScale;
      item.bold = text.fontStyle == host::FontStyle::Bold || text.fontStyle == host::FontStyle::BoldAndItalic;
      item.italic = text.fontStyle == host::FontStyle::Italic || text.fontStyle == host::FontStyle::BoldAndItalic;
      item.richText = text.richText;
      item.wrap = text.horizontalOverflow == host::HorizontalWrapMode::Wrap;
      item.truncate = text.verticalOverflow == host::VerticalWrapMode::Truncate;
      item.lineSpacing = text.lineSpacing;
      item.alignX = AlignOf(host::HorizontalFraction(text.alignment));
      item.alignY = AlignOf(host::VerticalFractionFromTop(text.alignment));
    } else {
      // An entry of another kind, or one whose widget pointer is null, adds no item.
      continue;
    }
    frame.ui.push_back(item);
  }
}

}  // namespace client
