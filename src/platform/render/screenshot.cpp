/*
 * Keeps one queue of screenshot paths for the whole process and writes pixel buffers out as PNG
 * files. Request accepts a path only while capture is switched on, and TakeRequests empties the
 * queue for whoever does the drawing.
 */
#include "platform/render/screenshot.h"

#include <algorithm>
#include <cstdio>

#include "platform/engine/log.h"
#include "platform/engine/run_script.h"
#include "platform/image/png_encoder.h"

namespace eng {
namespace {

std::vector<std::string>& Pending() {
  static std::vector<std::string> pending;
  return pending;
}
bool gAvailable = false;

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
  // Swapping with an empty vector hands over the paths and clears the queue in one step.
  out.swap(Pending());
  return out;
}

void Screenshots::SetCaptureAvailable(bool on) { gAvailable = on; }
bool Screenshots::CaptureAvailable() { return gAvailable; }

bool Screenshots::WritePng(const std::string& path, int widthPx, int heightPx,
                           const std::vector<uint8_t>& rgba, bool bottomUp, std::string& error) {
  // The cast makes the product a size_t, not an int; a 2x2 image needs 16 bytes.
  if (widthPx <= 0 || heightPx <= 0 || rgba.size() != size_t(widthPx) * heightPx * 4) {
    error = "bad image size";
    return false;
  }
  std::string png;
  if (!PngEncoder::Encode(rgba.data(), widthPx, heightPx, bottomUp, png, error)) return false;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    error = "cannot write " + path;
    return false;
  }
  bool written = std::fwrite(png.data(), 1, png.size(), f) == png.size();
  bool closed = std::fclose(f) == 0;
  // Buffered data may reach the disk only in fclose, so its result counts too; a partial file is
  // removed.
  if (!written || !closed) {
    error = "cannot write " + path;
    std::remove(path.c_str());
    return false;
  }
  return true;
}

}  // namespace eng

ENG_REGISTER_SCRIPT_COMMAND("screenshot", eng::ArgCount(1),
                            [](const eng::RunScript::Line& l) { eng::Screenshots::Request(l.args[0]); })
