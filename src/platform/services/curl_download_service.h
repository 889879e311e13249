#pragma once
// Real downloads: libcurl on one worker thread with up to six transfers at once; images
// are decoded on a thread of their own, so a slow decode holds back neither later
// transfers nor the frame nor the exit. Results are handed to their requests on the main
// thread in BeginFrame.
// Nothing starts before the first download: the worker thread begins then and opens
// libcurl itself (CurlLibrary), so a run that downloads nothing neither maps the library
// nor waits for it, and a missing library fails each download with the reason.
// While a transfer is in flight, BeginFrame holds the frame back so that the virtual clock
// runs no faster than the wall clock.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/image/image_decode_worker.h"
#include "platform/services/download_service.h"

namespace eng {

struct CurlLibrary;

class CurlDownloadService : public DownloadService {
 public:
  struct Options {
    double connectTimeoutSeconds = 10;
    double totalTimeoutSeconds = 30;
    size_t maxTextBytes = 1024 * 1024;
    size_t maxImageBytes = 16 * 1024 * 1024;
    int maxInFlight = 6;
    bool paceVirtualClock = true;
    // The library the worker opens: the runtime package's versioned soname.
    std::string library = "libcurl.so.4";
  };
  /// The options from the maker's settings (downloadConnectTimeoutSeconds,
  /// downloadTotalTimeoutSeconds, downloadMaxTextBytes, downloadMaxImageBytes).
  static Options OptionsFromSettings();

  explicit CurlDownloadService(Options options);
  CurlDownloadService() : CurlDownloadService(OptionsFromSettings()) {}
  ~CurlDownloadService() override;

  void Start(WebRequestRef request) override;
  void BeginFrame() override;
  int InFlight() const override { return static_cast<int>(requests_.size()); }

 private:
  struct Job {
    uint64_t id;
    std::string url;
    DownloadKind kind;
    std::optional<WebPost> post;
  };
  struct Done {
    uint64_t id;
    WebResult result;
  };
  void Run();
  void Pace();
  void Hand(uint64_t id, WebResult result);

  Options options_;
  // Main thread only.
  std::map<uint64_t, WebRequestRef> requests_;
  std::map<uint64_t, WebResult> decoding_;  // image transfers done, waiting on their decode
  std::unique_ptr<ImageDecodeWorker> decoder_;  // from the first image on
  uint64_t nextId_ = 0;
  std::chrono::steady_clock::time_point lastFrame_{};
  // Shared with the worker.
  std::mutex mutex_;
  std::deque<Job> queued_;
  std::vector<Done> done_;
  bool stop_ = false;
  std::string unusable_;  // why libcurl cannot be used; set once, then every job fails with it
  const CurlLibrary* curl_ = nullptr;  // set with multi_
  void* multi_ = nullptr;  // CURLM*, the worker's own, while its loop runs
  std::thread worker_;     // from the first Start on
};

}  // namespace eng
