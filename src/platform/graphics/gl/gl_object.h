// Owns one OpenGL object. It may outlive its context, whose end has then freed the object already.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>

namespace maravel {

class GlObject {
 public:
  enum class Kind { Buffer, Framebuffer, Program, Renderbuffer, Sampler, Texture, VertexArray };

  explicit GlObject(Kind kind);
  GlObject(const GlObject&) = delete;
  GlObject& operator=(const GlObject&) = delete;
  ~GlObject();

  GLuint Name() const { return name_; }

  // Unlike a name it is never used again, so it can safely say what is bound. It is never 0.
  std::uint64_t Serial() const { return serial_; }

  bool IsAlive() const { return serial_ > lastAbandoned_; }

  // To be called when the context ends.
  static void AbandonAll() { lastAbandoned_ = lastSerial_; }

 private:
  static inline std::uint64_t lastSerial_ = 0;
  static inline std::uint64_t lastAbandoned_ = 0;

  Kind kind_;
  GLuint name_ = 0;
  std::uint64_t serial_ = ++lastSerial_;
};

}  // namespace maravel
