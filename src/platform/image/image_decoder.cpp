#include "platform/image/image_decoder.h"

#include <png.h>
// jpeglib.h needs size_t and FILE declared before it.
#include <cstdio>
#include <jpeglib.h>

#include <csetjmp>
#include <cstring>

namespace eng {
namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr uint8_t kJpegSignature[3] = {0xff, 0xd8, 0xff};
// Largest ancillary chunk and number of them libpng keeps; advert images need neither
// text nor profiles, and a hostile file could otherwise make libpng hold megabytes.
constexpr png_alloc_size_t kPngMaxChunkBytes = 4 * 1024 * 1024;
constexpr png_uint_32 kPngMaxCachedChunks = 128;
// The coefficient buffers of a progressive JPEG at the size cap fit well inside this.
constexpr long kJpegMaxMemoryBytes = 256L * 1024 * 1024;

uint32_t BigEndian32(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

std::string OverLimit(uint64_t w, uint64_t h) {
  return "image of " + std::to_string(w) + "x" + std::to_string(h) + " is over the " +
         std::to_string(ImageDecoder::kMaxSidePx) + "x" + std::to_string(ImageDecoder::kMaxSidePx) + " limit";
}

bool WithinLimit(uint64_t w, uint64_t h) {
  return w > 0 && h > 0 && w <= uint64_t(ImageDecoder::kMaxSidePx) && h <= uint64_t(ImageDecoder::kMaxSidePx);
}

// ---- PNG -------------------------------------------------------------------------------

struct PngSource {
  const uint8_t* data = nullptr;
  size_t size = 0;
  size_t pos = 0;
  char message[256] = {};
};

void PngOnError(png_structp png, png_const_charp text) {
  auto* src = static_cast<PngSource*>(png_get_error_ptr(png));
  std::snprintf(src->message, sizeof src->message, "%s", text ? text : "unknown error");
  png_longjmp(png, 1);
}

// Warnings (a bad ancillary chunk, an odd gamma) do not stop the decode and are not news
// to the player.
void PngOnWarning(png_structp, png_const_charp) {}

void PngRead(png_structp png, png_bytep out, size_t count) {
  auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
  if (count > src->size - src->pos) png_error(png, "the data ends early");
  std::memcpy(out, src->data + src->pos, count);
  src->pos += count;
}

// libpng's errors longjmp back into this frame, so nothing in it may need a destructor:
// the pixels and the row table belong to the caller.
bool DecodePngInto(PngSource& src, DecodedImage& out, std::vector<png_bytep>& rows) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &src, PngOnError, PngOnWarning);
  if (!png) {
    std::snprintf(src.message, sizeof src.message, "out of memory");
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    std::snprintf(src.message, sizeof src.message, "out of memory");
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, &src, PngRead);
  png_set_user_limits(png, ImageDecoder::kMaxSidePx, ImageDecoder::kMaxSidePx);
  png_set_chunk_cache_max(png, kPngMaxCachedChunks);
  png_set_chunk_malloc_max(png, kPngMaxChunkBytes);
  png_read_info(png, info);

