/*
 * Turns a document into one line of plain English by reading the values it needs and composing
 * them into a sentence. The reads share a flag that any failed one clears, so the text is put
 * together only after all of them have run and the flag still holds. Much like the game, it looks
 * at no more than the first three entries of a list.
 */
#include "remoteconfig/config_summary.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "platform/services/xml_document.h"
#include "remoteconfig/config_format.h"
#include "remoteconfig/config_numbers.h"

namespace config {
namespace {

// Default stream formatting drops trailing zeros, so 2.0 prints as 2 and 2.5 as 2.5;
// std::to_string would give 2.000000.
std::string Number(float v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

std::string Ordinal(int n) {
  // The last two digits settle 11 to 13 first: 112 leaves 12 and becomes 112th, while 22 falls
  // through to its last digit and becomes 22nd.
  const int lastTwo = n % 100;
  const char* suffix = (lastTwo >= 11 && lastTwo <= 13) ? "th"
                       : n % 10 == 1                     ? "st"
                       : n % 10 == 2                     ? "nd"
                       : n % 10 == 3                     ? "rd"
                                                         : "th";
  return std::to_string(n) + suffix;
}

// "2, 5 and 8": the game compares the first three entries only.
std::string Levels(const std::vector<float>& values) {
  std::vector<std::string> parts;
  for (size_t i = 0; i < values.size() && i < 3; ++i) parts.push_back(Number(values[i]));
  std::string out;
  // The separator goes before each part except the first: 2, 5, 8 grows as "2", "2, 5", "2, 5 and
  // 8". A single level stands alone.
  for (size_t i = 0; i < parts.size(); ++i) out += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
  return out;
}

// An entry other than 0, 1 or 2 shows no interstitial in its turn, hence "none".
std::string OrderEntry(float v) {
  if (v == 0) return "Admob";
  if (v == 1) return "VideoNet";
  if (v == 2) return "internal";
  return "none";
}

// Failed reads return a value and clear the flag instead of stopping, so the caller can read
// everything in a row and ask Ok once. The flag is never set again, and the document must outlive
// the reader.
class Reader {
 public:
  explicit Reader(const eng::XmlDocument& doc) : doc_(doc) {}
  std::string Text(const char* element, const char* attribute) {
    eng::XmlElement e = doc_.SelectFirst(std::string(kRootName) + "/" + element);
    if (!e || !e.HasAttribute(attribute)) ok_ = false;
    return e ? e.Attribute(attribute) : "";
  }
  int Int(const char* element, const char* attribute) {
    int v = 0;
    if (!ParseInt32(Text(element, attribute), v)) ok_ = false;
    return v;
  }
  float Float(const char* element, const char* attribute) {
    float v = 0;
    if (!ParseFloat32(Text(element, attribute), v)) ok_ = false;
    return v;
  }
  std::vector<float> List(const char* element, const char* attribute) {
    std::vector<float> v;
    if (!ParseNumberList(Text(element, attribute), v)) ok_ = false;
    return v;
  }
  bool Ok() const { return ok_; }

 private:
  const eng::XmlDocument& doc_;
  bool ok_ = true;
};

}  // namespace

std::string SummarizeDocument(std::string_view text) {
  eng::XmlDocument doc;
  if (!doc.LoadText(text)) return "";
  Reader r(doc);
  const int menuAd = r.Int("AdId_Details", "MenuAdActive");
  const int adDelay = r.Int("AdId_Details", "adDelay");
  const float lcDelay = r.Float("AdId_Details", "LC_Delay");
  const float lfDelay = r.Float("AdId_Details", "LF_Delay");
  const int icons = r.Int("AdId_Details", "MoreGameIconsActive");
  const int internal = r.Int("AdId_Details", "internalAdsActive");
  const std::vector<float> order = r.List("AdsOrder", "AdsOrderValue");
  const std::vector<float> rate = r.List("RateUs", "RateLevelNum");
  const std::vector<float> share = r.List("ShareUs", "ShareLevelNum");
  // The conversion's result is ignored on purpose, unlike in the reads above. A missing attribute
  // still empties the summary, because Text clears the flag.
  int showFrom = 0;
  // The kit reads a threshold that is not a whole number as 0, which opens at the first start.
  ParseInt32(r.Text("ShowAdFrom", "showAdFromIndex"), showFrom);
  if (!r.Ok()) return "";

  std::string turns;
  // "0_2_1" becomes "Admob, internal, VideoNet".
  for (size_t i = 0; i < order.size() && i < 3; ++i) turns += (i ? ", " : "") + OrderEntry(order[i]);
  std::ostringstream out;
  // The menu advert and internal adverts count as on at exactly 1, but the icons count as shown
  // for anything except 0, so a 2 reads as off, off and shown. A threshold of 0 or below is lifted
  // to 1 and reads as the 1st game start.
  out << (menuAd == 1 ? "menu advert on (with the exit page and the more-games popup)"
                      : "menu advert off (no exit page, no more-games popup)")
      << "; interstitials in turn " << turns << ", at least " << adDelay << " s apart, from the "
      << Ordinal(std::max(showFrom, 1)) << " game start, " << Number(lcDelay) << " s after a level complete and "
      << Number(lfDelay) << " s after a level fail"
      << "; rate prompt after level" << (rate.size() == 1 ? " " : "s ") << Levels(rate) << "; share prompt after level"
      << (share.size() == 1 ? " " : "s ") << Levels(share) << "; internal adverts " << (internal == 1 ? "on" : "off")
      << "; more-games icons " << (icons == 0 ? "hidden" : "shown");
  return out.str();
}

}  // namespace config
