/*
 * Turns draws into driver calls and changes as little of the driver's state as it can. Prepare
 * brings raster state, program, textures and uniforms, in that order, to what a draw wants; the
 * vertices then go to the stream, which may hold small draws back to join them. So gathered
 * vertices must be flushed before a change reaches the driver, or they would be drawn with state
 * meant for later ones; Changes and Update see to that. Geometry objects are not gathered, and
 * without hardware acceleration their larger indexed model triangles pass through the sieve first.
 */
#include "platform/graphics/gl/pipeline.h"

#include "platform/graphics/gl/driver.h"

namespace maravel {
namespace {

// A software rasteriser's threads sit idle until they are handed what has been drawn so far. In portions,
// they fill pixels while we go on drawing; but each portion makes them wait for one another.
constexpr std::size_t kDrawsPerHandOver = 300;

// Below this, sending the driver new indices costs more than the dropped triangles would.
constexpr int kFewestSiftedIndices = 3 * 16;

void Enable(GLenum capability, bool on) { on ? glEnable(capability) : glDisable(capability); }

// NoColor shuts the colour mask but leaves depth and stencil writes alone. At alpha 0.25, Alpha
// gives 0.25 of the new colour plus 0.75 of the old, and Add gives 0.25 of the new plus all of the
// old.
void ApplyBlend(Blend blend) {
  Enable(GL_BLEND, blend == Blend::Alpha || blend == Blend::Add);
  glBlendFunc(GL_SRC_ALPHA, blend == Blend::Add ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
  const bool writes = blend != Blend::NoColor;
  glColorMask(writes, writes, writes, writes);
}

// With y running downward, the driver's counter-clockwise front faces are our clockwise ones.
void ApplyCull(Cull cull) {
  Enable(GL_CULL_FACE, cull != Cull::None);
  glCullFace(cull == Cull::Front ? GL_FRONT : GL_BACK);
}

// Count adds one for a front face that passes the depth test and takes one off for a back face. A
// volume entered before the visible surface and left behind it ends at 1; one passed through
// entirely ends at 0. The operations wrap because back faces may come first: 0 goes to 255 and
// back to 0, where clamping would end at 1. The other mode that tests draws only where the count
// is not zero, and keeps it.
void ApplyStencil(Stencil stencil) {
  const bool counts = stencil == Stencil::Count;
  Enable(GL_STENCIL_TEST, stencil != Stencil::Off);
  glStencilFunc(counts ? GL_ALWAYS : GL_NOTEQUAL, 0, 0xFF);
  glStencilOpSeparate(GL_FRONT, GL_KEEP, GL_KEEP, counts ? GL_INCR_WRAP : GL_KEEP);
  glStencilOpSeparate(GL_BACK, GL_KEEP, GL_KEEP, counts ? GL_DECR_WRAP : GL_KEEP);
  // Shadow volumes reach far beyond the far plane. Cut open there, they would shade the sky.
  Enable(GL_DEPTH_CLAMP, counts);
}

const Matrix4& ToClip(const Transforms& transforms, Primitive primitive, VertexFormat format) {
  if (!format.screen) return transforms.ModelToClip();
  const bool lines = primitive == Primitive::Lines || primitive == Primitive::LineStrip;
  return lines ? transforms.ScreenLinesToClip() : transforms.ScreenToClip();
}

// The light's direction is negated to point at the light and goes through the view matrix alone,
// so that it meets the normals in camera space.
LightingTerms TermsOf(const DrawState& state) {
  const Material& material = state.material;
  const ColorF light = state.light.enabled ? state.light.color : ColorF{};
  return {
      .emissive = material.emissive,
      .ambientLight = ToColorF(state.render.ambient),
      .ambient = material.ambient,
      .diffuse = material.diffuse,
      .lightColor = light,
      .specular = {material.specular.r * light.r, material.specular.g * light.g,
                   material.specular.b * light.b},
      .towardLight = Normalize(-TransformDirection(state.light.direction, state.transforms.View())),
      .power = material.power,
  };
}

}  // namespace

GlPipeline::GlPipeline() {
  constexpr GLint kFilters[2][2] = {{GL_NEAREST, GL_NEAREST_MIPMAP_NEAREST},
                                    {GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR}};
  for (int filter = 0; filter < 2; ++filter) {
    for (int mips = 0; mips < 2; ++mips) {
      const GLuint sampler = samplers_[filter][mips].emplace(GlObject::Kind::Sampler).Name();
      // Magnifying never uses mips, so this filter comes from the first column for both samplers.
      glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, kFilters[filter][0]);
      glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, kFilters[filter][mips]);
    }
  }
  // Equal depth passes, so the same triangles can be drawn again over themselves. That holds
  // across programs because the vertex shader declares gl_Position invariant.
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_DITHER);
  if (!QueryCapabilities().accelerated) sieve_.emplace();
}

