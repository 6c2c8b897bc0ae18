#pragma once
// The stored look sensitivity ("LookSensitivity": 1 to 10 on the options slider, 5 when absent) as
// the scale of the dragon camera's look input: 5 turns it as the camera is configured, 10 twice as
// fast, 1 at a fifth. Applied by the game manager at start and by the options page as it changes.

namespace Core::Game {

inline constexpr float k_DefaultLookSensitivity = 5.0f;

// stored / 5, kept within 0.02..4 (a stored 0, negative or huge value cannot freeze or spin the view).
float LookSensitivityScale(float stored);
// Sets the follow cameras' look sensitivity from a stored value.
void ApplyLookSensitivity(float stored);
// The same from the preferences store.
void ApplyStoredLookSensitivity();

}  // namespace Core::Game
