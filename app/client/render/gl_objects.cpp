/*
 * Creates GL objects and wraps their names in owning handles, and supplies the deleters those
 * handles call. Shader programs are built by compiling both stages, linking, and throwing with the
 * driver's log if any step fails, without leaving shaders or programs behind.
 */
#include "client/render/gl_objects.h"

#include <stdexcept>
#include <string>

namespace client {

// GL deletes most objects by count and array, so these adapt the calls to the single-name
// signature GlHandle takes as its template argument.
void DeleteBuffer(GLuint id) { glDeleteBuffers(1, &id); }
void DeleteVertexArray(GLuint id) { glDeleteVertexArrays(1, &id); }
void DeleteTexture(GLuint id) { glDeleteTextures(1, &id); }
void DeleteFramebuffer(GLuint id) { glDeleteFramebuffers(1, &id); }
void DeleteRenderbuffer(GLuint id) { glDeleteRenderbuffers(1, &id); }
void DeleteProgram(GLuint id) { glDeleteProgram(id); }

GlBuffer MakeBuffer() {
  GLuint id = 0;
  glGenBuffers(1, &id);
  return GlBuffer(id);
}

GlVertexArray MakeVertexArray() {
  GLuint id = 0;
  glGenVertexArrays(1, &id);
  return GlVertexArray(id);
}

GlTexture MakeTexture() {
  GLuint id = 0;
  glGenTextures(1, &id);
  return GlTexture(id);
}

namespace {

GLuint Compile(std::string_view name, GLenum stage, std::string_view source) {
  const GLuint shader = glCreateShader(stage);
  const char* text = source.data();
  // The length is passed explicitly because a string_view need not end in a null character.
  const auto length = static_cast<GLint>(source.size());
  glShaderSource(shader, 1, &text, &length);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glDeleteShader(shader);
    throw std::runtime_error(std::string("shader \"") + std::string(name) +
                             (stage == GL_VERTEX_SHADER ? "\" (vertex)" : "\" (fragment)") +
                             " does not compile: " + log);
  }
  return shader;
}

}  // namespace

GlProgram BuildProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource) {
  const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
  GLuint fragment = 0;
  try {
    fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  } catch (...) {
    // The vertex shader is a bare name with no owner, so it must be deleted by hand when the
    // fragment stage throws.
    glDeleteShader(vertex);
    throw;
  }
  // Owned before linking, so the throw below also deletes the program.
  GlProgram program(glCreateProgram());
  glAttachShader(program.id(), vertex);
  glAttachShader(program.id(), fragment);
  glLinkProgram(program.id());
  // Attached shaders are only marked for deletion here; GL frees them once the program goes.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program.id(), GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    char log[2048] = {};
    glGetProgramInfoLog(program.id(), sizeof log, nullptr, log);
    throw std::runtime_error(std::string("shader \"") + std::string(name) + "\" does not link: " + log);
  }
  return program;
}

// Leaves the new texture bound on the active unit and the unpack alignment at 1. The first row of
// pixels lands at texture coordinate v = 0.
GlTexture MakeRgbaTexture(int width, int height, const unsigned char* pixels, bool mipmaps) {
  GlTexture texture = MakeTexture();
  glBindTexture(GL_TEXTURE_2D, texture.id());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  // The minifying filter must match the levels present: GL's default expects mipmaps, and a
  // texture without them would be incomplete and not sample properly.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  return texture;
}

}  // namespace client
