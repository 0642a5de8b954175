/*
 * Makes and deletes one OpenGL object with the pair of calls that belongs to its kind. The kind is
 * kept for the destructor, because a name alone does not tell a buffer from a texture.
 */
#include "platform/graphics/gl/gl_object.h"

namespace maravel {

GlObject::GlObject(Kind kind) : kind_(kind) {
  switch (kind_) {
    case Kind::Buffer: glGenBuffers(1, &name_); break;
    case Kind::Framebuffer: glGenFramebuffers(1, &name_); break;
    case Kind::Program: name_ = glCreateProgram(); break;
    case Kind::Renderbuffer: glGenRenderbuffers(1, &name_); break;
    case Kind::Sampler: glGenSamplers(1, &name_); break;
    case Kind::Texture: glGenTextures(1, &name_); break;
    case Kind::VertexArray: glGenVertexArrays(1, &name_); break;
  }
}

GlObject::~GlObject() {
  // A later context may hand out the same name again, so deleting an abandoned one could destroy
  // an object that belongs to someone else.
  if (!IsAlive()) return;
  switch (kind_) {
    case Kind::Buffer: glDeleteBuffers(1, &name_); break;
    case Kind::Framebuffer: glDeleteFramebuffers(1, &name_); break;
    case Kind::Program: glDeleteProgram(name_); break;
    case Kind::Renderbuffer: glDeleteRenderbuffers(1, &name_); break;
    case Kind::Sampler: glDeleteSamplers(1, &name_); break;
    case Kind::Texture: glDeleteTextures(1, &name_); break;
    case Kind::VertexArray: glDeleteVertexArrays(1, &name_); break;
  }
}

}  // namespace maravel
