/*
 * Checks the store links built from a package or developer name: their form, the escaping of the
 * value, and the settings that can replace the address or supply the package. Those settings are
 * shared by the process, so the fixture clears them after each test.
 */
#include "core/store_links.h"

#include <gtest/gtest.h>

#include "platform/engine/app.h"

namespace {

class StoreLinksTest : public ::testing::Test {
 protected:
  ~StoreLinksTest() override { eng::App::ClearSettings(); }
};

TEST_F(StoreLinksTest, BuildsBothPageFormsOnTheStoreAddress) {
  eng::App::ClearSettings();
  EXPECT_EQ(StoreLinks::AppDetails("zud.game.one"),
            "https://play.google.com/store/apps/details?id=zud.game.one");
  EXPECT_EQ(StoreLinks::DeveloperPage("Some Maker"),
            "https://play.google.com/store/apps/developer?id=Some%20Maker");
  // The configured address ends in a slash, and the result must still have just one before
  // "store".
  eng::App::SetSetting("storeBaseUrl", "http://127.0.0.1:8080/");
  EXPECT_EQ(StoreLinks::AppDetails("a.b"), "http://127.0.0.1:8080/store/apps/details?id=a.b");
}

TEST_F(StoreLinksTest, ValuesCannotAddQueryKeysOrChangeThePath) {
  // The characters that would end the value become %26, %3D and %23. Slashes may stay, since after
  // the question mark they no longer shape the path.
  EXPECT_EQ(StoreLinks::AppDetails("a.b&x=1#frag/../../"),
            "https://play.google.com/store/apps/details?id=a.b%26x%3D1%23frag%2F..%2F..%2F");
}

TEST_F(StoreLinksTest, PackageComesFromTheNamedSetting) {
  eng::App::SetSetting("newGamePackageId", "zud.next");
  EXPECT_EQ(StoreLinks::AppDetailsFromSetting("newGamePackageId"),
            "https://play.google.com/store/apps/details?id=zud.next");
}

}  // namespace
