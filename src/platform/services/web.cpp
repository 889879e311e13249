/*
 * Builds one shared request per call, hands it to the download service and returns the same
 * reference, so the caller waits on the very object the service later finishes; Get and GetTexture
 * differ only in the kind they pass.
 */
#include "platform/services/web.h"

#include "platform/services/download_service.h"
#include "platform/services/services.h"

namespace eng {
namespace {
WebRequestRef Start(std::string_view url, DownloadKind kind) {
  auto r = std::make_shared<WebRequest>(std::string(url), kind);
  Services::Get().Downloads().Start(r);
  return r;
}
}  // namespace

WebRequestRef Web::Get(std::string_view url) { return Start(url, DownloadKind::Text); }
WebRequestRef Web::GetTexture(std::string_view url) { return Start(url, DownloadKind::Image); }

WebRequestRef Web::Post(std::string_view url, WebPost post) {
  auto r = std::make_shared<WebRequest>(std::string(url), DownloadKind::Text, std::move(post));
  Services::Get().Downloads().Start(r);
  return r;
}

}  // namespace eng
