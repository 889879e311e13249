/*
 * Joins a base address, read from the settings on every call, with a fixed path and one
 * percent-encoded value.
 */
#include "core/store_links.h"

#include "platform/engine/percent_encode.h"

#include <cctype>

#include "platform/engine/app.h"

namespace {
std::string Base() {
  // Trailing slashes are stripped because the appended paths start with one; a base ending in "//"
  // loses both.
  std::string base = eng::App::Setting("storeBaseUrl", StoreLinks::kDefaultBaseUrl);
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base;
}
}  // namespace

std::string StoreLinks::EncodeQueryValue(std::string_view value) { return eng::PercentEncode(value); }

std::string StoreLinks::AppDetails(std::string_view packageId) {
  return Base() + "/store/apps/details?id=" + EncodeQueryValue(packageId);
}

std::string StoreLinks::DeveloperPage(std::string_view query) {
  return Base() + "/store/apps/developer?id=" + EncodeQueryValue(query);
}

std::string StoreLinks::AppDetailsFromSetting(std::string_view settingKey) {
  return AppDetails(eng::App::Setting(settingKey));
}
