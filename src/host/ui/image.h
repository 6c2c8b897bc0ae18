#pragma once
// Image: a sprite (by name: a drawn shape or a PNG under data/, which the client resolves; empty is
// a plain rectangle) drawn in its rectangle with its colour.
//  - Simple: stretched over the rectangle. Sliced: borders kept, middle stretched. Tiled: repeated.
//  - Filled: only `fillAmount` (0..1) of it shows, cut by `fillMethod` from `fillOrigin`:
//    Horizontal 0 left / 1 right; Vertical 0 bottom / 1 top; Radial360 0 bottom, 1 right, 2 top,
//    3 left (the edge the sweep starts from); Radial180 0 bottom, 1 left, 2 top, 3 right (the edge
//    the half circle stands on); Radial90 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right
//    (the corner it turns about). Radial fills sweep clockwise unless `fillClockwise` is false.

#include <string>

#include "host/ui/graphic.h"

namespace host {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image final : public Graphic {
 public:
  static void Register(TypeRegistry& registry);

  std::string sprite;
  ImageType type = ImageType::Simple;  // "imageType" in data ("type" names the component)
  bool preserveAspect = false;
  bool fillCenter = true;
  FillMethod fillMethod = FillMethod::Radial360;
  bool fillClockwise = true;
  int fillOrigin = 0;

  // For configured events ("method": "set_sprite").
  void set_sprite(std::string name) { sprite = std::move(name); }
  float fillAmount() const { return m_FillAmount; }
  void set_fillAmount(float amount);  // clamped to 0..1
  // Radial fills cut a circle sector; the others a strip.
  bool isFilled() const { return type == ImageType::Filled; }
  const Image* asImage() const override { return this; }

 private:
  float m_FillAmount = 1.0f;
};

}  // namespace host
