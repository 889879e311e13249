/*
 * Hands the promotion screens the configuration reader, which callers must test for null, and
 * opens their configured links.
 */
#include "promo/promo_links.h"

#include "platform/engine/log.h"
#include "platform/services/url_opener.h"

namespace promo {

VorlixXMLReader* Reader(const char* what) {
  VorlixXMLReader* r = VorlixXMLReader::mee.Get();
  if (!r) eng::Log::Warning(std::string("no configuration reader in this run; nothing configured for ") + what);
  return r;
}

void OpenLink(const std::string& link) { eng::Url::Open(link); }

}  // namespace promo
