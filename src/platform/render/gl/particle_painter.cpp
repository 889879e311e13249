/*
 * Turns live particles into camera-facing quads on the CPU and draws them all with one blended
 * call. Init compiles the program and records the vertex layout, and has to succeed before Draw is
 * used. Draw rebuilds verts_ from scratch each time and uploads it whole. It leaves face culling
 * off and the depth test on for its caller.
 */
#include "platform/render/gl/particle_painter.h"

#include <glm/gtc/type_ptr.hpp>

#include "platform/anim/particle_system.h"

namespace eng::gl {
namespace {

const char* kVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vLocal;
out vec4 vColor;
void main() {
  vLocal = aLocal;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// The quad's local coordinates run from -1 to 1, so the fade reaches zero at the circle that
// touches its edges and the corners vanish. At 0.6 from the centre the alpha is halved.
const char* kFs = R"(#version 330 core
in vec2 vLocal;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float a = vColor.a * (1.0 - smoothstep(0.2, 1.0, length(vLocal)));
  if (a <= 0.002) discard;
  fragColor = vec4(vColor.rgb, a);
}
)";

// Floats per vertex: 3 for position, 2 for the local corner, 4 for colour. The attribute offsets
// in Init and the insert in Draw must change together with it.
constexpr int kFloats = 9;

}  // namespace

ParticlePainter::~ParticlePainter() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vbo_);
}

bool ParticlePainter::Init(std::string& error) {
  if (!program_.Build(kVs, kFs, error)) return false;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const GLsizei stride = kFloats * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));
  glBindVertexArray(0);
  return true;
}

void ParticlePainter::Draw(const RenderView& view, RenderStats& stats) {
  // Clearing keeps the capacity, so a steady particle count needs no new allocation each frame.
  verts_.clear();
  // The view matrix's rows are the camera's right and up in world space.
  glm::vec3 right(view.view[0][0], view.view[1][0], view.view[2][0]);
  glm::vec3 up(view.view[0][1], view.view[1][1], view.view[2][1]);
  const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  const int order[6] = {0, 1, 2, 0, 2, 3};
  ParticleSystem::ForEachActive([&](const ParticleSystem& system) {
    for (const Particle& p : system.Particles()) {
      if (p.color.a <= 0.003f || p.size <= 0) continue;
      // Corners lie one unit either way from the centre, so half the size makes the quad exactly
      // p.size wide.
      float h = p.size * 0.5f;
      for (int i : order) {
        glm::vec3 v = p.position + (right * corners[i][0] + up * corners[i][1]) * h;
        verts_.insert(verts_.end(), {v.x, v.y, v.z, corners[i][0], corners[i][1], p.color.r, p.color.g,
                                     p.color.b, p.color.a});
      }
    }
  });
  if (verts_.empty()) return;
  program_.Use();
  glm::mat4 viewProj = view.projection * view.view;
  glUniformMatrix4fv(program_.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, verts_.size() * sizeof(float), verts_.data(), GL_STREAM_DRAW);
  glEnable(GL_DEPTH_TEST);
  // Meshes still hide particles through the depth test, but particles write no depth, so one soft
  // quad cannot cut a hole in another.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(verts_.size() / kFloats));
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
  ++stats.drawCalls;
}

}  // namespace eng::gl
