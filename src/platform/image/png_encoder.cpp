/*
 * Compresses RGBA8 pixels into a PNG held in a string. Encode checks the arguments and owns the
 * sink and the row table, while EncodeInto drives libpng, whose callbacks append to the output or
 * record an error. An error jumps back into EncodeInto, which frees the libpng structs and returns
 * false, and Encode then turns the recorded message into its own error text.
 */
#include "platform/image/png_encoder.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

namespace eng {
namespace {

struct PngSink {
  std::string* out = nullptr;
  char message[256] = {};
};

// libpng requires that an error handler not return, hence the jump. The message is copied first,
// into a fixed buffer that cuts long text short.
void OnError(png_structp png, png_const_charp text) {
  auto* sink = static_cast<PngSink*>(png_get_error_ptr(png));
  std::snprintf(sink->message, sizeof sink->message, "%s", text ? text : "unknown error");
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void OnWrite(png_structp png, png_bytep data, size_t count) {
  auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
  sink->out->append(reinterpret_cast<const char*>(data), count);
}

// The output is a string in memory, so there is nothing to flush.
void OnFlush(png_structp) {}

// libpng's errors longjmp back into this frame: the row table belongs to the caller.
bool EncodeInto(const uint8_t* rgba, int w, int h, bool bottomUp, PngSink& sink, std::vector<png_bytep>& rows) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, OnError, OnWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // Has to be in place before the calls below, as any of them may raise an error and land here.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &sink, OnWrite, OnFlush);
  png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // Screenshots are written while the game runs: a fast level is worth a few more bytes.
  png_set_compression_level(png, 3);
  rows.resize(size_t(h));
  const size_t stride = size_t(w) * 4;
  // Flipping only reorders the row pointers, and no pixels are copied. With h = 3 and bottomUp,
  // the rows point at source rows 2, 1, 0.
  for (int y = 0; y < h; ++y)
    rows[size_t(y)] = const_cast<png_bytep>(rgba + size_t(bottomUp ? h - 1 - y : y) * stride);
  png_set_rows(png, info, rows.data());
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool PngEncoder::Encode(const uint8_t* rgba, int widthPx, int heightPx, bool bottomUp, std::string& out,
                        std::string& error) {
  out.clear();
  if (!rgba || widthPx <= 0 || heightPx <= 0) {
    error = "bad image size";
    return false;
  }
  PngSink sink;
  sink.out = &out;
  std::vector<png_bytep> rows;
  if (EncodeInto(rgba, widthPx, heightPx, bottomUp, sink, rows)) return true;
  // A failure midway may have left part of a PNG in out.
  out.clear();
  // The message stays empty when a libpng struct could not be created without an error being
  // reported.
  error = std::string("cannot encode the PNG (") + (sink.message[0] ? sink.message : "out of memory") + ")";
  return false;
}

}  // namespace eng
