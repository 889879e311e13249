/*
 * Draws a frame with OpenGL in a fixed order: instanced meshes, the sky behind them, blob shadows,
 * then particles. Init has to succeed first, since it builds the programs, shapes and noise
 * texture that the passes share. Draw bakes the sky cube again when the settings' revision has
 * moved on, picks a view, and lets BeginFrame set the depth and culling state. The sky and shadow
 * passes put back the state they change, because the next pass relies on it. WarmUp runs the same
 * drawing helpers ahead of the first frame.
 */
#include "platform/render/gl/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstddef>
#include <future>
#include <glm/gtc/type_ptr.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/render/blob_shadow.h"
#include "platform/render/gl/mip_chain.h"
#include "platform/render/light.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/render_settings.h"

namespace eng::gl {
namespace {

// Lighting is worked out per vertex: with one directional light and flat faces it is the
// same as per pixel, and the software renderer pays per pixel. Fog stays per pixel, since
// a long deck spans its whole range.
const char* kMeshVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iModel;
layout(location = 7) in mat3 iNormal;
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec3 iEmissive;
uniform mat4 uViewProj;
uniform vec2 uTiling;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform int uUnlit;
out vec3 vWorld;
out vec3 vLight;
out vec2 vUv;
out vec4 vColor;
out vec3 vEmissive;
void main() {
  vec4 world = iModel * vec4(aPos, 1.0);
  vWorld = world.xyz;
  if (uUnlit == 1) {
    vLight = vec3(1.0);
  } else {
    vec3 n = normalize(iNormal * aNormal);
    float diffuse = max(dot(n, uToLight), 0.0);
    vLight = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5) + uLightColor * diffuse;
  }
  vUv = aUv * uTiling;
  vColor = iColor;
  vEmissive = iEmissive;
  gl_Position = uViewProj * world;
}
)";

// Emissive is added after lighting but before fog, so glowing surfaces fade with distance too.
// With a fog range of 50 to 200, a point 125 away keeps (200 - 125) / 150 = half of its own
// colour.
const char* kMeshFs = R"(#version 330 core
in vec3 vWorld;
in vec3 vLight;
in vec2 vUv;
in vec4 vColor;
in vec3 vEmissive;
uniform sampler2D uTex;
uniform vec3 uCameraPos;
uniform int uTextured;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
  vec4 albedo = vColor;
  if (uTextured == 1) albedo *= texture(uTex, vUv);
  vec3 c = albedo.rgb * vLight + vEmissive;
  if (uFog == 1) {
    float d = distance(uCameraPos, vWorld);
    float keep = clamp((uFogRange.y - d) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    c = mix(uFogColor, c, keep);
  }
  fragColor = vec4(c, albedo.a);
}
)";

// The sky is baked into a cube map whenever its settings change (gradient, clouds, glow
// and the fog band); each frame then costs one cube read a pixel plus the sun's disc,
// which stays sharp by being drawn live.
const char* kSkyBakeVs = R"(#version 330 core
out vec2 vNdc;
void main() {
  vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
  vNdc = p;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

// The exponents below 1 make the gradient leave the horizon colour quickly: at h = 0.25 the sky is
// already about 44% zenith. Clouds are projected on a flat layer by dividing by h, which grows
// without bound near the horizon, so they stop at 0.02 and fade in up to 0.25. With uClouds at
// 0.4, cover starts where the noise passes 0.6 and is full at 0.85. The fog band is strongest at
// the horizon and gone at 0.12 above or below it.
const char* kSkyBakeFs = R"(#version 330 core
in vec2 vNdc;
uniform mat3 uFace;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uClouds;
uniform vec3 uCloudColor;
uniform int uFog;
uniform vec3 uFogColor;
uniform sampler2D uCloudNoise;
out vec4 fragColor;
void main() {
  vec3 dir = normalize(uFace * vec3(vNdc, 1.0));
  float h = dir.y;
  vec3 c = h >= 0.0 ? mix(uHorizon, uZenith, pow(h, 0.6)) : mix(uHorizon, uGround, pow(-h, 0.4));
  if (uClouds > 0.0 && h > 0.02) {
    vec2 uv = dir.xz / h * 0.08;
    float n = textureLod(uCloudNoise, uv, 2.0).r;
    float cover = smoothstep(1.0 - uClouds, 1.0 - uClouds + 0.25, n) * smoothstep(0.02, 0.25, h);
    c = mix(c, uCloudColor, cover * 0.85);
  }
  float s = max(dot(dir, uSunDir), 0.0);
  c += uSunColor * pow(s, 64.0) * 0.35;
  if (uFog == 1) c = mix(c, uFogColor, (1.0 - smoothstep(0.0, 0.12, abs(h))) * 0.6);
  fragColor = vec4(c, 1.0);
}
)";

