/*
 * Plays back scripted answers without network or threads. Start logs the request, copies the
 * response set for its URL and computes a due time; BeginFrame finishes the requests that are due
 * and not stalled. Because the response is copied, a later Respond does not alter a download
 * already pending.
 */
#include "platform/services/fake_download_service.h"

#include <algorithm>

#include "platform/engine/time.h"
#include "platform/services/images.h"

namespace eng {

FakeResponse FakeResponse::Ok(std::string body, double latencySeconds) {
  return {std::move(body), "", 200, latencySeconds, ""};
}

FakeResponse FakeResponse::Typed(std::string body, std::string contentType, double latencySeconds) {
  FakeResponse r = Ok(std::move(body), latencySeconds);
  r.contentType = std::move(contentType);
  return r;
}

// Code 404 gives the error "HTTP 404", while 204 leaves the error empty and counts as a success.
FakeResponse FakeResponse::Status(int code, double latencySeconds) {
  FakeResponse r{"", "", code, latencySeconds, ""};
  if (code < 200 || code > 299) r.error = "HTTP " + std::to_string(code);
  return r;
}

FakeResponse FakeResponse::Failure(std::string error, double latencySeconds) {
  return {"", std::move(error), 0, latencySeconds, ""};
}

// Red sits in the top byte and alpha in the lowest: 0xff0000ff gives 255, 0, 0, 255, an opaque
// red.
FakeResponse FakeResponse::Png(int widthPx, int heightPx, uint32_t rgba, double latencySeconds) {
  Texture t;
  t.widthPx = widthPx;
  t.heightPx = heightPx;
  t.rgba.resize(size_t(widthPx) * heightPx * 4);
  for (size_t i = 0; i < t.rgba.size(); i += 4) {
    t.rgba[i] = uint8_t(rgba >> 24);
    t.rgba[i + 1] = uint8_t(rgba >> 16);
    t.rgba[i + 2] = uint8_t(rgba >> 8);
    t.rgba[i + 3] = uint8_t(rgba);
  }
  return Ok(Images::EncodePng(t), latencySeconds);
}

void FakeDownloadService::Respond(std::string url, FakeResponse response) {
  responses_[std::move(url)] = std::move(response);
}

// Affects later starts only; pending downloads keep the flag they were given in Start.
void FakeDownloadService::Stall(std::string url) { stalled_[std::move(url)] = true; }

// Due times stay as they were, so a download whose latency ran out while stalled finishes in the
// next BeginFrame.
void FakeDownloadService::Release(const std::string& url) {
  stalled_.erase(url);
  for (auto& p : pending_)
    if (p.request->Url() == url) p.stalled = false;
}

int FakeDownloadService::CountRequests(const std::string& url) const {
  return static_cast<int>(std::count(requested_.begin(), requested_.end(), url));
}

void FakeDownloadService::Start(WebRequestRef request) {
  requested_.push_back(request->Url());
  if (request->Post()) posted_.push_back(*request->Post());
  auto it = responses_.find(request->Url());
  FakeResponse r = it != responses_.end() ? it->second : FakeResponse::Status(404);
  bool stalled = stalled_.count(request->Url()) != 0;
  // Started at 2.0 with a latency of 0.5, a download is due at 2.5.
  pending_.push_back({std::move(request), r, Time::UnscaledTimeSeconds() + r.latencySeconds, stalled});
}

void FakeDownloadService::BeginFrame() {
  double now = Time::UnscaledTimeSeconds();
  // Finishing may start new downloads from a waiting routine only on a later frame, but
  // take the due ones out first anyway so Start during Finish is safe.
  std::vector<Pending> due;
  for (auto it = pending_.begin(); it != pending_.end();) {
    // The margin absorbs rounding in summed frame times: ten steps of 0.1 add up to slightly less
    // than 1.0.
    if (!it->stalled && it->dueSeconds <= now + 1e-9) {
      due.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  // Downloads due in the same frame finish in the order they were started, whatever their due
  // times.
  for (auto& p : due) {
    WebResult res;
    res.body = p.response.body;
    res.error = p.response.error;
    res.statusCode = p.response.statusCode;
    res.contentType = p.response.contentType;
    p.request->Finish(std::move(res));
  }
}

}  // namespace eng
