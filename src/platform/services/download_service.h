#pragma once
// The interface behind eng::Web: starts downloads and finishes them on the main thread.

#include "platform/services/web_request.h"

namespace eng {

class DownloadService {
 public:
  virtual ~DownloadService() = default;
  /// Starts a transfer; the request is finished later, from BeginFrame.
  virtual void Start(WebRequestRef request) = 0;
  /// Main thread, once a frame: hands over finished transfers.
  virtual void BeginFrame() = 0;
  /// Transfers started and not yet handed over.
  virtual int InFlight() const = 0;
};

}  // namespace eng
