/*
 * Builds and caches the programs that draws need. ShaderFeatures::For reduces a draw's state to a
 * small key, and ShaderCache::Use looks the key up or compiles a program for it. The key becomes a
 * block of defines in front of two fixed shader bodies, so the preprocessor removes what a draw
 * does not use. Each program remembers its uniforms' values, which SetUniform keeps in step with
 * the driver.
 */
#include "platform/graphics/gl/shaders.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/graphics/resources.h"

namespace maravel {
namespace {

// Our row-major matrices arrive transposed, so `matrix * vector` here is our `vector * matrix`.
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec4 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 color;
layout(location = 3) in vec2 firstLayer;
layout(location = 4) in vec2 secondLayer;

uniform mat4 toClip, toCamera, normalToCamera, transform0, transform1;
uniform vec4 lighting[7];
#define emissive     lighting[0].rgb
#define ambientLight lighting[1].rgb
#define ambient      lighting[2].rgb
#define diffuse      lighting[3]
#define lightColor   lighting[4].rgb
#define specular     lighting[5].rgb
#define towardLight  lighting[6].xyz
#define power        lighting[6].w

invariant gl_Position;
out vec4 shade;
#if SPECULAR
out vec3 highlight;
#endif
#if INPUT0
out vec2 uv0;
#endif
#if INPUT1
out vec2 uv1;
#endif

vec3 Unit(vec3 v) { return v * inversesqrt(max(dot(v, v), 1e-36)); }

vec2 Coordinates(int source, bool transformed, mat4 transform, vec3 n) {
  vec4 given = source == 3 ? vec4(n, 1)
                           : vec4(source == 1 ? firstLayer : source == 2 ? secondLayer : vec2(0), 1, 0);
  return transformed ? (transform * given).xy : given.xy;
}

void main() {
  gl_Position = toClip * position;
  vec3 n = bool(NORMALS) ? Unit(mat3(normalToCamera) * normal) : vec3(0);

#if LIGHTING
  vec4 surface = bool(VERTEX_DIFFUSE) ? color : diffuse;
  float facing = max(dot(n, towardLight), 0.0);
  vec3 lit = emissive + ambientLight * (bool(VERTEX_AMBIENT) ? color.rgb : ambient);
  shade = clamp(vec4(lit + surface.rgb * lightColor * facing, surface.a), 0.0, 1.0);
#else
  shade = bool(VERTEX_DIFFUSE) ? color : vec4(1);
#endif

#if SPECULAR
  float glint = dot(n, Unit(towardLight - Unit((toCamera * position).xyz)));
  highlight = facing > 0.0 && glint > 0.0 ? clamp(specular * pow(glint, power), 0.0, 1.0) : vec3(0);
#endif
#if INPUT0
  uv0 = Coordinates(INPUT0, bool(TRANSFORMED0), transform0, n);
#endif
#if INPUT1
  uv1 = Coordinates(INPUT1, bool(TRANSFORMED1), transform1, n);
#endif
}
)";

// The second texture leaves alpha alone, and the highlight is added after both so that they do not
// tint it. The alpha test drops what would round to 0 in eight bits: 0.4/255 goes, 1/255 stays.
constexpr const char* kFragmentShader = R"(
in vec4 shade;
#if SPECULAR
in vec3 highlight;
#endif
#if INPUT0
in vec2 uv0;
#endif
#if INPUT1
in vec2 uv1;
#endif
uniform sampler2D texture0, texture1;
out vec4 result;

void main() {
  result = shade;
#if INPUT0
  result *= texture(texture0, uv0);
#endif
#if INPUT1
  result.rgb *= texture(texture1, uv1).rgb;
#endif
#if SPECULAR
  result.rgb += highlight;
#endif
#if ALPHA_TEST
  if (result.a < 0.5 / 255.0) discard;
#endif
}
)";

// Flags become 0 or 1, which serves both `#if` and `bool()`. Inputs become their enum number:
// SecondLayer gives `#define INPUT0 2`, which Coordinates compares with 2. Zero is 4, so the
// texture is still sampled, but at coordinates that match no layer and become (0, 0).
std::string Preamble(const ShaderFeatures& features) {
  std::string text = "#version 330 core\n";
  const auto define = [&](const std::string& name, int value) {
    text += "#define " + name + ' ' + std::to_string(value) + '\n';
  };
  define("LIGHTING", features.lighting);
  define("NORMALS", features.normals);
  define("SPECULAR", features.specular);
  define("VERTEX_DIFFUSE", features.vertexDiffuse);
  define("VERTEX_AMBIENT", features.vertexAmbient);
  define("ALPHA_TEST", features.alphaTest);
  for (int stage = 0; stage < kTextureStageCount; ++stage) {
    define("INPUT" + std::to_string(stage), static_cast<int>(features.inputs[stage]));
    define("TRANSFORMED" + std::to_string(stage), features.transformed[stage]);
  }
  return text;
}

// The preamble must be the first string, because `#version` has to precede all other code. The
// compile result is not asked for here: a shader that failed to compile makes the link fail, and
// ReportIfRefused sees that.
void Attach(GLuint program, GLenum kind, const std::string& preamble, const char* body) {
  const GLuint shader = glCreateShader(kind);
  const char* const sources[] = {preamble.c_str(), body};
  glShaderSource(shader, 2, sources, nullptr);
  glCompileShader(shader);
  glAttachShader(program, shader);
  glDeleteShader(shader);  // It lasts as long as the program.
}

