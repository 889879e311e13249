// The last good configuration: with "keepLastGoodConfig" 1 a start whose download fails
// or whose document is faulty boots with the previous good document; with 0 (the
// default) nothing changes. Each case is two starts of the app on one data folder.

#include <filesystem>

#include "adkit/boot_fixture.h"
#include "remoteconfig/config_documents.h"

namespace boottest {
namespace {

enum class Second { NotFound, Faulty, Stalled };

struct Case {
  const char* what;
  const char* keep;
  bool firstStartGood;  // a first start fetched a good document
  Second second;
  bool bootsWithTheGoodValues;
  friend void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }
};

class LastGoodConfigTest : public BootTest, public ::testing::WithParamInterface<Case> {
 protected:
  ~LastGoodConfigTest() override { eng::App::ClearSettings(); }
};

// Values no scene default holds, so the test can tell whose values are in force.
std::string GoodDoc() { return testdocs::GoodWith("AdsOrderValue=\"2_0_1\"", "AdsOrderValue=\"1_1_0\""); }

TEST_P(LastGoodConfigTest, SecondStart) {
  const Case& c = GetParam();
  eng::App::SetSetting("keepLastGoodConfig", c.keep);
  eng::App::SetSetting("downloadTotalTimeoutSeconds", "4");
  if (c.firstStartGood) {
    ServeDocument(GoodDoc());
    Boot();
    ASSERT_GT(RunUntilMenu(), 0);
    EXPECT_EQ(Reader().AdsOrderValue, "1_1_0");
  }

  // The next start of the app.
  const std::string faulty = testdocs::GoodWith("AdsActive=\"1\"", "AdsActive=\"on\"");
  eng::Engine next;  // services belong to the engine: the answers below are the next start's
  UseBuildList(next);
  if (c.second == Second::NotFound) Downloads().Respond(kDocUrl, eng::FakeResponse::Status(404));
  if (c.second == Second::Faulty) ServeDocument(faulty);
  if (c.second == Second::Stalled) Downloads().Stall(kDocUrl);
  eng::LogCapture nextLog;
  std::string error;
  ASSERT_TRUE(next.Scenes().LoadNow("Boot", &error)) << error;
  const double start = eng::Time::UnscaledTimeSeconds();
  const std::string sceneOrder = Reader().AdsOrderValue;
  ASSERT_NE(sceneOrder, "1_1_0");
  double parsedAt = -1, menuAt = -1;
  for (int frame = 0; frame < 60 * 20 && menuAt < 0; ++frame) {
    next.StepFrames(1);
    if (parsedAt < 0 && Reader().IsParseStepDone()) parsedAt = eng::Time::UnscaledTimeSeconds() - start;
    if (eng::SceneManager::ActiveSceneName() == "MenuScene") menuAt = eng::Time::UnscaledTimeSeconds() - start;
  }
  Downloads().Release(kDocUrl);

  EXPECT_EQ(Reader().AdsOrderValue, c.bootsWithTheGoodValues ? "1_1_0" : (c.second == Second::Faulty ? "2_0_1" : sceneOrder));
  const bool usedCopy = nextLog.Contains("parsing the last good copy");
  EXPECT_EQ(usedCopy, c.bootsWithTheGoodValues);
  int copyLines = 0;
  for (const auto& e : nextLog.Entries()) copyLines += e.text.find("parsing the last good copy") != std::string::npos;
  EXPECT_LE(copyLines, 1) << "one line says so";
  if (c.second == Second::NotFound) {
    EXPECT_TRUE(nextLog.Contains(c.bootsWithTheGoodValues
                                     ? "configuration: the download failed (HTTP 404); parsing the last good copy"
                                     : "configuration download failed (HTTP 404); the scene's values stay in force"));
  }
  if (c.second == Second::Faulty) {
    EXPECT_EQ(ReadFile(CachePath()), faulty) << "the cache holds what was downloaded";
  }

  // The hand-off keeps its schedule: 5 s after the parse step, and the parse step waits
  // for a silent server no longer than the download's time-out.
  ASSERT_GE(parsedAt, 0);
  ASSERT_GE(menuAt, 0);
  EXPECT_NEAR(menuAt - parsedAt, 5.0, 2 * kFrame);
  EXPECT_LE(parsedAt, c.second == Second::Stalled ? 4.0 + 2 * kFrame : 0.5);
  if (c.second == Second::Stalled) {
    EXPECT_GE(parsedAt, 4.0 - kFrame);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LastGoodConfigTest,
    ::testing::Values(Case{"NotFoundKept", "1", true, Second::NotFound, true},
                      Case{"NotFoundNotKept", "0", true, Second::NotFound, false},
                      Case{"FaultyKept", "1", true, Second::Faulty, true},
                      Case{"StalledKept", "1", true, Second::Stalled, true},
                      Case{"NoGoodCopyYet", "1", false, Second::NotFound, false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(BootTest, TheLastGoodCopyIsKeptOnlyWhenTheSettingAsksAndTheDocumentIsClean) {
  const std::filesystem::path copy = CachePath().parent_path() / "AdsetupXML.last-good.xml";
  ServeDocument(testdocs::Good());
  Boot();
  engine.StepFrames(3);
  EXPECT_FALSE(std::filesystem::exists(copy)) << "the default keeps no copy";
  EXPECT_EQ(Reader().LastGoodPath(), copy.string());

  eng::App::SetSetting("keepLastGoodConfig", "1");
  for (const auto& [doc, kept] : {std::pair{testdocs::GoodWith("adDelay=\"45\"", "adDelay=\"x\""), false},
                                  std::pair{testdocs::Good(), true}}) {
    std::filesystem::remove(copy);
    eng::Engine next;
    UseBuildList(next);
    ServeDocument(doc);
    std::string error;
    ASSERT_TRUE(next.Scenes().LoadNow("Boot", &error)) << error;
    next.StepFrames(3);
    EXPECT_EQ(std::filesystem::exists(copy), kept);
    if (kept) {
      EXPECT_EQ(ReadFile(copy), doc);
    }
  }
  eng::App::ClearSettings();
}

}  // namespace
}  // namespace boottest