// A triangle covering the screen at the far plane; the view ray is interpolated exactly,
// since the far plane's points are affine in screen space.
const char* kSkyVs = R"(#version 330 core
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
out vec3 vRay;
void main() {
  vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
  vec4 far = uInvViewProj * vec4(p, 1.0, 1.0);
  vRay = far.xyz / far.w - uCameraPos;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The disc's edge is softened over 0.0004 in cosine. The test uses a wider margin, 0.001, so it
// skips the work for pixels far from the sun without cutting into that edge.
const char* kSkyFs = R"(#version 330 core
in vec3 vRay;
uniform samplerCube uSky;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uSunCos;
out vec4 fragColor;
void main() {
  vec3 dir = normalize(vRay);
  vec3 c = texture(uSky, dir).rgb;
  float s = dot(dir, uSunDir);
  if (s > uSunCos - 0.001) c += uSunColor * smoothstep(uSunCos - 0.0004, uSunCos, s);
  fragColor = vec4(c, 1.0);
}
)";

const char* kBlobVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in float aAlpha;
uniform mat4 uViewProj;
out vec2 vLocal;
out float vAlpha;
void main() {
  vLocal = aLocal;
  vAlpha = aAlpha;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// Full strength out to 0.35 of the radius, half at 0.675 and nothing from 1 on. The quad's corners
// lie at 1.41, so they are transparent and the square looks round.
const char* kBlobFs = R"(#version 330 core
in vec2 vLocal;
in float vAlpha;
out vec4 fragColor;
void main() {
  float r = length(vLocal);
  float a = vAlpha * (1.0 - smoothstep(0.35, 1.0, r));
  fragColor = vec4(0.0, 0.0, 0.0, a);
}
)";

glm::vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

}  // namespace

// Needs the GL context to be current. GL ignores deletes of name 0, so the sky cube and its
// framebuffer, which are made on first use, may still be unset here.
SceneRenderer::~SceneRenderer() {
  for (auto& s : shapes_) {
    glDeleteVertexArrays(1, &s.vao);
    glDeleteBuffers(1, &s.vbo);
    glDeleteBuffers(1, &s.ibo);
  }
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteVertexArrays(1, &emptyVao_);
  glDeleteVertexArrays(1, &blobVao_);
  glDeleteBuffers(1, &blobVbo_);
  glDeleteTextures(1, &cloudNoise_);
  glDeleteTextures(1, &skyCube_);
  glDeleteFramebuffers(1, &skyFbo_);
}

namespace {

// Shared by the code that makes the pixels and the upload, which must agree on the size.
constexpr int kCloudNoiseSide = 256;

// Tileable value noise in three octaves, baked once: the sky then pays one texture read a
// pixel for its clouds instead of evaluating the noise. Plain arithmetic, for any thread.
std::vector<uint8_t> CloudNoisePixels() {
  constexpr int kSide = kCloudNoiseSide;
  // A repeatable pseudo-random value from 0 to 1 for a lattice point. Coordinates wrap at the
  // period, so in the octave of 8 point 8 is point 0 again; that makes the right and bottom edges
  // run on into the left and top. The period is hashed in as well, so that the octaves differ.
  auto lattice = [](int x, int y, int period) {
    x = ((x % period) + period) % period;
    y = ((y % period) + period) % period;
    // Unsigned on purpose: these products overflow, which is defined only for unsigned arithmetic.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + period * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
  };
  std::vector<uint8_t> px(size_t(kSide) * kSide);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      float v = 0, weight = 0.55f, total = 0;
      for (int period : {8, 16, 32}) {
        // Texel 20 in the octave of 8 falls at 20 * 8 / 256 = 0.625, so in cell 0, a little past
        // its middle.
        float fx = float(x) * period / kSide, fy = float(y) * period / kSide;
        int ix = int(fx), iy = int(fy);
        float tx = fx - ix, ty = fy - iy;
        // Smooths the fraction so that the slope is zero at lattice points and the cells leave no
        // visible creases; 0.625 becomes about 0.68.
        tx = tx * tx * (3 - 2 * tx);
        ty = ty * ty * (3 - 2 * ty);
        float a = lattice(ix, iy, period), b = lattice(ix + 1, iy, period);
        float c = lattice(ix, iy + 1, period), d = lattice(ix + 1, iy + 1, period);
        v += weight * ((a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty);
        total += weight;
        weight *= 0.55f;
      }
      // The weights 0.55, 0.3025 and 0.166 sum to about 1.019; dividing by that sum brings the
      // value back to 0..1 before it is scaled to a byte.
      px[size_t(y) * kSide + x] = static_cast<uint8_t>(std::clamp(v / total, 0.0f, 1.0f) * 255);
    }
  return px;
}

}  // namespace

