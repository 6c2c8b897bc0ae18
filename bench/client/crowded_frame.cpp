/*
 * Fills one RenderFrame by formula, with no random numbers, so equal arguments give the same work
 * each time. It appends in layers: ground and tiles, agents, towers, projectiles, particles,
 * ribbons, then the HUD. Loop indices place the repeated items, and in the grids % picks the
 * column and integer division the row. time moves the agents, turrets and projectiles; width and
 * height reach only the frame size, the projection and the HUD layout.
 */
#include "crowded_frame.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace bench {

using namespace client;

// The mesh list ends at 4801 entries: 1 ground, 200 tiles, 2 x 1000 agent parts, 3 x 200 tower
// parts and 2000 projectiles. Beside it go 600 particles, 80 AddRibbon calls and 21 HUD items.
RenderFrame MakeCrowdedFrame(int width, int height, float time) {
  RenderFrame frame;
  frame.width = width;
  frame.height = height;
  frame.camera.position = {0.0f, 38.0f, 34.0f};
  frame.camera.view = glm::lookAt(frame.camera.position, glm::vec3(0.0f), glm::vec3(0, 1, 0));
  // The casts keep the aspect ratio fractional: 1280 / 720 in integers would give 1 instead of
  // about 1.78. height must not be zero.
  frame.camera.projection = glm::perspective(glm::radians(45.0f), float(width) / float(height), 0.3f, 300.0f);

  frame.meshes.push_back(
      {MeshKind::Plane, glm::scale(glm::mat4(1.0f), glm::vec3(8.0f)), {0.42f, 0.6f, 0.36f, 1}, false});
  for (int i = 0; i < 200; ++i) {  // path tiles
    // Five rows of 40: tile 45 has column 5 and row 1, so it lands at x = -30, z = -6.
    const float x = -40.0f + (i % 40) * 2.0f, z = -12.0f + (i / 40) * 6.0f;
    frame.meshes.push_back({MeshKind::Box,
                            glm::scale(glm::translate(glm::mat4(1.0f), {x, 0.05f, z}), {1.9f, 0.1f, 1.9f}),
                            {0.72f, 0.64f, 0.5f, 1},
                            false});
  }
  for (int i = 0; i < 1000; ++i) {  // agents: body and head
    // fmod wraps an agent back to x = -40 after 80 units of travel. At time 0, agent 100 has gone
    // 100 * 0.8 = 80, so it sits on agent 0 in the same lane; 1000 agents thus fill 100 spots, ten
    // deep.
    const float x = -40.0f + std::fmod(i * 0.8f + time * 3.0f, 80.0f), z = -12.0f + (i % 5) * 6.0f;
    const glm::mat4 body = glm::scale(glm::translate(glm::mat4(1.0f), {x, 0.6f, z}), {0.5f, 0.3f, 0.5f});
    // The last field is true for bodies and tower bases alone, the same parts that cast shadows in
    // crowded_scene.cpp.
    frame.meshes.push_back({MeshKind::Capsule, body, {0.8f, 0.3f, 0.25f, 1}, true});
    frame.meshes.push_back({MeshKind::Sphere,
                            glm::scale(glm::translate(glm::mat4(1.0f), {x, 1.1f, z}), glm::vec3(0.35f)),
                            {0.95f, 0.8f, 0.6f, 1},
                            false});
  }
  for (int i = 0; i < 200; ++i) {  // towers: base, turret, roof
    // Ten rows of 20, with z running from -13.5 to 13.5. Tower 25 stands at x = -18, z = -10.5.
    const float x = -38.0f + (i % 20) * 4.0f, z = -15.0f + (i / 20) * 3.0f + 1.5f;
    const glm::mat4 at = glm::translate(glm::mat4(1.0f), {x, 0.0f, z});
    frame.meshes.push_back({MeshKind::Cylinder,
                            glm::scale(glm::translate(at, {0, 0.5f, 0}), {1.2f, 0.5f, 1.2f}),
                            {0.6f, 0.6f, 0.66f, 1},
                            true});
    // The matrices apply right to left: scale, then spin, then move, so a turret turns about its
    // own axis. Adding i to the angle sets neighbours one radian apart.
    frame.meshes.push_back(
        {MeshKind::Box,
         glm::scale(glm::rotate(glm::translate(at, {0, 1.3f, 0}), time + i, {0, 1, 0}), {0.7f, 0.6f, 0.9f}),
         {0.3f, 0.45f, 0.8f, 1},
         false});
    frame.meshes.push_back({MeshKind::Cone,
                            glm::scale(glm::translate(at, {0, 1.9f, 0}), {0.9f, 0.6f, 0.9f}),
                            {0.85f, 0.7f, 0.2f, 1},
                            false});
  }
  for (int i = 0; i < 2000; ++i) {  // projectiles
    const float a = i * 0.37f + time;
    // The differing factors on a keep x and z out of step, which scatters the shots within 35
    // units in x and 14 in z. Heights run from 1 up to just under 4.
    const glm::vec3 p(std::sin(a) * 35.0f, 1.0f + std::fmod(i * 0.13f, 3.0f), std::cos(a * 1.3f) * 14.0f);
    frame.meshes.push_back({MeshKind::Sphere,
                            glm::scale(glm::translate(glm::mat4(1.0f), p), glm::vec3(0.18f)),
                            {1.0f, 0.9f, 0.4f, 1},
                            false});
  }
  for (int i = 0; i < 600; ++i) {  // impact sparks and smoke
    // time is left out here, so the particles are the same in every frame.
    const float a = i * 0.71f;
    frame.particles.push_back({{std::sin(a) * 30.0f, 0.5f + std::fmod(i * 0.05f, 2.0f), std::cos(a) * 12.0f},
                               0.4f,
                               {1.0f, 0.6f, 0.2f, 0.8f},
                               a,
                               i % 2 == 0});
  }
  RibbonPoint ring[48];
  for (int t = 0; t < 40; ++t) {  // range rings of the selected towers and laser beams
    // Repeats the tower grid's formula for its first two rows, so each ring and beam starts at a
    // tower's position.
    const glm::vec3 centre(-38.0f + (t % 20) * 4.0f, 0.05f, -13.5f + (t / 20) * 3.0f);
    for (int k = 0; k < 48; ++k) {
      const float a = 6.2831853f * k / 48;
      // Steps of 7.5 degrees: the last point is at 352.5, so the first one is not repeated at the
      // end.
      ring[k] = {centre + glm::vec3(std::cos(a), 0, std::sin(a)) * 6.0f, 0.12f, {1, 1, 1, 0.6f}};
    }
    frame.AddRibbon(ring, 48, true, false);
    const RibbonPoint beam[2] = {{centre + glm::vec3(0, 1.5f, 0), 0.15f, {0.3f, 0.9f, 1, 0.9f}},
                                 {centre + glm::vec3(3.0f, 0.6f, 2.0f), 0.15f, {0.3f, 0.9f, 1, 0.9f}}};
    frame.AddRibbon(beam, 2, false, true);
  }
  // HUD: top bar, wave and currency labels, a sidebar of tower buttons with costs.
  frame.ui.push_back(
      {.kind = UiItemKind::Sprite, .rect = {0, 0, float(width), 56}, .colour = {0.08f, 0.1f, 0.16f, 0.85f}});
  frame.ui.push_back({.kind = UiItemKind::Text,
                      .rect = {16, 0, 300, 56},
                      .colour = {1, 1, 1, 1},
                      .text = "Wave 7 / 12",
                      .fontSize = 24,
                      .bold = true,
                      .alignY = TextAlign::Center});
  // The right edge stays 16 pixels inside the frame: at width 640 the label spans 324 to 624,
  // clear of the wave label, which ends at 316.
  frame.ui.push_back({.kind = UiItemKind::Text,
                      .rect = {float(width) - 316, 0, 300, 56},
                      .colour = {1, 0.85f, 0.3f, 1},
                      .text = "Gold 1 250",
                      .fontSize = 24,
                      .bold = true,
                      .alignX = TextAlign::End,
                      .alignY = TextAlign::Center});
  for (int b = 0; b < 6; ++b) {
    // Buttons are 72 high on a step of 84, leaving gaps of 12; the sixth runs from 500 to 572.
    const float y = 80.0f + b * 84.0f;
    frame.ui.push_back({.kind = UiItemKind::Sprite,
                        .rect = {16, y, 180, 72},
                        .colour = {0.2f, 0.3f, 0.5f, 0.95f},
                        .sprite = "RoundedShaded",
                        .sliced = true});
    // The 56-pixel gauge is inset 8 pixels in its button. Dividing by 6.0f gives fills from about
    // 0.17 to 1, where integer division would leave the first five at 0.
    frame.ui.push_back({.kind = UiItemKind::Sprite,
                        .rect = {24, y + 8, 56, 56},
                        .colour = {1, 1, 1, 1},
                        .sprite = "Circle",
                        .fill = FillMethod::Radial360,
                        .fillAmount = (b + 1) / 6.0f,
                        .fillOrigin = 2});
    frame.ui.push_back({.kind = UiItemKind::Text,
                        .rect = {88, y, 100, 72},
                        .colour = {1, 1, 1, 1},
                        .text = "Cannon\n<color=#ffd040>150</color>",
                        .fontSize = 18,
                        .richText = true,
                        .alignY = TextAlign::Center});
  }
  return frame;
}

}  // namespace bench
