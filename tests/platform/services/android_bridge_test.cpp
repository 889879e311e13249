#include "platform/services/android_bridge.h"

#include "platform/services/clipboard.h"
#include "platform/services/services.h"
#include "services_fixture.h"

namespace {

using eng::AndroidJavaClass;
using eng::AndroidJavaException;
using eng::AndroidJavaObject;

class AndroidBridgeTest : public ServicesTest {
 protected:
  AndroidJavaObject Activity() {
    return AndroidJavaClass(AndroidJavaObject::kPlayerActivityClass).GetStatic<AndroidJavaObject>("currentActivity");
  }
};

TEST_F(AndroidBridgeTest, TextShareGoesToTheClipboardAndTheLog) {
  std::string hooked;
  eng::Clipboard::SetHook([&](const std::string& t) { hooked = t; });
  AndroidJavaClass intentClass("android.content.Intent");
  AndroidJavaObject intent("android.content.Intent");
  // The result is not used, but the template type must still match what the method returns: asking
  // for another type throws, as a later test shows.
  intent.Call<AndroidJavaObject>("setAction", intentClass.GetStatic<std::string>("ACTION_SEND"));
  intent.Call<AndroidJavaObject>("setType", "text/plain");
  intent.Call<AndroidJavaObject>("putExtra", intentClass.GetStatic<std::string>("EXTRA_SUBJECT"), "link");
  intent.Call<AndroidJavaObject>("putExtra", intentClass.GetStatic<std::string>("EXTRA_TEXT"), "Play it: link");
  Activity().Call("startActivity", intent);
  // The hook captures a local string by reference, so it has to be removed before the test
  // returns.
  eng::Clipboard::SetHook({});

  EXPECT_EQ(hooked, "Play it: link");
  EXPECT_EQ(eng::Clipboard::Text(), "Play it: link");
  auto& shares = eng::Services::Get().Android().Shares();
  ASSERT_EQ(shares.size(), 1u);
  EXPECT_EQ(shares[0].subject, "link");
  EXPECT_TRUE(log.Contains("share: \"Play it: link\" (subject \"link\") copied to the clipboard"));
}

TEST_F(AndroidBridgeTest, LaunchIntentAnswersFromTheInstalledList) {
  // The space after the comma must not become part of the second name, or com.b.two would not be
  // found.
  eng::App::SetSetting("installedPackages", "com.a.one, com.b.two");
  auto pm = Activity().Call<AndroidJavaObject>("getPackageManager");
  struct Case {
    const char* package;
    bool installed;
  } cases[] = {{"com.a.one", true}, {"com.b.two", true}, {"com.c", false},
               {"https://play.google.com/store/apps/details?id=com.a.one", false}};
  for (auto& c : cases) {
    // A package that is not installed gives a null object instead of an exception. Names are
    // compared whole: a store address ending in com.a.one does not count as installed.
    auto launch = pm.Call<AndroidJavaObject>("getLaunchIntentForPackage", c.package);
    EXPECT_EQ(!launch.IsNull(), c.installed) << c.package;
  }
}

TEST_F(AndroidBridgeTest, UnknownNamesFailWithACatchableException) {
  EXPECT_THROW(AndroidJavaClass("com.nowhere.Missing"), AndroidJavaException);
  EXPECT_THROW(AndroidJavaObject("com.nowhere.Missing"), AndroidJavaException);
  AndroidJavaObject intent("android.content.Intent");
  EXPECT_THROW(intent.Call("fly"), AndroidJavaException);
  EXPECT_THROW(intent.Call("setType", 3), AndroidJavaException);  // wrong argument type
  EXPECT_THROW(intent.Call<int32_t>("setType", "x"), AndroidJavaException);  // wrong result type
  EXPECT_THROW(AndroidJavaObject().Call("setType", "x"), AndroidJavaException);  // null object
  EXPECT_THROW(AndroidJavaClass("android.content.Intent").GetStatic<std::string>("NOPE"), AndroidJavaException);
  // EXPECT_THROW checks the type alone, so the exception is caught by hand to compare its text:
  // the Java error, then class and method.
  try {
    intent.Call("fly");
  } catch (const AndroidJavaException& e) {
    EXPECT_STREQ(e.what(), "java.lang.NoSuchMethodError: android.content.Intent.fly");
  }
}

TEST_F(AndroidBridgeTest, CallsAreRecorded) {
  AndroidJavaObject intent("android.content.Intent");
  intent.Call<AndroidJavaObject>("setAction", "a");
  EXPECT_EQ(intent.Call<std::string>("getAction"), "a");
  auto& calls = eng::Services::Get().Android().Calls();
  // Construction is recorded as a call named <init>, so three entries are expected in call order.
  EXPECT_EQ(calls, (std::vector<std::string>{"android.content.Intent.<init>", "android.content.Intent.setAction",
                                             "android.content.Intent.getAction"}));
}

}  // namespace
