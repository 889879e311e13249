/*
 * Fetches the configuration document at start-up, stores its values in the component's fields,
 * starts the advert image downloads and hands over to the ad kit. Awake settles the address and
 * starts the download routine, which ends in GetXmlData; that parses the answer or deals with the
 * failure and then schedules CheckForMenuScene. Parsing follows the format table and stores values
 * as it goes, so a fault halfway leaves the earlier ones in place. When the last good copy is
 * kept, a dry run therefore comes first, and that copy can step in before anything is stored.
 */
#include "remoteconfig/vorlix_xml_reader.h"

#include <filesystem>
#include <fstream>
#include <utility>

#include "platform/engine/app.h"
#include "platform/engine/log.h"
#include "platform/engine/registry.h"
#include "platform/engine/time.h"
#include "platform/image/texture_loader.h"
#include "platform/services/curl_download_service.h"
#include "platform/services/web.h"
#include "platform/services/xml_document.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "remoteconfig/config_format.h"
#include "remoteconfig/config_numbers.h"
#include "remoteconfig/config_receiver.h"
#include "remoteconfig/config_url.h"

namespace {

// A static inside a function is created on first use, so an override can be set before any reader
// exists and regardless of the order in which globals are initialised.
std::string& LinkOverride() {
  static std::string link;
  return link;
}

// One element of the document as the parse step reads it: each read either stores its
// value or records why it could not, and the parse stops at the first fault.
class ElementReader {
 public:
  // The path includes the root's name, so under a wrong root each element counts as missing. The
  // fault noted here makes later reads of this element fail at once.
  ElementReader(const eng::XmlDocument& doc, std::string_view name)
      : name_(name), element_(doc.SelectFirst(std::string(config::kRootName) + "/" + std::string(name))) {
    if (!element_) fault_ = "element <" + std::string(name) + "> is missing";
  }

  bool Found() const { return static_cast<bool>(element_); }
  const eng::XmlElement& Element() const { return element_; }
  const std::string& Fault() const { return fault_; }

  // The first fault sticks: later reads return false without replacing it, so the log names the
  // original cause. `out` is left alone on failure.
  bool Text(std::string_view attribute, std::string& out) {
    if (!fault_.empty()) return false;
    if (!element_.HasAttribute(attribute)) {
      fault_ = "<" + name_ + "> lacks attribute \"" + std::string(attribute) + "\"";
      return false;
    }
    out = element_.Attribute(attribute);
    return true;
  }
  bool Int(std::string_view attribute, int& out) {
    std::string text;
    // On failure Text has already recorded the missing attribute, so no second fault is written.
    if (!Text(attribute, text)) return false;
    if (config::ParseInt32(text, out)) return true;
    return Bad(attribute, text, "a whole number");
  }
  bool Float(std::string_view attribute, float& out) {
    std::string text;
    if (!Text(attribute, text)) return false;
    if (config::ParseFloat32(text, out)) return true;
    return Bad(attribute, text, "a decimal number");
  }
  /// Converts an already stored list text; the list changes only when every piece converts.
  bool List(std::string_view attribute, const std::string& text, std::vector<float>& out) {
    if (!fault_.empty()) return false;
    if (config::ParseNumberList(text, out)) return true;
    return Bad(attribute, text, "numbers joined by \"_\"");
  }

 private:
  // Returns false in every case, so the conversions can record a fault and fail in one statement.
  // Values over 40 bytes are cut to 37 plus three dots, which keeps log lines short.
  bool Bad(std::string_view attribute, const std::string& text, const char* expected) {
    std::string shown = text.size() <= 40 ? text : text.substr(0, 37) + "...";
    fault_ = "<" + name_ + "> attribute \"" + std::string(attribute) + "\" is \"" + shown +
             "\", not " + expected;
    return false;
  }

