/*
 * Checks links before they leave the program and, on the desktop, starts an external program to
 * open them. Url::Open tests the address, logs the outcome and passes an accepted one to the
 * opener held by Services. XdgUrlOpener turns market links into web addresses before starting its
 * program. Launch does not repeat the scheme test, so callers should go through Url::Open.
 */
#include "platform/services/url_opener.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/log.h"
#include "platform/services/services.h"
#include "platform/services/spawn_detached.h"

namespace eng {
namespace {

std::string Scheme(std::string_view url) {
  size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return "";
  std::string s(url.substr(0, colon));
  for (char c : s)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return "";
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

bool HasControlChars(std::string_view url) {
  return std::any_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

}  // namespace

bool Url::IsAllowed(std::string_view url) {
  std::string s = Scheme(url);
  if (HasControlChars(url)) return false;
  if (s == "http" || s == "https") return url.size() > s.size() + 3 && url.substr(s.size(), 3) == "://";
  return s == "market" && url.size() > s.size() + 1;
}

bool Url::Open(std::string_view url) {
  if (!IsAllowed(url)) {
    Log::Warning(Str("open URL: refused '", url.substr(0, 200),
                     "' (only http, https and market links are opened)"));
    return false;
  }
  Log::Info(Str("open URL: ", url));
  bool ok = Services::Get().Urls().Launch(std::string(url));
  if (!ok) Log::Warning(Str("open URL: the system could not open ", url));
  return ok;
}

std::string XdgUrlOpener::DesktopAddress(const std::string& url) {
  if (Scheme(url) != "market") return url;
  // market://details?id=P -> the store's web page for P; other market paths likewise.
  std::string rest = url.substr(url.find(':') + 1);
  if (rest.rfind("//", 0) == 0) rest = rest.substr(2);
  return "https://play.google.com/store/apps/" + rest;
}

bool XdgUrlOpener::Launch(const std::string& url) {
  std::string error;
  if (!SpawnDetached({program_, DesktopAddress(url)}, error)) {
    Log::Warning(Str("open URL: cannot start ", program_, ": ", error));
    return false;
  }
  return true;
}

}  // namespace eng
