#pragma once
// PickerWheel: a wheel of fortune. Its pieces (label, icon sprite, amount, chance) sit in equal
// slices clockwise from the top; Spin() draws the winner by chance at once, then turns the wheel
// for `spinDuration` seconds of real time, easing out, so that it stops with the winner's slice
// under the pointer at the top, and calls the spin-ended callback with the winner.
//
// A spin cut short — the wheel disabled, deactivated or destroyed mid-spin (its page left) — lands
// at once and still calls the callback, so a spin that was started always ends exactly once.
// The slices and labels are built as UI widgets under `wheelCircle` when the wheel wakes (the client
// draws them like every other widget); `wheelCircle` is what turns.

#include <functional>
#include <string>
#include <vector>

#include "host/core/behaviour.h"
#include "host/core/color.h"
#include "host/core/ref.h"

namespace host {

class RectTransform;
class TypeRegistry;

struct WheelPiece {
  std::string label;
  std::string icon{};   // sprite name; empty draws none
  int amount = 0;
  float chance = 1.0f;  // percent (relative weight; the chances need not add up to 100)
  Color colour{0.0f, 0.0f, 0.0f, 0.0f};  // slice colour; fully transparent picks one of the palette's
  int index = 0;        // set by the wheel: the piece's place
};

class PickerWheel : public Behaviour {
 public:
  using SpinEndedCallback = std::function<void(const WheelPiece& piece)>;

  static void Register(TypeRegistry& registry);

  std::vector<WheelPiece> wheelPieces;
  float spinDuration = 5.0f;  // seconds of real time
  int spinTurns = 5;          // whole turns before the last one
  Ref<RectTransform> wheelCircle;
  float labelLength = 110.0f;  // canvas units along the spoke, centred at three quarters of the radius

  // One slot: a later call replaces the callback.
  void OnSpinEnd(SpinEndedCallback callback) { m_OnSpinEnd = std::move(callback); }
  // Starts a spin; false (and nothing happens) while one runs or when no piece has a chance.
  bool Spin();
  // Lands a running spin at once and calls the callback; nothing when none runs.
  void FinishSpin();
  bool isSpinning() const { return m_Spinning; }
  // Clockwise turn of the wheel in degrees, 0..360.
  float angle() const { return m_Angle; }

  // The winner for a uniform draw in [0, 1): slices by chance in piece order; -1 when no chance.
  int DrawPiece(float draw) const;
  // The turn (degrees clockwise, 0..360) that puts the middle of piece `index` under the pointer.
  float LandingAngle(int index) const;
  // The piece under the pointer at the wheel's turn `angle`.
  int PieceAt(float angle) const;
  // Ease-out over 0..1 (fast start, gentle stop).
  static float EaseOut(float t);

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void BuildPieces();
  void ApplyAngle();
  void Land();

  SpinEndedCallback m_OnSpinEnd;
  bool m_Spinning = false;
  bool m_Built = false;
  float m_Angle = 0.0f;
  float m_StartAngle = 0.0f;
  float m_EndAngle = 0.0f;  // not wrapped: start + whole turns + the way to the winner
  float m_Elapsed = 0.0f;
  int m_Winner = -1;
};

}  // namespace host
