/*
 * Runs image decodes one at a time on a detached thread. Submit queues a job and wakes Run, which
 * decodes it and puts the result in a finished list that TakeFinished empties. The owner and the
 * thread each hold a shared_ptr to the same State, and its mutex guards the queue, the results,
 * the count and the flags.
 */
#include "platform/image/image_decode_worker.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace eng {

struct ImageDecodeWorker::State {
  struct Job {
    uint64_t id;
    std::string bytes;
  };
  mutable std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable idle;
  std::deque<Job> jobs;
  std::vector<Result> finished;
  DecodeFn decode;
  int pending = 0;  // submitted, not yet taken
  bool stop = false;
  bool exited = false;
};

namespace {

// How long closing waits for a decode in progress before leaving it to finish alone.
constexpr auto kCloseGrace = std::chrono::milliseconds(500);

}  // namespace

void ImageDecodeWorker::Run(std::shared_ptr<State> s) {
  std::unique_lock<std::mutex> lock(s->mutex);
  for (;;) {
    // The condition is tested before sleeping, so a job submitted before the thread gets here is
    // not missed.
    s->wake.wait(lock, [&] { return s->stop || !s->jobs.empty(); });
    if (s->stop) break;
    auto job = std::move(s->jobs.front());
    s->jobs.pop_front();
    // Decoding runs unlocked, so Submit, TakeFinished and Pending do not wait for it.
    lock.unlock();
    Result r;
    r.id = job.id;
    r.ok = s->decode(job.bytes, r.image, r.error);
    job.bytes.clear();
    lock.lock();
    s->finished.push_back(std::move(r));
  }
  // Set under the lock, so the destructor sees it either before it waits or on being notified.
  s->exited = true;
  s->idle.notify_all();
}

ImageDecodeWorker::ImageDecodeWorker()
    : ImageDecodeWorker([](const std::string& bytes, DecodedImage& out, std::string& error) {
        return ImageDecoder::Decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), out, error);
      }) {}

ImageDecodeWorker::ImageDecodeWorker(DecodeFn decode) : state_(std::make_shared<State>()) {
  // Must be set before the thread starts, because Run reads it without the lock.
  state_->decode = std::move(decode);
  std::thread(Run, state_).detach();
}

ImageDecodeWorker::~ImageDecodeWorker() {
  std::unique_lock<std::mutex> lock(state_->mutex);
  state_->stop = true;
  // Queued jobs are dropped; only a decode already under way can still finish.
  state_->jobs.clear();
  state_->wake.notify_all();
  // The thread shares the state, so leaving early is safe; waiting a little keeps a clean
  // exit the usual case.
  state_->idle.wait_for(lock, kCloseGrace, [&] { return state_->exited; });
}

void ImageDecodeWorker::Submit(uint64_t id, std::string bytes) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->jobs.push_back({id, std::move(bytes)});
  ++state_->pending;
  state_->wake.notify_one();
}

std::vector<ImageDecodeWorker::Result> ImageDecodeWorker::TakeFinished() {
  std::lock_guard<std::mutex> lock(state_->mutex);
  std::vector<Result> out;
  out.swap(state_->finished);
  // The count falls here and not when a decode ends: with three submitted and one finished, it
  // stays 3 until that result is taken, then becomes 2.
  state_->pending -= static_cast<int>(out.size());
  return out;
}

int ImageDecodeWorker::Pending() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->pending;
}

}  // namespace eng
