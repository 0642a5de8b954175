// One shader source, specialised for each combination of features that is drawn with. On a software
// rasteriser a single shader that branches costs up to twice as much.
#pragma once

#include <cstring>
#include <unordered_map>

#include "platform/graphics/draw_state.h"
#include "platform/graphics/gl/gl_object.h"
#include "platform/graphics/vertex.h"

namespace maravel {

// Where a stage takes its coordinates from. The shader source knows the numbers.
enum class StageInput : std::uint8_t { Unused, FirstLayer, SecondLayer, Normal, Zero };

// What has no effect on a draw is left at its default, so that like draws share a program.
struct ShaderFeatures {
  bool lighting = false;
  bool normals = false;
  bool specular = false;
  bool vertexDiffuse = false;
  bool vertexAmbient = false;
  bool alphaTest = false;
  std::array<StageInput, kTextureStageCount> inputs{};
  std::array<bool, kTextureStageCount> transformed{};

  static ShaderFeatures For(const DrawState& state, VertexFormat format);

  bool operator==(const ShaderFeatures& other) const { return std::memcmp(this, &other, sizeof other) == 0; }
};

// Light and material, multiplied as far as they can be before the vertex is known.
struct LightingTerms {
  ColorF emissive, ambientLight, ambient, diffuse, lightColor, specular;
  Vector3 towardLight;  // In camera space.
  float power = 0;
};

// A uniform with the value that the program holds. As in a new program, that starts as all zeros.
template <class T>
struct Uniform {
  GLint location = -1;
  std::array<std::byte, sizeof(T)> held{};

  bool Holds(const T& value) const { return std::memcmp(&held, &value, sizeof value) == 0; }
};

// The program must be in use.
void SetUniform(Uniform<Matrix4>& uniform, const Matrix4& value);
void SetUniform(Uniform<LightingTerms>& uniform, const LightingTerms& value);

// It is left in use.
struct ShaderProgram {
  explicit ShaderProgram(const ShaderFeatures& wanted);

  ShaderFeatures features;
  GlObject program{GlObject::Kind::Program};
  Uniform<Matrix4> toClip, toCamera, normalToCamera;
  Uniform<LightingTerms> lighting;
  std::array<Uniform<Matrix4>, kTextureStageCount> stageTransforms;
};

class ShaderCache {
 public:
  // Compiles the program when it is new, and puts it in use.
  ShaderProgram& Use(const ShaderFeatures& features);

 private:
  struct Hash {
    std::size_t operator()(const ShaderFeatures& features) const;
  };

  std::unordered_map<ShaderFeatures, ShaderProgram, Hash> programs_;
};

}  // namespace maravel
