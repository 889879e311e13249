#pragma once
// Decodes downloaded image bytes on a thread of its own, so that neither the transfer
// thread nor the main thread waits on a decode. Closing never waits on a decode in
// progress either: a thread still busy is left to finish alone and then ends.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/image/image_decoder.h"

namespace eng {

class ImageDecodeWorker {
 public:
  struct Result {
    uint64_t id = 0;
    bool ok = false;
    DecodedImage image;
    std::string error;  // why decoding failed, when !ok
  };

  /// Decodes bytes into out; false with the reason. The default is ImageDecoder::Decode.
  using DecodeFn = std::function<bool(const std::string& bytes, DecodedImage& out, std::string& error)>;

  ImageDecodeWorker();
  explicit ImageDecodeWorker(DecodeFn decode);
  ~ImageDecodeWorker();
  ImageDecodeWorker(const ImageDecodeWorker&) = delete;
  ImageDecodeWorker& operator=(const ImageDecodeWorker&) = delete;

  /// Any thread: queues bytes to decode under an id of the caller's.
  void Submit(uint64_t id, std::string bytes);
  /// Any thread: the decodes finished since the last call, in the order they finished.
  std::vector<Result> TakeFinished();
  /// Submitted and not yet taken.
  int Pending() const;

 private:
  struct State;
  static void Run(std::shared_ptr<State> state);
  std::shared_ptr<State> state_;
};

}  // namespace eng
