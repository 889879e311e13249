/*
 * Runs the decode worker with real images and with a decode that blocks. The first test submits
 * two jobs, polls until both results arrive and matches them by id. The second destroys the worker
 * while its decode is held on a promise, which the test releases only afterwards.
 */
#include "platform/image/image_decode_worker.h"

#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <iterator>
#include <thread>

#include "platform/image/png_encoder.h"

namespace {

using eng::ImageDecodeWorker;

// Polls without a time limit, so a result that never comes hangs the test. It may return more than
// count if the last batch is larger.
std::vector<ImageDecodeWorker::Result> WaitFor(ImageDecodeWorker& worker, size_t count) {
  std::vector<ImageDecodeWorker::Result> out;
  while (out.size() < count) {
    for (auto& r : worker.TakeFinished()) out.push_back(std::move(r));
    std::this_thread::yield();
  }
  return out;
}

TEST(ImageDecodeWorker, DecodesInOrderAndReportsFailuresById) {
  std::vector<uint8_t> px(3 * 2 * 4, 0x80);
  std::string png, error;
  ASSERT_TRUE(eng::PngEncoder::Encode(px.data(), 3, 2, false, png, error));
  std::ifstream in(std::string(SKYWAY_SOURCE_DIR) + "/tests/platform/image/fixtures/hdr_rle_zero.hdr",
                   std::ios::binary);
  std::string hdr((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

  ImageDecodeWorker worker;
  worker.Submit(7, hdr);
  worker.Submit(8, png);
  // Nothing has been taken yet, so both jobs must count here even if the worker has already
  // finished one.
  EXPECT_EQ(worker.Pending(), 2);
  auto results = WaitFor(worker, 2);
  EXPECT_EQ(worker.Pending(), 0);
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0].id, 7u);
  EXPECT_FALSE(results[0].ok);
  EXPECT_EQ(results[0].error, "not a PNG or JPEG image");
  EXPECT_EQ(results[1].id, 8u);
  ASSERT_TRUE(results[1].ok) << results[1].error;
  EXPECT_EQ(results[1].image.widthPx, 3);
}

TEST(ImageDecodeWorker, ClosingDoesNotWaitOnADecodeThatNeverEnds) {
  // A decode that stays stuck until the test lets it go, as a hostile file once held a
  // decoder; the worker's owner must still be able to close.
  auto release = std::make_shared<std::promise<void>>();
  std::shared_future<void> released = release->get_future().share();
  auto started = std::make_shared<std::promise<void>>();
  {
    // The promises are captured by value because the stuck call can outlive this block and the
    // test's own handles.
    ImageDecodeWorker worker([released, started](const std::string&, eng::DecodedImage&, std::string&) {
      started->set_value();
      released.wait();
      return false;
    });
    worker.Submit(1, "stuck");
    worker.Submit(2, "never started");
    // Without this wait the worker could be closed before the decode has begun, and the stuck case
    // would not be tested.
    started->get_future().wait();
  }  // returns although the decode is still stuck
  release->set_value();
}

}  // namespace
