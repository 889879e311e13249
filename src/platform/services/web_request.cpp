/*
 * Holds the result of one download and turns it into text or a texture. Finish settles the image
 * case first and sets the done flag last, so a routine resumed by Wait finds texture and error in
 * their final state.
 */
#include "platform/services/web_request.h"

#include "platform/engine/log.h"
#include "platform/services/images.h"

namespace eng {

std::string WebRequest::Text() const {
  const std::string& b = result_.body;
  if (b.size() >= 3 && b.compare(0, 3, "\xEF\xBB\xBF") == 0) return b.substr(3);
  return b;
}

WaitUntil WebRequest::Wait() const {
  // The waiting routine shares ownership, so the request outlives every wait on it.
  if (auto self = weak_from_this().lock()) return WaitUntil([self] { return self->IsDone(); });
  // Reached when no shared_ptr owns the request; the request must then outlive the wait.
  return WaitUntil([this] { return IsDone(); });
}

void WebRequest::Finish(WebResult result) {
  result_ = std::move(result);
  if (kind_ == DownloadKind::Image) {
    if (result_.error.empty()) {
      // When the service has already tried to decode, a failure is not tried again; its
      // decodeError becomes the error below.
      if (!result_.decoded) {
        result_.texture = Images::TryDecode(result_.body, url_, result_.decodeError);
        result_.decoded = true;
      }
      if (!result_.texture) {
        result_.error = result_.decodeError.empty() ? "image: no image data" : result_.decodeError;
        Log::Warning(result_.error);
      }
    } else {
      result_.texture.reset();
    }
  }
  done_ = true;
}

}  // namespace eng
