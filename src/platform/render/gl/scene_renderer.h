#pragma once
// Draws the 3D scene of the current engine: instanced generated meshes (one draw per
// shape and texture), the procedural sky, blob shadows, fog and ambient light.

#include <epoxy/gl.h>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/gl/gl_program.h"
#include "platform/render/gl/particle_painter.h"
#include "platform/render/gl/texture_cache.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_world.h"

namespace eng::gl {

class SceneRenderer {
 public:
  ~SceneRenderer();
  /// Builds programs and meshes; false with a reason.
  bool Init(std::string& error);
  /// Draws into the bound framebuffer of widthPx x heightPx; counts into stats.
  void Draw(int widthPx, int heightPx, RenderStats& stats);
  /// Draws each pass once into the bound framebuffer, with the states that frames draw
  /// with and no scene, so that the driver builds its shader variants now: Mesa's
  /// software renderer compiles one at the first draw of each state. Reads nothing of
  /// the engine, so it may run before the first scene is loaded; the next frame clears
  /// what it drew. Stops between passes once `wanted` says false: the frames would build
  /// the rest as soon.
  void WarmUp(int widthPx, int heightPx, const std::function<bool()>& wanted);
  TextureCache& Textures() { return textures_; }

 private:
  struct Shape {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
  };
  struct Instance {
    float model[16];
    float normal[9];
    float color[4];
    float emissive[3];
  };
  struct Batch {
    MeshKind kind;
    GLuint texture;
    bool unlit;
    glm::vec2 tiling;
    std::vector<Instance> instances;
    std::vector<std::pair<float, uint32_t>> order;  // distance, index: drawn near to far
    std::vector<Instance> sorted;
  };

  void BuildShape(MeshKind kind);
  void BeginFrame(int widthPx, int heightPx, Color background);
  void DrawBatch(const Batch& batch, RenderStats& stats);
  void RenderSkyFaces(const RenderSettingsValues& env);
  void DrawSkyTriangle();
  void DrawBlobVertices(const glm::mat4& viewProj, const std::vector<float>& verts);
  void CollectBatches(glm::vec3 cameraPos);
  void BuildCloudNoise(const std::vector<uint8_t>& pixels);
  void DrawMeshes(const RenderView& view, RenderStats& stats);
  void DrawSky(const RenderView& view, RenderStats& stats);
  void BakeSky(const RenderSettingsValues& env);
  void DrawBlobShadows(const RenderView& view, RenderStats& stats);
  void SetLightUniforms(Program& p, const RenderView& view);

  Program meshProgram_, skyProgram_, skyBakeProgram_, blobProgram_;
  std::array<Shape, static_cast<size_t>(MeshKind::kCount)> shapes_{};
  GLuint instanceBuffer_ = 0;
  GLuint emptyVao_ = 0;
  GLuint blobVao_ = 0, blobVbo_ = 0;
  GLuint cloudNoise_ = 0;
  GLuint skyCube_ = 0, skyFbo_ = 0;
  uint64_t bakedRevision_ = 0;
  bool hasBaked_ = false;
  std::vector<Batch> batches_;
  TextureCache textures_;
  ParticlePainter particles_;
};

}  // namespace eng::gl