// The bake shader reads level 2 of this texture, so the mip chain is required. Repeat wrapping is
// too: just above the cloud cut-off at h = 0.02 the coordinates reach about 4.
void SceneRenderer::BuildCloudNoise(const std::vector<uint8_t>& pixels) {
  glGenTextures(1, &cloudNoise_);
  glBindTexture(GL_TEXTURE_2D, cloudNoise_);
  UploadMipChain(GL_R8, GL_RED, 1, kCloudNoiseSide, kCloudNoiseSide, pixels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

bool SceneRenderer::Init(std::string& error) {
  // Worked out on another core while the driver builds the programs.
  std::future<std::vector<uint8_t>> noise = std::async(std::launch::async, CloudNoisePixels);
  // Stops at the first program that fails, leaving its message in error. Returning early still
  // waits for the noise task, because the destructor of a future from std::async blocks until the
  // task ends.
  if (!meshProgram_.Build(kMeshVs, kMeshFs, error) || !skyProgram_.Build(kSkyVs, kSkyFs, error) ||
      !skyBakeProgram_.Build(kSkyBakeVs, kSkyBakeFs, error) ||
      !blobProgram_.Build(kBlobVs, kBlobFs, error) || !particles_.Init(error))
    return false;
  // Must exist before the shapes are built, since BuildShape ties each vertex array to this
  // buffer.
  glGenBuffers(1, &instanceBuffer_);
  for (int k = 0; k < static_cast<int>(MeshKind::kCount); ++k) BuildShape(static_cast<MeshKind>(k));
  // The core profile refuses to draw without a vertex array bound, even for the sky triangles,
  // which work out their corners from gl_VertexID and read no attributes.
  glGenVertexArrays(1, &emptyVao_);
  // Lets filtering blend across the cube's edges, which would otherwise show as lines in the sky.
  glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);
  // Waits here if the task is still running; the upload itself stays on the thread that owns the
  // context.
  BuildCloudNoise(noise.get());
  glGenVertexArrays(1, &blobVao_);
  glGenBuffers(1, &blobVbo_);
  glBindVertexArray(blobVao_);
  glBindBuffer(GL_ARRAY_BUFFER, blobVbo_);
  // Three floats of position, two of disc coordinates and one of alpha. DrawBlobShadows and the
  // quad in WarmUp write this same layout.
  const GLsizei stride = 6 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));
  glBindVertexArray(0);
  return true;
}

// Records a shape's whole input layout in its vertex array, so that drawing only has to bind that.
// Locations 0 to 2 advance per vertex from the shape's own buffer, 3 to 11 per instance from the
// shared one. They must match the layout qualifiers in kMeshVs.
void SceneRenderer::BuildShape(MeshKind kind) {
  MeshData data = MeshBuilder::Build(kind);
  Shape& s = shapes_[static_cast<size_t>(kind)];
  glGenVertexArrays(1, &s.vao);
  glGenBuffers(1, &s.vbo);
  glGenBuffers(1, &s.ibo);
  glBindVertexArray(s.vao);
  glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
  glBufferData(GL_ARRAY_BUFFER, data.vertices.size() * sizeof(MeshVertex), data.vertices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
  // The index buffer binding is stored in the vertex array, so it has to be made while s.vao is
  // bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, data.indices.size() * sizeof(uint32_t), data.indices.data(), GL_STATIC_DRAW);
  s.indexCount = static_cast<GLsizei>(data.indices.size());
  // Per-instance attributes come from the shared instance buffer.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const GLsizei stride = sizeof(Instance);
  // A mat4 attribute takes four locations, one a column, so the model matrix fills 3 to 6. The
  // divisor of 1 makes each column advance once per instance.
  for (int c = 0; c < 4; ++c) {
    glEnableVertexAttribArray(3 + c);
    glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Instance, model) + c * 4 * sizeof(float)));
    glVertexAttribDivisor(3 + c, 1);
  }
  // Likewise, the normal matrix takes 7 to 9, with three packed floats a column.
  for (int c = 0; c < 3; ++c) {
    glEnableVertexAttribArray(7 + c);
    glVertexAttribPointer(7 + c, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Instance, normal) + c * 3 * sizeof(float)));
    glVertexAttribDivisor(7 + c, 1);
  }
  glEnableVertexAttribArray(10);
  glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Instance, color)));
  glVertexAttribDivisor(10, 1);
  glEnableVertexAttribArray(11);
  glVertexAttribPointer(11, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Instance, emissive)));
  glVertexAttribDivisor(11, 1);
  glBindVertexArray(0);
}

