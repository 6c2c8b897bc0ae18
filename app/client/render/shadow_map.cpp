/*
 * Renders the scene's depth as seen from the sun and offers it as a comparison texture. A caller
 * gets a matrix from Fit, hands it to Begin with the same size, draws its casters with the depth
 * program and calls End before the map is sampled through Bind. Texture and framebuffer are
 * rebuilt together in Allocate when the size changes. Begin and End share one set of saved state,
 * so the pairs can't be nested.
 */
#include "client/render/shadow_map.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace client {
namespace {

// Instances arrive as in the mesh program: position at 0, the model matrix's columns at 2..5.
constexpr std::string_view k_DepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
}
)";

constexpr std::string_view k_DepthFragment = R"(#version 330 core
void main() {}
)";

}  // namespace

ShadowMap::ShadowMap() : m_Program(BuildProgram("shadow depth", k_DepthVertex, k_DepthFragment)) {
  Allocate(1);  // a map always exists, so the meshes' sampler is valid with shadows off
}

void ShadowMap::Allocate(int size) {
  m_Size = size;
  m_Depth = MakeTexture();
  glBindTexture(GL_TEXTURE_2D, m_Depth.id());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // With comparison on, a lookup returns how the reference depth compares with the stored one, not
  // the depth itself: 1 where the reference is nearer or equal, which means lit.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  GLint saved = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &saved);
  GLuint id = 0;
  glGenFramebuffers(1, &id);
  m_Target = GlFramebuffer(id);
  glBindFramebuffer(GL_FRAMEBUFFER, id);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_Depth.id(), 0);
  // There is no colour attachment, so drawing and reading colour are both turned off for this
  // framebuffer.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  // The caller's framebuffer is bound again before the status test, so the throw doesn't leave
  // this one bound.
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(saved));
  if (status != GL_FRAMEBUFFER_COMPLETE)
    throw std::runtime_error("the shadow map framebuffer is incomplete (status " + std::to_string(status) + ")");
}

glm::mat4 ShadowMap::Fit(const glm::vec3& lightDirection, const CameraView& camera, float distance, int size,
                         const glm::vec3& sceneMin, const glm::vec3& sceneMax) {
  const glm::mat4 inverse = glm::inverse(camera.projection * camera.view);
  std::array<glm::vec3, 8> corners{};
  for (int i = 0; i < 4; ++i) {
    const glm::vec2 ndc((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f);
    // Unprojecting the corners of the clip cube gives world points only after the division by w.
    const glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    const glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    const glm::vec3 nearWorld = glm::vec3(nearPoint) / nearPoint.w;
    const glm::vec3 farWorld = glm::vec3(farPoint) / farPoint.w;
    const glm::vec3 along = farWorld - nearWorld;
    const float length = glm::length(along);
    corners[i] = nearWorld;
    // Shortens each edge of the view volume to the shadow distance: an edge of 600 m with a
    // distance of 150 keeps its first quarter.
    corners[i + 4] = length > distance ? nearWorld + along * (distance / length) : farWorld;
  }
  // The slice's box, cut down to the scene's; the shadowed region is the sphere around what is left.
  glm::vec3 low = corners[0], high = corners[0];
  for (const glm::vec3& c : corners) low = glm::min(low, c), high = glm::max(high, c);
  // An inverted box (min above max) means no scene bounds, and the slice stays whole. A slice
  // wholly outside the scene collapses onto its border, where the minimum radius of 1 still gives
  // a usable projection.
  if (sceneMin.x <= sceneMax.x) {
    low = glm::clamp(low, sceneMin, sceneMax);
    high = glm::clamp(high, sceneMin, sceneMax);
  }
  const glm::vec3 centre = (low + high) * 0.5f;
  float radius = std::max(1.0f, glm::length(high - low) * 0.5f);
  // A box of 30 × 10 × 40 m has a diagonal of about 51, so a radius of 25.5 that becomes 26.
  radius = std::ceil(radius);  // a steady box size while the camera turns

  const glm::vec3 sun = glm::normalize(lightDirection);
  // A nearly vertical sun would be parallel to the y axis, and lookAt can't build a basis from
  // parallel vectors.
  const glm::vec3 up = std::abs(sun.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  // Casters up to 60 m outside the box towards the sun still throw their shadows into it.
  const float behind = radius + 60.0f;
  const glm::mat4 view = glm::lookAt(centre - sun * behind, centre, up);
  // With a radius of 26 the eye stands 86 m back and the far plane lies at 112, just past the
  // sphere.
  glm::mat4 projection = glm::ortho(-radius, radius, -radius, radius, 0.0f, behind + radius);
  // Whole texels: the origin lands on a texel corner, whatever the centre did.
  const glm::mat4 viewProjection = projection * view;
  const glm::vec4 origin = viewProjection * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
  const float half = static_cast<float>(size) * 0.5f;
  const glm::vec2 texels = glm::vec2(origin) * half;
  // At size 1024 an origin at x = 0.3 falls on texel 153.6; rounding to 154 gives an offset of 0.4
  // / 512. An orthographic w is 1, so adding it to the translation column shifts everything by
  // exactly that much.
  const glm::vec2 offset = (glm::round(texels) - texels) / half;
  projection[3][0] += offset.x;
  projection[3][1] += offset.y;
  return projection * view;
}

void ShadowMap::Begin(int size, const glm::mat4& lightViewProjection) {
  if (size != m_Size) Allocate(size);
  m_LightViewProjection = lightViewProjection;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &m_SavedFramebuffer);
  glGetIntegerv(GL_VIEWPORT, m_SavedViewport);
  m_SavedScissor = glIsEnabled(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, m_Target.id());
  glViewport(0, 0, m_Size, m_Size);
  // The scissor test and the depth mask both limit glClear, so they are set before it; otherwise
  // old depths could survive.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);  // planes are one-sided; the slope bias keeps the lit side clean
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes stored depths away from the sun, more on steep slopes, so that a lit surface doesn't
  // shadow itself.
  glPolygonOffset(2.0f, 4.0f);
  glUseProgram(m_Program.id());
  glUniformMatrix4fv(glGetUniformLocation(m_Program.id(), "uLightViewProjection"), 1, GL_FALSE,
                     glm::value_ptr(lightViewProjection));
}

// Puts back what Begin saved. Depth, blend, cull and stencil state stay as Begin set them.
void ShadowMap::End() {
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m_SavedFramebuffer));
  glViewport(m_SavedViewport[0], m_SavedViewport[1], m_SavedViewport[2], m_SavedViewport[3]);
  if (m_SavedScissor) glEnable(GL_SCISSOR_TEST);
}

void ShadowMap::Bind() const {
  glActiveTexture(GL_TEXTURE0 + k_TextureUnit);
  glBindTexture(GL_TEXTURE_2D, m_Depth.id());
  // Leaves unit 0 active, so later texture binds don't replace the map.
  glActiveTexture(GL_TEXTURE0);
}

}  // namespace client