  std::string name_;
  eng::XmlElement element_;
  std::string fault_;
};

bool WriteCacheFile(const std::string& path, const std::string& text, std::string& why) {
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) std::filesystem::remove(path, ec);
  // A missing old copy is no error: exists then clears the code. What arrives here is a failed
  // query or a failed removal.
  if (ec) {
    why = "cannot remove the old copy: " + ec.message();
    return false;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.close();
  // Tested after close, since buffered data may reach the disk only then. A failed open or write
  // also shows here, because the stream keeps its failed state.
  if (!out) {
    why = "cannot write " + path;
    return false;
  }
  return true;
}

// Reads one element by its row of the format table. With a reader, each value goes to the
// reader's field and its steps run as they come; without one nothing is stored, which
// tells where the parse would stop. Lists convert once every text of the element is read.
bool ReadElement(ElementReader& element, const config::ElementSpec& spec, VorlixXMLReader* into) {
  // The constructor has already recorded the fault for a missing element.
  if (!element.Found()) return false;
  if (into && spec.found) (into->*spec.found)();
  for (const config::AttributeSpec& a : spec.attributes) {
    std::string text;
    int integer = 0;
    float decimal = 0;
    // Numbers are converted into locals first, so a field keeps its earlier value, such as the
    // scene's, when the conversion fails.
    switch (a.type) {
      case config::ValueType::Integer:
        if (!element.Int(a.name, integer)) return false;
        if (into && a.integer) into->*a.integer = integer;
        break;
      case config::ValueType::Float:
        if (!element.Float(a.name, decimal)) return false;
        if (into && a.decimal) into->*a.decimal = decimal;
        break;
      case config::ValueType::Text:
      // A WholeNumber is stored without a check, so a malformed one does not stop the parse here.
      case config::ValueType::WholeNumber:
      case config::ValueType::List:
        if (!element.Text(a.name, text)) return false;
        if (into && a.text) into->*a.text = text;
        break;
    }
    // Runs before the next attribute is read, so its effect stands even if a later one faults:
    // adDelay reaches the kit although LC_Delay turns out to be malformed.
    if (into && a.then) (into->*a.then)();
  }
  // Converting lists in a second pass means that a bad RateLevelNum still leaves RateDescription
  // stored.
  for (const config::AttributeSpec& a : spec.attributes) {
    if (a.type != config::ValueType::List) continue;
    std::vector<float> scratch;
    // The dry run has stored nothing, so it takes the text from the document again and puts the
    // numbers in a scratch list. Both runs thus convert the same text and stop at the same place.
    const std::string text = into && a.text ? into->*a.text : element.Element().Attribute(a.name);
    if (!element.List(a.name, text, into && a.list ? into->*a.list : scratch)) return false;
  }
  return true;
}

// Where the parse would stop, without storing anything. Empty when the document parses
// without a fault.
std::string FirstFault(const eng::XmlDocument& doc) {
  // An unloaded document must be caught first; otherwise the fault would name a missing element
  // instead of the XML error.
  if (!doc.IsLoaded()) return "the document is not well-formed XML: " + doc.Error();
  for (const config::ElementSpec& spec : config::Format()) {
    ElementReader element(doc, spec.name);
    if (!ReadElement(element, spec, nullptr)) return element.Fault();
  }
  return "";
}

// The maker's switch for the last good copy; anything but 0 or 1 keeps today's behaviour.
bool KeepLastGood() {
  const std::string text = eng::App::Setting("keepLastGoodConfig", "0");
  int value = 0;
  // The value goes through the document's own integer conversion, so " 1 " and "+1" switch it on,
  // while "2" or "yes" lead to the warning.
  if (config::ParseInt32(text, value) && (value == 0 || value == 1)) return value == 1;
  eng::Log::Warning("settings: keepLastGoodConfig is '" + text + "'; expected 0 or 1; using 0");
  return false;
}

// The download service's own time-out: waiting longer for the document gains nothing.
double DownloadTimeoutSeconds() {
  const double fallback = eng::CurlDownloadService::Options{}.totalTimeoutSeconds;
  float value = 0;
  // A value that does not convert, or is zero or negative, gives way to the download service's
  // default, since such a deadline would have passed before the wait began.
  if (config::ParseFloat32(eng::App::Setting("downloadTotalTimeoutSeconds"), value) && value > 0) return value;
  return fallback;
}

// Written to a neighbour and renamed over, so a run killed mid-write never leaves half a
// document behind to be trusted as the last good one.
bool WriteFileAtomically(const std::string& path, const std::string& text) {
  // The neighbour sits in the same folder, so the rename stays within one file system and needs no
  // copying.
  const std::string temporary = path + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    // The target has not been touched yet at this point, so a failed write leaves the previous
    // good copy as it was.
    if (!out) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  if (ec) std::filesystem::remove(temporary, ec);
  return !ec;
}

}  // namespace

