// The whole boot of the real runner against a configuration document on a loopback HTTP
// server: the hand-off times after the parse step, the menu advert, and the cache copy.

#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "remoteconfig/config_documents.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes exact for the cache comparisons. A file that cannot be opened reads
// as an empty string, not as an error.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A loopback server that answers from its own thread while the test waits for the runner. The
// image handlers hold their own copies of the bytes, but the document handler reads document_ at
// request time without a lock, so Serve must come before Run.
class ConfigServer {
 public:
  ConfigServer() {
    const std::string png = ReadFile(std::string(SKYWAY_SOURCE_DIR) + "/assets/images/menu_ad.png");
    // Just these six names have a route; another image name, such as gone.png, gets a 404.
    server_.Get(R"(/img/(menu|exit|mg1|mg2|icon1|icon2)\.png)",
                [png](const httplib::Request&, httplib::Response& r) { r.set_content(png, "image/png"); });
    const std::string hdr =
        ReadFile(std::string(SKYWAY_SOURCE_DIR) + "/tests/platform/image/fixtures/hdr_rle_zero.hdr");
    // Both the address and the content type claim PNG while the bytes are HDR, so just the content
    // can give it away.
    server_.Get("/img/hostile.png", [hdr](const httplib::Request&, httplib::Response& r) { r.set_content(hdr, "image/png"); });
    server_.Get("/doc.xml", [this](const httplib::Request&, httplib::Response& r) {
      r.set_content(document_, "application/xml");
    });
    // Binding happens before the thread starts, so the port is known to Base() as soon as the
    // constructor returns.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() before the thread reaches its loop does nothing and join() would wait for ever.
    while (!server_.is_running()) std::this_thread::yield();
  }
  ~ConfigServer() {
    // stop() makes the listen call return; without it join() would block, and a thread still
    // joinable at its destruction ends the process.
    server_.stop();
    thread_.join();
  }
  std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  /// Serves the test document with its image addresses on this server.
  void Serve(std::string doc) {
    // The searched address is 15 characters long. Each pass replaces the first one left, and the
    // loop ends because Base() does not contain the searched text.
    for (size_t at; (at = doc.find("http://cfg.test")) != std::string::npos;) doc.replace(at, 15, Base());
    document_ = std::move(doc);
  }
  const std::string& Document() const { return document_; }

 private:
  httplib::Server server_;
  std::string document_;
  int port_ = 0;
  std::thread thread_;
};

struct Line {
  double t;
  std::string text;
};

// Runs the real runner as a separate process and judges it by its log: Run turns the file into
// timed lines, and the tests compare those times with the parse step.
class BootHttp : public ::testing::Test {
 protected:
  BootHttp() {
    fs::create_directories(dir_ / "data");
  }

  // Returns nothing because ASSERT_TRUE needs a void function, so the exit status goes out through
  // the pointer. Lines are appended to lines_, so a second call in one test would mix two logs.
  void Run(const std::string& url, double untilSeconds, int* status = nullptr) {
    std::string logFile = (dir_ / "run.log").string();
    std::string cmd = std::string(SKYWAY_BIN) + " --headless --until " + std::to_string(untilSeconds) +
                      " --data-dir '" + (dir_ / "data").string() + "' --log '" + logFile + "' --config-url '" +
                      url + "' >/dev/null 2>&1";
    int raw = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(raw)) << cmd;
    if (status) *status = WEXITSTATUS(raw);
    std::ifstream in(logFile);
    // A line such as "[t=5.02] [info] run ended" gives 5.02 and "run ended"; lines of another form
    // are skipped.
    static const std::regex form(R"(\[t=([0-9.]+)\] \[[a-z]+\] (.*))");
    for (std::string line; std::getline(in, line);) {
      std::smatch m;
      if (std::regex_match(line, m, form)) lines_.push_back({std::stod(m[1]), m[2]});
    }
  }
  double TimeOf(const std::string& text) const {
    for (const auto& l : lines_)
      if (l.text == text) return l.t;
    // Log times are not negative, so the tests read a result below 0 as "never logged" and one of
    // 0 or more as "logged".
    return -1;
  }
  // If either line is absent the result is -1, which fails the comparisons with a positive delay.
  double SinceParse(const std::string& text) const {
    double t = TimeOf(text), parse = TimeOf("GetXMLData");
    return t < 0 || parse < 0 ? -1 : t - parse;
  }
  fs::path Cache() const { return dir_ / "data" / "AdsetupXML.xml"; }

  ConfigServer server_;
  std::vector<Line> lines_;
  TempDir tempDir_;
  // Initialised from tempDir_, so it must stay declared after it.
  fs::path dir_ = tempDir_.Path();
};

// In seconds: a delay of 5.0 accepts 4.95 to 5.05.
constexpr double kTolerance = 0.05;

