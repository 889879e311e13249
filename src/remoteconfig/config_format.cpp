/*
 * Ties the document's elements and attributes to their value types, the checks they need, and the
 * VorlixXMLReader fields and steps that receive them. The reader goes through the rows from the
 * top and stops at its first fault, so moving a row changes which values survive a faulty
 * document. Adding an attribute here makes it required for the reader and the checker alike.
 */
#include "remoteconfig/config_format.h"

#include "remoteconfig/vorlix_xml_reader.h"

namespace config {

// Built on the first call and shared afterwards, so references into it stay valid while the
// program runs. Rows hold pointers to members, not to an object's fields, so the checker can walk
// them without a reader existing.
const std::vector<ElementSpec>& Format() {
  using T = ValueType;
  using U = UrlKind;
  using R = VorlixXMLReader;
  // A `then` step sits on the last attribute it depends on: MenuAdRead hangs on the link, when the
  // image address above it is already stored. List rows name two fields, the raw text and the
  // numbers converted from it. Designated initialisers must keep the order in which AttributeSpec
  // declares its members.
  static const std::vector<ElementSpec> format = {
      {"MenuAd",
       {{.name = "MenuAdImageurl", .type = T::Text, .url = U::Image, .text = &R::MenuAdImageUrl},
        {.name = "MenuAdImgLink", .type = T::Text, .url = U::Page, .text = &R::MenuAdImageLink,
         .then = &R::MenuAdRead}},
       &R::MenuAdFound},
      {"ExitAd",
       {{.name = "ExitAdImgUrl", .type = T::Text, .url = U::Image, .text = &R::ExitAdImageUrl},
        {.name = "ExitAdImgLink", .type = T::Text, .url = U::Page, .text = &R::ExitAdImageLink,
         .then = &R::ExitAdRead}}},
      {"AdId_Details",
       {{.name = "MenuAdActive", .type = T::Integer, .integer = &R::MenuAdActive},
        {.name = "AdsActive", .type = T::Integer, .integer = &R::AdsActive},
        {.name = "adDelay", .type = T::Integer, .integer = &R::adDelay_, .then = &R::AdDelayRead},
        {.name = "LC_Delay", .type = T::Float, .decimal = &R::LC_delay},
        {.name = "LF_Delay", .type = T::Float, .decimal = &R::LF_Delay},
        {.name = "MoreGameIconsActive", .type = T::Integer, .integer = &R::moreGamesIconsActive},
        {.name = "internalAdsActive", .type = T::Integer, .integer = &R::internalAdsActive}}},
      {"OneSignalId", {{.name = "onesigID", .type = T::Text, .text = &R::OneSignalId, .then = &R::OneSignalIdRead}}},
      {"RateUs",
       {{.name = "RateLevelNum", .type = T::List, .needsThreeEntries = true, .text = &R::RateLevelNum,
         .list = &R::RateData},
        {.name = "RateDescription", .type = T::Text, .text = &R::RateDescriptionText}}},
      {"AdsOrder",
       {{.name = "AdsOrderValue", .type = T::List, .needsThreeEntries = true, .isOrder = true,
         .text = &R::AdsOrderValue, .list = &R::adsOrderData}}},
      {"ShareUs",
       {{.name = "ShareLevelNum", .type = T::List, .needsThreeEntries = true, .text = &R::ShareLevelNum,
         .list = &R::ShareData},
        {.name = "ShareDescription", .type = T::Text, .text = &R::ShareDescriptionText}}},
      {"ShowAdFrom", {{.name = "showAdFromIndex", .type = T::WholeNumber, .text = &R::showAdFromIndex}}},
      {"MoreGames",
       {{.name = "MoreGamesImageUrl1", .type = T::Text, .url = U::Image, .text = &R::MoreGamesImgUrl1},
        {.name = "MoreGamesImageUrl2", .type = T::Text, .url = U::Image, .text = &R::MoreGamesImgUrl2},
        {.name = "MoreGamesImageLink1", .type = T::Text, .url = U::Page, .text = &R::MoreGamesImgLink1},
        {.name = "MoreGamesImageLink2", .type = T::Text, .url = U::Page, .text = &R::MoreGamesImgLink2,
         .then = &R::MoreGamesRead}}},
      {"MoreGamesIcon_1",
       {{.name = "MoreGamesIcon_1_Url", .type = T::Text, .url = U::Image, .text = &R::moreGamesIconUrl_1},
        {.name = "MoreGamesIcon_1_Link", .type = T::Text, .url = U::Page, .text = &R::moreGamesIconLink_1,
         .then = &R::MoreGamesIcon1Read}}},
      {"MoreGamesIcon_2",
       {{.name = "MoreGamesIcon_2_Url", .type = T::Text, .url = U::Image, .text = &R::moreGamesIconUrl_2},
        {.name = "MoreGamesIcon_2_Link", .type = T::Text, .url = U::Page, .text = &R::moreGamesIconLink_2,
         .then = &R::MoreGamesIcon2Read}}},
  };
  return format;
}

// Compares names exactly, case included, and returns null for an unknown one. The pointer leads
// into the shared table, so the caller must not delete it.
const ElementSpec* FindElement(std::string_view name) {
  for (const auto& e : Format())
    if (e.name == name) return &e;
  return nullptr;
}

}  // namespace config
