// The configuration reader: what the parse step stores, in which order it starts the
// image downloads, its cache copy, and what a fault in the document leaves behind.

#include "remoteconfig/vorlix_xml_reader.h"

#include "adkit/boot_fixture.h"
#include "platform/image/texture_loader.h"
#include "platform/services/curl_download_service.h"
#include "platform/ui/rect_transform.h"
#include "remoteconfig/config_documents.h"
#include "remoteconfig/config_format.h"

namespace boottest {
namespace {

using ReaderTest = BootTest;

// The answers are set before Boot so that they are ready when the reader asks for the document. A
// few frames are enough for the fake download and the parse step.
TEST_F(ReaderTest, GoodDocumentFillsEveryField) {
  ServeDocument(testdocs::Good("1"));
  ServeImages();
  Boot();
  engine.StepFrames(3);
  VorlixXMLReader& r = Reader();
  EXPECT_EQ(r.MenuAdImageUrl, "http://cfg.test/img/menu.png");
  EXPECT_EQ(r.MenuAdImageLink, "https://play.google.com/store/apps/details?id=a.b.menu");
  EXPECT_EQ(r.ExitAdImageUrl, "http://cfg.test/img/exit.png");
  EXPECT_EQ(r.ExitAdImageLink, "https://play.google.com/store/apps/details?id=a.b.exit");
  EXPECT_EQ(r.MenuAdActive, 1);
  EXPECT_EQ(r.AdsActive, 1);
  // This value lands on the ad kit and not on the reader, unlike its neighbours.
  EXPECT_EQ(Kit().AdtoAdDelay, 45);
  EXPECT_FLOAT_EQ(r.LC_delay, 2.5f);
  EXPECT_FLOAT_EQ(r.LF_Delay, 1.5f);
  EXPECT_EQ(r.moreGamesIconsActive, 2);
  EXPECT_EQ(r.internalAdsActive, 1);
  EXPECT_EQ(r.OneSignalId, "sig-123");
  EXPECT_TRUE(log.Contains("one signal ID________sig-123"));
  EXPECT_EQ(r.RateLevelNum, "3_6_9");
  // The text and the numbers are kept side by side: "3_6_9" is split at the underscores into 3, 6
  // and 9.
  EXPECT_EQ(r.RateDataValues(), (std::vector<float>{3, 6, 9}));
  EXPECT_EQ(r.RateDescriptionText, "Rate us");
  EXPECT_EQ(r.AdsOrderValue, "2_0_1");
  EXPECT_EQ(r.adsOrderData, (std::vector<float>{2, 0, 1}));
  EXPECT_EQ(r.ShareLevelNum, "4_7_10");
  EXPECT_EQ(r.ShareDataValues(), (std::vector<float>{4, 7, 10}));
  EXPECT_EQ(r.ShareDescriptionText, "Share us");
  EXPECT_EQ(r.showAdFromIndex, "3");
  EXPECT_EQ(r.MoreGamesImgUrl1, "http://cfg.test/img/mg1.png");
  EXPECT_EQ(r.MoreGamesImgLink2, "https://play.google.com/store/apps/details?id=a.b.mg2");
  EXPECT_EQ(r.moreGamesIconLink_1, "https://play.google.com/store/apps/details?id=a.b.icon1");
  EXPECT_EQ(r.moreGamesIconUrl_2, "http://cfg.test/img/icon2.png");
  EXPECT_TRUE(log.Contains("childNode.Count   :MenuAd"));
}

// Compares the complete request list, so an image that is missing, repeated or out of order fails,
// and then checks where each sprite ends up.
TEST_F(ReaderTest, ImagesStartInOrderAndLandOnTheirTargets) {
  ServeDocument(testdocs::Good());
  ServeImages(0.5);
  Boot();
  // Each of the six images takes 0.5 s. One after another they would need 3 s, so having them all
  // after 1 s shows that the downloads overlap.
  engine.StepSeconds(1);
  std::vector<std::string> expected = {kDocUrl};
  for (const char* url : kImageUrls) expected.push_back(url);
  EXPECT_EQ(Downloads().Requested(), expected);
  EXPECT_TRUE(log.Contains("download menu ad image____________"));
  EXPECT_TRUE(log.Contains("download Exit ad image____________"));
  for (auto* image : {&Kit().MenuAdImage, &Kit().ExitAdImage, &Kit().MoreGamesImg1, &Kit().MoreGamesImg2}) {
    ASSERT_TRUE((*image)->sprite);
    // The sprite covers the full 512 by 256 texture, with its pivot in the corner.
    EXPECT_EQ((*image)->sprite->rectPx, glm::vec4(0, 0, 512, 256));
    EXPECT_EQ((*image)->sprite->pivot, glm::vec2(0, 0));
  }
  // The icon sprites are held by the reader itself instead of an image on the kit.
  ASSERT_TRUE(Reader().moreGamesIcon1Sprite);
  ASSERT_TRUE(Reader().moreGamescon2Sprite);
  EXPECT_EQ(Reader().moreGamescon2Sprite->texture->widthPx, 512);
  // Guards against both icons ending up with the same sprite.
  EXPECT_NE(Reader().moreGamesIcon1Sprite, Reader().moreGamescon2Sprite);
}

// Covers a single value without a separator, a repeated value and a fraction.
TEST_F(ReaderTest, ListRuleCases) {
  struct Case {
    std::string order;
    std::vector<float> values;
  };
  for (const Case& c : {Case{"1", {1}}, Case{"0_1_2_0", {0, 1, 2, 0}}, Case{"0.5_3_1", {0.5f, 3, 1}}}) {
    SCOPED_TRACE(c.order);
    // Each case boots on an engine of its own. The fake answer is registered after that engine is
    // created, because the services belong to it.
    eng::Engine fresh;
    eng::Services::Get().FakeDownloads().Respond(
        kDocUrl, eng::FakeResponse::Ok(testdocs::GoodWith("AdsOrderValue=\"2_0_1\"", "AdsOrderValue=\"" + c.order + "\"")));
    std::string error;
    ASSERT_TRUE(fresh.Scenes().LoadNow(std::string(SKYWAY_SOURCE_DIR) + "/assets/scenes/Boot.json", &error)) << error;
    fresh.StepFrames(3);
    EXPECT_EQ(VorlixXMLReader::mee->AdsOrderValue, c.order);
    EXPECT_EQ(VorlixXMLReader::mee->adsOrderData, c.values);
  }
}

TEST_F(ReaderTest, CacheHoldsTheExactDownloadedTextWithoutAByteOrderMark) {
  // The longer old text would leave a tail behind if the cache file were overwritten without being
  // cut first. The temporary stream closes at the end of this statement, so the file is complete
  // before Boot.
  std::ofstream(CachePath(), std::ios::binary) << "an older copy that is longer than the new one, by far, really";
  std::string doc = testdocs::GoodWith("Rate us", "Bewerte uns \xC3\xBC");
  // EF BB BF is the byte order mark of UTF-8. It must be missing from the cache, while the
  // two-byte letter in the rate text stays unchanged.
  ServeDocument("\xEF\xBB\xBF" + doc);
  Boot();
  engine.StepFrames(3);
  EXPECT_EQ(ReadFile(CachePath()), doc);
  EXPECT_EQ(Reader().RateDescriptionText, "Bewerte uns \xC3\xBC");
}

// The good document with a non-ASCII rate text, in UTF-8, as the other charsets must become.
std::string AccentedDoc(const std::string& encoding) {
  // C3 A9 and C3 AF are two accented letters in UTF-8. Take care when changing the words: a hex
  // escape swallows any hex digit that follows it, so a letter from a to f must not come directly
  // after one.
  std::string doc = testdocs::GoodWith("Rate us", "Caf\xC3\xA9 na\xC3\xAFve");
  // 16 is the length of the replaced declaration attribute. This changes only the name of the
  // charset; the bytes stay UTF-8 until one of the converters below is applied.
  return doc.replace(doc.find("encoding=\"utf-8\""), 16, "encoding=\"" + encoding + "\"");
}

// Turns the fixture text into two bytes per character, without a byte order mark; a caller that
// wants the mark puts it in front.
std::string ToUtf16(const std::string& utf8Latin1Only, bool bigEndian) {
  // The fixtures hold only ASCII and Latin-1 letters, so each code point fits one unit.
  std::string out;
  for (size_t i = 0; i < utf8Latin1Only.size(); ++i) {
    unsigned cp = static_cast<unsigned char>(utf8Latin1Only[i]);
    // C3 is the lead byte for U+00C0 to U+00FF, and the next byte, consumed here by ++i, carries
    // the low six bits. For C3 A9: A9 & 3F is 29, and C0 | 29 gives E9. Other lead bytes are not
    // decoded, which limits the letters a fixture may use.
    if (cp == 0xC3) cp = 0xC0 | (static_cast<unsigned char>(utf8Latin1Only[++i]) & 0x3F);
    char hi = static_cast<char>(cp >> 8), lo = static_cast<char>(cp & 0xFF);
    // E9 becomes 00 E9 in big-endian order and E9 00 in little-endian order.
    out += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
  }
  return out;
}

// Uses the same decoding as ToUtf16 but writes a single byte, so C3 A9 becomes E9 and ASCII passes
// through as it is.
std::string ToLatin1(const std::string& utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size(); ++i)
    out += utf8[i] == '\xC3' ? static_cast<char>(0xC0 | (utf8[++i] & 0x3F)) : utf8[i];
  return out;
}

TEST_F(ReaderTest, CacheHoldsTheDecodedTextAsUtf8WhateverTheDocumentsCharset) {
  struct Case {
    const char* what;
    eng::FakeResponse response;
  };
  // The charset is learnt in a different way each time: from the byte order mark, from the
  // answer's content type for two encodings, and from the XML declaration alone.
  const Case cases[] = {
      {"UTF-16LE with its mark", eng::FakeResponse::Ok("\xFF\xFE" + ToUtf16(AccentedDoc("UTF-16"), false))},
      {"UTF-16BE named by the answer", eng::FakeResponse::Typed(ToUtf16(AccentedDoc("UTF-16BE"), true),
                                                               "text/xml; charset=UTF-16BE")},
      {"ISO-8859-1 named by the answer", eng::FakeResponse::Typed(ToLatin1(AccentedDoc("ISO-8859-1")),
                                                                 "text/xml; charset=ISO-8859-1")},
      {"ISO-8859-1 named by the declaration only", eng::FakeResponse::Ok(ToLatin1(AccentedDoc("ISO-8859-1")))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new engine per case brings new services and a new reader, so nothing parsed in the
    // previous case can make this one pass.
    eng::Engine fresh;
    eng::LogCapture quiet;
    eng::Services::Get().FakeDownloads().Respond(kDocUrl, c.response);
    std::string error;
    ASSERT_TRUE(fresh.Scenes().LoadNow(std::string(SKYWAY_SOURCE_DIR) + "/assets/scenes/Boot.json", &error)) << error;
    fresh.StepFrames(3);
    // The expected copy differs from the input in its declaration too: it names UTF-8, since the
    // old name would contradict the bytes now stored.
    EXPECT_EQ(ReadFile(CachePath()), AccentedDoc("UTF-8"));
    EXPECT_EQ(VorlixXMLReader::mee->RateDescriptionText, "Caf\xC3\xA9 na\xC3\xAFve");
    EXPECT_EQ(VorlixXMLReader::mee->AdsOrderValue, "2_0_1") << "the whole document parsed";
  }
}

TEST_F(ReaderTest, ADocumentInACharsetThatCannotBeReadIsAFailedDownload) {
  // The document itself is good and plain to read, so the unknown charset name is the only thing
  // that can make it fail.
  Downloads().Respond(kDocUrl, eng::FakeResponse::Typed(testdocs::Good(), "text/xml; charset=x-unheard-of"));
  std::ofstream(CachePath(), std::ios::binary) << "earlier copy";
  Boot();
  engine.StepFrames(3);
  // A failed download must leave the earlier cache file as it was.
  EXPECT_EQ(ReadFile(CachePath()), "earlier copy");
  EXPECT_EQ(Reader().AdsOrderValue, "");
  EXPECT_TRUE(log.Contains("configuration download failed (download: the text's charset \"x-unheard-of\" is not known)"));
}

// A wrong capital in the first element means the attribute counts as missing, so nothing at all is
// stored from the document.
TEST_F(ReaderTest, AttributeNamesAreCaseSensitive) {
  ServeDocument(testdocs::GoodWith("MenuAdImageurl=", "MenuAdImageUrl="));
  ServeImages();
  Boot();
  engine.StepFrames(3);
  EXPECT_EQ(Reader().MenuAdImageUrl, "");
  EXPECT_EQ(Reader().MenuAdActive, 0) << "the elements after the fault are skipped";
  // The single request is the document. No image download starts, because the fault comes before
  // the first address is stored.
  EXPECT_EQ(Downloads().Requested().size(), 1u);
  EXPECT_TRUE(log.Contains("configuration: <MenuAd> lacks attribute \"MenuAdImageurl\"; this element and the rest are skipped"));
  // The last element gets its own line, once, which shows that the skipping runs to the end of the
  // table.
  EXPECT_EQ(log.Count("configuration: <MoreGamesIcon_2> skipped"), 1);
}

TEST_F(ReaderTest, AFaultKeepsWhatWasStoredBeforeIt) {
  // Puts the fault in the middle of an element: MenuAdActive is read first, then AdsActive, then
  // adDelay. The values are stored one by one, so the first stays and the other two keep what the
  // scene gave them.
  ServeDocument(testdocs::GoodWith("MenuAdActive=\"0\" AdsActive=\"1\"", "MenuAdActive=\"1\" AdsActive=\"on\""));
  // The delay keeps the images on their way while the parse step meets the fault, so the test can
  // tell that it does not cancel them.
  ServeImages(2.0);
  Boot();
  engine.StepFrames(3);
  VorlixXMLReader& r = Reader();
  EXPECT_EQ(r.MenuAdImageUrl, "http://cfg.test/img/menu.png");
  EXPECT_EQ(r.ExitAdImageLink, "https://play.google.com/store/apps/details?id=a.b.exit");
  EXPECT_EQ(r.MenuAdActive, 1) << "stored before the fault";
  EXPECT_EQ(r.AdsActive, 0) << "the scene value";
  // 30 is the scene's value; the document says 45.
  EXPECT_EQ(Kit().AdtoAdDelay, 30) << "adDelay comes after the fault";
  EXPECT_EQ(r.OneSignalId, "");
  EXPECT_TRUE(r.RateDataValues().empty());
  EXPECT_EQ(log.Count("configuration: <AdId_Details> attribute \"AdsActive\" is \"on\", not a whole number; "
                      "this element and the rest are skipped"),
            1);
  // The two image downloads started before the fault still arrive.
  engine.StepSeconds(2.5);
  EXPECT_TRUE(Kit().MenuAdImage->sprite);
  EXPECT_TRUE(Kit().ExitAdImage->sprite);
  // This image is named after the faulty element, so its download never began.
  EXPECT_FALSE(Kit().MoreGamesImg1->sprite);
}

TEST_F(ReaderTest, VisitsTheElementsInTheOrderOfTheFormatTable) {
  // An empty root makes the very first element the fault, so each later one is logged as skipped
  // and the log shows the order of the visit.
  ServeDocument("<VorlixGames/>");
  Boot();
  engine.StepFrames(3);
  std::vector<std::string> visited;
  // "configuration: <" is 16 characters long, so the cut yields the bare name: in a line about
  // <ExitAd> the bracket closes at 22, and 22 - 16 = 6 letters remain. The line for the missing
  // element has the word "element" before the bracket and so does not match.
  for (const auto& e : log.Entries())
    if (e.text.rfind("configuration: <", 0) == 0) visited.push_back(e.text.substr(16, e.text.find('>') - 16));
  std::vector<std::string> expected;
  for (const auto& e : config::Format()) expected.emplace_back(e.name);
  expected.erase(expected.begin());  // the first one is the fault, reported by its own line
  EXPECT_EQ(visited, expected);
  EXPECT_TRUE(log.Contains("configuration: element <MenuAd> is missing; this element and the rest are skipped"));
}

TEST_F(ReaderTest, ListThatDoesNotConvertKeepsItsTextAndLeavesTheNumbersEmpty) {
  // The trailing underscore leaves an empty last piece, which is not a number. The list is then
  // dropped as a whole instead of being kept as 3 and 6.
  ServeDocument(testdocs::GoodWith("RateLevelNum=\"3_6_9\"", "RateLevelNum=\"3_6_\""));
  Boot();
  engine.StepFrames(3);
  EXPECT_EQ(Reader().RateLevelNum, "3_6_");
  // The rest of the element is still stored, so a bad list is not treated like a faulty attribute.
  EXPECT_EQ(Reader().RateDescriptionText, "Rate us");
  EXPECT_TRUE(Reader().RateDataValues().empty());
  // The order list was good in the document, yet it has no numbers either: the failed conversion
  // comes first and the later list is not filled.
  EXPECT_TRUE(Reader().adsOrderData.empty());
}

TEST_F(ReaderTest, EntitiesAreNotExpanded) {
  // Takes one entry from the table shared with the checker's tests, found by its name, which must
  // therefore stay the same there.
  for (const auto& b : testdocs::BrokenDocuments()) {
    if (b.name != "EntityBomb") continue;
    ServeDocument(b.text);
  }
  Boot();
  engine.StepFrames(3);
  // Shows that the document was served and parsed at all; otherwise the short id below would prove
  // nothing.
  EXPECT_EQ(Reader().MenuAdImageUrl, "http://cfg.test/img/menu.png");
  EXPECT_LT(Reader().OneSignalId.size(), 16u) << "an entity reference must stay short";
}

TEST_F(ReaderTest, RemoteDocumentCannotNameLocalImages) {
  // The document comes over http, so a file address in it is refused before any download. A
  // bundled document, itself a file, may use local images, as the test further down shows.
  ServeDocument(testdocs::GoodWith("http://cfg.test/img/menu.png", "file:///etc/passwd"));
  Boot();
  engine.StepFrames(3);
  EXPECT_TRUE(log.Contains("configuration image refused: file:///etc/passwd is a local file named by a remote document"));
  EXPECT_FALSE(Kit().MenuAdImage->sprite);
}

TEST_F(ReaderTest, RelativeImageAddressesFollowTheDocument) {
  ServeDocument(testdocs::GoodWith("http://cfg.test/img/menu.png", "img/menu.png"));
  ServeImages();
  Boot();
  engine.StepFrames(3);
  // The field keeps the address as written; it is joined with the document's own address only when
  // the download is requested.
  EXPECT_EQ(Reader().MenuAdImageUrl, "img/menu.png");
  EXPECT_EQ(Downloads().CountRequests("http://cfg.test/img/menu.png"), 1);
  EXPECT_TRUE(Kit().MenuAdImage->sprite);
}

TEST_F(ReaderTest, AnEmptyImageAddressDownloadsNothingAndKeepsThePlaceholder) {
  std::string doc = testdocs::GoodWith("http://cfg.test/img/menu.png", "");
  // 29 is the length of the replaced address. The two blanks check that an address of blanks
  // counts as empty.
  doc.replace(doc.find("http://cfg.test/img/icon2.png"), 29, "  ");
  ServeDocument(doc);
  ServeImages();
  Boot();
  auto placeholder = eng::Sprite::Whole(eng::TextureLoader::Solid({1, 2, 3, 255}), {0, 0});
  // Set after Boot, when the kit exists, and before the first frame, when a download could replace
  // it.
  Kit().MenuAdImage->sprite = placeholder;
  engine.StepFrames(3);
  // By the usual rules an empty relative address resolves to the document itself, which is the
  // mistake this count would reveal.
  EXPECT_EQ(Downloads().CountRequests(kDocUrl), 1) << "the document must not be fetched again as an image";
  // The document and the four images that still have an address make 5.
  EXPECT_EQ(Downloads().Requested().size(), 5u);
  EXPECT_EQ(Kit().MenuAdImage->sprite, placeholder);
  EXPECT_FALSE(Reader().moreGamescon2Sprite);
  EXPECT_TRUE(Kit().ExitAdImage->sprite);
  EXPECT_EQ(log.Count("configuration image of the menu ad has no address; nothing downloaded, the placeholder stays"), 1);
  EXPECT_EQ(log.Count("configuration image of the more-games icon 2 has no address; nothing downloaded, the placeholder stays"), 1);
  // An empty slot is an accepted choice, so no line may describe it as a failed load.
  for (const auto& e : log.Entries()) EXPECT_EQ(e.text.find("not loaded"), std::string::npos) << e.text;
}

// Plain http is not refused, only reported: one line for the document and one for each image,
// worded differently.
TEST_F(ReaderTest, PlainHttpIsFetchedWithOneWarningEach) {
  ServeDocument(testdocs::Good());
  ServeImages();
  Boot();
  engine.StepFrames(3);
  EXPECT_TRUE(Kit().MenuAdImage->sprite);
  EXPECT_EQ(log.Count("configuration document http://cfg.test/AdsetupXML.xml is fetched over plain http; https "
                      "keeps it from being swapped on the way"), 1);
  EXPECT_EQ(log.Count("configuration image http://cfg.test/img/menu.png is fetched over plain http; https keeps "
                      "it from being swapped on the way"), 1);
}

TEST_F(ReaderTest, BundledDocumentBootsFromTheAssetsFolder) {
  VorlixXMLReader::OverrideLink("");
  // Swaps the fake for the real download service, which can read file addresses. It has to be in
  // place before Boot, as the reader takes up its download from there.
  eng::Services::Get().Install(std::make_unique<eng::CurlDownloadService>());
  Boot();
  EXPECT_EQ(Reader().XMLLink.rfind("file://", 0), 0u);
  EXPECT_NE(Reader().XMLLink.find("/assets/config/AdsetupXML.xml"), std::string::npos);
  // Real transfers do not keep to the engine's frames, so this polls up to 600 frames and stops
  // once the first and the last image have arrived.
  for (int f = 0; f < 600 && !(Kit().MenuAdImage->sprite && Reader().moreGamescon2Sprite); ++f) engine.StepFrames(1);
  EXPECT_EQ(Reader().MenuAdActive, 1);
  // These numbers differ from the 2, 0, 1 of the test document, so they can only come from the
  // bundled one.
  EXPECT_EQ(Reader().adsOrderData, (std::vector<float>{0, 1, 2}));
  EXPECT_TRUE(Kit().MenuAdImage->sprite) << "the bundled images are relative to the bundled document";
  EXPECT_TRUE(Reader().moreGamescon2Sprite);
}

// SetCompanyLogo is called directly and must take effect at once, as no frame is stepped in
// between. The flag selects both the sprite and the height, 400 or 300, at the same width of 700.
TEST_F(ReaderTest, CompanyLogoSizes) {
  ServeDocument(testdocs::Good());
  Boot();
  VorlixXMLReader& r = Reader();
  auto* rect = r.CompanyLogo->GetComponent<eng::RectTransform>();
  auto* image = r.CompanyLogo->GetComponent<eng::Image>();
  // Stops before the pointers are used, and also makes sure that the sprite comparisons below do
  // not compare null with null.
  ASSERT_TRUE(rect && image && r.vorlixGamesLogo && r.ostrelGamesLogo);
  r.isVorlixGames = false;
  r.SetCompanyLogo();
  EXPECT_EQ(image->sprite, r.ostrelGamesLogo);
  EXPECT_EQ(rect->sizeDelta, glm::vec2(700, 400));
  r.isVorlixGames = true;
  r.SetCompanyLogo();
  EXPECT_EQ(image->sprite, r.vorlixGamesLogo);
  EXPECT_EQ(rect->sizeDelta, glm::vec2(700, 300));
}

}  // namespace
}  // namespace boottest
