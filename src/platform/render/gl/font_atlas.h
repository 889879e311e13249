#pragma once
// Glyphs of one font (DejaVu Sans for body text, its bold cut, or the display face for
// titles and labels) rendered by FreeType into one alpha texture, on demand for each
// pixel size; the atlas starts over when it is full.

#include <epoxy/gl.h>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng::gl {

struct Glyph {
  float u0, v0, u1, v1;   ///< atlas coordinates
  float widthPx, heightPx;
  float bearingX, bearingY;  ///< from the pen position to the bitmap's left and top
  float advancePx;
};

class FontAtlas {
 public:
  ~FontAtlas();
  /// Finds the font (DejaVu Sans, or its bold cut) through fontconfig, then at its
  /// Debian path, and opens it.
  bool Init(bool bold, std::string& error);
  /// Opens the display face (Bebas Neue Bold, from fonts-bebas-neue); false when it is missing.
  bool InitDisplay(std::string& error);
  /// Whether the font has a glyph of its own for the code point (no replacement).
  bool HasGlyph(uint32_t codepoint) const;
  /// The glyph of a code point at a whole pixel size (clamped to 6..160); nullptr when
  /// the font has no such glyph and no replacement.
  const Glyph* Get(uint32_t codepoint, int sizePx);
  float LineHeight(int sizePx) const;
  float Ascender(int sizePx) const;
  /// Width of a UTF-8 text at a size, in pixels.
  float Measure(std::string_view utf8, int sizePx);
  GLuint Texture() const { return texture_; }
  /// True once in a frame if the atlas was cleared (quads built before refer to old cells).
  bool TakeCleared();
  const std::string& FontPath() const { return path_; }

  /// Decodes the next code point of UTF-8 text at i (advancing i); bad bytes give U+FFFD.
  static uint32_t NextCodepoint(std::string_view s, size_t& i);

 private:
  void Clear();
  bool Open(std::string& error);
  bool Render(uint32_t cp, int sizePx, Glyph& out);

  void* library_ = nullptr;  // FT_Library
  void* face_ = nullptr;     // FT_Face
  std::string path_;
  GLuint texture_ = 0;
  static constexpr int kSize = 1024;
  int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
  bool cleared_ = false;
  std::unordered_map<uint64_t, Glyph> glyphs_;
  std::unordered_map<int, std::pair<float, float>> metrics_;  // size -> line height, ascender
};

}  // namespace eng::gl
