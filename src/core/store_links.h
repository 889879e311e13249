#pragma once
// Addresses of the store's pages for a package id or the maker's developer query. The
// store's address is the maker's setting "storeBaseUrl"; values are percent-encoded so a
// setting cannot add query keys or change the path.

#include <string>
#include <string_view>

class StoreLinks {
 public:
  static constexpr const char* kDefaultBaseUrl = "https://play.google.com";

  /// The app-details page: <base>/store/apps/details?id=<packageId>.
  static std::string AppDetails(std::string_view packageId);
  /// The developer page: <base>/store/apps/developer?id=<query>.
  static std::string DeveloperPage(std::string_view query);
  /// The app-details page for the package id held by the maker's setting settingKey.
  static std::string AppDetailsFromSetting(std::string_view settingKey);
  /// Percent-encodes everything outside the unreserved set of URLs.
  static std::string EncodeQueryValue(std::string_view value);
};
