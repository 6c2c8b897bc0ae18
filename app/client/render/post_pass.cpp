/*
 * Draws a finished world texture over the bound target with one shader and one triangle. The
 * fragment shader first picks its colour, through the edge filter or straight from the texture,
 * then adds bloom and grades the sum. Draw hands it both switches as integers and, when bloom is
 * wanted, refreshes the mip chain that the bloom samples at levels 3 and 5. Target and viewport
 * are the caller's to set beforehand.
 */
#include "client/render/post_pass.h"

#include <string_view>

namespace client {
namespace {

// One oversized triangle covers the screen with no seam along a diagonal. Vertex ids 0, 1 and 2
// give (-1,-1), (3,-1) and (-1,3), so vUv runs from 0 to 2 and the part inside the viewport spans
// exactly 0 to 1.
constexpr std::string_view k_Vertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// The edge filter follows the well-known "FXAA lite" shape: find the local luma gradient, blur
// along the edge it crosses, and keep the blur only when it stays inside the neighbourhood's range.
constexpr std::string_view k_Fragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uWorld;
uniform vec2 uTexel;
uniform int uFxaa;
uniform int uPost;
out vec4 fragColour;

float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }

vec3 At(vec2 uv) { return textureLod(uWorld, uv, 0.0).rgb; }

vec3 Fxaa(vec2 uv) {
    vec3 nw = At(uv + vec2(-1.0, -1.0) * uTexel);
    vec3 ne = At(uv + vec2( 1.0, -1.0) * uTexel);
    vec3 sw = At(uv + vec2(-1.0,  1.0) * uTexel);
    vec3 se = At(uv + vec2( 1.0,  1.0) * uTexel);
    vec3 m = At(uv);
    float lNw = Luma(nw), lNe = Luma(ne), lSw = Luma(sw), lSe = Luma(se), lM = Luma(m);
    float lMin = min(lM, min(min(lNw, lNe), min(lSw, lSe)));
    float lMax = max(lM, max(max(lNw, lNe), max(lSw, lSe)));
    if (lMax - lMin < max(0.0312, lMax * 0.125)) return m;  // no edge worth smoothing
    vec2 dir = vec2(-((lNw + lNe) - (lSw + lSe)), (lNw + lSw) - (lNe + lSe));
    float reduce = max((lNw + lNe + lSw + lSe) * 0.03125, 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
    vec3 a = 0.5 * (At(uv + dir * (1.0 / 3.0 - 0.5)) + At(uv + dir * (2.0 / 3.0 - 0.5)));
    vec3 b = a * 0.5 + 0.25 * (At(uv - dir * 0.5) + At(uv + dir * 0.5));
    float lB = Luma(b);
    return (lB < lMin || lB > lMax) ? a : b;
}

vec3 Bright(vec3 c) { return c * smoothstep(0.7, 0.95, Luma(c)); }

vec3 Bloom(vec2 uv) {
    // The picture's own mip chain is the blur: a few taps of two coarse levels spread the bright
    // parts softly over their surroundings without a chain of extra targets.
    vec3 sum = vec3(0.0);
    for (int level = 3; level <= 5; level += 2) {
        float lod = float(level);
        vec2 step = uTexel * exp2(lod);
        sum += Bright(textureLod(uWorld, uv, lod).rgb) * 0.4;
        sum += Bright(textureLod(uWorld, uv + vec2(step.x, 0.0), lod).rgb) * 0.15;
        sum += Bright(textureLod(uWorld, uv - vec2(step.x, 0.0), lod).rgb) * 0.15;
        sum += Bright(textureLod(uWorld, uv + vec2(0.0, step.y), lod).rgb) * 0.15;
        sum += Bright(textureLod(uWorld, uv - vec2(0.0, step.y), lod).rgb) * 0.15;
    }
    return sum * 0.35;
}

vec3 Grade(vec3 c, vec2 uv) {
    c = (c - 0.5) * 1.05 + 0.5;                          // a little contrast
    c = mix(vec3(Luma(c)), c, 1.04);                     // a touch of saturation
    c *= vec3(1.03, 1.0, 0.95);                          // a warm lift
    vec2 centred = uv - 0.5;
    c *= 1.0 - smoothstep(0.4, 0.9, length(centred * vec2(1.0, 0.85))) * 0.35;  // vignette
    return clamp(c, 0.0, 1.0);
}

void main() {
    vec3 colour = (uFxaa != 0) ? Fxaa(vUv) : At(vUv);
    if (uPost != 0) colour = Grade(colour + Bloom(vUv), vUv);
    fragColour = vec4(colour, 1.0);
}
)";

}  // namespace

// The vertex shader works from gl_VertexID alone, yet a core profile refuses to draw without a
// bound vertex array, hence the empty one.
PostPass::PostPass()
    : m_Program(BuildProgram("post-processing", k_Vertex, k_Fragment)), m_EmptyVertexArray(MakeVertexArray()) {}

// Both sizes must be above zero, because the texel size divides by them. The texture's
// minification filter and the depth, blend, scissor, stencil and cull switches stay changed on
// return.
void PostPass::Draw(GLuint world, int worldWidth, int worldHeight, const FrameQuality& quality) {
  const GLuint program = m_Program.id();
  glUseProgram(program);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, world);
  glUniform1i(glGetUniformLocation(program, "uWorld"), 0);
  // The size of one texel in texture coordinates: a 640 × 360 picture gives 1/640 and 1/360.
  glUniform2f(glGetUniformLocation(program, "uTexel"), 1.0f / static_cast<float>(worldWidth),
              1.0f / static_cast<float>(worldHeight));
  glUniform1i(glGetUniformLocation(program, "uFxaa"), quality.fxaa ? 1 : 0);
  glUniform1i(glGetUniformLocation(program, "uPost"), quality.postProcessing ? 1 : 0);
  // The bloom reads the picture's mip chain, made fresh each frame; without it the mips are unused.
  if (quality.postProcessing) {
    // Explicit levels above 0 are reachable only with a mipmap filter. The chain is built from
    // level 0, so the world must be fully resolved into the texture before this call.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glGenerateMipmap(GL_TEXTURE_2D);
  } else {
    // The filter is stored in the texture object, so a frame without post-processing has to undo
    // what an earlier frame with it left there.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  }
  // The triangle must replace every pixel of the viewport, so tests and blending left on by
  // earlier passes are switched off.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(m_EmptyVertexArray.id());
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

}  // namespace client
