#pragma once
// A plain description of one frame: what the renderer draws, and nothing it has to ask anyone.
// The scene extraction fills it from the host's models; tests and benchmarks fill it by hand.
//
// Units and conventions:
//  - World space is the host's: metres, +Y up. Colours are linear-ish RGBA in 0..1 (alpha < 1 blends).
//  - UI rectangles are in pixels with the origin at the top-left of the window, +Y down.
//  - Strings are views: they must stay alive until Renderer::Draw returns (the extraction points them
//    at the host models' own strings, so filling a frame allocates nothing once its vectors have grown).
//  - Clear() empties every list but keeps its capacity, so a frame object is reused from frame to frame.

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "client/render/frame_quality.h"

namespace client {

enum class MeshKind : std::uint8_t { Box, Sphere, Capsule, Cylinder, Cone, Plane, Quad, Count };

struct CameraView {
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::vec3 position{0.0f};
};

// One directional light plus a hemisphere ambient (sky above, ground below), a vertical sky gradient
// behind everything and distance fog that fades into the horizon colour.
struct Lighting {
  glm::vec3 lightDirection = glm::normalize(glm::vec3(-0.4f, -1.0f, -0.3f));  // the way the light travels
  glm::vec3 lightColour{1.0f, 0.96f, 0.88f};
  float lightIntensity = 0.85f;
  glm::vec3 ambientSky{0.36f, 0.41f, 0.50f};
  glm::vec3 ambientGround{0.22f, 0.20f, 0.17f};
  // Sky light on the side away from the sun, added to the ambient of faces turned from the sun.
  glm::vec3 fillColour{0.60f, 0.62f, 0.68f};
  glm::vec3 skyTop{0.33f, 0.55f, 0.86f};
  glm::vec3 skyHorizon{0.80f, 0.88f, 0.95f};
  glm::vec3 skyBottom{0.55f, 0.60f, 0.62f};
  float fogStart = 60.0f;  // metres from the camera
  float fogEnd = 220.0f;
  float groundHeight = 0.0f;  // where contact shadows fall
  // The scene's bend (a material's "_OffSetV" x and y, as the runner's tunnel drives it): every mesh
  // vertex moves sideways and up by bend × (its horizontal distance from the camera)² × bendScale,
  // so a straight track curves away ahead and what stands on it follows. Zero: nothing bends.
  glm::vec2 bend{0.0f};
  float bendScale = 0.0001f;  // per square metre
};

struct MeshInstance {
  MeshKind mesh = MeshKind::Box;
  glm::mat4 model{1.0f};  // unit mesh → world: the built-in meshes span -0.5..0.5 (a sphere has diameter 1)
  glm::vec4 colour{1.0f};
  bool castsShadow = true;  // a soft contact shadow on the ground below it
};

// A camera-facing square.
struct ParticleQuad {
  glm::vec3 position{0.0f};
  float size = 0.1f;  // edge length in metres
  glm::vec4 colour{1.0f};
  float rotation = 0.0f;  // radians, about the view axis
  bool additive = false;
};

// A ribbon is a run of points in RenderFrame::ribbonPoints, drawn as a camera-facing strip through them.
struct RibbonPoint {
  glm::vec3 position{0.0f};
  float width = 0.1f;  // metres
  glm::vec4 colour{1.0f};
};

struct Ribbon {
  std::uint32_t firstPoint = 0;
  std::uint32_t pointCount = 0;
  bool loop = false;  // join the last point back to the first (range rings)
  bool additive = false;
};

struct UiRect {
  float x = 0, y = 0, width = 0, height = 0;
};

enum class UiItemKind : std::uint8_t { Rect, Sprite, Text };
enum class FillMethod : std::uint8_t { None, Horizontal, Vertical, Radial90, Radial180, Radial360 };
enum class TextAlign : std::uint8_t { Start, Center, End };  // left/top, centre, right/bottom

// One item of the canvas, drawn in list order (later items on top).
struct UiDrawItem {
  UiItemKind kind = UiItemKind::Rect;
  UiRect rect{};
  glm::vec4 colour{1.0f};
  // Sprite: a PNG under data/sprites/<name>.png or a drawn shape (see SpriteLibrary). Empty = white.
  std::string_view sprite{};
  bool sliced = false;  // keep the sprite's border at its pixel size and stretch the middle
  bool tiled = false;   // repeat the sprite at its pixel size (between its borders, when it has them)
  bool fillCenter = true;   // sliced and tiled: draw the middle, not only the border
  float spriteScale = 1.0f;  // screen pixels per sprite pixel, for borders and tiles
  // Fills cut the item down to a fraction (Image fill methods). Origin follows the usual numbering:
  // Horizontal 0 left / 1 right; Vertical 0 bottom / 1 top; Radial360 0 bottom, 1 right, 2 top, 3 left
  // (where the sweep starts); Radial180 0 bottom, 1 left, 2 top, 3 right (the edge it stands on);
  // Radial90 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right (the corner it turns about).
  FillMethod fill = FillMethod::None;
  float fillAmount = 1.0f;
  int fillOrigin = 0;
  bool fillClockwise = true;
  // Text: UTF-8, with optional <b>, <i>, <color=#rrggbb[aa]> and <size=N> tags when richText is set.
  std::string_view text{};
  float fontSize = 16.0f;  // pixels
  bool bold = false;
  bool italic = false;
  bool richText = false;
  bool wrap = true;
  bool truncate = false;     // show only the lines that fit in the rect's height
  float lineSpacing = 1.0f;  // baseline distance in line heights
  TextAlign alignX = TextAlign::Start;
  TextAlign alignY = TextAlign::Start;
  bool shadow = false;  // a soft dark copy under the text, for labels over the world
  // Clipping (scroll views and masks): only the part inside clipRect shows (screen-aligned).
  bool clip = false;
  UiRect clipRect{};
  // Rotated, mirrored or sheared widgets: the item is laid out in `rect` as if upright, then every
  // point p of it is drawn at origin + axisX * (p.x - rect.x) + axisY * (p.y - rect.y).
  bool transformed = false;
  glm::vec2 origin{0.0f};
  glm::vec2 axisX{1.0f, 0.0f};
  glm::vec2 axisY{0.0f, 1.0f};
};

// How a view prepares its part of the frame before drawing into it.
enum class ViewClear : std::uint8_t {
  Sky,          // the sky gradient behind everything
  SolidColour,  // a plain background colour
  DepthOnly,    // keeps the colour of the views drawn before (an overlay camera)
  Nothing,      // keeps colour and depth
};

// One camera's picture: its world items are the given ranges of the frame's lists (ribbons index
// ribbonPoints themselves), drawn into its viewport.
struct FrameView {
  CameraView camera{};
  UiRect viewport{};  // pixels, top-left origin; may reach past the frame; empty = the whole frame
  ViewClear clear = ViewClear::Sky;
  glm::vec3 background{0.0f};  // for SolidColour
  std::uint32_t firstMesh = 0, meshCount = 0;
  std::uint32_t firstParticle = 0, particleCount = 0;
  std::uint32_t firstRibbon = 0, ribbonCount = 0;
};

struct RenderFrame {
  int width = 1280;  // pixels
  int height = 720;
  // Views are drawn in list order (the cameras' depth order). A frame without views is one view
  // through `camera` of every item, over the whole frame with the sky behind (WholeView).
  std::vector<FrameView> views;
  CameraView camera{};  // the main camera: the one view of a frame without views
  Lighting lighting{};
  FrameQuality quality{};
  std::vector<MeshInstance> meshes;
  std::vector<ParticleQuad> particles;
  std::vector<RibbonPoint> ribbonPoints;
  std::vector<Ribbon> ribbons;
  std::vector<UiDrawItem> ui;

