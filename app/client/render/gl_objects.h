#pragma once
// Small owners of OpenGL objects. They need the renderer's context current when built and destroyed.

#include <string_view>
#include <utility>

#include <epoxy/gl.h>

namespace client {

// A GL name with a deleter; moves, never copies.
template <void (*Delete)(GLuint)>
class GlHandle {
 public:
  GlHandle() = default;
  explicit GlHandle(GLuint id) : m_Id(id) {}
  GlHandle(GlHandle&& other) noexcept : m_Id(std::exchange(other.m_Id, 0)) {}
  GlHandle& operator=(GlHandle&& other) noexcept {
    if (this != &other) {
      Reset();
      m_Id = std::exchange(other.m_Id, 0);
    }
    return *this;
  }
  GlHandle(const GlHandle&) = delete;
  GlHandle& operator=(const GlHandle&) = delete;
  ~GlHandle() { Reset(); }

  GLuint id() const { return m_Id; }
  void Reset() {
    if (m_Id != 0) Delete(m_Id);
    m_Id = 0;
  }

 private:
  GLuint m_Id = 0;
};

void DeleteBuffer(GLuint id);
void DeleteVertexArray(GLuint id);
void DeleteTexture(GLuint id);
void DeleteFramebuffer(GLuint id);
void DeleteRenderbuffer(GLuint id);
void DeleteProgram(GLuint id);

using GlBuffer = GlHandle<DeleteBuffer>;
using GlVertexArray = GlHandle<DeleteVertexArray>;
using GlTexture = GlHandle<DeleteTexture>;
using GlFramebuffer = GlHandle<DeleteFramebuffer>;
using GlRenderbuffer = GlHandle<DeleteRenderbuffer>;
using GlProgram = GlHandle<DeleteProgram>;

GlBuffer MakeBuffer();
GlVertexArray MakeVertexArray();
GlTexture MakeTexture();

// Compiles and links a vertex + fragment pair; throws std::runtime_error with the driver's log
// and the program's name on failure.
GlProgram BuildProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource);

// Uploads tightly packed RGBA8 pixels (rows top to bottom) as a linear-filtered, edge-clamped texture.
GlTexture MakeRgbaTexture(int width, int height, const unsigned char* pixels, bool mipmaps);

}  // namespace client
