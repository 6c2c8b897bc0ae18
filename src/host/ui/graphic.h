#pragma once
// Graphic: a drawable widget part (Image, Text). It has a colour, may be a raycast target (pointers
// hit it and the events go to it and its ancestors), and carries a tint that selectables set for
// their colour transitions (normal, highlighted, pressed, disabled) and toggles use to show or hide
// their check mark. The colour drawn is color × tint, with alpha × the alpha of the canvas groups
// above; the UI system computes it every frame (ui_system.h).

#include "host/core/color.h"
#include "host/ui/ui_behaviour.h"

namespace host {

class Image;
class Text;

class Graphic : public UIBehaviour {
 public:
  static void Register(TypeRegistry& registry);
  unsigned uiRoles() const override { return k_GraphicRole; }

  Color color = Color::white();
  bool raycastTarget = true;

  // Set by selectables and toggles; multiplied into the drawn colour. Changes show at once.
  const Color& tintColor() const { return m_TintColor; }
  void CrossFadeColor(const Color& tint) { m_TintColor = tint; }
  float tintAlpha() const { return m_TintAlpha; }
  void CrossFadeAlpha(float alpha) { m_TintAlpha = alpha; }
  // color × tint, alpha also × tint alpha × `groupAlpha`.
  Color DrawColor(float groupAlpha = 1.0f) const;

  // Layout sizes along an axis (0 width, 1 height) when a layout group sizes this entity.
  virtual float preferredSize(int axis) const { return 0.0f; }
  // The concrete kind, for the UI walk.
  virtual const Image* asImage() const { return nullptr; }
  virtual const Text* asText() const { return nullptr; }

 protected:
  Graphic() = default;

 private:
  Color m_TintColor = Color::white();
  float m_TintAlpha = 1.0f;
};

}  // namespace host
