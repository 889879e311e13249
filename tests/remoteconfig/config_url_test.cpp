/*
 * Checks the address helpers: reading a scheme, resolving a reference against the document's own
 * address, and turning a file path into a file URL.
 */
#include "remoteconfig/config_url.h"

#include <gtest/gtest.h>

namespace {

// The scheme comes back in lower case. In "a/b:c" the colon follows a slash, so it belongs to the
// path and there is no scheme.
TEST(ConfigUrl, SchemeOfAbsoluteAddressesOnly) {
  EXPECT_EQ(config::UrlScheme("https://a/b"), "https");
  EXPECT_EQ(config::UrlScheme("FILE:///x"), "file");
  EXPECT_EQ(config::UrlScheme("market://details?id=a"), "market");
  EXPECT_EQ(config::UrlScheme("../images/a.png"), "");
  EXPECT_EQ(config::UrlScheme("a/b:c"), "");
  EXPECT_EQ(config::UrlScheme(""), "");
}

// Surplus ".." steps stop at the root of the host.
TEST(ConfigUrl, ResolvesReferencesAgainstTheDocument) {
  struct Case {
    const char* base;
    const char* ref;
    const char* resolved;
  };
  const Case cases[] = {
      {"file:///opt/game/assets/config/AdsetupXML.xml", "../images/menu.png", "file:///opt/game/assets/images/menu.png"},
      {"http://cfg.test/a/doc.xml", "img/x.png", "http://cfg.test/a/img/x.png"},
      {"http://cfg.test/a/doc.xml", "/img/x.png?v=2", "http://cfg.test/img/x.png?v=2"},
      {"http://cfg.test/a/doc.xml", "//cdn.test/x.png", "http://cdn.test/x.png"},
      {"http://cfg.test/a/doc.xml", "https://other.test/x.png", "https://other.test/x.png"},
      {"http://cfg.test", "x.png", "http://cfg.test/x.png"},
      {"http://cfg.test/a/doc.xml", "../../../x.png", "http://cfg.test/x.png"},
  };
  for (const auto& c : cases) EXPECT_EQ(config::ResolveReference(c.base, c.ref), c.resolved) << c.ref;
}

TEST(ConfigUrl, FileUrlEscapesWhatAPathMayHold) {
  // An unescaped # would start a fragment and cut the path short.
  EXPECT_EQ(config::FileUrl("/home/me/my games/a#1.xml"), "file:///home/me/my%20games/a%231.xml");
}

}  // namespace
