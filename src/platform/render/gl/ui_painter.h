#pragma once
// Batched 2D drawing over the scene: solid and rounded rectangles, sprites and text, in
// window pixels with the origin at the bottom-left (as the UI model measures).

#include <epoxy/gl.h>
#include <glm/glm.hpp>
#include <string_view>
#include <vector>

#include "platform/engine/color.h"
#include "platform/render/gl/font_atlas.h"
#include "platform/render/gl/gl_program.h"
#include "platform/render/render_world.h"

namespace eng::gl {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextStyle {
  float sizePx = 14;
  Color color{1, 1, 1, 1};
  HAlign h = HAlign::Left;
  VAlign v = VAlign::Top;
  bool wrap = true;
  bool clipLines = true;  ///< drop lines that do not fit the box's height
  bool bold = false;
};

class UiPainter {
 public:
  ~UiPainter();
  bool Init(std::string& error);
  void Begin(int widthPx, int heightPx);
  /// An axis-aligned rectangle (min x, min y, max x, max y), rounded by radiusPx.
  void Rect(glm::vec4 box, Color color, float radiusPx = 0);
  /// A textured quad with corners bottom-left, bottom-right, top-right, top-left and
  /// uv (u at left, v at bottom, u at right, v at top).
  void Quad(const glm::vec2 corners[4], GLuint texture, glm::vec4 uv, Color color);
  /// Text laid out in a box; returns the height used.
  float Text(std::string_view utf8, glm::vec4 box, const TextStyle& style);
  /// Width of one line of text.
  float MeasureLine(std::string_view utf8, float sizePx, bool bold = false);
  /// Sends what is queued; counts draw calls and quads.
  void End(RenderStats& stats);

 private:
  struct Vertex {
    float x, y, u, v;
    float r, g, b, a;
    float mode;        // 0 texture colour, 1 glyph alpha, 2 solid
    float lx, ly;      // position relative to the rectangle's centre
    float hw, hh, radius;
  };
  void Push(GLuint texture, const Vertex (&quad)[4]);
  void Flush();
  FontAtlas& Font(bool bold) { return bold ? bold_ : regular_; }
  std::vector<std::string_view> WrapLines(std::string_view text, int sizePx, bool bold, float width, bool wrap);

  Program program_;
  FontAtlas regular_, bold_;
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  GLuint current_ = 0;
  std::vector<Vertex> vertices_;
  int width_ = 1, height_ = 1;
  int drawCalls_ = 0, quads_ = 0;
  size_t indexCapacity_ = 0;
};

}  // namespace eng::gl
