#pragma once
// One download of a URL, as a routine waits for it: `auto r = eng::Web::Get(url);
// co_await r->Wait();` then read Text() and Error() on the main thread.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/routine.h"
#include "platform/image/texture.h"

namespace eng {

enum class DownloadKind { Text, Image };

/// What a download service hands back on the main thread.
struct WebResult {
  std::string body;                       // the bytes received (capped)
  std::string error;                      // empty exactly on success
  int statusCode = 0;                     // HTTP status; 0 for file: and transport failures
  std::string contentType;                // the answer's Content-Type, empty when it gave none
  std::shared_ptr<const Texture> texture; // image downloads that decoded; else null
  bool decoded = false;                   // the service already tried to decode the image
  std::string decodeError;                // why decoding failed, when it was tried
};

/// What a POST sends; a request without one is a GET. Redirects are not followed for it,
/// since a redirected POST turns into a GET that would report success for data never taken.
struct WebPost {
  std::string body;
  std::vector<std::string> headers;  // "Name: value" lines
};

class WebRequest : public std::enable_shared_from_this<WebRequest> {
 public:
  WebRequest(std::string url, DownloadKind kind, std::optional<WebPost> post = std::nullopt)
      : url_(std::move(url)), kind_(kind), post_(std::move(post)) {}

  const std::string& Url() const { return url_; }
  DownloadKind Kind() const { return kind_; }
  /// The POST body and headers, or null for a GET.
  const WebPost* Post() const { return post_ ? &*post_ : nullptr; }
  /// True once the transfer ended, successfully or not.
  bool IsDone() const { return done_; }
  /// Done with an empty error.
  bool Succeeded() const { return done_ && result_.error.empty(); }
  /// Text downloads: the body decoded to UTF-8 without a byte-order mark (by the mark, the
  /// answer's charset, then an XML declaration); empty until done.
  const std::string& Text() const { return text_; }
  /// The body as received.
  const std::string& Bytes() const { return result_.body; }
  /// Empty exactly on success; "HTTP 404" and the like for a non-2xx status.
  const std::string& Error() const { return result_.error; }
  int StatusCode() const { return result_.statusCode; }
  /// The answer's Content-Type header; empty for file: addresses and failures.
  const std::string& ContentType() const { return result_.contentType; }
  /// Image downloads: the decoded texture, or null when the transfer failed or the data
  /// was no image (the error says which).
  std::shared_ptr<const Texture> GetTexture() const { return result_.texture; }

  /// An awaitable for routines: resumes on the first frame after the request is done.
  WaitUntil Wait() const;

  /// Called by download services on the main thread; decodes images not yet decoded.
  void Finish(WebResult result);

 private:
  std::string url_;
  DownloadKind kind_;
  std::optional<WebPost> post_;
  bool done_ = false;
  WebResult result_;
  std::string text_;
};

using WebRequestRef = std::shared_ptr<WebRequest>;

}  // namespace eng