// Derived from the cache file's name so that the two never share a path: "game.xml" gives
// "game.last-good.xml". The plain cache file is rewritten by each download that arrives, faulty or
// not, and cannot serve as the fallback.
std::string VorlixXMLReader::LastGoodPath() const {
  std::filesystem::path name(gameXmlName);
  return eng::App::DataPath(name.stem().string() + ".last-good" + name.extension().string());
}

// Takes effect only if called before Awake, which reads the link once. An empty url withdraws the
// override, and the scene's value counts again.
void VorlixXMLReader::OverrideLink(std::string url) { LinkOverride() = std::move(url); }

void VorlixXMLReader::Awake() {
  mee = this;
  // The override wins over the scene's value and is used exactly as given; the assets folder
  // lookup below applies to the scene's value alone, so an override needs its scheme.
  if (!LinkOverride().empty()) {
    XMLLink = LinkOverride();
  } else if (!XMLLink.empty() && config::UrlScheme(XMLLink).empty()) {
    // A scene value without a scheme names a document shipped in the assets folder.
    XMLLink = config::FileUrl(eng::App::AssetPath(XMLLink));
  }
  if (XMLLink.empty()) eng::Log::Error("please give xml link in xml reader in inspector");
  // Started even when the link is empty, because the hand-off to the ad kit is scheduled at the
  // end of this routine.
  StartRoutine("DownloadXmlFromServer", DownloadXmlFromServer());
}

eng::Routine VorlixXMLReader::DownloadXmlFromServer() {
  eng::Log::Info("Download XML from server_____________");
  if (config::UrlScheme(XMLLink) == "http")
    eng::Log::Warning("configuration document " + XMLLink + " is fetched over plain http; https keeps it from being swapped on the way");
  // Kept in a member because GetXmlData reads the outcome from it after the wait.
  www = eng::Web::Get(XMLLink);
  // Read once per download and kept, so the wait, the parse and the fallback all follow the same
  // choice.
  keepLastGood_ = KeepLastGood();
  if (keepLastGood_) {
    // With a copy to fall back on, a server that never answers must not hold the boot.
    co_await WaitForDocument(eng::Time::UnscaledTimeSeconds() + DownloadTimeoutSeconds());
  } else {
    co_await www->Wait();
  }
  GetXmlData();
}

// Ends on whichever comes first, the answer or the deadline, so the caller must still ask IsDone.
// Unscaled time keeps the deadline real when game time is slowed or paused.
eng::WaitUntil VorlixXMLReader::WaitForDocument(double deadlineUnscaled) const {
  // The condition owns the request, as the request's own wait does.
  return eng::WaitUntil([request = www, deadlineUnscaled] {
    return request->IsDone() || eng::Time::UnscaledTimeSeconds() >= deadlineUnscaled;
  });
}