// Groups the active renderers by what cannot vary inside one instanced draw: shape, texture, unlit
// flag and tiling. Colour and emissive travel with the instance, so differently coloured boxes can
// still share a batch.
void SceneRenderer::CollectBatches(glm::vec3 cameraPos) {
  // Empties the batches but keeps them, so that their vectors' memory is reused from frame to
  // frame.
  for (auto& b : batches_) b.instances.clear();
  for (auto& ref : RenderWorld::Current().Renderers()) {
    MeshRenderer* r = ref.Get();
    if (!r || !r->IsActiveAndEnabled()) continue;
    const Material& m = r->material;
    // A texture object wins over a file path. With neither, or when the lookup gives 0, the white
    // texture stands in, and DrawBatch takes that as untextured.
    GLuint tex = m.texture ? textures_.Get(m.texture, true)
                           : (m.texturePath.empty() ? 0 : textures_.GetFile(m.texturePath));
    if (!tex) tex = textures_.White();
    Batch* batch = nullptr;
    for (auto& b : batches_)
      if (b.kind == r->mesh && b.texture == tex && b.unlit == m.unlit && b.tiling == m.textureTiling) {
        batch = &b;
        break;
      }
    // May move the other batches in memory, which is harmless because the pointer is looked up
    // afresh for each renderer.
    if (!batch) batch = &batches_.emplace_back(Batch{r->mesh, tex, m.unlit, m.textureTiling, {}, {}, {}});
    Instance inst;
    glm::mat4 model = r->ShapeToWorld();
    // The upper 3x3 holds rotation and scale. Its inverse transpose keeps normals perpendicular to
    // their faces when the scale differs by axis.
    glm::mat3 linear(model);
    // A zero scale has no inverse; its (invisible) faces keep the unscaled normals.
    glm::mat3 normal = std::abs(glm::determinant(linear)) > 1e-12f ? glm::transpose(glm::inverse(linear))
                                                                  : glm::mat3(1);
    std::memcpy(inst.model, glm::value_ptr(model), sizeof inst.model);
    std::memcpy(inst.normal, glm::value_ptr(normal), sizeof inst.normal);
    inst.color[0] = m.color.r;
    inst.color[1] = m.color.g;
    inst.color[2] = m.color.b;
    inst.color[3] = m.color.a;
    inst.emissive[0] = m.emissive.r;
    inst.emissive[1] = m.emissive.g;
    inst.emissive[2] = m.emissive.b;
    batch->instances.push_back(inst);
  }
  // Batches for textures no longer drawn would pile up: keep only the ones in use.
  std::erase_if(batches_, [](const Batch& b) { return b.instances.empty(); });
  // Near to far within a batch, and ground planes after the rest, so that the depth test
  // throws away hidden pixels before they are shaded (the software renderer's main cost).
  for (auto& b : batches_) {
    b.order.clear();
    for (uint32_t i = 0; i < b.instances.size(); ++i) {
      const float* m = b.instances[i].model;
      // Elements 12 to 14 are the translation column, so the distance is measured to the object's
      // origin and not to its nearest face.
      glm::vec3 p(m[12], m[13], m[14]);
      // The squared distance sorts the same as the distance and saves a root. The index beside it
      // settles ties, so equally distant instances keep their order.
      b.order.emplace_back(glm::dot(p - cameraPos, p - cameraPos), i);
    }
    std::sort(b.order.begin(), b.order.end());
    b.sorted.clear();
    // Only the small pairs are sorted; each instance, with its two matrices, is then copied once
    // into place. The swap afterwards keeps both vectors' memory for the next frame.
    for (auto& [d, i] : b.order) b.sorted.push_back(b.instances[i]);
    b.instances.swap(b.sorted);
  }
  // False sorts before true, so planes go last; the stable sort leaves the order otherwise as it
  // was.
  std::stable_sort(batches_.begin(), batches_.end(), [](const Batch& a, const Batch& b) {
    return (a.kind == MeshKind::Plane) < (b.kind == MeshKind::Plane);
  });
}

