/*
 * Shows a cross-promotion advert: each time the panel is enabled it draws a random image from the
 * pool, steps past this game's own slot, and animates the panel in. The drawn index is kept in
 * internalAdIndex and ties everything together, since it selects the sprite, the text line and, on
 * a click, the row of the slot table that yields the store id. Package names come from settings
 * with built-in defaults, while this game's own id comes from a separate setting.
 */
#include "promo/internal_ad_handler.h"

#include "core/store_links.h"
#include "platform/engine/app.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/registry.h"
#include "platform/engine/scene.h"
#include "platform/image/texture_loader.h"
#include "platform/services/analytics.h"
#include "platform/services/url_opener.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {

using PackageId = InternalAdHandler::PackageId;

// Which game each pool slot advertises, and under which publisher.
struct Slot {
  PackageId game;
  // Joined directly in front of the package name, so it has to carry its own trailing separator.
  const char* prefix;
};
// Row order must match the order of internalAdSprites, because the same index picks the image and
// the store page. Reordering one alone sends clicks to the wrong game. A game may fill several
// rows, as PromoGame14 does, and is then drawn from each of them.
const Slot kSlots[] = {
    {PackageId::PromoGame3, InternalAdHandler::kMakerPrefix},
    {PackageId::PromoGame12, InternalAdHandler::kMakerPrefix},
    {PackageId::PromoGame14, InternalAdHandler::kMakerPrefix},
    {PackageId::PromoGame6, InternalAdHandler::kMakerPrefix},
    {PackageId::PromoGame11, InternalAdHandler::kMakerPrefix},
    {PackageId::PromoGame10, InternalAdHandler::kMakerPrefix},
    {PackageId::PromoGame2, InternalAdHandler::kMakerPrefix},
    {PackageId::PromoGame13, InternalAdHandler::kMakerPrefix},
    {PackageId::PromoGame14, InternalAdHandler::kMakerPrefix},
    {PackageId::PromoGame9, InternalAdHandler::kMakerPrefix},
    {PackageId::PromoGame15, InternalAdHandler::kMakerPrefix},
    {PackageId::PromoGame16, InternalAdHandler::kSecondPublisherPrefix},
};
constexpr int kSlotCount = sizeof kSlots / sizeof kSlots[0];

// Defaults of the package-name settings; the maker's settings file may replace any.
const char* const kDefaultPackageNames[17] = {
    "cliffracer",     "monstertruckarena", "bikeramprush",  "skywaystunts",   "offroadlegends",
    "citytaxidrive",  "megarampcar",       "policechase3d", "parkingmaster",  "truckcargohill",
    "superherocar",   "formulastunts",     "busdriverpro",  "jeepmudrally",   "impossibletracks",
    "carcrashderby",  "extremebikerace",
};

}  // namespace

// Returns the cached handler or searches the active scene first and the persistent objects second.
// The visitor cannot stop early, so the test on found keeps the first match. The result may be
// null, and in that case the next call searches again.
InternalAdHandler* InternalAdHandler::Instance() {
  if (InternalAdHandler* h = instance.Get()) return h;
  eng::Engine& e = eng::Engine::Current();
  InternalAdHandler* found = nullptr;
  auto search = [&](const eng::Scene& s) {
    s.ForEachObject([&](eng::GameObject& o) {
      if (!found) found = o.GetComponent<InternalAdHandler>();
    });
  };
  if (eng::Scene* s = e.Scenes().Active()) search(*s);
  if (!found) search(e.Scenes().Persistent());
  instance = found;
  return found;
}

void InternalAdHandler::Awake() { instance = this; }

// The advert is chosen before the animations start, so the panel grows with its new image. The
// background is set to alpha 0 with no duration first, which gives the later one-second fade a
// clear starting point, and the close button's animation waits 2 seconds.
void InternalAdHandler::OnEnable() {
  ShowInternalAd();
  if (eng::GameObject* back = bg.Get())
    if (auto* image = back->GetComponent<eng::Image>()) image->CrossFadeAlpha(0, 0, true);
  eng::Tween::ScaleFrom(gameObject(), glm::vec3(0), 0.5f).SetEase(eng::Ease::OutBack);
  if (closeBtn) eng::Tween::ScaleFrom(closeBtn, glm::vec3(0), 0.5f).SetDelay(2.0f).SetEase(eng::Ease::OutBack);
  if (eng::GameObject* back = bg.Get())
    if (auto* image = back->GetComponent<eng::Image>()) image->CrossFadeAlpha(1, 1, true);
}