// The flush comes before the caller's driver call, while the driver still has the old state. The
// caller must make that call whenever this returns true, or `held` would no longer tell the truth.
template <class T>
bool GlPipeline::Changes(T& held, const T& wanted) {
  if (held == wanted) return false;
  Flush();
  held = wanted;
  return true;
}

// Writes to the program in use, so Prepare must have chosen the program first. Each program keeps
// its own values, and coming back to one resends only what differs.
template <class T>
void GlPipeline::Update(Uniform<T>& uniform, const T& value) {
  if (uniform.Holds(value)) return;
  Flush();
  SetUniform(uniform, value);
}

void GlPipeline::Draw(const DrawState& state, Primitive primitive, VertexFormat format,
                      std::span<const std::byte> vertices) {
  if (vertices.empty()) return;
  Prepare(state, primitive, format);
  stream_.Draw(primitive, format, vertices);
}

void GlPipeline::Draw(const DrawState& state, Primitive primitive, const Geometry& geometry, int first,
                      int count) {
  // Once `first` is known to be in range, the subtraction cannot overflow as `first + count`
  // could. With 10 elements, first 8 and count 5, it leaves 2.
  if (first < 0 || first >= geometry.Count() || count <= 0) return;
  count = std::min(count, geometry.Count() - first);
  // Must come before Uploaded, which may create a vertex array and leave it bound without the
  // stream knowing. Gathered vertices submitted after that could be drawn with the wrong array.
  Flush();
  const bool isModel =
      primitive == Primitive::Triangles && !geometry.indices_.empty() && !geometry.format_.screen;
  // The sieve reads indices in threes and projects with the model's matrix, so strips, unindexed
  // geometry and screen vertices go the plain way.
  if (sieve_ && isModel && count >= kFewestSiftedIndices) {
    DrawSifted(state, geometry, first, count);
    return;
  }
  Prepare(state, primitive, geometry.format_);
  stream_.Draw(primitive, Uploaded(geometry), first, count);
}

void GlPipeline::DrawSifted(const DrawState& state, const Geometry& geometry, int first, int count) {
  const auto kept = sieve_->Sift(state, geometry.vertices_, geometry.format_.Stride(),
                                 std::span(geometry.indices_).subspan(first, count));
  // With nothing left to draw, no state is touched, and geometry that was never visible is not
  // even uploaded.
  if (kept.empty()) return;
  Prepare(state, Primitive::Triangles, geometry.format_);
  stream_.DrawTriangles(Uploaded(geometry), kept);
  if (++siftedDraws_ % kDrawsPerHandOver == 0) glFlush();
}

void GlPipeline::Clear(std::optional<Rect> area, std::optional<Color> color) {
  siftedDraws_ = 0;
  // Clearing obeys the write masks, so a depth mask left shut by the last draw would keep the old
  // depth.
  OpenWriteMasks();
  if (area) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(area->x, area->y, area->width, area->height);
  }
  const ColorF fill = ToColorF(color.value_or(0));
  glClearColor(fill.r, fill.g, fill.b, 1);
  glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | (color ? GL_COLOR_BUFFER_BIT : 0));
  if (area) glDisable(GL_SCISSOR_TEST);
}

