/*
 * Batches 2D quads for shapes, sprites and glyphs and draws them with one shader, in pixels with y
 * growing upwards. Begin resets the batch, the drawing calls hand their quads to Push, and End
 * flushes what is left and adds the counts to the stats. Push flushes first when the texture
 * changes, so call order stays draw order. Text wraps, measures and places its lines, then sends
 * their glyphs down the same path. Init must have succeeded before anything is drawn.
 */
#include "platform/render/gl/ui_painter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace eng::gl {
namespace {

// Maps pixels to clip space: on an 800 px wide screen x = 400 becomes 0. Shape and edge values are
// flat because all four corners of a quad carry the same ones.
const char* kVs = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aMode;
layout(location = 4) in vec2 aLocal;
layout(location = 5) in vec3 aShape;
layout(location = 6) in vec2 aEdge;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
flat out float vMode;
out vec2 vLocal;
flat out vec3 vShape;
flat out vec2 vEdge;
void main() {
  vEdge = aEdge;
  vUv = aUv;
  vColor = aColor;
  vMode = aMode;
  vLocal = aLocal;
  vShape = aShape;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Mode 0 multiplies by the texel, mode 1 takes coverage from the red channel for glyphs, and mode
// 2 samples nothing. The distance d to the rounded box is negative inside. A ring folds it, so
// only the band from the edge to vEdge.y inwards stays negative. A soft edge fades from full at
// -vEdge.x to none at +vEdge.x, half at the box's edge; otherwise the fade is one pixel wide.
// Quads without radius, softness or ring skip all this.
const char* kFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
flat in float vMode;
in vec2 vLocal;
flat in vec3 vShape;
flat in vec2 vEdge;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
  vec4 c = vColor;
  if (vMode < 0.5) c *= texture(uTex, vUv);
  else if (vMode < 1.5) c.a *= texture(uTex, vUv).r;
  if (vShape.z > 0.0 || vEdge.x > 0.0 || vEdge.y > 0.0) {
    vec2 q = abs(vLocal) - (vShape.xy - vShape.z);
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
    if (vEdge.y > 0.0) d = abs(d + vEdge.y * 0.5) - vEdge.y * 0.5;
    if (vEdge.x > 0.0) c.a *= 1.0 - smoothstep(-vEdge.x, vEdge.x, d);
    else c.a *= clamp(0.5 - d, 0.0, 1.0);
  }
  if (c.a <= 0.002) discard;
  fragColor = c;
}
)";

}  // namespace

UiPainter::~UiPainter() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ibo_);
}

bool UiPainter::Init(std::string& error) {
  if (!program_.Build(kVs, kFs, error) || !regular_.Init(false, error)) return false;
  std::string boldError;
  // If the bold face fails, the bold atlas is set up with the regular one; Init gives up only when
  // that fails too.
  if (!bold_.Init(true, boldError) && !bold_.Init(false, error)) return false;
  // Without the display face titles fall back to bold body text: plainer, still readable.
  std::string displayError;
  hasDisplay_ = display_.InitDisplay(displayError);
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  // The vertex array remembers the index buffer bound here, and each attribute remembers the
  // vertex buffer, so Flush need only bind the array before drawing.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  const GLsizei stride = sizeof(Vertex);
  auto attr = [&](GLuint i, GLint n, size_t offset) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, n, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
  };
  attr(0, 2, offsetof(Vertex, x));
  attr(1, 2, offsetof(Vertex, u));
  attr(2, 4, offsetof(Vertex, r));
  attr(3, 1, offsetof(Vertex, mode));
  attr(4, 2, offsetof(Vertex, lx));
  // Reads three floats from hw on, the half width, half height and radius, so these fields must
  // stay adjacent in Vertex.
  attr(5, 3, offsetof(Vertex, hw));
  attr(6, 2, offsetof(Vertex, soft));
  glBindVertexArray(0);
  return true;
}

