#pragma once
// The configuration reader: downloads the maker's configuration document once per run,
// keeps a copy in the data folder, parses it into plain fields, starts the downloads of
// the advert images it names and hands over to the boot flow 5 s after the parse step.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/image/texture.h"

namespace eng {
class Image;
class WebRequest;
class XmlDocument;
}  // namespace eng

namespace config {
struct ElementSpec;
const std::vector<ElementSpec>& Format();
}  // namespace config

class VorlixXMLReader : public eng::Component {
 public:
  /// The one reader of the run; reads null before it exists.
  static inline eng::Ref<VorlixXMLReader> mee;

  std::string XMLLink;                        ///< address of the configuration document
  std::string gameXmlName = "AdsetupXML.xml";  ///< name of the cached copy in the data folder
  std::shared_ptr<eng::WebRequest> www;        ///< the document's download, once started

  std::string MenuAdImageUrl, MenuAdImageLink;
  std::string ExitAdImageUrl, ExitAdImageLink;
  int MenuAdActive = 0;          ///< exactly 1 enables the menu advert, exit page and more games
  int AdsActive = 0;             ///< traced by the scheduler only
  int moreGamesIconsActive = 1;  ///< exactly 0 hides the more-games icons
  int internalAdsActive = 0;     ///< exactly 1 lets the scheduler show the internal advert
  float LC_delay = 0;            ///< seconds from the level-complete page to its interstitial
  float LF_Delay = 0;            ///< seconds from the level-fail page to its interstitial
  std::string OneSignalId;
  std::string RateLevelNum, RateDescriptionText;
  std::string ShareLevelNum, ShareDescriptionText;
  std::string AdsOrderValue;
  std::vector<float> adsOrderData;  ///< AdsOrderValue as numbers
  std::string showAdFromIndex;      ///< show-from threshold as text; the kit converts it
  std::string MoreGamesImgUrl1, MoreGamesImgUrl2, MoreGamesImgLink1, MoreGamesImgLink2;
  std::string moreGamesIconUrl_1, moreGamesIconLink_1, moreGamesIconUrl_2, moreGamesIconLink_2;
  eng::SpriteRef moreGamesIcon1Sprite;  ///< downloaded icon images, copied by the icons
  eng::SpriteRef moreGamescon2Sprite;
  bool isVorlixGames = true;
  eng::Ref<eng::GameObject> CompanyLogo;
  eng::SpriteRef vorlixGamesLogo;
  eng::SpriteRef ostrelGamesLogo;

  void Awake() override;
  /// Downloads the document and runs the parse step.
  eng::Routine DownloadXmlFromServer();
  /// The parse step; schedules CheckForMenuScene 5 s later whatever the outcome.
  void GetXmlData();
  /// True once the parse step ran (successfully or after a failed download).
  bool IsParseStepDone() const { return parseStepDone_; }
  /// Game seconds since the parse step, for the loading page's progress.
  float SecondsSinceParseStep() const;
  /// The boot hand-off to the ad kit.
  void CheckForMenuScene();
  /// Decides after a completed level whether the rate or share prompt follows.
  void CheckRateSharePopUp(int levelNumber);
  /// Shows the maker's or the second publisher's logo on CompanyLogo.
  void SetCompanyLogo();

  // The six image routines, each started by the parse step with the URL it just read.
  eng::Routine downLoadMenuAdImg(std::string url);
  eng::Routine downLoadExitAdImg(std::string url);
  eng::Routine downLoad_MoreGames1_Img(std::string url);
  eng::Routine downLoad_MoreGames2_Img(std::string url);
  eng::Routine download_MoreGamesIcon_1(std::string url);
  eng::Routine download_MoreGamesIcon_2(std::string url);

  const std::vector<float>& RateDataValues() const { return RateData; }
  const std::vector<float>& ShareDataValues() const { return ShareData; }

  /// With the setting "keepLastGoodConfig" 1: the copy of the last document that parsed
  /// without a fault, beside the cache ("AdsetupXML.last-good.xml" by default).
  std::string LastGoodPath() const;

  /// The runner's --config-url: replaces the scene's XMLLink of every reader created later.
  static void OverrideLink(std::string url);

 private:
  // The format table names the fields and steps that each attribute of the document feeds.
  friend const std::vector<config::ElementSpec>& config::Format();

  // Steps of the parse, run as the walk over the format table reaches them.
  void MenuAdFound();
  void MenuAdRead();
  void ExitAdRead();
  void AdDelayRead();
  void OneSignalIdRead();
  void MoreGamesRead();
  void MoreGamesIcon1Read();
  void MoreGamesIcon2Read();

  /// Resumes when the document's download is done or at the deadline, whichever is first.
  eng::WaitUntil WaitForDocument(double deadlineUnscaled) const;
  void ParseDownloadedText(const std::string& text);
  /// Stores the document's fields; false when it stopped at a fault.
  bool ApplyDocument(const eng::XmlDocument& doc);
  /// Parses the last good copy in place of a failed or faulty download; false when there
  /// is no usable copy (the caller then goes on as without the setting).
  bool ApplyLastGood(const std::string& why);
  /// Fetches an image of the document and hands its sprite to place; nothing on failure.
  // slot names the image in the log ("menu ad"); an empty url means the document leaves
  // the slot empty on purpose.
  eng::Routine FetchSprite(std::string slot, std::string url, std::function<void(eng::SpriteRef)> place);

  std::vector<float> RateData;   ///< RateLevelNum as numbers
  std::vector<float> ShareData;  ///< ShareLevelNum as numbers
  int adDelay_ = 0;              ///< the document's adDelay, handed on to the ad kit
  bool keepLastGood_ = false;
  bool parseStepDone_ = false;
  double parseStepTime_ = 0;
};