void VorlixXMLReader::GetXmlData() {
  eng::Log::Info("GetXMLData");
  // IsDone is asked again because the wait may have ended at the deadline with the request still
  // under way.
  if (www && www->IsDone() && www->Error().empty()) {
    ParseDownloadedText(www->Text());
  } else {
    std::string why = !www ? std::string("not started")
                      : !www->IsDone()
                          ? eng::Str("no answer within ", DownloadTimeoutSeconds(), " s")
                          : www->Error();
    // With the switch off the copy is not even looked for. When the copy is applied, ApplyLastGood
    // logs the reason itself, so this warning is left for the case where nothing replaced the
    // scene's values.
    if (!keepLastGood_ || !ApplyLastGood("the download failed (" + why + ")"))
      eng::Log::Warning("configuration download failed (" + why + "); the scene's values stay in force");
  }
  // Set on success and failure alike, since it marks that the step is over and not that it went
  // well.
  parseStepDone_ = true;
  parseStepTime_ = eng::Time::TimeSeconds();
  // Scheduled after the parse so that CheckForMenuScene sees the final MenuAdActive, and on the
  // failure path too, so that a run without a connection still gets to the menu.
  ScheduleCall("CheckForMenuScene", 5.0f);
}

float VorlixXMLReader::SecondsSinceParseStep() const {
  // The 0 before the parse step equals the value right after it, so callers cannot tell the two
  // apart by this number.
  return parseStepDone_ ? static_cast<float>(eng::Time::TimeSeconds() - parseStepTime_) : 0.0f;
}

void VorlixXMLReader::ParseDownloadedText(const std::string& text) {
  const std::string path = eng::App::DataPath(gameXmlName);
  std::string why;
  eng::XmlDocument doc;
  bool loaded;
  if (WriteCacheFile(path, text, why)) {
    loaded = doc.LoadFile(path);
  } else {
    // A data folder that refuses the copy must not cost the run its configuration.
    eng::Log::Warning("configuration cache: " + why + "; parsing the downloaded text instead");
    loaded = doc.LoadText(text);
  }
  // The dry run has to come before ApplyDocument, which stores values and starts downloads that
  // could not be taken back. If there is no usable copy, the new document is applied after all, as
  // far as it goes.
  if (keepLastGood_) {
    const std::string fault = FirstFault(doc);
    if (!fault.empty() && ApplyLastGood(fault)) return;
  }
  if (!loaded) eng::Log::Warning("configuration document is not well-formed XML: " + doc.Error());
  // The order of the conditions matters: the document is applied in any case, and it is kept only
  // if it went through without a fault. The downloaded text is saved unchanged.
  if (ApplyDocument(doc) && keepLastGood_ && !WriteFileAtomically(LastGoodPath(), text))
    eng::Log::Warning("configuration: cannot keep the last good copy at " + LastGoodPath());
}

// Returns true only when the copy has taken the document's place. On false nothing has been
// stored, and the caller carries on with what it has.
bool VorlixXMLReader::ApplyLastGood(const std::string& why) {
  const std::string path = LastGoodPath();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  eng::XmlDocument doc;
  // A copy damaged since it was kept is no better than none.
  if (!doc.LoadFile(path) || !FirstFault(doc).empty()) return false;
  eng::Log::Warning("configuration: " + why + "; parsing the last good copy " + path + " instead");
  // The result needs no check, because FirstFault has just walked the same document by the same
  // rules.
  ApplyDocument(doc);
  return true;
}

bool VorlixXMLReader::ApplyDocument(const eng::XmlDocument& doc) {
  // At the first fault the rest of the document is skipped: what was stored before it
  // stays, image downloads already started go on, and the hand-off still follows.
  bool faulted = !doc.IsLoaded();
  for (const config::ElementSpec& spec : config::Format()) {
    // Going on through the table instead of leaving the loop puts the name of each skipped element
    // in the log. A document that did not load starts out faulted, so all of them are listed.
    if (faulted) {
      eng::Log::Warning("configuration: <" + std::string(spec.name) + "> skipped");
      continue;
    }
    ElementReader element(doc, spec.name);
    if (!ReadElement(element, spec, this)) {
      eng::Log::Warning("configuration: " + element.Fault() + "; this element and the rest are skipped");
      faulted = true;
    }
  }
  return !faulted;
}

