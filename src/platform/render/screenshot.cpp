/*
 * Queues screenshot paths and writes pixel buffers out as PNG files. The script command adds paths
 * through Request, which drops them with a warning until SetCaptureAvailable(true) has been
 * called; TakeRequests then empties the queue in one go. WritePng uses neither the queue nor the
 * flag.
 */
#include "platform/render/screenshot.h"

#include <algorithm>
#include <cstdio>

#include "platform/engine/log.h"
#include "platform/engine/run_script.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace eng {
namespace {

std::vector<std::string>& Pending() {
  static std::vector<std::string> pending;
  return pending;
}
bool gAvailable = false;

struct Sink {
  std::FILE* file;
  bool failed = false;
};

void WriteToFile(void* context, void* data, int size) {
  auto* sink = static_cast<Sink*>(context);
  // The callback returns nothing to the PNG encoder, so a short write is remembered in the sink
  // for WritePng to check.
  if (std::fwrite(data, 1, static_cast<size_t>(size), sink->file) != static_cast<size_t>(size))
    sink->failed = true;
}

}  // namespace

void Screenshots::Request(std::string path) {
  if (!gAvailable) {
    Log::Warning("screenshot: no window in this run, nothing to capture for " + path);
    return;
  }
  Pending().push_back(std::move(path));
}

std::vector<std::string> Screenshots::TakeRequests() {
  std::vector<std::string> out;
  out.swap(Pending());
  return out;
}

void Screenshots::SetCaptureAvailable(bool on) { gAvailable = on; }
bool Screenshots::CaptureAvailable() { return gAvailable; }

bool Screenshots::WritePng(const std::string& path, int widthPx, int heightPx,
                           const std::vector<uint8_t>& rgba, bool bottomUp, std::string& error) {
  // Casting first keeps the product out of int; a 2x2 image must hold exactly 16 bytes.
  if (widthPx <= 0 || heightPx <= 0 || rgba.size() != size_t(widthPx) * heightPx * 4) {
    error = "bad image size";
    return false;
  }
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    error = "cannot write " + path;
    return false;
  }
  const size_t stride = size_t(widthPx) * 4;
  std::vector<uint8_t> flipped;
  const uint8_t* pixels = rgba.data();
  if (bottomUp) {
    flipped.resize(rgba.size());
    // With three rows, output row 0 is copied from row 2, row 1 stays and row 2 comes from row 0.
    for (int y = 0; y < heightPx; ++y)
      std::copy_n(rgba.data() + size_t(heightPx - 1 - y) * stride, stride, flipped.data() + size_t(y) * stride);
    pixels = flipped.data();
  }
  Sink sink{f};
  int ok = stbi_write_png_to_func(WriteToFile, &sink, widthPx, heightPx, 4, pixels, static_cast<int>(stride));
  // Buffered bytes may only reach the disk here, so a failed close counts as a failed write and
  // the partial file is removed.
  bool closed = std::fclose(f) == 0;
  if (!ok || sink.failed || !closed) {
    error = "cannot write " + path;
    std::remove(path.c_str());
    return false;
  }
  return true;
}

}  // namespace eng

ENG_REGISTER_SCRIPT_COMMAND("screenshot", eng::ArgCount(1),
                            [](const eng::RunScript::Line& l) { eng::Screenshots::Request(l.args[0]); })
