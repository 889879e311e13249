#include "platform/services/url_opener.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/log.h"
#include "platform/engine/utf8.h"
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

// A control character can end the address early in whatever reads it next; a direction
// mark or override shows the player another address than the one opened.
bool HasHiddenCharacters(std::string_view url) {
  for (size_t i = 0; i < url.size();) {
    char32_t cp = 0;
    if (!DecodeUtf8(url, i, cp) || IsInvisibleControl(cp)) return true;
  }
  return false;
}

// "https://play.google.com@evil.example/" names evil.example as the host: whatever stands
// before an @ in the authority is user info, and it only serves to disguise the host.
bool HasUserInfo(std::string_view url) {
  size_t start = url.find("://");
  if (start == std::string_view::npos) return false;
  start += 3;
  // Browsers end the authority at a backslash too, and other readers do not: searching on
  // to the first slash refuses both readings of "https://a\@b/".
  size_t end = url.find_first_of("/?#", start);
  std::string_view authority = url.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
  return authority.find('@') != std::string_view::npos;
}

}  // namespace

std::string Url::RefusalReason(std::string_view url) {
  if (HasHiddenCharacters(url)) return "it holds a control or text-direction character";
  std::string s = Scheme(url);
  bool schemeOk = (s == "http" || s == "https") ? url.size() > s.size() + 3 && url.substr(s.size(), 3) == "://"
                                                : s == "market" && url.size() > s.size() + 1;
  if (!schemeOk) return "only http, https and market links are opened";
  if (HasUserInfo(url)) return "it names user info before the host";
  return "";
}

bool Url::IsAllowed(std::string_view url) { return RefusalReason(url).empty(); }

bool Url::Open(std::string_view url) {
  std::string why = RefusalReason(url);
  if (!why.empty()) {
    Log::Warning(Str("open URL: refused '", url.substr(0, 200), "' (", why, ")"));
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
