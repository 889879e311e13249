/*
 * Checks PNG writing by reading the file back through the decoder, the error texts of refused
 * writes, and the queue of capture requests. The queue test works on static state of Screenshots,
 * so it sets the capture flag before each request and clears it at the end.
 */
#include "platform/render/screenshot.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/image/image_decoder.h"

namespace {

TEST(Screenshot, PngKeepsPixelsAndOrientation) {
  // The process id in the name keeps test runs side by side from writing the same file.
  std::string path = (std::filesystem::temp_directory_path() /
                      ("skyway_shot_test_" + std::to_string(getpid()) + ".png")).string();
  // Two rows as GL reads them: the bottom row (red) first, then the top row (blue).
  std::vector<uint8_t> px = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
  std::string error;
  ASSERT_TRUE(eng::Screenshots::WritePng(path, 2, 2, px, true, error)) << error;
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  eng::DecodedImage back;
  ASSERT_TRUE(eng::ImageDecoder::Decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), back, error))
      << error;
  EXPECT_EQ(back.widthPx, 2);
  EXPECT_EQ(back.heightPx, 2);
  // A row is 2 pixels of 4 bytes, so index 2 is the blue of the first pixel and index 8 starts the
  // second row.
  EXPECT_EQ(back.rgba[2], 255);      // the file's first row is the top: blue
  EXPECT_EQ(back.rgba[8 + 0], 255);  // its second row: red
  std::filesystem::remove(path);
}

TEST(Screenshot, BadInputIsRefusedWithAReason) {
  std::string error;
  // 3 x 3 pixels of 4 bytes need 36 bytes and only 10 are given.
  EXPECT_FALSE(eng::Screenshots::WritePng("/tmp/x.png", 3, 3, std::vector<uint8_t>(10), false, error));
  EXPECT_EQ(error, "bad image size");
  // The 4 bytes fit a 1 x 1 image, so this refusal comes from the folder alone.
  EXPECT_FALSE(eng::Screenshots::WritePng("/no/such/folder/x.png", 1, 1, std::vector<uint8_t>(4), false, error));
  EXPECT_NE(error.find("cannot write"), std::string::npos);
}

TEST(Screenshot, WithoutAWindowARequestIsLoggedNotQueued) {
  eng::Engine engine;
  eng::LogCapture log;
  eng::Screenshots::SetCaptureAvailable(false);
  eng::Screenshots::Request("/tmp/a.png");
  EXPECT_TRUE(log.Contains("screenshot: no window in this run, nothing to capture for /tmp/a.png"));
  EXPECT_TRUE(eng::Screenshots::TakeRequests().empty());
  eng::Screenshots::SetCaptureAvailable(true);
  eng::Screenshots::Request("/tmp/b.png");
  // Only the second path comes back: the refused request is not kept until capture becomes
  // available.
  EXPECT_EQ(eng::Screenshots::TakeRequests(), std::vector<std::string>{"/tmp/b.png"});
  eng::Screenshots::SetCaptureAvailable(false);
}

}  // namespace
