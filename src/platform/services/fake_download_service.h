#pragma once
// Scripted responses with latency on the virtual (unscaled) clock, for tests.

#include <map>
#include <string>
#include <vector>

#include "platform/services/download_service.h"

namespace eng {

struct FakeResponse {
  std::string body;
  std::string error;            // empty for success
  int statusCode = 200;
  double latencySeconds = 0;    // unscaled seconds from Start to the hand-over
  std::string contentType;      // the answer's Content-Type header; empty for none

  /// A success with this body.
  static FakeResponse Ok(std::string body, double latencySeconds = 0);
  /// A success with this body sent under this Content-Type (for example "text/xml; charset=ISO-8859-1").
  static FakeResponse Typed(std::string body, std::string contentType, double latencySeconds = 0);
  /// A failure as the real service reports it ("HTTP 404" and status 404 for 404).
  static FakeResponse Status(int code, double latencySeconds = 0);
  /// A transport failure with this error text and no status.
  static FakeResponse Failure(std::string error, double latencySeconds = 0);
  /// A success whose body is a PNG of this size and colour.
  static FakeResponse Png(int widthPx, int heightPx, uint32_t rgba = 0xff0000ff,
                          double latencySeconds = 0);
};

class FakeDownloadService : public DownloadService {
 public:
  /// Every later request of url gets this response. Unknown URLs get HTTP 404.
  void Respond(std::string url, FakeResponse response);
  /// Holds every transfer of url until Release(url) (a server that never answers).
  void Stall(std::string url);
  void Release(const std::string& url);

  /// Every URL started, in order.
  const std::vector<std::string>& Requested() const { return requested_; }
  int CountRequests(const std::string& url) const;
  /// The bodies of every POST started, in order.
  const std::vector<WebPost>& Posted() const { return posted_; }

  void Start(WebRequestRef request) override;
  void BeginFrame() override;
  int InFlight() const override { return static_cast<int>(pending_.size()); }

 private:
  struct Pending {
    WebRequestRef request;
    FakeResponse response;
    double dueSeconds;
    bool stalled;
  };
  std::map<std::string, FakeResponse> responses_;
  std::map<std::string, bool> stalled_;
  std::vector<Pending> pending_;
  std::vector<std::string> requested_;
  std::vector<WebPost> posted_;
};

}  // namespace eng