void UiPainter::Begin(int widthPx, int heightPx) {
  // At least 1, since the vertex shader divides by the screen size.
  width_ = std::max(widthPx, 1);
  height_ = std::max(heightPx, 1);
  drawCalls_ = quads_ = 0;
  vertices_.clear();
  current_ = 0;
  regular_.TakeCleared();
  bold_.TakeCleared();
  display_.TakeCleared();
}

// Quads join the open batch while the texture stays the same. Solid shapes borrow the current
// texture, so text, a rectangle and more text from one atlas make a single draw call.
void UiPainter::Push(GLuint texture, const Vertex (&quad)[4]) {
  if (texture != current_ && !vertices_.empty()) Flush();
  current_ = texture;
  vertices_.insert(vertices_.end(), quad, quad + 4);
  ++quads_;
}

void UiPainter::Flush() {
  if (vertices_.empty()) return;
  size_t quads = vertices_.size() / 4;
  glBindVertexArray(vao_);
  // Capacity counts indices, 6 per quad, and at least doubles to keep rebuilds rare: with room for
  // 60, a batch of 11 quads needs 66 and gets 120. The upload relies on the vertex array bound
  // above.
  if (quads * 6 > indexCapacity_) {
    // One index list serves every batch: quads are always 4 corners, 2 triangles.
    indexCapacity_ = std::max(quads * 6, indexCapacity_ * 2);
    std::vector<uint32_t> idx(indexCapacity_);
    for (size_t q = 0; q < indexCapacity_ / 6; ++q) {
      uint32_t b = static_cast<uint32_t>(q * 4);
      uint32_t tri[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
      std::copy(tri, tri + 6, idx.begin() + q * 6);
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, idx.size() * sizeof(uint32_t), idx.data(), GL_STATIC_DRAW);
  }
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, vertices_.size() * sizeof(Vertex), vertices_.data(), GL_STREAM_DRAW);
  program_.Use();
  glUniform2f(program_.Uniform("uScreen"), float(width_), float(height_));
  glUniform1i(program_.Uniform("uTex"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, current_);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that the target's alpha stays correct coverage: 0.5 drawn over an
  // opaque pixel gives 0.5 + 0.5 * 1 = 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
  ++drawCalls_;
  vertices_.clear();
}

void UiPainter::End(RenderStats& stats) {
  Flush();
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  stats.drawCalls += drawCalls_;
  stats.uiQuads += quads_;
}

// Builds the quad for rounded, soft and ring shapes. Half sizes and local positions are taken from
// the box, not the grown quad, so a soft edge has room outside while the shape keeps its size.
// Empty or transparent boxes draw nothing.
void UiPainter::ShapeQuad(glm::vec4 box, Color color, float radiusPx, float softPx, float ringPx, GLuint texture,
                          glm::vec4 uv, float mode) {
  // A soft edge reaches softPx outside the box: the quad grows by that much.
  glm::vec4 quad = box + glm::vec4(-softPx, -softPx, softPx, softPx);
  float hw = (box.z - box.x) * 0.5f, hh = (box.w - box.y) * 0.5f;
  if (hw <= 0 || hh <= 0 || color.a <= 0) return;
  // A radius above half the shorter side is cut to it: 50 on a 40 x 20 box becomes 10, a pill.
  float r = std::clamp(radiusPx, 0.0f, std::min(hw, hh));
  Vertex q[4];
  const float xs[4] = {quad.x, quad.z, quad.z, quad.x}, ys[4] = {quad.y, quad.y, quad.w, quad.w};
  const float us[4] = {uv.x, uv.z, uv.z, uv.x}, vs[4] = {uv.y, uv.y, uv.w, uv.w};
  for (int i = 0; i < 4; ++i)
    q[i] = {xs[i], ys[i], us[i], vs[i], color.r, color.g, color.b, color.a, mode, xs[i] - (box.x + hw),
            ys[i] - (box.y + hh), hw, hh, r, softPx, ringPx};
  Push(texture, q);
}

void UiPainter::Rect(glm::vec4 box, Color color, float radiusPx) {
  // Solid rectangles ride in whatever batch is open, since they sample nothing.
  ShapeQuad(box, color, radiusPx, 0, 0, current_ ? current_ : regular_.Texture(), {0, 0, 1, 1}, 2);
}

void UiPainter::SoftRect(glm::vec4 box, Color color, float radiusPx, float softPx) {
  // Softness stays above 0, as the shader picks the soft fade by that test.
  ShapeQuad(box, color, radiusPx, std::max(softPx, 0.5f), 0, current_ ? current_ : regular_.Texture(),
            {0, 0, 1, 1}, 2);
}

// The band grows inwards from the box, so callers enlarge the box to place a ring outside
// something.
void UiPainter::Ring(glm::vec4 box, Color color, float radiusPx, float widthPx) {
  ShapeQuad(box, color, radiusPx, 0, std::max(widthPx, 1.0f), current_ ? current_ : regular_.Texture(),
            {0, 0, 1, 1}, 2);
}

void UiPainter::RoundedQuad(glm::vec4 box, GLuint texture, glm::vec4 uv, Color color, float radiusPx) {
  ShapeQuad(box, color, radiusPx, 0, 0, texture, uv, 0);
}

void UiPainter::Quad(const glm::vec2 corners[4], GLuint texture, glm::vec4 uv, Color color) {
  if (color.a <= 0) return;
  const float us[4] = {uv.x, uv.z, uv.z, uv.x}, vs[4] = {uv.y, uv.y, uv.w, uv.w};
  Vertex q[4];
  for (int i = 0; i < 4; ++i)
    q[i] = {corners[i].x, corners[i].y, us[i], vs[i], color.r, color.g, color.b, color.a, 0, 0, 0, 0, 0, 0};
  Push(texture, q);
}

// Adds up advances and skips missing glyphs just as GlyphRun does, so aligned lines land where
// they were measured.
float UiPainter::Measure(std::string_view utf8, int sizePx, bool bold, bool display) {
  float w = 0;
  for (size_t i = 0; i < utf8.size();) {
    uint32_t cp = FontAtlas::NextCodepoint(utf8, i);
    if (const Glyph* g = FontFor(cp, bold, display).Get(cp, sizePx)) w += g->advancePx;
  }
  return w;
}

float UiPainter::MeasureLine(std::string_view utf8, float sizePx, bool bold, bool display) {
  return Measure(utf8, static_cast<int>(std::lround(sizePx)), bold, display);
}

// The lines are views into the text, which must outlive them. A trailing newline yields a last
// empty line.
std::vector<std::string_view> UiPainter::WrapLines(std::string_view text, int sizePx, bool bold, bool display,
                                                   float width, bool wrap) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t nl = text.find('\n', start);
    std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    if (!wrap || Measure(para, sizePx, bold, display) <= width) {
      lines.push_back(para);
    } else {
      // Break at spaces; a single word wider than the box is broken where it overflows.
      size_t lineStart = 0;
      while (lineStart < para.size()) {
        size_t best = std::string_view::npos, i = lineStart;
        float w = 0;
        while (i < para.size()) {
          size_t next = i;
          uint32_t cp = FontAtlas::NextCodepoint(para, next);
          const Glyph* g = FontFor(cp, bold, display).Get(cp, sizePx);
          float adv = g ? g->advancePx : 0;
          // The first character of a line is accepted even when too wide, so each pass moves
          // forward and the loop ends.
          if (w + adv > width && i > lineStart) break;
          if (cp == ' ') best = i;
          w += adv;
          i = next;
        }
        // With advances of 10 and a width of 50, "ab cdef" overflows at e; the space at 2 is the
        // last break, giving "ab" and then "cdef". A space at the line's very start doesn't count,
        // as it would give an empty line.
        size_t end = i >= para.size() ? para.size() : (best != std::string_view::npos && best > lineStart ? best : i);
        lines.push_back(para.substr(lineStart, end - lineStart));
        lineStart = end;
        while (lineStart < para.size() && para[lineStart] == ' ') ++lineStart;
      }
    }
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return lines;
}

