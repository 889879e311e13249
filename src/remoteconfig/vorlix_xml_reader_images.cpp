// The reader's six advert image downloads. Each routine fetches its image, cuts a sprite
// covering the whole texture with the pivot at the bottom-left corner, and places it on
// the ad kit's popup image or keeps it on the reader for the icons made in later scenes.

#include "platform/engine/log.h"
#include "platform/services/web.h"
#include "remoteconfig/config_receiver.h"
#include "remoteconfig/config_url.h"
#include "remoteconfig/vorlix_xml_reader.h"

namespace {

// The kit is looked up when the sprite arrives: it may be gone by then.
std::function<void(eng::SpriteRef)> OntoKitImage(ConfigReceiver::Picture picture) {
  return [picture](eng::SpriteRef sprite) {
    if (ConfigReceiver* kit = ConfigReceiver::current.Get()) kit->PlacePicture(picture, std::move(sprite));
  };
}

}  // namespace

eng::Routine VorlixXMLReader::FetchSprite(std::string slot, std::string url,
                                          std::function<void(eng::SpriteRef)> place) {
  // Resolved against the document, an empty reference would name the document itself.
  if (url.find_first_not_of(" \t\r\n") == std::string::npos) {
    eng::Log::Info("configuration image of the " + slot + " has no address; nothing downloaded, the placeholder stays");
    co_return;
  }
  std::string address = config::ResolveReference(XMLLink, url);
  // A published document must not make the game read local files; only a document that
  // is itself a local file (the bundled one) may name local images.
  if (config::UrlScheme(address) == "file" && config::UrlScheme(XMLLink) != "file") {
    eng::Log::Warning("configuration image refused: " + address + " is a local file named by a remote document");
    co_return;
  }
  if (config::UrlScheme(address) == "http")
    eng::Log::Warning("configuration image " + address + " is fetched over plain http; https keeps it from being swapped on the way");
  auto request = eng::Web::GetTexture(address);
  co_await request->Wait();
  auto texture = request->GetTexture();
  // A failed download or undecodable data yields no sprite: whatever the target shows
  // (nothing yet, or the kit's placeholder) stays.
  if (!texture) {
    eng::Log::Warning("configuration image " + address + " not loaded: " +
                      (request->Error().empty() ? std::string("no image") : request->Error()));
    co_return;
  }
  place(eng::Sprite::Whole(texture, {0.0f, 0.0f}, url));
}

eng::Routine VorlixXMLReader::downLoadMenuAdImg(std::string url) {
  eng::Log::Warning("download menu ad image____________");
  co_await FetchSprite("menu ad", std::move(url), OntoKitImage(ConfigReceiver::Picture::MenuAd));
}

eng::Routine VorlixXMLReader::downLoadExitAdImg(std::string url) {
  eng::Log::Info("download Exit ad image____________");
  co_await FetchSprite("exit ad", std::move(url), OntoKitImage(ConfigReceiver::Picture::ExitAd));
}

eng::Routine VorlixXMLReader::downLoad_MoreGames1_Img(std::string url) {
  co_await FetchSprite("more-games image 1", std::move(url), OntoKitImage(ConfigReceiver::Picture::MoreGames1));
}

eng::Routine VorlixXMLReader::downLoad_MoreGames2_Img(std::string url) {
  co_await FetchSprite("more-games image 2", std::move(url), OntoKitImage(ConfigReceiver::Picture::MoreGames2));
}

eng::Routine VorlixXMLReader::download_MoreGamesIcon_1(std::string url) {
  co_await FetchSprite("more-games icon 1", std::move(url), [this](eng::SpriteRef s) { moreGamesIcon1Sprite = std::move(s); });
}

eng::Routine VorlixXMLReader::download_MoreGamesIcon_2(std::string url) {
  co_await FetchSprite("more-games icon 2", std::move(url), [this](eng::SpriteRef s) { moreGamescon2Sprite = std::move(s); });
}
