#include "remoteconfig/vorlix_xml_reader.h"

#include "adkit/ad_script.h"
#include "platform/engine/log.h"
#include "platform/engine/registry.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/texture_loader.h"

namespace {
std::string& LinkOverride() {
  static std::string link;
  return link;
}
}  // namespace

void VorlixXMLReader::OverrideLink(std::string url) { LinkOverride() = std::move(url); }

void VorlixXMLReader::Awake() {
  mee = this;
  if (!LinkOverride().empty()) XMLLink = LinkOverride();
  if (XMLLink.empty()) eng::Log::Error("please give xml link in xml reader in inspector");
}

void VorlixXMLReader::CheckForMenuScene() {
  AdScript* kit = AdScript::_instance.Get();
  if (MenuAdActive == 1) {
    if (kit) kit->ScheduleCall("CheckMenuAd", 1.0f);
    eng::Log::Info("check menu ad after 3 sec when xml loaded");
  } else {
    if (kit) kit->OpenMenuScene();
    eng::Log::Info(eng::Str("inernet not connected or menu ad active is 0__go direct to next scene",
                            MenuAdActive));
  }
}

void VorlixXMLReader::SetCompanyLogo() {
  eng::GameObject* logo = CompanyLogo.Get();
  if (!logo) {
    eng::Log::Warning("SetCompanyLogo: CompanyLogo is not set");
    return;
  }
  if (eng::Image* image = logo->GetComponent<eng::Image>())
    image->sprite = isVorlixGames ? vorlixGamesLogo : ostrelGamesLogo;
  if (eng::RectTransform* rect = logo->GetComponent<eng::RectTransform>())
    rect->sizeDelta = isVorlixGames ? glm::vec2(700, 300) : glm::vec2(700, 400);
}

ENG_REGISTER_COMPONENT(VorlixXMLReader, [](eng::ClassBuilder<VorlixXMLReader>& c) {
  c.Field("XMLLink", &VorlixXMLReader::XMLLink)
      .Field("gameXmlName", &VorlixXMLReader::gameXmlName)
      .Field("MenuAdImageUrl", &VorlixXMLReader::MenuAdImageUrl)
      .Field("MenuAdImageLink", &VorlixXMLReader::MenuAdImageLink)
      .Field("ExitAdImageUrl", &VorlixXMLReader::ExitAdImageUrl)
      .Field("ExitAdImageLink", &VorlixXMLReader::ExitAdImageLink)
      .Field("MenuAdActive", &VorlixXMLReader::MenuAdActive)
      .Field("AdsActive", &VorlixXMLReader::AdsActive)
      .Field("moreGamesIconsActive", &VorlixXMLReader::moreGamesIconsActive)
      .Field("internalAdsActive", &VorlixXMLReader::internalAdsActive)
      .Field("LC_delay", &VorlixXMLReader::LC_delay)
      .Field("LF_Delay", &VorlixXMLReader::LF_Delay)
      .Field("OneSignalId", &VorlixXMLReader::OneSignalId)
      .Field("RateLevelNum", &VorlixXMLReader::RateLevelNum)
      .Field("RateDescriptionText", &VorlixXMLReader::RateDescriptionText)
      .Field("ShareLevelNum", &VorlixXMLReader::ShareLevelNum)
      .Field("ShareDescriptionText", &VorlixXMLReader::ShareDescriptionText)
      .Field("AdsOrderValue", &VorlixXMLReader::AdsOrderValue)
      .Field("adsOrderData", &VorlixXMLReader::adsOrderData)
      .Field("showAdFromIndex", &VorlixXMLReader::showAdFromIndex)
      .Field("MoreGamesImgUrl1", &VorlixXMLReader::MoreGamesImgUrl1)
      .Field("MoreGamesImgUrl2", &VorlixXMLReader::MoreGamesImgUrl2)
      .Field("MoreGamesImgLink1", &VorlixXMLReader::MoreGamesImgLink1)
      .Field("MoreGamesImgLink2", &VorlixXMLReader::MoreGamesImgLink2)
      .Field("moreGamesIconUrl_1", &VorlixXMLReader::moreGamesIconUrl_1)
      .Field("moreGamesIconLink_1", &VorlixXMLReader::moreGamesIconLink_1)
      .Field("moreGamesIconUrl_2", &VorlixXMLReader::moreGamesIconUrl_2)
      .Field("moreGamesIconLink_2", &VorlixXMLReader::moreGamesIconLink_2)
      .Field("isVorlixGames", &VorlixXMLReader::isVorlixGames)
      .Field("moreGamesIcon1Sprite", &VorlixXMLReader::moreGamesIcon1Sprite)
      .Field("moreGamescon2Sprite", &VorlixXMLReader::moreGamescon2Sprite)
      .Field("CompanyLogo", &VorlixXMLReader::CompanyLogo)
      .Field("vorlixGamesLogo", &VorlixXMLReader::vorlixGamesLogo)
      .Field("ostrelGamesLogo", &VorlixXMLReader::ostrelGamesLogo)
      .Method("SetCompanyLogo", &VorlixXMLReader::SetCompanyLogo)
      .Method("CheckForMenuScene", &VorlixXMLReader::CheckForMenuScene)
      .Method("CheckRateSharePopUp", &VorlixXMLReader::CheckRateSharePopUp);
})