TEST_F(BootHttp, MenuAdInactiveOpensTheMenuAfterFiveSeconds) {
  server_.Serve(testdocs::Good("0"));
  // The run must outlast the delay counted from the parse step: 8 seconds leave 3 for the download
  // before the 5 second wait.
  Run(server_.Base() + "/doc.xml", 8);
  EXPECT_NEAR(SinceParse("scene 'MenuScene' loaded"), 5.0, kTolerance);
  EXPECT_NEAR(SinceParse("inernet not connected or menu ad active is 0__go direct to next scene0"), 5.0, kTolerance);
  EXPECT_LT(TimeOf("show menu ad after successfully loaded"), 0);
  // Compared with the document as served, after its image addresses were rewritten.
  EXPECT_EQ(ReadFile(Cache()), server_.Document());
}

TEST_F(BootHttp, MenuAdWithItsImageOpensTheMenuAfterSixSeconds) {
  server_.Serve(testdocs::Good("1"));
  Run(server_.Base() + "/doc.xml", 9);
  EXPECT_NEAR(SinceParse("check menu ad after 3 sec when xml loaded"), 5.0, kTolerance);
  EXPECT_NEAR(SinceParse("menu ad loaded .. go to next scene 11111"), 6.0, kTolerance);
  EXPECT_NEAR(SinceParse("scene 'MenuScene' loaded"), 6.0, kTolerance);
  // The advert appears 1.2 seconds after the menu scene loads, 7.2 - 6.0; the dummy image in the
  // next test keeps the same gap, 15.2 - 14.0.
  EXPECT_NEAR(SinceParse("show menu ad after successfully loaded"), 7.2, kTolerance);
  EXPECT_LT(TimeOf("menu ad image not loaded Show Dummy Ad Image"), 0);
}

TEST_F(BootHttp, MenuAdWithoutItsImageOpensTheMenuAfterFourteenSeconds) {
  // Changing "0" to "1" keeps the length, so the offset found in the unchanged document still
  // points at the image name here. The new name has no route on the server.
  server_.Serve(testdocs::GoodWith("MenuAdActive=\"0\"", "MenuAdActive=\"1\"")
                    .replace(testdocs::Good().find("img/menu.png"), 12, "img/gone.png"));
  Run(server_.Base() + "/doc.xml", 17);
  EXPECT_NEAR(SinceParse("Load Menu"), 14.0, kTolerance);
  EXPECT_NEAR(SinceParse("scene 'MenuScene' loaded"), 14.0, kTolerance);
  EXPECT_NEAR(SinceParse("menu ad image not loaded Show Dummy Ad Image"), 15.2, kTolerance);
}

TEST_F(BootHttp, AHostileMenuImageHoldsBackNeitherTheMenuNorTheExit) {
  // A Radiance HDR file whose last RLE run count is 0, served as the menu advert.
  std::string doc = testdocs::GoodWith("MenuAdActive=\"0\"", "MenuAdActive=\"1\"");
  doc.replace(doc.find("img/menu.png"), 12, "img/hostile.png");
  server_.Serve(doc);
  // Stays -1 if Run gives up before it has an exit status, so the check for 0 cannot pass by
  // accident.
  int status = -1;
  Run(server_.Base() + "/doc.xml", 17, &status);
  EXPECT_EQ(status, 0);
  EXPECT_GE(TimeOf("configuration image " + server_.Base() + "/img/hostile.png not loaded: image: " + server_.Base() +
                   "/img/hostile.png: not a PNG or JPEG image"),
            0);
  EXPECT_NEAR(SinceParse("menu ad image not loaded Show Dummy Ad Image"), 15.2, kTolerance);
  EXPECT_GE(TimeOf("run ended"), 0);
}

TEST_F(BootHttp, NotFoundBootsWithTheSceneValuesAndKeepsTheOldCopy) {
  std::ofstream(Cache(), std::ios::binary) << "an earlier copy";
  Run(server_.Base() + "/absent.xml", 8);
  // The parse step is logged after a failed download too, or this difference would be -1.
  EXPECT_NEAR(SinceParse("scene 'MenuScene' loaded"), 5.0, kTolerance);
  EXPECT_GE(TimeOf("configuration download failed (HTTP 404); the scene's values stay in force"), 0);
  EXPECT_EQ(ReadFile(Cache()), "an earlier copy");
  EXPECT_LT(TimeOf("download menu ad image____________"), 0);
}

TEST_F(BootHttp, ConfigUrlTakesALocalPath) {
  std::string file = (dir_ / "local.xml").string();
  std::ofstream(file, std::ios::binary) << testdocs::Good("0");
  Run(file, 7);
  EXPECT_NEAR(SinceParse("scene 'MenuScene' loaded"), 5.0, kTolerance);
  // No server rewrites the addresses here, so the cache must equal the plain test document.
  EXPECT_EQ(ReadFile(Cache()), testdocs::Good("0"));
}

TEST_F(BootHttp, ConfigUrlRefusesOtherSchemes) {
  // No log is read here; the exit status alone shows the refusal.
  std::string cmd = std::string(SKYWAY_BIN) + " --headless --until 1 --data-dir '" + (dir_ / "data").string() +
                    "' --config-url 'ftp://example.test/doc.xml' >/dev/null 2>&1";
  int raw = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 2);
}

}  // namespace