void VorlixXMLReader::MenuAdFound() { eng::Log::Error("childNode.Count   :MenuAd"); }

// Runs once the link is stored; the image address comes before it in the table and is therefore
// set. ExitAdRead relies on the same order.
void VorlixXMLReader::MenuAdRead() { StartRoutine("downLoadMenuAdImg", downLoadMenuAdImg(MenuAdImageUrl)); }

void VorlixXMLReader::ExitAdRead() { StartRoutine("downLoadExitAdImg", downLoadExitAdImg(ExitAdImageUrl)); }

void VorlixXMLReader::AdDelayRead() {
  // The kit is looked up at this moment. If it does not exist yet, the delay stays in adDelay_ and
  // is not sent again from here.
  if (ConfigReceiver* kit = ConfigReceiver::current.Get()) kit->SetAdToAdDelay(adDelay_);
  else eng::Log::Warning("configuration: no ad kit to take adDelay");
}

void VorlixXMLReader::OneSignalIdRead() { eng::Log::Error("one signal ID________" + OneSignalId); }

void VorlixXMLReader::MoreGamesRead() {
  // Two separate routines, so neither picture waits for the other.
  StartRoutine("downLoad_MoreGames1_Img", downLoad_MoreGames1_Img(MoreGamesImgUrl1));
  StartRoutine("downLoad_MoreGames2_Img", downLoad_MoreGames2_Img(MoreGamesImgUrl2));
}

void VorlixXMLReader::MoreGamesIcon1Read() {
  StartRoutine("download_MoreGamesIcon_1", download_MoreGamesIcon_1(moreGamesIconUrl_1));
}

// The second icon is an element of its own, so a fault in it comes after the first icon's download
// has already begun.
void VorlixXMLReader::MoreGamesIcon2Read() {
  StartRoutine("download_MoreGamesIcon_2", download_MoreGamesIcon_2(moreGamesIconUrl_2));
}

void VorlixXMLReader::CheckForMenuScene() {
  ConfigReceiver* kit = ConfigReceiver::current.Get();
  // Only exactly 1 takes the advert path. After a failed download with no copy to fall back on,
  // the field still holds the scene's value, and that decides.
  if (MenuAdActive == 1) {
    if (kit) kit->CheckMenuAdAfter(1.0f);
    eng::Log::Info("check menu ad after 3 sec when xml loaded");
  } else {
    if (kit) kit->OpenMenuNow();
    eng::Log::Info(eng::Str("inernet not connected or menu ad active is 0__go direct to next scene",
                            MenuAdActive));
  }
  if (!kit) eng::Log::Error("CheckForMenuScene: there is no ad kit to hand over to");
}

void VorlixXMLReader::SetCompanyLogo() {
  eng::GameObject* logo = CompanyLogo.Get();
  if (!logo) {
    eng::Log::Warning("SetCompanyLogo: CompanyLogo is not set");
    return;
  }
  // Picture and size are set independently, so a logo object that lacks one of the two components
  // still gets the other.
  if (eng::Image* image = logo->GetComponent<eng::Image>())
    image->sprite = isVorlixGames ? vorlixGamesLogo : ostrelGamesLogo;
  if (eng::RectTransform* rect = logo->GetComponent<eng::RectTransform>())
    rect->sizeDelta = isVorlixGames ? glm::vec2(700, 300) : glm::vec2(700, 400);
}

// The strings are the names these members are known by outside the class, so renaming a C++ member
// need not change them, while changing a string breaks whatever refers to it. CheckForMenuScene
// must match the string given to ScheduleCall in GetXmlData.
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