// The program has to be in use already, since glUniform writes to the current one. Names it lacks
// give location -1, which GL ignores.
void SceneRenderer::SetLightUniforms(Program& p, const RenderView& view) {
  const RenderSettingsValues& env = RenderSettings::Values();
  // Fallback light for a world without a main light.
  glm::vec3 toLight = glm::normalize(glm::vec3(0.4f, 0.8f, -0.35f));
  glm::vec3 lightColor(1.0f, 0.97f, 0.9f);
  if (Light* l = RenderWorld::Current().MainLight()) {
    // The shader wants the direction from the surface to the light, the reverse of the way the
    // light faces.
    toLight = -l->transform().Forward();
    lightColor = Rgb(l->color) * std::max(0.0f, l->intensity);
  }
  glm::vec3 sky = Rgb(env.ambientSkyColor);
  glUniform3fv(p.Uniform("uCameraPos"), 1, glm::value_ptr(view.position));
  glUniform3fv(p.Uniform("uToLight"), 1, glm::value_ptr(toLight));
  glUniform3fv(p.Uniform("uLightColor"), 1, glm::value_ptr(lightColor));
  glUniform3fv(p.Uniform("uAmbientSky"), 1, glm::value_ptr(sky));
  // Faces turned down get 45% of the sky's ambient light; the vertex shader blends between the two
  // by the normal's height.
  glm::vec3 ground = sky * 0.45f;
  glUniform3fv(p.Uniform("uAmbientGround"), 1, glm::value_ptr(ground));
  glUniform1i(p.Uniform("uFog"), env.fog ? 1 : 0);
  glUniform3fv(p.Uniform("uFogColor"), 1, glm::value_ptr(Rgb(env.fogColor)));
  glUniform2f(p.Uniform("uFogRange"), env.fogStartDistance, env.fogEndDistance);
}