void InternalAdHandler::ShowInternalAd() {
  const int pool = static_cast<int>(internalAdSprites.size());
  // An empty pool has to leave here: the wrap below would divide by zero and the sprite lookup
  // would have no element. internalAdIndex keeps its earlier value.
  if (pool == 0) {
    eng::Log::Warning("internal advert: the pool has no images; nothing to show");
    return;
  }
  internalAdIndex = eng::Random::Range(0, pool);
  eng::Log::Error(eng::Str("Index : ", internalAdIndex));
  // With 12 images and own slot 3, a draw of 3 becomes 4. A pool of one wraps back to itself, so
  // its sole image is shown even if it is this game's.
  if (internalAdIndex == currentGameIndex) {
    // Stepping past this game's slot must stay inside the pool: the last slot wraps to 0.
    internalAdIndex = (internalAdIndex + 1) % pool;
    eng::Log::Error(eng::Str("Index adfter same game match: ", internalAdIndex));
  }
  // The text list may be shorter than the image pool; slots beyond its end get an empty line
  // rather than the previous advert's text.
  if (eng::Image* image = internalAd.Get()) image->SetSprite(internalAdSprites[size_t(internalAdIndex)]);
  if (eng::Text* text = motivationalText.Get())
    text->text = size_t(internalAdIndex) < motivationsTextStr.size() ? motivationsTextStr[size_t(internalAdIndex)] : "";
}

// This game's store id has one source, the setting every rate button opens too, so a
// renamed package cannot leave the pool pointing at the old store page.
static std::string OwnStoreId() { return eng::App::Setting("ownPackageId", eng::App::PackageId()); }

// Gives the name without publisher prefix. For this game the prefix is cut only where the id
// starts with it; otherwise the whole id is returned. Other ids use their enum value both in the
// setting's key and as index into the default names, so renumbering the enum changes both.
std::string InternalAdHandler::PackageName(PackageId id) {
  if (id == PackageId::PromoGame3) {
    std::string own = OwnStoreId();
    const std::string prefix = kMakerPrefix;
    return own.rfind(prefix, 0) == 0 ? own.substr(prefix.size()) : own;
  }
  int i = static_cast<int>(id);
  return eng::App::Setting("promoPackageName" + std::to_string(i), kDefaultPackageNames[i]);
}

// An index outside the table gives an empty string, as for a thirteenth image with 12 rows.
std::string InternalAdHandler::StoreIdForSlot(int slot) {
  if (slot < 0 || slot >= kSlotCount) return "";
  // Taken whole, since an own id under another publisher would be wrong with the table's prefix
  // added.
  if (kSlots[slot].game == PackageId::PromoGame3) return OwnStoreId();
  return std::string(kSlots[slot].prefix) + PackageName(kSlots[slot].game);
}

// The event is sent before the store id is checked, so clicks on a slot without a store page are
// counted too; slot 4 reports "My_InternalAdClicked4".
void InternalAdHandler::AdClick() {
  int slot = internalAdIndex;
  eng::Analytics::ProgressionEvent(eng::ProgressionStatus::Complete, "My_InternalAdClicked" + std::to_string(slot));
  std::string storeId = StoreIdForSlot(slot);
  if (storeId.empty()) return;
  eng::Url::Open(StoreLinks::AppDetails(storeId));
}

// Deactivates the panel instead of destroying it, so enabling it again draws a fresh advert.
void InternalAdHandler::CloseAd() { gameObject().SetActive(false); }

ENG_REGISTER_COMPONENT(InternalAdHandler, [](eng::ClassBuilder<InternalAdHandler>& c) {
  c.Field("currentGameIndex", &InternalAdHandler::currentGameIndex)
      .Field("internalAd", &InternalAdHandler::internalAd)
      .Field("internalAdSprites", &InternalAdHandler::internalAdSprites)
      .Field("motivationalText", &InternalAdHandler::motivationalText)
      .Field("motivationsTextStr", &InternalAdHandler::motivationsTextStr)
      .Field("closeBtn", &InternalAdHandler::closeBtn)
      .Field("bg", &InternalAdHandler::bg)
      .Method("ShowInternalAd", &InternalAdHandler::ShowInternalAd)
      .Method("AdClick", &InternalAdHandler::AdClick)
      .Method("CloseAd", &InternalAdHandler::CloseAd);
})