void UiPainter::GlyphRun(std::string_view line, float x, float baseline, int size, bool bold, bool display,
                         Color c) {
  for (size_t i = 0; i < line.size();) {
    uint32_t cp = FontAtlas::NextCodepoint(line, i);
    FontAtlas& font = FontFor(cp, bold, display);
    const Glyph* g = font.Get(cp, size);
    if (!g) continue;
    if (g->widthPx > 0) {
      // The glyph's top is above the baseline by bearingY; v0 belongs to that top edge, v1 to the
      // bottom.
      float x0 = x + g->bearingX, y1 = baseline + g->bearingY;
      float x1 = x0 + g->widthPx, y0 = y1 - g->heightPx;
      Vertex q[4] = {
          {x0, y0, g->u0, g->v1, c.r, c.g, c.b, c.a, 1, 0, 0, 0, 0, 0},
          {x1, y0, g->u1, g->v1, c.r, c.g, c.b, c.a, 1, 0, 0, 0, 0, 0},
          {x1, y1, g->u1, g->v0, c.r, c.g, c.b, c.a, 1, 0, 0, 0, 0, 0},
          {x0, y1, g->u0, g->v0, c.r, c.g, c.b, c.a, 1, 0, 0, 0, 0, 0},
      };
      Push(font.Texture(), q);
    }
    x += g->advancePx;
  }
}