void SceneRenderer::DrawMeshes(const RenderView& view, RenderStats& stats) {
  CollectBatches(view.position);
  meshProgram_.Use();
  glm::mat4 viewProj = view.projection * view.view;
  glUniformMatrix4fv(meshProgram_.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform1i(meshProgram_.Uniform("uTex"), 0);
  SetLightUniforms(meshProgram_, view);
  glActiveTexture(GL_TEXTURE0);
  // The array buffer binding is not part of a vertex array, so it holds while DrawBatch switches
  // shapes and refills the buffer.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  for (auto& b : batches_) DrawBatch(b, stats);
  glBindVertexArray(0);
}

// Expects the mesh program in use, texture unit 0 active and instanceBuffer_ bound as the array
// buffer; DrawMeshes and WarmUp both arrange this.
void SceneRenderer::DrawBatch(const Batch& b, RenderStats& stats) {
  const Shape& s = shapes_[static_cast<size_t>(b.kind)];
  // Replaces the whole store, so the driver need not wait for the previous batch's draw to finish
  // reading. The vertex arrays refer to the buffer by name and stay valid.
  glBufferData(GL_ARRAY_BUFFER, b.instances.size() * sizeof(Instance), b.instances.data(), GL_STREAM_DRAW);
  glBindTexture(GL_TEXTURE_2D, b.texture);
  glUniform1i(meshProgram_.Uniform("uUnlit"), b.unlit ? 1 : 0);
  glUniform1i(meshProgram_.Uniform("uTextured"), b.texture != textures_.White() ? 1 : 0);
  glUniform2f(meshProgram_.Uniform("uTiling"), b.tiling.x, b.tiling.y);
  // Planes are seen from below too (a deck seen from under the track).
  if (b.kind == MeshKind::Plane) glDisable(GL_CULL_FACE);
  glBindVertexArray(s.vao);
  glDrawElementsInstanced(GL_TRIANGLES, s.indexCount, GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(b.instances.size()));
  if (b.kind == MeshKind::Plane) glEnable(GL_CULL_FACE);
  ++stats.drawCalls;
  stats.meshInstances += static_cast<int>(b.instances.size());
  // With 36 indices and 10 instances this adds 12 * 10 = 120 triangles.
  stats.triangles += s.indexCount / 3 * static_cast<int>(b.instances.size());
}

// Normalizing a zero vector would give NaN and spoil every sky pixel, so a missing direction
// becomes straight up.
static glm::vec3 SunDirection(const SkyMaterial& sky) {
  return glm::length(sky.sunDirection) > 1e-6f ? glm::normalize(sky.sunDirection) : glm::vec3(0, 1, 0);
}

// Remembers which revision the cube shows, which Draw compares each frame. WarmUp calls
// RenderSkyFaces directly, so its default sky never counts as baked.
void SceneRenderer::BakeSky(const RenderSettingsValues& env) {
  RenderSkyFaces(env);
  bakedRevision_ = env.revision;
  hasBaked_ = true;
}

// Changes the viewport and turns off depth test, culling and blending without restoring them. The
// callers run BeginFrame before they draw anything else, and that sets the viewport, depth test
// and culling again.
void SceneRenderer::RenderSkyFaces(const RenderSettingsValues& env) {
  constexpr int kFaceSide = 256;
  // The cube and framebuffer are made on the first bake and then reused; later bakes draw over the
  // same faces.
  if (!skyCube_) {
    glGenTextures(1, &skyCube_);
    glBindTexture(GL_TEXTURE_CUBE_MAP, skyCube_);
    for (int f = 0; f < 6; ++f)
      glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + f, 0, GL_RGBA8, kFaceSide, kFaceSide, 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    for (GLenum w : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R})
      glTexParameteri(GL_TEXTURE_CUBE_MAP, w, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &skyFbo_);
  }
  const SkyMaterial& sky = env.skybox;
  // The frame may be going to a framebuffer other than 0, so the current one is read and bound
  // again at the end.
  GLint previousFbo = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, skyFbo_);
  glViewport(0, 0, kFaceSide, kFaceSide);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  skyBakeProgram_.Use();
  Program& p = skyBakeProgram_;
  glUniform3fv(p.Uniform("uZenith"), 1, glm::value_ptr(Rgb(sky.zenith)));
  glUniform3fv(p.Uniform("uHorizon"), 1, glm::value_ptr(Rgb(sky.horizon)));
  glUniform3fv(p.Uniform("uGround"), 1, glm::value_ptr(Rgb(sky.ground)));
  glUniform3fv(p.Uniform("uSunDir"), 1, glm::value_ptr(SunDirection(sky)));
  glUniform3fv(p.Uniform("uSunColor"), 1, glm::value_ptr(Rgb(sky.sunColor)));
  glUniform1f(p.Uniform("uClouds"), std::clamp(sky.clouds, 0.0f, 1.0f));
  glUniform3fv(p.Uniform("uCloudColor"), 1, glm::value_ptr(Rgb(sky.cloudColor)));
  glUniform1i(p.Uniform("uFog"), env.fog ? 1 : 0);
  glUniform3fv(p.Uniform("uFogColor"), 1, glm::value_ptr(Rgb(env.fogColor)));
  glUniform1i(p.Uniform("uCloudNoise"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, cloudNoise_);
  // Per face: the direction of a texel is x * column 0 + y * column 1 + column 2, with x, y
  // its position on the face from -1 to 1, as cube map lookups define the faces.
  const glm::mat3 faces[6] = {
      {{0, 0, -1}, {0, -1, 0}, {1, 0, 0}},   // +X
      {{0, 0, 1}, {0, -1, 0}, {-1, 0, 0}},   // -X
      {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},     // +Y
      {{1, 0, 0}, {0, 0, -1}, {0, -1, 0}},   // -Y
      {{1, 0, 0}, {0, -1, 0}, {0, 0, 1}},    // +Z
      {{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}},  // -Z
  };
  glBindVertexArray(emptyVao_);
  // Each pass attaches one face and fills it with a single triangle. At the centre of a face x and
  // y are 0, so the direction is column 2 alone, for instance (1, 0, 0) for +X.
  for (int f = 0; f < 6; ++f) {
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_CUBE_MAP_POSITIVE_X + f, skyCube_, 0);
    glUniformMatrix3fv(p.Uniform("uFace"), 1, GL_FALSE, glm::value_ptr(faces[f]));
    glDrawArrays(GL_TRIANGLES, 0, 3);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFbo));
}

