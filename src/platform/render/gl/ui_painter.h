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
  bool display = false;      ///< the display face (titles, labels); body text otherwise
  float outlinePx = 0;       ///< dark outline round the glyphs (0: none)
  Color outlineColor{0.03f, 0.05f, 0.1f, 0.85f};
};

class UiPainter {
 public:
  ~UiPainter();
  bool Init(std::string& error);
  void Begin(int widthPx, int heightPx);
  /// An axis-aligned rectangle (min x, min y, max x, max y), rounded by radiusPx.
  void Rect(glm::vec4 box, Color color, float radiusPx = 0);
  /// A soft-edged rounded rectangle (a drop shadow): the edge fades over softPx either side.
  void SoftRect(glm::vec4 box, Color color, float radiusPx, float softPx);
  /// The outline of a rounded rectangle, widthPx wide, inside the box's edge.
  void Ring(glm::vec4 box, Color color, float radiusPx, float widthPx);
  /// A textured quad with corners bottom-left, bottom-right, top-right, top-left and
  /// uv (u at left, v at bottom, u at right, v at top).
  void Quad(const glm::vec2 corners[4], GLuint texture, glm::vec4 uv, Color color);
  /// An axis-aligned textured box with rounded corners.
  void RoundedQuad(glm::vec4 box, GLuint texture, glm::vec4 uv, Color color, float radiusPx);
  /// Text laid out in a box; returns the height used.
  float Text(std::string_view utf8, glm::vec4 box, const TextStyle& style);
  /// Width of one line of text.
  float MeasureLine(std::string_view utf8, float sizePx, bool bold = false, bool display = false);
  /// Sends what is queued; counts draw calls and quads.
  void End(RenderStats& stats);

 private:
  struct Vertex {
    float x, y, u, v;
    float r, g, b, a;
    float mode;        // 0 texture colour, 1 glyph alpha, 2 solid
    float lx, ly;      // position relative to the rectangle's centre
    float hw, hh, radius;
    float soft = 0;    // edge fade half-width (shadows); 0 a crisp anti-aliased edge
    float ring = 0;    // >0: only a band this wide inside the edge
  };
  void ShapeQuad(glm::vec4 box, Color color, float radiusPx, float softPx, float ringPx, GLuint texture,
                 glm::vec4 uv, float mode);
  void Push(GLuint texture, const Vertex (&quad)[4]);
  void Flush();
  /// The atlas that draws a code point: the display face falls back to bold body glyphs
  /// for the signs it lacks (arrows, stars).
  FontAtlas& FontFor(uint32_t cp, bool bold, bool display) {
    if (display && hasDisplay_ && display_.HasGlyph(cp)) return display_;
    return bold || display ? bold_ : regular_;
  }
  FontAtlas& LineFont(bool bold, bool display) { return display && hasDisplay_ ? display_ : bold ? bold_ : regular_; }
  float Measure(std::string_view utf8, int sizePx, bool bold, bool display);
  void GlyphRun(std::string_view line, float x, float baseline, int size, bool bold, bool display, Color color);
  std::vector<std::string_view> WrapLines(std::string_view text, int sizePx, bool bold, bool display, float width,
                                          bool wrap);

  Program program_;
  FontAtlas regular_, bold_, display_;
  bool hasDisplay_ = false;
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  GLuint current_ = 0;
  std::vector<Vertex> vertices_;
  int width_ = 1, height_ = 1;
  int drawCalls_ = 0, quads_ = 0;
  size_t indexCapacity_ = 0;
};

}  // namespace eng::gl
