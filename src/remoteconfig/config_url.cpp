/*
 * Splits, joins and normalises addresses. ResolveReference returns a reference with its own scheme
 * as it is; otherwise it takes the base apart with Split, picks or merges a path and puts scheme,
 * authority, path and the reference's query or fragment together. UrlScheme decides for both the
 * reference and the base whether a scheme is present.
 */
#include "remoteconfig/config_url.h"

#include "platform/engine/percent_encode.h"

#include <cctype>
#include <vector>

namespace config {
namespace {

struct Parts {
  std::string scheme;
  // Kept apart from the text because an authority can be present yet empty, as in a file address;
  // its "//" must then still be written back.
  bool hasAuthority = false;
  std::string authority;
  std::string path;
};

Parts Split(std::string_view url) {
  Parts p;
  p.scheme = UrlScheme(url);
  std::string_view rest = url.substr(p.scheme.empty() ? 0 : p.scheme.size() + 1);
  if (rest.substr(0, 2) == "//") {
    rest.remove_prefix(2);
    size_t end = rest.find_first_of("/?#");
    p.hasAuthority = true;
    p.authority = std::string(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
  }
  size_t end = rest.find_first_of("?#");
  p.path = std::string(rest.substr(0, end));
  return p;
}

// Removes "." and ".." segments (RFC 3986 5.2.4).
std::string RemoveDots(std::string_view path) {
  std::vector<std::string> out;
  bool absolute = !path.empty() && path.front() == '/';
  bool trailingSlash = false;
  size_t i = absolute ? 1 : 0;
  // The bound includes size() so that a closing slash yields one last empty segment: "/a/" gives
  // "a" and "", which join to "/a/" again.
  while (i <= path.size()) {
    size_t cut = path.find('/', i);
    std::string_view seg = path.substr(i, cut == std::string_view::npos ? std::string_view::npos : cut - i);
    // A final dot segment names a folder: "/a/b/.." leaves only "a" and gets its slash back as
    // "/a/".
    trailingSlash = cut == std::string_view::npos && (seg == "." || seg == "..");
    if (seg == "..") {
      // A ".." above the root is dropped, so "/../x" gives "/x".
      if (!out.empty()) out.pop_back();
    } else if (seg != ".") {
      out.emplace_back(seg);
    }
    if (cut == std::string_view::npos) break;
    i = cut + 1;
  }
  std::string result = absolute ? "/" : "";
  for (size_t k = 0; k < out.size(); ++k) {
    if (k) result += '/';
    result += out[k];
  }
  if (trailingSlash && !result.empty() && result.back() != '/') result += '/';
  return result;
}

}  // namespace

std::string UrlScheme(std::string_view url) {
  if (url.empty() || !std::isalpha(static_cast<unsigned char>(url[0]))) return "";
  for (size_t i = 1; i < url.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(url[i]);
    if (c == ':') {
      std::string s(url.substr(0, i));
      for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      return s;
    }
    // A slash before the colon ends the search, so "a/b:c" has no scheme.
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return "";
  }
  return "";
}

std::string ResolveReference(std::string_view base, std::string_view ref) {
  if (!UrlScheme(ref).empty()) return std::string(ref);
  Parts b = Split(base);
  std::string prefix = b.scheme.empty() ? "" : b.scheme + ":";
  if (ref.substr(0, 2) == "//") return prefix + std::string(ref);
  // Cut off first, so that slashes and dots in a query are not taken for path segments.
  size_t tailAt = ref.find_first_of("?#");
  std::string_view refPath = ref.substr(0, tailAt);
  std::string tail = tailAt == std::string_view::npos ? "" : std::string(ref.substr(tailAt));
  std::string authority = b.hasAuthority ? "//" + b.authority : "";
  std::string path;
  if (refPath.empty()) {
    path = b.path;
  } else if (refPath.front() == '/') {
    path = RemoveDots(refPath);
  } else {
    std::string merged;
    if (b.hasAuthority && b.path.empty()) {
      merged = "/" + std::string(refPath);
    } else {
      // The base's last segment is replaced: "/cfg/ads.xml" with "../img/a.png" merges to
      // "/cfg/../img/a.png", which resolves to "/img/a.png".
      size_t slash = b.path.rfind('/');
      merged = (slash == std::string::npos ? "" : b.path.substr(0, slash + 1)) + std::string(refPath);
    }
    path = RemoveDots(merged);
  }
  return prefix + authority + path + tail;
}

std::string FileUrl(std::string_view absolutePath) { return "file://" + eng::PercentEncode(absolutePath, "/"); }

}  // namespace config
