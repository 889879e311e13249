#pragma once
// Real downloads handed over at a fixed virtual time after they start, so two simulated
// sessions with the same seed see the configuration and its images at the same frame
// whatever the machine's load. A transfer that is not done by then holds the frame
// until it is (or until the real service gives up on it).

#include <memory>
#include <vector>

#include "platform/services/curl_download_service.h"
#include "platform/services/download_service.h"

namespace sim {

class SteadyDownloadService : public eng::DownloadService {
 public:
  /// handOverSeconds: unscaled seconds from Start to the hand-over.
  explicit SteadyDownloadService(double handOverSeconds);

  void Start(eng::WebRequestRef request) override;
  void BeginFrame() override;
  int InFlight() const override { return static_cast<int>(pending_.size()); }

 private:
  struct Pending {
    eng::WebRequestRef request;  // the game's request
    eng::WebRequestRef transfer; // the real transfer behind it
    double dueSeconds;
  };
  double handOverSeconds_;
  std::unique_ptr<eng::CurlDownloadService> real_;
  std::vector<Pending> pending_;
};

}  // namespace sim
