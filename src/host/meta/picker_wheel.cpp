/*
 * Draws a weighted winner, turns a wheel of widgets until that piece is at the top, and reports
 * it. Awake numbers the pieces and builds their widgets; Spin fixes the winner and the end angle
 * before anything moves, and Update only interpolates towards that angle. Every ending, whether
 * timed, instant or forced by FinishSpin, goes through Land, which clears the spinning flag that
 * guards against a second ending. Angles count clockwise here and are negated when handed to a
 * transform.
 */
#include "host/meta/picker_wheel.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "host/content/type_registry.h"
#include "host/core/engine.h"
#include "host/core/random.h"
#include "host/core/time.h"
#include "host/ui/image.h"
#include "host/ui/rect_transform.h"
#include "host/ui/text.h"

namespace host {
namespace {

const Color k_WheelPalette[] = {
    Color(0.93f, 0.33f, 0.25f, 1.0f), Color(0.98f, 0.72f, 0.22f, 1.0f), Color(0.29f, 0.69f, 0.42f, 1.0f),
    Color(0.24f, 0.52f, 0.86f, 1.0f), Color(0.60f, 0.38f, 0.80f, 1.0f), Color(0.95f, 0.50f, 0.65f, 1.0f),
};

// fmod keeps the sign of its input, so -90 becomes 270. A tiny negative input can round up to
// exactly 360, which callers must tolerate.
float WheelWrap360(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  return wrapped < 0.0f ? wrapped + 360.0f : wrapped;
}

// Anchored to the parent's corners with no extra size, the child covers its parent exactly until
// the caller changes the anchors.
RectTransform& WheelChild(Entity& parent, const char* name) {
  Entity& e = parent.engine()->CreateEntity(name, &parent.transform());
  RectTransform& rect = e.AddComponent<RectTransform>();
  rect.set_anchorMin({0, 0});
  rect.set_anchorMax({1, 1});
  rect.set_sizeDelta({0, 0});
  return rect;
}

}  // namespace

// A piece's index is not registered as a field, because Awake numbers the pieces by their place in
// the list.
void PickerWheel::Register(TypeRegistry& registry) {
  registry.Record<WheelPiece>("PickerWheel.WheelPiece")
      .Field("label", &WheelPiece::label)
      .Field("icon", &WheelPiece::icon)
      .Field("amount", &WheelPiece::amount)
      .Field("chance", &WheelPiece::chance)
      .Field("colour", &WheelPiece::colour);
  registry.Type<PickerWheel>("PickerWheel.PickerWheel")
      .Base<Behaviour>()
      .Field("wheelPieces", &PickerWheel::wheelPieces)
      .Field("spinDuration", &PickerWheel::spinDuration)
      .Field("spinTurns", &PickerWheel::spinTurns)
      .Field("wheelCircle", &PickerWheel::wheelCircle)
      .Field("labelLength", &PickerWheel::labelLength)
      .Method("Spin", &PickerWheel::Spin);
}

void PickerWheel::Awake() {
  for (std::size_t i = 0; i < wheelPieces.size(); ++i) wheelPieces[i].index = static_cast<int>(i);
  BuildPieces();
  ApplyAngle();
}

// Walks the pieces, subtracting each chance from the scaled draw until the rest fits inside one.
// With chances 50, 0, 30 and 20, a draw of 0.6 cuts at 60: piece 0 leaves 10, piece 1 is skipped,
// and 10 < 30 picks piece 2. Negative chances count as zero.
int PickerWheel::DrawPiece(float draw) const {
  float total = 0.0f;
  for (const WheelPiece& piece : wheelPieces) total += std::max(piece.chance, 0.0f);
  if (total <= 0.0f) return -1;
  float cut = std::clamp(draw, 0.0f, 1.0f) * total;
  int last = -1;
  for (std::size_t i = 0; i < wheelPieces.size(); ++i) {
    const float chance = std::max(wheelPieces[i].chance, 0.0f);
    if (chance <= 0.0f) continue;
    last = static_cast<int>(i);
    if (cut < chance) return last;
    cut -= chance;
  }
  return last;  // a draw of exactly 1 (or rounding) lands on the last piece with a chance
}

// With four pieces a slice is 90 degrees, so piece 0 has its middle at 45 and lands at a turn of
// 315.
float PickerWheel::LandingAngle(int index) const {
  const float slice = 360.0f / static_cast<float>(std::max<std::size_t>(wheelPieces.size(), 1));
  // Piece i spans [i, i + 1) slices clockwise from the top; turning the wheel clockwise by θ brings
  // the point at −θ under the pointer.
  return WheelWrap360(-(static_cast<float>(index) + 0.5f) * slice);
}

// The inverse of LandingAngle: with four pieces, a turn of 315 wraps to 45, and 45 / 90 gives
// piece 0.
int PickerWheel::PieceAt(float angle) const {
  if (wheelPieces.empty()) return -1;
  const float slice = 360.0f / static_cast<float>(wheelPieces.size());
  const int index = static_cast<int>(WheelWrap360(-angle) / slice);
  // A wrapped angle rounded up to 360 would give an index one past the end.
  return std::min(index, static_cast<int>(wheelPieces.size()) - 1);
}

// Cubic: halfway through the time, 1 - 0.5³ = 0.875 of the way is already covered.
float PickerWheel::EaseOut(float t) {
  const float u = 1.0f - std::clamp(t, 0.0f, 1.0f);
  return 1.0f - u * u * u;
}

bool PickerWheel::Spin() {
  if (m_Spinning) return false;
  const int winner = DrawPiece(Random::value());
  if (winner < 0) return false;
  m_Winner = winner;
  m_StartAngle = m_Angle;
  const float slice = 360.0f / static_cast<float>(wheelPieces.size());
  // Somewhere inside the slice, never on its edges.
  const float offset = (Random::value() - 0.5f) * 0.6f * slice;
  // The clockwise distance still to go, never backwards: from 315 to a target of 45 it is 90.
  const float way = WheelWrap360(LandingAngle(winner) + offset - m_StartAngle);
  // Left unwrapped so the interpolation passes through the whole turns: 315 + 5 * 360 + 90 = 2205,
  // which Land wraps to 45.
  m_EndAngle = m_StartAngle + 360.0f * static_cast<float>(std::max(spinTurns, 0)) + way;
  m_Elapsed = 0.0f;
  m_Spinning = true;
  // With no duration the callback runs before Spin returns.
  if (spinDuration <= 0.0f) Land();
  return true;
}

void PickerWheel::Update() {
  if (!m_Spinning) return;
  m_Elapsed += Time::unscaledDeltaTime();
  // Landing here also keeps the division below away from a zero duration.
  if (m_Elapsed >= spinDuration) {
    Land();
    return;
  }
  m_Angle = WheelWrap360(m_StartAngle + (m_EndAngle - m_StartAngle) * EaseOut(m_Elapsed / spinDuration));
  ApplyAngle();
}

void PickerWheel::FinishSpin() {
  if (m_Spinning) Land();
}

void PickerWheel::OnDisable() { FinishSpin(); }
// After a landing in OnDisable this finds no spin running, so the callback is not repeated.
void PickerWheel::OnDestroy() { FinishSpin(); }

void PickerWheel::Land() {
  // Cleared before the callback, so the callback may start the next spin.
  m_Spinning = false;
  m_Angle = WheelWrap360(m_EndAngle);
  ApplyAngle();
  if (m_Winner < 0 || m_Winner >= static_cast<int>(wheelPieces.size())) return;
  WheelPiece winner = wheelPieces[static_cast<std::size_t>(m_Winner)];  // the callback may change the wheel
  winner.index = m_Winner;
  // Reset before the callback too; doing it afterwards would wipe the winner of a spin started
  // there.
  m_Winner = -1;
  if (m_OnSpinEnd) m_OnSpinEnd(winner);
}

void PickerWheel::ApplyAngle() {
  if (RectTransform* circle = wheelCircle.Get()) circle->entity().transform().set_localEulerAngles({0.0f, 0.0f, -m_Angle});
}

void PickerWheel::BuildPieces() {
  RectTransform* circle = wheelCircle.Get();
  // m_Built keeps a second call from adding the widgets twice. It stays false while there is no
  // circle or no piece.
  if (m_Built || circle == nullptr || wheelPieces.empty()) return;
  m_Built = true;
  Entity& root = circle->entity();
  const float slice = 360.0f / static_cast<float>(wheelPieces.size());
  const float fill = 1.0f / static_cast<float>(wheelPieces.size());
  for (std::size_t i = 0; i < wheelPieces.size(); ++i) {
    const WheelPiece& piece = wheelPieces[i];
    const float start = slice * static_cast<float>(i);
    RectTransform& sliceRect = WheelChild(root, "Slice");
    // Each image fills 1/n of a circle clockwise from the top, so turning it by its start puts it
    // in place: with six pieces, piece 2 starts at 120 degrees.
    sliceRect.entity().transform().set_localEulerAngles({0.0f, 0.0f, -start});
    Image& image = sliceRect.entity().AddComponent<Image>();
    image.sprite = "Circle";
    image.type = ImageType::Filled;
    image.fillMethod = FillMethod::Radial360;
    image.fillOrigin = 2;  // top
    image.fillClockwise = true;
    image.set_fillAmount(fill);
    image.raycastTarget = false;
    // The palette repeats after its last colour, so piece 6 takes the colour of piece 0.
    image.color = piece.colour.a > 0.0f ? piece.colour : k_WheelPalette[i % std::size(k_WheelPalette)];

    // The label reads outwards along the middle of its slice, its icon nearer the rim.
    RectTransform& spoke = WheelChild(root, "Spoke");
    // The spoke's upward direction points along the middle of the slice: with four pieces, piece 1
    // gets 90 + 45 = 135 degrees.
    spoke.entity().transform().set_localEulerAngles({0.0f, 0.0f, -(start + slice * 0.5f)});
    RectTransform& labelRect = WheelChild(spoke.entity(), "Label");
    // The spoke covers the whole circle, so 0.5 is its centre and 1 its rim; 0.75 puts the label
    // halfway out. Both anchors meet in one point, which makes the size below absolute.
    labelRect.set_anchorMin({0.5f, 0.75f});
    labelRect.set_anchorMax({0.5f, 0.75f});
    labelRect.set_pivot({0.5f, 0.5f});
    labelRect.set_sizeDelta({labelLength, 28.0f});
    labelRect.set_anchoredPosition({0.0f, 0.0f});
    // Read outwards along the spoke.
    labelRect.entity().transform().set_localEulerAngles({0.0f, 0.0f, 90.0f});
    Text& label = labelRect.entity().AddComponent<Text>();
    label.text = piece.label;
    label.fontSize = 17;
    label.fontStyle = FontStyle::Bold;
    label.color = Color::white();
    label.alignment = TextAnchor::MiddleCenter;
    label.raycastTarget = false;
    if (!piece.icon.empty()) {
      RectTransform& iconRect = WheelChild(spoke.entity(), "Icon");
      // (0.94 - 0.5) / 0.5 places the icon at 88% of the way to the rim.
      iconRect.set_anchorMin({0.5f, 0.94f});
      iconRect.set_anchorMax({0.5f, 0.94f});
      iconRect.set_sizeDelta({26.0f, 26.0f});
      Image& icon = iconRect.entity().AddComponent<Image>();
      icon.sprite = piece.icon;
      icon.preserveAspect = true;
      icon.raycastTarget = false;
    }
  }
}

}  // namespace host