void GlPipeline::OpenWriteMasks() {
  // Flushes even when both masks are already open, because what was gathered must be drawn before
  // whatever the caller does next.
  Flush();
  RenderState open = raster_;
  open.depthWrite = true;
  if (open.blend == Blend::NoColor) open.blend = Blend::Off;
  ApplyRaster(open);
}

void GlPipeline::Prepare(const DrawState& state, Primitive primitive, VertexFormat format) {
  ApplyRaster(state.render);
  const ShaderFeatures features = ShaderFeatures::For(state, format);
  if (!program_ || program_->features != features) {
    Flush();
    program_ = &shaders_.Use(features);
  }
  for (int i = 0; i < kTextureStageCount; ++i) {
    // A stage without a texture is Unused, so the pointer is not null here.
    if (features.inputs[i] != StageInput::Unused)
      ApplyTexture(i, *state.stages[i].texture, state.render.filter);
  }
  ApplyUniforms(state, ToClip(state.transforms, primitive, format));
}

void GlPipeline::ApplyRaster(const RenderState& wanted) {
  if (Changes(raster_.blend, wanted.blend)) ApplyBlend(wanted.blend);
  if (Changes(raster_.depthTest, wanted.depthTest)) Enable(GL_DEPTH_TEST, wanted.depthTest);
  if (Changes(raster_.depthWrite, wanted.depthWrite)) glDepthMask(wanted.depthWrite);
  if (Changes(raster_.cull, wanted.cull)) ApplyCull(wanted.cull);
  if (Changes(raster_.stencil, wanted.stencil)) ApplyStencil(wanted.stencil);
}

void GlPipeline::ApplyTexture(int stage, const Texture& texture, Filter filter) {
  const GlTexture& uploaded = Uploaded(texture);
  // Serials are compared rather than names, since the driver may give a deleted texture's name to
  // a new one.
  if (Changes(stages_[stage].texture, uploaded.texture.Serial())) {
    glActiveTexture(GL_TEXTURE0 + stage);
    glBindTexture(GL_TEXTURE_2D, uploaded.texture.Name());
  }
  const GlObject& sampler = *samplers_[static_cast<int>(filter)][uploaded.hasMips];
  if (Changes(stages_[stage].sampler, sampler.Serial())) glBindSampler(stage, sampler.Name());
}

const GlTexture& GlPipeline::Uploaded(const Texture& texture) {
  std::unique_ptr<GlTexture>& uploaded = texture.uploaded_;
  if (!uploaded || !uploaded->texture.IsAlive()) {
    uploaded = std::make_unique<GlTexture>(texture.image_, texture.mipLevels_);
  } else if (uploaded->edited) {
    // Gathered vertices may still be waiting to be drawn with the texture as it was before the
    // edit.
    Flush();
    uploaded->UploadEdits(texture.image_);
  }
  return *uploaded;
}

const GlGeometry& GlPipeline::Uploaded(const Geometry& geometry) {
  std::unique_ptr<GlGeometry>& uploaded = geometry.uploaded_;
  if (!uploaded || !uploaded->array.IsAlive()) {
    uploaded = std::make_unique<GlGeometry>(geometry.format_, geometry.vertices_, geometry.indices_);
  }
  return *uploaded;
}

void GlPipeline::ApplyUniforms(const DrawState& state, const Matrix4& toClip) {
  const Transforms& transforms = state.transforms;
  const ShaderFeatures& features = program_->features;
  // The features guard the rest: a uniform that the program does not read is not compared, so a
  // change in it does not break a batch.
  Update(program_->toClip, toClip);
  if (features.normals) Update(program_->normalToCamera, transforms.NormalToCamera());
  if (features.specular) Update(program_->toCamera, transforms.ModelToCamera());
  if (features.lighting) Update(program_->lighting, TermsOf(state));
  for (int i = 0; i < kTextureStageCount; ++i) {
    if (features.transformed[i]) Update(program_->stageTransforms[i], *state.stages[i].transform);
  }
}

}  // namespace maravel
