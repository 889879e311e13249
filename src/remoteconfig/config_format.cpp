/*
 * Holds the configuration format as a single table, built on first use and shared by reference.
 * The document checker walks it, so an entry added here is required of a document from then on.
 */
#include "remoteconfig/config_format.h"

namespace config {

const std::vector<ElementSpec>& Format() {
  using T = ValueType;
  using U = UrlKind;
  // Omitted trailing fields take their defaults: no address check and both list flags false.
  // RateLevelNum spells out U::None just to reach the flag after it. AdsOrderValue sets both
  // flags, so it needs three entries, each 0, 1 or 2.
  static const std::vector<ElementSpec> format = {
      {"MenuAd", {{"MenuAdImageurl", T::Text, U::Image}, {"MenuAdImgLink", T::Text, U::Page}}},
      {"ExitAd", {{"ExitAdImgUrl", T::Text, U::Image}, {"ExitAdImgLink", T::Text, U::Page}}},
      {"AdId_Details",
       {{"MenuAdActive", T::Integer},
        {"AdsActive", T::Integer},
        {"adDelay", T::Integer},
        {"LC_Delay", T::Float},
        {"LF_Delay", T::Float},
        {"MoreGameIconsActive", T::Integer},
        {"internalAdsActive", T::Integer}}},
      {"OneSignalId", {{"onesigID", T::Text}}},
      {"RateUs", {{"RateLevelNum", T::List, U::None, true}, {"RateDescription", T::Text}}},
      {"AdsOrder", {{"AdsOrderValue", T::List, U::None, true, true}}},
      {"ShareUs", {{"ShareLevelNum", T::List, U::None, true}, {"ShareDescription", T::Text}}},
      {"ShowAdFrom", {{"showAdFromIndex", T::WholeNumber}}},
      {"MoreGames",
       {{"MoreGamesImageUrl1", T::Text, U::Image},
        {"MoreGamesImageUrl2", T::Text, U::Image},
        {"MoreGamesImageLink1", T::Text, U::Page},
        {"MoreGamesImageLink2", T::Text, U::Page}}},
      {"MoreGamesIcon_1",
       {{"MoreGamesIcon_1_Url", T::Text, U::Image}, {"MoreGamesIcon_1_Link", T::Text, U::Page}}},
      {"MoreGamesIcon_2",
       {{"MoreGamesIcon_2_Url", T::Text, U::Image}, {"MoreGamesIcon_2_Link", T::Text, U::Page}}},
  };
  return format;
}

const ElementSpec* FindElement(std::string_view name) {
  // The match is case-sensitive, and the returned pointer stays valid because the table is static
  // and const.
  for (const auto& e : Format())
    if (e.name == name) return &e;
  return nullptr;
}

}  // namespace config
