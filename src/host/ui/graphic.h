#pragma once
// Graphic: a drawable widget part (Image, Text). It has a colour, may be a raycast target (pointers
// hit it and the events go to it and its ancestors), and carries a tint that selectables set for
// their colour transitions (normal, highlighted, pressed, disabled) and toggles use to show or hide
// their check mark. The colour drawn is color × tint, with alpha × the alpha of the canvas groups
// above.
//
// `color` and `raycastTarget` are plain fields: write them at any time and the next drawn frame
// shows the change. Tints change at once, or fade over a duration on unscaled time (so menus fade
// while the game is paused); a new tint starts from the colour shown at that moment.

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

 private:
  // Next to the fields, so drawing and polling read one cache line: the tint, and what the UI
  // system drew last (PollDrawnFields compares).
  Color m_TintColor = Color::white();
  float m_TintAlpha = 1.0f;
  Color m_PolledColor = Color::white();
  bool m_PolledRaycastTarget = true;

 public:
  // The tint now (mid-fade: the blend reached so far); multiplied into the drawn colour.
  const Color& tintColor() const { return m_TintColor; }
  float tintAlpha() const { return m_TintAlpha; }
  // Sets the tint, at once when `duration` is 0 or less, else fading there over `duration` seconds
  // of unscaled time (or of game time when `ignoreTimeScale` is false).
  void CrossFadeColor(const Color& tint, float duration = 0.0f, bool ignoreTimeScale = true);
  void CrossFadeAlpha(float alpha, float duration = 0.0f, bool ignoreTimeScale = true);
  bool isFading() const { return m_ColorFade.active || m_AlphaFade.active; }
  // color × tint, alpha also × tint alpha × `groupAlpha`.
  Color DrawColor(float groupAlpha = 1.0f) const;

  // Layout sizes along an axis (0 width, 1 height) when a layout group sizes this entity.
  virtual float preferredSize(int axis) const { return 0.0f; }
  // The concrete kind, for the UI walk.
  virtual const Image* asImage() const { return nullptr; }
  virtual const Text* asText() const { return nullptr; }

  unsigned PollUiChanges(bool sizesLayout) override;
  bool pollsUiFields() const override { return true; }
  // The part of PollUiChanges every graphic does, callable without a virtual call.
  unsigned PollDrawnFields() {
    if (color == m_PolledColor && raycastTarget == m_PolledRaycastTarget) return k_NoChange;
    m_PolledColor = color;
    m_PolledRaycastTarget = raycastTarget;
    return k_ChangedEntries;
  }

 protected:
  Graphic() = default;

 private:
  friend class UiSystem;
  struct Fade {
    float elapsed = 0.0f, duration = 0.0f;
    bool active = false, ignoreTimeScale = true;
  };
  // Advances running fades (the UI system calls it once per frame); false once none runs.
  bool AdvanceFades(float unscaledDeltaTime, float deltaTime);
  void MarkEntriesChanged();
  void StartFading();

  Color m_ColorFrom, m_ColorTo;
  float m_AlphaFrom = 1.0f, m_AlphaTo = 1.0f;
  Fade m_ColorFade, m_AlphaFade;
  bool m_FadeQueued = false;
};

}  // namespace host