  png_uint_32 w = 0, h = 0;
  int depth = 0, color = 0;
  png_get_IHDR(png, info, &w, &h, &depth, &color, nullptr, nullptr, nullptr);
  const bool hasTrns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  if (color == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (color == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (hasTrns) png_set_tRNS_to_alpha(png);
  if (depth == 16) png_set_strip_16(png);
  if (color == PNG_COLOR_TYPE_GRAY || color == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  if (!(color & PNG_COLOR_MASK_ALPHA) && !hasTrns) png_set_filler(png, 0xff, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != size_t(w) * 4) png_error(png, "unexpected row layout");

  out.widthPx = int(w);
  out.heightPx = int(h);
  out.rgba.resize(size_t(w) * h * 4);
  rows.resize(h);
  for (png_uint_32 y = 0; y < h; ++y) rows[y] = out.rgba.data() + size_t(y) * w * 4;
  // The pixels are complete once the image is read; trailing chunks are not needed, so a
  // file cut after its image data still shows.
  png_read_image(png, rows.data());
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

bool DecodePng(const uint8_t* bytes, size_t size, DecodedImage& out, std::string& error) {
  // The header chunk must come first; its size is refused here before libpng allocates.
  if (size < 24) {
    error = "damaged PNG (the data ends inside the header)";
    return false;
  }
  if (BigEndian32(bytes + 8) == 13 && std::memcmp(bytes + 12, "IHDR", 4) == 0) {
    uint32_t w = BigEndian32(bytes + 16), h = BigEndian32(bytes + 20);
    if (!WithinLimit(w, h)) {
      error = OverLimit(w, h);
      return false;
    }
  }
  PngSource src;
  src.data = bytes;
  src.size = size;
  std::vector<png_bytep> rows;
  if (DecodePngInto(src, out, rows)) return true;
  out = DecodedImage{};
  error = std::string("damaged PNG (") + src.message + ")";
  return false;
}

// ---- JPEG ------------------------------------------------------------------------------

struct JpegErrors {
  jpeg_error_mgr pub;  // first, so libjpeg's pointer to it is a pointer to this
  jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void JpegOnError(j_common_ptr cinfo) {
  auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, errors->message);
  std::longjmp(errors->jump, 1);
}

// Corrupt-data warnings are recovered from by libjpeg (a cut-off file shows its top part);
// they are not printed.
void JpegOnMessage(j_common_ptr, int) {}

void JpegOnProgress(j_common_ptr cinfo) {
  if (!cinfo->is_decompressor) return;
  auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
  if (d->progressive_mode && d->input_scan_number > ImageDecoder::kMaxJpegScans) {
    auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
    std::snprintf(errors->message, sizeof errors->message, "more than %d progressive scans",
                  ImageDecoder::kMaxJpegScans);
    std::longjmp(errors->jump, 1);
  }
}

void CmykToRgba(DecodedImage& img) {
  // Adobe's CMYK JPEGs, the only kind in circulation, store the inks inverted.
  for (size_t i = 0; i + 3 < img.rgba.size(); i += 4) {
    unsigned k = img.rgba[i + 3];
    img.rgba[i] = uint8_t(img.rgba[i] * k / 255);
    img.rgba[i + 1] = uint8_t(img.rgba[i + 1] * k / 255);
    img.rgba[i + 2] = uint8_t(img.rgba[i + 2] * k / 255);
    img.rgba[i + 3] = 255;
  }
}

// As with PNG: libjpeg's errors longjmp back here, so the frame holds only C structs.
bool DecodeJpegInto(const uint8_t* bytes, size_t size, DecodedImage& out, JpegErrors& errors,
                    bool& overLimit) {
  jpeg_decompress_struct cinfo;
  std::memset(&cinfo, 0, sizeof cinfo);
  jpeg_progress_mgr progress;
  std::memset(&progress, 0, sizeof progress);
  cinfo.err = jpeg_std_error(&errors.pub);
  errors.pub.error_exit = JpegOnError;
  errors.pub.emit_message = JpegOnMessage;
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  cinfo.mem->max_memory_to_use = kJpegMaxMemoryBytes;
  progress.progress_monitor = JpegOnProgress;
  cinfo.progress = &progress;
  jpeg_mem_src(&cinfo, bytes, static_cast<unsigned long>(size));
  if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) {
    std::snprintf(errors.message, sizeof errors.message, "tables only, no image");
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  if (!WithinLimit(cinfo.image_width, cinfo.image_height)) {
    overLimit = true;
    out.widthPx = int(cinfo.image_width);
    out.heightPx = int(cinfo.image_height);
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
  cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
  jpeg_start_decompress(&cinfo);
  if (cinfo.output_components != 4 || !WithinLimit(cinfo.output_width, cinfo.output_height)) {
    std::snprintf(errors.message, sizeof errors.message, "unexpected output layout");
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  out.widthPx = int(cinfo.output_width);
  out.heightPx = int(cinfo.output_height);
  const size_t stride = size_t(cinfo.output_width) * 4;
  out.rgba.resize(stride * cinfo.output_height);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = out.rgba.data() + size_t(cinfo.output_scanline) * stride;
    if (jpeg_read_scanlines(&cinfo, &row, 1) != 1) break;
  }
  // Skipping jpeg_finish_decompress: whatever follows the last row (junk, a missing end
  // marker) cannot change the pixels.
  jpeg_destroy_decompress(&cinfo);
  if (cmyk) CmykToRgba(out);
  return true;
}

bool DecodeJpeg(const uint8_t* bytes, size_t size, DecodedImage& out, std::string& error) {
  JpegErrors errors;
  std::memset(&errors, 0, sizeof errors);
  bool overLimit = false;
  if (DecodeJpegInto(bytes, size, out, errors, overLimit)) return true;
  error = overLimit ? OverLimit(uint64_t(out.widthPx), uint64_t(out.heightPx))
                    : std::string("damaged JPEG (") + errors.message + ")";
  out = DecodedImage{};
  return false;
}

}  // namespace

ImageFormat ImageDecoder::Sniff(const uint8_t* bytes, size_t size) {
  if (!bytes) return ImageFormat::Unknown;
  if (size >= sizeof kPngSignature && std::memcmp(bytes, kPngSignature, sizeof kPngSignature) == 0)
    return ImageFormat::Png;
  if (size >= sizeof kJpegSignature && std::memcmp(bytes, kJpegSignature, sizeof kJpegSignature) == 0)
    return ImageFormat::Jpeg;
  return ImageFormat::Unknown;
}

bool ImageDecoder::Decode(const uint8_t* bytes, size_t size, DecodedImage& out, std::string& error) {
  out = DecodedImage{};
  if (!bytes || size == 0) {
    error = "no image data";
    return false;
  }
  switch (Sniff(bytes, size)) {
    case ImageFormat::Png:
      return DecodePng(bytes, size, out, error);
    case ImageFormat::Jpeg:
      return DecodeJpeg(bytes, size, out, error);
    case ImageFormat::Unknown:
      break;
  }
  error = "not a PNG or JPEG image";
  return false;
}

}  // namespace eng
