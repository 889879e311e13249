#pragma once
// Screenshot requests (the runner's `screenshot FILE`) and the PNG writer. The window
// loop takes the requests after it has drawn a frame; a run without a window logs that
// it has nothing to capture.

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class Screenshots {
 public:
  /// Queues a capture of the next drawn frame into a PNG file.
  static void Request(std::string path);
  /// Takes the queued paths (the window loop, after drawing).
  static std::vector<std::string> TakeRequests();
  /// True while a window loop is drawing frames (set by the loop).
  static void SetCaptureAvailable(bool on);
  static bool CaptureAvailable();

  /// Writes RGBA8 pixels to a PNG; rows from the bottom when bottomUp (as GL reads them).
  /// False with a reason in error on a bad size or an unwritable file.
  static bool WritePng(const std::string& path, int widthPx, int heightPx,
                       const std::vector<uint8_t>& rgba, bool bottomUp, std::string& error);
};

}  // namespace eng