// The inverse matrix takes screen corners back to the far plane in the world; subtracting the
// camera position there gives the view rays.
void SceneRenderer::DrawSky(const RenderView& view, RenderStats& stats) {
  const RenderSettingsValues& env = RenderSettings::Values();
  const SkyMaterial& sky = env.skybox;
  skyProgram_.Use();
  glm::mat4 inv = glm::inverse(view.projection * view.view);
  glUniformMatrix4fv(skyProgram_.Uniform("uInvViewProj"), 1, GL_FALSE, glm::value_ptr(inv));
  glUniform3fv(skyProgram_.Uniform("uCameraPos"), 1, glm::value_ptr(view.position));
  glUniform3fv(skyProgram_.Uniform("uSunDir"), 1, glm::value_ptr(SunDirection(sky)));
  glUniform3fv(skyProgram_.Uniform("uSunColor"), 1, glm::value_ptr(Rgb(sky.sunColor)));
  // The size is the angle from the sun's centre to its edge: at 5 degrees, pixels whose ray has a
  // cosine of about 0.996 or more with the sun's direction are fully inside.
  glUniform1f(skyProgram_.Uniform("uSunCos"), std::cos(glm::radians(std::clamp(sky.sunSizeDegrees, 0.1f, 30.0f))));
  glUniform1i(skyProgram_.Uniform("uSky"), 0);
  DrawSkyTriangle();
  ++stats.drawCalls;
}

// Expects the sky program in use. The triangle lies at depth 1, the same value the depth buffer is
// cleared to, so GL_LESS would reject it everywhere; hence the switch of depth function, undone at
// the end.
void SceneRenderer::DrawSkyTriangle() {
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_CUBE_MAP, skyCube_);
  // Drawn after the meshes at the far plane, so only uncovered pixels pay for the sky.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);  // the covering triangle winds the other way round
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glEnable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

// Builds one quad on the ground under each active caster and draws them all in a single call. The
// main light's shadow strength scales every blob, and without such a light they keep full
// strength.
void SceneRenderer::DrawBlobShadows(const RenderView& view, RenderStats& stats) {
  RenderWorld& world = RenderWorld::Current();
  float strength = 1.0f;
  if (Light* l = world.MainLight()) strength = std::clamp(l->shadowStrength, 0.0f, 1.0f);
  std::vector<float> verts;
  for (auto& ref : world.BlobShadows()) {
    BlobShadow* b = ref.Get();
    if (!b || !b->IsActiveAndEnabled()) continue;
    // The search starts half a unit above the object, so that ground level with its origin is
    // still found. The extra half is added to the reach here and taken off the height below.
    glm::vec3 from = b->transform().Position() + glm::vec3(0, 0.5f, 0);
    auto hit = world.FindGroundBelow(from, b->maxDistance + 0.5f, &b->gameObject());
    if (!hit) continue;
    float height = std::max(0.0f, hit->distance - 0.5f);
    // Fades linearly with height: at 1 above ground with a maxDistance of 4, three quarters of the
    // opacity remain. The lower bound of 0.01 avoids dividing by zero.
    float fade = 1.0f - std::clamp(height / std::max(b->maxDistance, 0.01f), 0.0f, 1.0f);
    float alpha = std::clamp(b->opacity, 0.0f, 1.0f) * strength * fade;
    // Grows by 4% per unit of height, so a caster 5 up has a shadow 1.2 times as wide.
    float radius = b->radius * (1.0f + height * 0.04f);
    if (alpha <= 0.003f) continue;
    glm::vec3 n = hit->normal;
    // Any vector in the ground plane will do, as the blob is round. Crossing with the up axis
    // gives zero on level ground, which cannot be normalized, so nearly level ground uses the X
    // axis instead.
    glm::vec3 t = glm::normalize(glm::abs(n.y) < 0.99f ? glm::cross(n, glm::vec3(0, 1, 0)) : glm::cross(n, glm::vec3(1, 0, 0)));
    glm::vec3 bt = glm::cross(n, t);
    // Lifted along the normal and towards the camera, so the disc never sinks into the deck.
    glm::vec3 c = hit->point + n * 0.03f + glm::normalize(view.position - hit->point) * 0.05f;
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    // Two triangles sharing the diagonal from corner 0 to corner 2, written out as six vertices
    // because there is no index buffer.
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i : order) {
      glm::vec3 p = c + (t * corners[i][0] + bt * corners[i][1]) * radius;
      verts.insert(verts.end(), {p.x, p.y, p.z, corners[i][0], corners[i][1], alpha});
    }
  }
  if (verts.empty()) return;
  DrawBlobVertices(view.projection * view.view, verts);
  ++stats.drawCalls;
}

