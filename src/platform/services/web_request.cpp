#include "platform/services/web_request.h"

#include "platform/engine/log.h"
#include "platform/services/images.h"
#include "platform/services/text_decoding.h"

namespace eng {

WaitUntil WebRequest::Wait() const {
  // The waiting routine shares ownership, so the request outlives every wait on it.
  if (auto self = weak_from_this().lock()) return WaitUntil([self] { return self->IsDone(); });
  // Reached when no shared_ptr owns the request; the request must then outlive the wait.
  return WaitUntil([this] { return IsDone(); });
}

void WebRequest::Finish(WebResult result) {
  result_ = std::move(result);
  if (kind_ == DownloadKind::Text && result_.error.empty()) {
    std::string why;
    if (!DecodeTextBody(result_.body, result_.contentType, text_, why)) {
      // Text the game cannot read is a failed download, not a document of garbage.
      result_.error = "download: " + why;
      text_.clear();
      Log::Warning(Str("download: ", url_, ": ", result_.error));
    }
  }
  if (kind_ == DownloadKind::Image) {
    if (result_.error.empty()) {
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
