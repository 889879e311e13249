#pragma once
// Downloads of text and images over http, https and file URLs.

#include <string_view>

#include "platform/services/web_request.h"

namespace eng {

class Web {
 public:
  /// Starts a text download through the current engine's download service.
  static WebRequestRef Get(std::string_view url);
  /// Starts an image download; GetTexture() holds the decoded image when done.
  static WebRequestRef GetTexture(std::string_view url);
  /// Starts a POST of post.body to an http or https URL; the answer's body is Text().
  static WebRequestRef Post(std::string_view url, WebPost post);
};

}  // namespace eng