void SceneRenderer::DrawBlobVertices(const glm::mat4& viewProj, const std::vector<float>& verts) {
  blobProgram_.Use();
  glUniformMatrix4fv(blobProgram_.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
  glBindVertexArray(blobVao_);
  glBindBuffer(GL_ARRAY_BUFFER, blobVbo_);
  glBufferData(GL_ARRAY_BUFFER, verts.size() * sizeof(float), verts.data(), GL_STREAM_DRAW);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Shadows are still tested against depth but do not write it, so overlapping blobs do not cut
  // holes in each other.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Negative offsets pull the quads' depth towards the viewer, so that they win over the ground
  // they almost coincide with instead of flickering.
  glPolygonOffset(-2, -4);
  // Six floats make a vertex, so one blob's 36 floats count as 6.
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(verts.size() / 6));
  glDisable(GL_POLYGON_OFFSET_FILL);
  glEnable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

// Sets the state that the passes start from. glClear obeys the depth mask, so a pass that turns
// depth writes off has to turn them on again, or the next frame would keep old depths.
void SceneRenderer::BeginFrame(int widthPx, int heightPx, Color background) {
  glViewport(0, 0, widthPx, heightPx);
  glClearColor(background.r, background.g, background.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // our left-handed world turns outward faces clockwise on screen
}

// Goes through the sky bake, mesh, sky and shadow draws once before a real frame needs them. It
// asks wanted between the steps, so the caller can cut it short; a step already begun is
// completed.
void SceneRenderer::WarmUp(int widthPx, int heightPx, const std::function<bool()>& wanted) {
  if (!wanted()) return;
  // Default colours: hasBaked_ stays unset, so the first frame bakes the scene's own sky.
  RenderSkyFaces(RenderSettingsValues{});
  if (!wanted()) return;
  BeginFrame(widthPx, heightPx, Color{0, 0, 0, 1});
  // These counts are thrown away.
  RenderStats stats;
  meshProgram_.Use();
  glActiveTexture(GL_TEXTURE0);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // A shape untextured, then textured the way material files are (mipmapped, repeating),
  // and a plane, which is drawn without face culling.
  Instance unit{};
  glm::mat4 identity(1);
  glm::mat3 normal(1);
  std::memcpy(unit.model, glm::value_ptr(identity), sizeof unit.model);
  std::memcpy(unit.normal, glm::value_ptr(normal), sizeof unit.normal);
  unit.color[0] = unit.color[1] = unit.color[2] = unit.color[3] = 1;
  // A 2x2 opaque white image: 4 pixels of 4 bytes make the 16 values of 255.
  auto patch = std::make_shared<Texture>();
  patch->widthPx = patch->heightPx = 2;
  patch->rgba.assign(16, 255);
  const GLuint textures[] = {textures_.White(), textures_.Get(patch, true)};
  for (GLuint texture : textures)
    for (MeshKind kind : {MeshKind::Box, MeshKind::Plane})
      DrawBatch(Batch{kind, texture, false, glm::vec2(1), {unit}, {}, {}}, stats);
  glBindVertexArray(0);
  if (wanted()) {
    skyProgram_.Use();
    DrawSkyTriangle();
  }
  // Two triangles in the blob layout whose positions, under the identity matrix used below, span
  // the whole screen.
  const std::vector<float> quad = {-1, -1, 0, -1, -1, 1, 1, -1, 0, 1, -1, 1, 1, 1, 0, 1, 1, 1,
                                   -1, -1, 0, -1, -1, 1, 1, 1, 0, 1, 1, 1, -1, 1, 0, -1, 1, 1};
  if (wanted()) DrawBlobVertices(glm::mat4(1), quad);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
}

void SceneRenderer::Draw(int widthPx, int heightPx, RenderStats& stats) {
  const RenderSettingsValues& env = RenderSettings::Values();
  // Has to come before BeginFrame, because baking changes the viewport and switches off the depth
  // test and culling.
  if (!hasBaked_ || env.revision != bakedRevision_) BakeSky(env);
  // A window of zero height, as when minimized, would divide by zero; it gets a square aspect
  // instead.
  RenderView view = RenderWorld::Current().PickView(heightPx > 0 ? float(widthPx) / heightPx : 1.0f);
  BeginFrame(widthPx, heightPx, view.background);
  DrawMeshes(view, stats);
  if (!view.clearToColor) DrawSky(view, stats);
  // Shadows blend with what is already on screen, so they come after the meshes and the sky.
  DrawBlobShadows(view, stats);
  particles_.Draw(view, stats);
  // Leaves both off at the end, as WarmUp does, so code that draws after the scene meets the same
  // state either way.
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
}

}  // namespace eng::gl