float UiPainter::Text(std::string_view utf8, glm::vec4 box, const TextStyle& style) {
  if (utf8.empty() || style.color.a <= 0) return 0;
  int size = std::clamp(static_cast<int>(std::lround(style.sizePx)), 1, 160);
  FontAtlas& font = LineFont(style.bold, style.display);
  float width = box.z - box.x, height = box.w - box.y;
  std::vector<std::string_view> lines = WrapLines(utf8, size, style.bold, style.display, width, style.wrap);
  font.Get('H', size);  // line metrics are known once a glyph of the size was rendered
  float lineH = font.LineHeight(size);
  size_t shown = lines.size();
  // A height of 50 with 20 px lines shows 2. The 0.01 keeps a line that fits exactly from being
  // lost to rounding, and one line is shown even in a box too low for it.
  if (style.clipLines && height > 0) shown = std::min(shown, static_cast<size_t>(std::max(1.0f, std::floor(height / lineH + 0.01f))));
  float total = lineH * static_cast<float>(shown);
  float top = box.w;
  // In a box from 0 to 100, two 20 px lines total 40, so the top is 100 - 30 = 70.
  if (style.v == VAlign::Middle) top = box.w - (height - total) * 0.5f;
  if (style.v == VAlign::Bottom) top = box.y + total;
  float ascender = font.Ascender(size);
  // The display face's capitals sit high in its line: centre them on the box's middle.
  float lift = style.display && hasDisplay_ ? -0.06f * float(size) : 0;
  Color outline = style.outlineColor;
  // The outline fades together with the text.
  outline.a *= style.color.a;
  for (size_t li = 0; li < shown; ++li) {
    std::string_view line = lines[li];
    float lw = Measure(line, size, style.bold, style.display);
    float x = box.x;
    if (style.h == HAlign::Center) x = box.x + (width - lw) * 0.5f;
    if (style.h == HAlign::Right) x = box.z - lw;
    x = std::round(x);
    // Whole pixels keep the glyph bitmaps from being blurred by filtering.
    float baseline = std::round(top - ascender - lineH * static_cast<float>(li) + lift);
    if (style.outlinePx > 0) {
      // Eight offset copies under the glyphs: cheap, and enough at the widths the HUD uses.
      float o = style.outlinePx;
      const float dx[8] = {-o, 0, o, -o, o, -o, 0, o}, dy[8] = {-o, -o, -o, 0, 0, o, o, o};
      for (int k = 0; k < 8; ++k)
        GlyphRun(line, x + dx[k], baseline + dy[k], size, style.bold, style.display, outline);
    }
    GlyphRun(line, x, baseline, size, style.bold, style.display, style.color);
  }
  return total;
}

}  // namespace eng::gl
