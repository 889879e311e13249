/*
 * Draws glyphs into one texture on demand and keeps their places and metrics. Init or InitDisplay
 * picks a font file, then Open loads the face and creates the texture, which needs a current GL
 * context. Get looks a glyph up by codepoint and pixel size and has Render rasterise it on a miss,
 * packing glyphs into rows from left to right. When the texture is full, all glyphs are dropped
 * and packing starts again, which callers learn from TakeCleared.
 */
#include "platform/render/gl/font_atlas.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace eng::gl {
namespace {

constexpr const char* kDebianPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kDebianBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Asks fontconfig for a face matching `pattern`, and takes its file only when the family is
// really `family`: fontconfig answers every query with its closest face, often another one.
std::string MatchFontFile(const char* pattern, const std::string& family) {
  std::string found;
  if (!FcInit()) return found;
  FcPattern* query = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
  FcConfigSubstitute(nullptr, query, FcMatchPattern);
  FcDefaultSubstitute(query);
  FcResult result;
  if (FcPattern* match = FcFontMatch(nullptr, query, &result)) {
    FcChar8* file = nullptr;
    FcChar8* matched = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetString(match, FC_FAMILY, 0, &matched) == FcResultMatch &&
        family == reinterpret_cast<char*>(matched))
      found = reinterpret_cast<char*>(file);
    // The strings belong to the pattern, so the path has to be copied into `found` before this.
    FcPatternDestroy(match);
  }
  FcPatternDestroy(query);
  return found;
}

std::string FindFont(bool bold) {
  // The Debian package's own path first: asking fontconfig costs a cache read at start.
  std::error_code ec;
  const char* debian = bold ? kDebianBoldPath : kDebianPath;
  // With an error code, exists returns false instead of throwing, so a path that cannot be checked
  // counts as missing.
  if (std::filesystem::exists(debian, ec)) return debian;
  return MatchFontFile(bold ? "DejaVu Sans:style=Bold" : "DejaVu Sans:style=Book", "DejaVu Sans");
}

// Tried in order: the bold file wins where several are installed.
constexpr const char* kDisplayPaths[] = {
    "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Bold.otf",
    "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Regular.otf",
    "/usr/share/fonts/truetype/bebas-neue/BebasNeue-Regular.ttf",
};

std::string FindDisplayFont() {
  std::error_code ec;
  for (const char* p : kDisplayPaths)
    if (std::filesystem::exists(p, ec)) return p;
  return MatchFontFile("Bebas Neue", "Bebas Neue");
}

}  // namespace

