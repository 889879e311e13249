#pragma once
// Draws the live particles of every enabled particle system as soft camera-facing quads.

#include <epoxy/gl.h>
#include <string>
#include <vector>

#include "platform/render/gl/gl_program.h"
#include "platform/render/render_world.h"

namespace eng::gl {

class ParticlePainter {
 public:
  ~ParticlePainter();
  bool Init(std::string& error);
  void Draw(const RenderView& view, RenderStats& stats);

 private:
  Program program_;
  GLuint vao_ = 0, vbo_ = 0;
  std::vector<float> verts_;
};

}  // namespace eng::gl
