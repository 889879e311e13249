// The kit's small actions: rate, share, the prompts, more games, the gift popup, the
// sibling-game store pages and the social actions that do nothing in this build.

#include "adkit/ad_script.h"
#include "adkit/share_sender.h"
#include "core/game_enums_data.h"
#include "core/store_links.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/services/url_opener.h"
#include "remoteconfig/vorlix_xml_reader.h"

void AdScript::RateApp() {
  eng::Url::Open(gameLink);
  eng::Log::Info("Rate::" + gameLink);
  GameEnumsData::isRadeDone = 1;
}

void AdScript::Share() {
  ShareSender* share = ShareSender::current.Get();
  // The flag says a share request was handed to the system; with no share component in
  // the scene, or a request the bridge refused, there was none.
  const bool sent = share && share->SendShare();
  if (!share) eng::Log::Warning("share: no ShareApp in the scene, nothing was sent");
  eng::Log::Info("Rate::" + gameLink);
  if (sent) GameEnumsData::isShareDone = 1;
}

void AdScript::ShowMoreGames() {
  VorlixXMLReader* reader = VorlixXMLReader::mee.Get();
  if (reader && reader->MenuAdActive == 1 && InternetRechability()) eng::SetActive(moreGamesPopup, true);
}

void AdScript::ShowRatePopup() {
  // The connection is asked only for a player who has rated already.
  if (GameEnumsData::isRadeDone != 1 || InternetRechability()) eng::SetActive(ratePopup, true);
}

void AdScript::ShowSharePopup() {
  if (GameEnumsData::isShareDone != 1 || InternetRechability()) eng::SetActive(sharePopup, true);
}

void AdScript::ShowFreeGiftPopUp() { eng::SetActive(freeGiftPopUp, true); }

void AdScript::ZephrinBikeLink() { eng::Url::Open(StoreLinks::AppDetailsFromSetting("bikeLinkPackageId")); }

void AdScript::ZephrinTracksLink() {
  eng::Url::Open(StoreLinks::AppDetailsFromSetting("tracksLinkPackageId"));
}

void AdScript::FacebookShareSDK() {}

void AdScript::FacebookInvite() {}

void AdScript::FBLogin() {}

void AdScript::FacebookLogOut() {}