// The checks cover an Open that failed part-way. The face goes before the library, because
// FT_Done_FreeType frees the library's remaining faces too.
FontAtlas::~FontAtlas() {
  if (texture_) glDeleteTextures(1, &texture_);
  if (face_) FT_Done_Face(static_cast<FT_Face>(face_));
  if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

bool FontAtlas::Init(bool bold, std::string& error) {
  path_ = FindFont(bold);
  if (path_.empty()) {
    error = "DejaVu Sans not found (install fonts-dejavu-core)";
    return false;
  }
  return Open(error);
}

bool FontAtlas::InitDisplay(std::string& error) {
  path_ = FindDisplayFont();
  if (path_.empty()) {
    error = "Bebas Neue not found (install fonts-bebas-neue)";
    return false;
  }
  return Open(error);
}

bool FontAtlas::HasGlyph(uint32_t codepoint) const {
  // A space counts as present even without a glyph of its own, just as Render accepts index 0 for
  // it.
  return face_ && (codepoint == ' ' || FT_Get_Char_Index(static_cast<FT_Face>(face_), codepoint) != 0);
}

bool FontAtlas::Open(std::string& error) {
  FT_Library lib;
  if (FT_Init_FreeType(&lib)) {
    error = "FreeType did not start";
    return false;
  }
  // Stored before the face is opened, so the destructor frees the library even if that fails.
  library_ = lib;
  FT_Face face;
  if (FT_New_Face(lib, path_.c_str(), 0, &face)) {
    error = "cannot open font " + path_;
    return false;
  }
  face_ = face;
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Without data the texture's content would be undefined, and linear filtering would blend it
  // into glyph edges.
  std::vector<uint8_t> zero(size_t(kSize) * kSize, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE, zero.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  Clear();
  // Clear raised the flag, but a fresh atlas has no earlier glyphs that callers must give up.
  cleared_ = false;
  return true;
}

// Pointers returned by Get end here, and texture coordinates copied from them may soon show other
// glyphs. The metrics stay, as they depend only on the size.
void FontAtlas::Clear() {
  glyphs_.clear();
  shelfX_ = 1;
  shelfY_ = 1;
  shelfH_ = 0;
  cleared_ = true;
}

bool FontAtlas::TakeCleared() {
  bool c = cleared_;
  cleared_ = false;
  return c;
}

// The upper bound also keeps the size within the 8 bits it has in Get's key.
static int ClampSize(int sizePx) { return std::clamp(sizePx, 6, 160); }

const Glyph* FontAtlas::Get(uint32_t codepoint, int sizePx) {
  sizePx = ClampSize(sizePx);
  // For 'A' (65) at 20 px the key is 65 * 256 + 20 = 16660.
  uint64_t key = (uint64_t(codepoint) << 8) | uint64_t(sizePx);
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return &it->second;
  Glyph g;
  if (!Render(codepoint, sizePx, g)) {
    // A missing glyph is replaced by U+FFFD. If the font lacks that too the result is nullptr,
    // which also ends the recursion.
    if (codepoint == 0xFFFD || codepoint == '?') return nullptr;
    return Get(0xFFFD, sizePx);
  }
  return &glyphs_.emplace(key, g).first->second;
}

bool FontAtlas::Render(uint32_t cp, int sizePx, Glyph& out) {
  FT_Face face = static_cast<FT_Face>(face_);
  FT_UInt index = FT_Get_Char_Index(face, cp);
  if (index == 0 && cp != ' ') return false;
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(sizePx));
  if (FT_Load_Glyph(face, index, FT_LOAD_RENDER)) return false;
  FT_GlyphSlot slot = face->glyph;
  int w = static_cast<int>(slot->bitmap.width), h = static_cast<int>(slot->bitmap.rows);
  // A glyph that would cross the right edge opens a new row below the tallest one of this row:
  // from shelfY_ 1 with shelfH_ 20 the next row starts at 22. The spare texel keeps linear
  // filtering off the neighbours.
  if (shelfX_ + w + 1 > kSize) {
    shelfX_ = 1;
    shelfY_ += shelfH_ + 1;
    shelfH_ = 0;
  }
  if (shelfY_ + h + 1 > kSize) {
    // Full: start over. Glyphs of this frame are rebuilt as they are asked for again.
    Clear();
  }
  // A space has no bitmap to upload but still needs its advance.
  if (w > 0 && h > 0) {
    glBindTexture(GL_TEXTURE_2D, texture_);
    // At GL's default alignment of 4, rows of 5 bytes would be read 8 bytes apart.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, slot->bitmap.pitch);
    glTexSubImage2D(GL_TEXTURE_2D, 0, shelfX_, shelfY_, w, h, GL_RED, GL_UNSIGNED_BYTE, slot->bitmap.buffer);
    // The row length is GL state and would skew later uploads if left set.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  }
  out.u0 = float(shelfX_) / kSize;
  out.v0 = float(shelfY_) / kSize;
  out.u1 = float(shelfX_ + w) / kSize;
  out.v1 = float(shelfY_ + h) / kSize;
  out.widthPx = float(w);
  out.heightPx = float(h);
  out.bearingX = float(slot->bitmap_left);
  out.bearingY = float(slot->bitmap_top);
  // FreeType counts in 64ths of a pixel: an advance of 640 is 10 px.
  out.advancePx = float(slot->advance.x) / 64.0f;
  shelfX_ += w + 1;
  shelfH_ = std::max(shelfH_, h);
  if (!metrics_.count(sizePx))
    metrics_[sizePx] = {float(face->size->metrics.height) / 64.0f, float(face->size->metrics.ascender) / 64.0f};
  return true;
}

float FontAtlas::LineHeight(int sizePx) const {
  auto it = metrics_.find(ClampSize(sizePx));
  // Until a glyph of this size has been rendered the height is an estimate: 23.4 for 20 px.
  return it != metrics_.end() ? it->second.first : ClampSize(sizePx) * 1.17f;
}

float FontAtlas::Ascender(int sizePx) const {
  auto it = metrics_.find(ClampSize(sizePx));
  return it != metrics_.end() ? it->second.second : ClampSize(sizePx) * 0.93f;
}

// Measuring renders glyphs the atlas lacks, so it can itself cause a clear.
float FontAtlas::Measure(std::string_view utf8, int sizePx) {
  float w = 0;
  for (size_t i = 0; i < utf8.size();)
    if (const Glyph* g = Get(NextCodepoint(utf8, i), sizePx)) w += g->advancePx;
  return w;
}

// Decodes one UTF-8 sequence at i, which must be below s.size(). Each path moves i by at least one
// byte, so loops such as Measure's end on malformed text too.
uint32_t FontAtlas::NextCodepoint(std::string_view s, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
  uint8_t b = byte(i);
  // The first byte's leading bits tell how many bytes follow: 110 one, 1110 two, 11110 three. A
  // stray continuation byte such as 0x80 gives -1.
  int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
  if (extra < 0 || i + extra >= s.size() + (extra == 0 ? 1 : 0)) {
    ++i;
    return 0xFFFD;
  }
  // The mask strips the length bits. For C3 A9, C3 leaves 3, and 3 * 64 + 0x29 is 0xE9.
  uint32_t cp = extra == 0 ? b : (b & (0x3F >> extra));
  for (int k = 1; k <= extra; ++k) {
    uint8_t c = byte(i + k);
    if ((c & 0xC0) != 0x80) {
      // The byte that broke the sequence is not consumed: C3 41 yields U+FFFD, then 'A'.
      i += k;
      return 0xFFFD;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  i += extra + 1;
  // Four bytes can encode values beyond Unicode's last codepoint, and surrogates are not
  // characters.
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
  return cp;
}

}  // namespace eng::gl
