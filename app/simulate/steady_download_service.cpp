/*
 * Keeps two request objects for each download: the game's own, and a second one that a curl-backed
 * service fetches straight away. Start pairs them with a due time, and BeginFrame, which has to
 * run once per frame, drives the real service and then copies each due result into the game's
 * request.
 */
#include "simulate/steady_download_service.h"

#include <chrono>
#include <thread>

#include "platform/engine/time.h"

namespace sim {
namespace {

eng::CurlDownloadService::Options Unpaced() {
  eng::CurlDownloadService::Options o = eng::CurlDownloadService::OptionsFromSettings();
  // The hand-over time is fixed here instead; pacing would tie it to the machine's load.
  o.paceVirtualClock = false;
  return o;
}

}  // namespace

SteadyDownloadService::SteadyDownloadService(double handOverSeconds)
    : handOverSeconds_(handOverSeconds), real_(std::make_unique<eng::CurlDownloadService>(Unpaced())) {}

void SteadyDownloadService::Start(eng::WebRequestRef request) {
  auto transfer = std::make_shared<eng::WebRequest>(request->Url(), request->Kind());
  real_->Start(transfer);
  pending_.push_back({std::move(request), std::move(transfer), eng::Time::UnscaledTimeSeconds() + handOverSeconds_});
}

void SteadyDownloadService::BeginFrame() {
  real_->BeginFrame();
  const double now = eng::Time::UnscaledTimeSeconds();
  for (size_t i = 0; i < pending_.size();) {
    Pending& p = pending_[i];
    // The small slack lets a frame that lands on the due time, give or take rounding, count as due
    // instead of slipping one frame.
    if (p.dueSeconds > now + 1e-9) {
      ++i;
      continue;
    }
    // Due: wait for the real transfer, which ends at the latest at the service's time-out.
    while (!p.transfer->IsDone()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      real_->BeginFrame();
    }
    eng::WebResult result;
    result.body = p.transfer->Bytes();
    result.error = p.transfer->Error();
    result.statusCode = p.transfer->StatusCode();
    result.contentType = p.transfer->ContentType();
    result.texture = p.transfer->GetTexture();
    result.decoded = p.request->Kind() == eng::DownloadKind::Image;
    // The entry leaves the list before Finish runs, because code reacting to the result may call
    // Start, which grows pending_ and would invalidate p. The index stays put, since erasing moves
    // the next entry into this slot.
    eng::WebRequestRef request = std::move(p.request);
    pending_.erase(pending_.begin() + static_cast<long>(i));
    request->Finish(std::move(result));
  }
}

}  // namespace sim
