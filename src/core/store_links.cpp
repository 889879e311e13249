#include "core/store_links.h"

#include <cctype>

#include "platform/engine/app.h"

namespace {
std::string Base() {
  std::string base = eng::App::Setting("storeBaseUrl", StoreLinks::kDefaultBaseUrl);
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base;
}
}  // namespace

std::string StoreLinks::EncodeQueryValue(std::string_view value) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : value) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string StoreLinks::AppDetails(std::string_view packageId) {
  return Base() + "/store/apps/details?id=" + EncodeQueryValue(packageId);
}

std::string StoreLinks::DeveloperPage(std::string_view query) {
  return Base() + "/store/apps/developer?id=" + EncodeQueryValue(query);
}

std::string StoreLinks::AppDetailsFromSetting(std::string_view settingKey) {
  return AppDetails(eng::App::Setting(settingKey));
}
