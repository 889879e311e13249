#pragma once
// Draws the 3D scene of the current engine: instanced generated meshes (one draw per
// shape and texture), the procedural sky, blob shadows, fog and ambient light.

#include <epoxy/gl.h>
#include <array>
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
  void CollectBatches(glm::vec3 cameraPos);
  void BuildCloudNoise();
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