  void Clear() {
    views.clear();
    meshes.clear();
    particles.clear();
    ribbonPoints.clear();
    ribbons.clear();
    ui.clear();
  }

  FrameView WholeView() const {
    return {.camera = camera,
            .viewport = {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)},
            .meshCount = static_cast<std::uint32_t>(meshes.size()),
            .particleCount = static_cast<std::uint32_t>(particles.size()),
            .ribbonCount = static_cast<std::uint32_t>(ribbons.size())};
  }

  // Appends a ribbon through the given points (copied).
  void AddRibbon(const RibbonPoint* points, std::uint32_t count, bool loop = false, bool additive = false) {
    Ribbon ribbon{.firstPoint = static_cast<std::uint32_t>(ribbonPoints.size()),
                  .pointCount = count,
                  .loop = loop,
                  .additive = additive};
    ribbonPoints.insert(ribbonPoints.end(), points, points + count);
    ribbons.push_back(ribbon);
  }
};

// Counters of the last Draw, for the inspector and the benchmarks.
struct RenderStats {
  int drawCalls = 0;
  int meshInstances = 0;
  int particles = 0;
  int ribbonSegments = 0;
  int uiQuads = 0;
  int shadowCasters = 0;  // instances drawn into the sun's shadow map
  int worldWidth = 0, worldHeight = 0;  // the world picture's size before scaling up
};

}  // namespace client
