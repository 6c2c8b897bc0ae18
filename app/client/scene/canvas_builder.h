#pragma once
// CanvasBuilder: fills the interface part of a RenderFrame from the UI system's draw list (already
// laid out, ordered, tinted and faded by the host: see host/ui/ui_system.h), converting screen
// rectangles from the host's bottom-left origin to the frame's top-left one. A widget turned, scaled
// negatively or skewed by its transform is laid out upright and mapped onto its corners.
//  - Image: its sprite (a drawn shape or PNG; empty is a plain rectangle) tinted by its colour;
//    Sliced keeps the sprite's borders; Tiled repeats it at its size (its middle between the borders
//    when it has borders); both leave the middle out without fillCenter; borders and tiles scale
//    with the canvas; Filled cuts it by fill method, amount, origin and direction; preserveAspect
//    fits the sprite inside the rectangle, centred.
//  - Text: its string at fontSize × the canvas scale in pixels in the face of its style (bold,
//    italic, both), rich-text tags when enabled, wrapped at the rectangle's width unless it overflows,
//    lines lineSpacing apart and cut at the rectangle's height unless they overflow, aligned by its
//    anchor.
//  - Anything under a RectMask2D is clipped to the mask's rectangle.
// Strings are not copied: the frame points at the widgets' own text until it is drawn.

#include "client/render/render_frame.h"

namespace host {
class Engine;
}

namespace client {

class SpriteLibrary;

class CanvasBuilder {
 public:
  explicit CanvasBuilder(SpriteLibrary& sprites) : m_Sprites(sprites) {}

  void Build(host::Engine& engine, RenderFrame& frame);

 private:
  SpriteLibrary& m_Sprites;
};

}  // namespace client