// Only a faulty driver refuses a program. What it would have drawn is then missing, but the user can save.
void ReportIfRefused(GLuint program) {
  GLint linked = GL_FALSE, length = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (linked) return;
  // The length counts the closing zero, so the string has room for the whole message.
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  std::string reason(length, '\0');
  glGetProgramInfoLog(program, length, nullptr, reason.data());
  std::fprintf(stderr, "The graphics driver refused a shader: %s\n", reason.c_str());
}

// A texture whose coordinates the vertices lack still counts, read at one fixed point: SecondLayer
// with one layer gives Zero. Normal is returned even for vertices without normals, and the shader
// then works from a zero vector.
StageInput InputOf(const TextureStage& stage, VertexFormat format) {
  if (!stage.texture || stage.texture->Pixels().pixels.empty()) return StageInput::Unused;
  switch (stage.coordinates) {
    case TextureCoordinates::FirstLayer: return format.layers > 0 ? StageInput::FirstLayer : StageInput::Zero;
    case TextureCoordinates::SecondLayer:
      return format.layers > 1 ? StageInput::SecondLayer : StageInput::Zero;
    default: return StageInput::Normal;
  }
}

bool IsBlack(ColorF color) { return color.r == 0 && color.g == 0 && color.b == 0; }

}  // namespace

ShaderFeatures ShaderFeatures::For(const DrawState& state, VertexFormat format) {
  const RenderState& render = state.render;
  ShaderFeatures features;
  // With neither colour written nor pixels discarded, shading cannot show. All such draws share
  // the plainest program and bind no textures.
  if (render.blend == Blend::NoColor && !render.alphaTest) return features;

  features.lighting = render.lighting && !format.screen;
  features.normals = features.lighting && format.normal;
  // The shader's highlight uses `facing`, which is declared only with LIGHTING, so specular must
  // imply lighting. It does so through normals, which at this point still require lighting.
  features.specular = features.normals && render.specular && !IsBlack(state.material.specular);
  features.vertexDiffuse =
      format.color && (!features.lighting || render.diffuseSource == ColorSource::Vertex);
  features.vertexAmbient = format.color && features.lighting && render.ambientSource == ColorSource::Vertex;
  features.alphaTest = render.alphaTest;
  for (int i = 0; i < kTextureStageCount; ++i) {
    const StageInput input = InputOf(state.stages[i], format);
    features.inputs[i] = input;
    features.transformed[i] = input != StageInput::Unused && state.stages[i].transform && !format.screen;
    // Texture coordinates can need normals without any lighting. This must stay after specular is
    // decided, or an unlit draw could ask for a highlight.
    if (input == StageInput::Normal) features.normals = format.normal;
  }
  return features;
}

// The remembered bytes and the driver's copy must change together, or Holds would skip an update
// that is needed. A location of -1, for a uniform the program does not use, is ignored by the
// driver.
void SetUniform(Uniform<Matrix4>& uniform, const Matrix4& value) {
  std::memcpy(&uniform.held, &value, sizeof value);
  glUniformMatrix4fv(uniform.location, 1, GL_FALSE, value.m[0]);
}

void SetUniform(Uniform<LightingTerms>& uniform, const LightingTerms& value) {
  std::memcpy(&uniform.held, &value, sizeof value);
  // Six colours, then towardLight and power together, fill the shader's `lighting[7]`. The order
  // of the fields in LightingTerms must match the shader's defines.
  glUniform4fv(uniform.location, sizeof value / sizeof(ColorF), &value.emissive.r);
}

ShaderProgram::ShaderProgram(const ShaderFeatures& wanted) : features(wanted) {
  const GLuint name = program.Name();
  // Both shaders get the same preamble, so the outputs of one match the inputs of the other.
  const std::string preamble = Preamble(features);
  Attach(name, GL_VERTEX_SHADER, preamble, kVertexShader);
  Attach(name, GL_FRAGMENT_SHADER, preamble, kFragmentShader);
  glLinkProgram(name);
  ReportIfRefused(name);

  // glUniform1i below writes to the program in use. It ties texture0 to unit 0 and texture1 to
  // unit 1, the units where the pipeline binds those stages.
  glUseProgram(name);
  const auto find = [name](const std::string& uniform) {
    return glGetUniformLocation(name, uniform.c_str());
  };
  toClip.location = find("toClip");
  toCamera.location = find("toCamera");
  normalToCamera.location = find("normalToCamera");
  lighting.location = find("lighting");
  for (int stage = 0; stage < kTextureStageCount; ++stage) {
    stageTransforms[stage].location = find("transform" + std::to_string(stage));
    glUniform1i(find("texture" + std::to_string(stage)), stage);
  }
}

ShaderProgram& ShaderCache::Use(const ShaderFeatures& features) {
  // The first argument is the key; the second builds the program, and only when the key is new.
  // The map does not move its elements as it grows, so the pipeline may keep a pointer to the
  // result. A refused program stays here too, and is not compiled again for every draw.
  ShaderProgram& found = programs_.try_emplace(features, features).first->second;
  glUseProgram(found.program.Name());
  return found;
}

std::size_t ShaderCache::Hash::operator()(const ShaderFeatures& features) const {
  // Equality and hash both read raw bytes, so padding would make equal features look different. A
  // new field that brings padding stops the build here.
  static_assert(std::has_unique_object_representations_v<ShaderFeatures>);
  return std::hash<std::string_view>()({reinterpret_cast<const char*>(&features), sizeof features});
}

}  // namespace maravel
