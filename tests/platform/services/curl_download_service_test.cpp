/*
 * Runs the curl download service against real sockets on the loopback interface. One HTTP server
 * thread serves the whole suite, while each test installs a fresh service with short timeouts.
 * Tests start requests through Web, step engine frames until the results are handed over, and then
 * check text, status, texture or error. Other tests replace the service while a transfer is open,
 * load a wrong library, or read the options from settings.
 */
#include "platform/services/curl_download_service.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <thread>

#include "platform/services/images.h"
#include "platform/services/services.h"
#include "platform/services/web.h"
#include "services_fixture.h"
#include "support/temp_dir.h"
#include "support/test_images.h"

namespace {

// A loopback server on its own thread for the life of the test suite.
class LoopbackServer {
 public:
  // Registers every route before the listening thread starts, so the handlers are not changed
  // while requests are served. The constructor returns only once the server runs, so a test can
  // use Url at once.
  LoopbackServer() {
    server_.Get("/ok", [](const httplib::Request&, httplib::Response& r) { r.set_content("hello there", "text/plain"); });
    server_.Get("/doc100k", [](const httplib::Request&, httplib::Response& r) {
      r.set_content(std::string(100 * 1024, 'd'), "text/plain");
    });
    server_.Get("/404", [](const httplib::Request&, httplib::Response& r) { r.status = 404; });
    server_.Get("/latin1.xml", [](const httplib::Request&, httplib::Response& r) {
      // The byte E9 is an e with an acute accent in ISO-8859-1, but alone it is not valid UTF-8,
      // so the text is right only if the charset in the header is used.
      r.set_content("<?xml version=\"1.0\"?><a t=\"Caf\xE9\"/>", "text/xml; charset=ISO-8859-1");
    });
    server_.Get("/500", [](const httplib::Request&, httplib::Response& r) {
      r.status = 500;
      r.set_content("oops", "text/plain");
    });
    server_.Get("/big", [](const httplib::Request&, httplib::Response& r) {
      // 2 MiB is twice the cap of 1048576 bytes that the error text names.
      r.set_content(std::string(2 * 1024 * 1024, 'b'), "text/plain");
    });
    // Redirects to itself without end, so only a limit on redirects can finish the request.
    server_.Get("/loop", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/loop"); });
    server_.Get("/tofile", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("file:///etc/hostname"); });
    server_.Get("/img.png", [](const httplib::Request&, httplib::Response& r) { r.set_content(SolidPng(16, 8), "image/png"); });
    server_.Get("/notimage.png", [](const httplib::Request&, httplib::Response& r) {
      r.set_content("<html>no</html>", "image/png");
    });
    server_.Get("/truncated.png", [](const httplib::Request&, httplib::Response& r) {
      std::string png = SolidPng(64, 64);
      // A third of the file keeps the PNG signature but loses most of the data, so it fails in
      // decoding and not as an unknown format.
      r.set_content(png.substr(0, png.size() / 3), "image/png");
    });
    server_.Get("/huge.png", [](const httplib::Request&, httplib::Response& r) {
      // A few bytes that announce 400 million pixels, which would be 1.6 GB as RGBA; the size has
      // to be refused from the header.
      r.set_content(PngHeaderOnly(20000, 20000), "image/png");
    });
    for (const char* name : {"hdr_rle_zero.hdr", "jpeg_huffman_over_256.jpg"}) {
      std::string bytes = ImageFixture(name);
      // The bytes are captured by value, because the string ends with this loop step while the
      // handler runs much later.
      server_.Get(std::string("/") + name, [bytes](const httplib::Request&, httplib::Response& r) {
        r.set_content(bytes, "image/png");
      });
    }
    // Binding here, before the thread starts, fixes port_ while only one thread can touch it. The
    // system picks a free port, so parallel runs do not collide.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() before the thread reaches its loop does nothing and join() would wait for ever.
    while (!server_.is_running()) std::this_thread::yield();
  }
  ~LoopbackServer() {
    // stop() ends the loop in listen_after_bind; without it join() would not return.
    server_.stop();
    thread_.join();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

// A socket that accepts connections into its backlog and never answers.
class SilentServer {
 public:
  // The kernel completes connections for a listening socket even though accept is not called. A
  // client therefore connects and sends its request, and it is the total timeout, not the connect
  // timeout, that ends the wait.
  SilentServer() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    listen(fd_, 8);
    // The address was bound with port 0, which lets the system choose; getsockname reads back the
    // port it chose.
    socklen_t len = sizeof a;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
  }
  ~SilentServer() { close(fd_); }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/stall"; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

class CurlDownloadTest : public ServicesTest {
 protected:
  // The server is shared by the suite, so a test must not change it; it is freed after the last
  // test.
  static void SetUpTestSuite() { server_ = new LoopbackServer(); }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override {
    ServicesTest::SetUp();
    // One second for each timeout lets the stalled request end well within the frames that
    // StepUntilDone allows.
    eng::CurlDownloadService::Options o;
    o.connectTimeoutSeconds = 1;
    o.totalTimeoutSeconds = 1;
    eng::Services::Get().Install(std::make_unique<eng::CurlDownloadService>(o));
  }
  // Steps frames until every request is done; the clock is held to the wall clock meanwhile.
  bool StepUntilDone(const std::vector<eng::WebRequestRef>& rs, int maxFrames = 60 * 10) {
    for (int i = 0; i < maxFrames; ++i) {
      bool all = true;
      for (auto& r : rs) all = all && r->IsDone();
      if (all) return true;
      engine.StepFrames(1);
    }
    return false;
  }
  static std::string Url(const std::string& p) { return server_->Url(p); }
  static LoopbackServer* server_;
};
LoopbackServer* CurlDownloadTest::server_ = nullptr;

TEST_F(CurlDownloadTest, TextArrivesOnTheMainThreadWithItsStatus) {
  auto r = eng::Web::Get(Url("/ok"));
  EXPECT_FALSE(r->IsDone());  // never at once: results come in a later frame
  ASSERT_TRUE(StepUntilDone({r}));
  EXPECT_EQ(r->Error(), "");
  EXPECT_EQ(r->Text(), "hello there");
  EXPECT_EQ(r->StatusCode(), 200);
}

TEST_F(CurlDownloadTest, TextInTheAnswersCharsetArrivesAsUtf8) {
  auto r = eng::Web::Get(Url("/latin1.xml"));
  ASSERT_TRUE(StepUntilDone({r}));
  EXPECT_EQ(r->Error(), "");
  EXPECT_EQ(r->Text(), "<?xml version=\"1.0\"?><a t=\"Caf\xC3\xA9\"/>");
  EXPECT_EQ(r->Bytes(), "<?xml version=\"1.0\"?><a t=\"Caf\xE9\"/>") << "the bytes as received stay apart";
}

TEST_F(CurlDownloadTest, BadAnswersEndWithAnErrorText) {
  // Declared before the requests, so the socket stays open until they have ended.
  SilentServer silent;
  struct Case {
    std::string url;
    std::string errorHas;
  } cases[] = {
      {Url("/404"), "HTTP 404"},
      {Url("/500"), "HTTP 500"},
      {Url("/big"), "larger than the cap of 1048576 bytes"},
      {Url("/loop"), "redirect"},
      {Url("/tofile"), ""},
      {silent.Url(), "timed out"},
      {"ftp://127.0.0.1/x", ""},
      {"http://127.0.0.1:1/refused", ""},
  };
  std::vector<eng::WebRequestRef> rs;
  // All requests are started before the first wait, so their timeouts run side by side and a slow
  // one must not spoil the others' results.
  for (auto& c : cases) rs.push_back(eng::Web::Get(c.url));
  ASSERT_TRUE(StepUntilDone(rs));
  for (size_t i = 0; i < rs.size(); ++i) {
    SCOPED_TRACE(cases[i].url);
    EXPECT_FALSE(rs[i]->Error().empty());
    EXPECT_NE(rs[i]->Error().find(cases[i].errorHas), std::string::npos) << rs[i]->Error();
    EXPECT_FALSE(rs[i]->Succeeded());
  }
  // The status remains readable on a failed request, so a caller can tell a server error from a
  // broken connection.
  EXPECT_EQ(rs[1]->StatusCode(), 500);
}

TEST_F(CurlDownloadTest, ImagesDecodeOrYieldNoTexture) {
  auto good = eng::Web::GetTexture(Url("/img.png"));
  auto notImage = eng::Web::GetTexture(Url("/notimage.png"));
  auto truncated = eng::Web::GetTexture(Url("/truncated.png"));
  auto huge = eng::Web::GetTexture(Url("/huge.png"));
  auto missing = eng::Web::GetTexture(Url("/404"));
  ASSERT_TRUE(StepUntilDone({good, notImage, truncated, huge, missing}));
  ASSERT_TRUE(good->GetTexture());
  EXPECT_EQ(good->GetTexture()->widthPx, 16);
  EXPECT_EQ(good->GetTexture()->heightPx, 8);
  // The four fail at different points, from the HTTP status to the pixel data, yet look alike to
  // the caller: no texture and an error text.
  for (auto& r : {notImage, truncated, huge, missing}) {
    SCOPED_TRACE(r->Url());
    EXPECT_FALSE(r->GetTexture());
    EXPECT_FALSE(r->Error().empty());
  }
  EXPECT_TRUE(log.Contains(huge->Error()));
}

TEST_F(CurlDownloadTest, HostileImagesHoldBackNeitherLaterDownloadsNorTheExit) {
  auto hdr = eng::Web::GetTexture(Url("/hdr_rle_zero.hdr"));
  auto huffman = eng::Web::GetTexture(Url("/jpeg_huffman_over_256.jpg"));
  // Both must end within the frame limit; a decoder stuck on either file would fail here.
  ASSERT_TRUE(StepUntilDone({hdr, huffman}));
  EXPECT_FALSE(hdr->GetTexture());
  EXPECT_NE(hdr->Error().find("not a PNG or JPEG image"), std::string::npos) << hdr->Error();
  EXPECT_FALSE(huffman->GetTexture());
  EXPECT_NE(huffman->Error().find("damaged JPEG"), std::string::npos) << huffman->Error();

  // Requests made after the bad images show that whatever decoded them is free again.
  auto later = eng::Web::GetTexture(Url("/img.png"));
  auto text = eng::Web::Get(Url("/ok"));
  ASSERT_TRUE(StepUntilDone({later, text}));
  ASSERT_TRUE(later->GetTexture());
  EXPECT_EQ(later->GetTexture()->widthPx, 16);
  EXPECT_EQ(text->Text(), "hello there");

  // Closing with a hostile image in flight, as the game's exit does.
  auto last = eng::Web::GetTexture(Url("/hdr_rle_zero.hdr"));
  // One frame lets the request get under way before the service is taken out.
  engine.StepFrames(1);
  eng::Services::Get().Install(std::unique_ptr<eng::DownloadService>());
}

TEST_F(CurlDownloadTest, FileUrlsAreRead) {
  TempDir dir;
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // request reads it.
  std::ofstream(dir.File("doc.xml")) << "<a/>";
  auto r = eng::Web::Get("file://" + dir.File("doc.xml"));
  auto missing = eng::Web::Get("file://" + dir.File("none.xml"));
  ASSERT_TRUE(StepUntilDone({r, missing}));
  EXPECT_EQ(r->Error(), "");
  EXPECT_EQ(r->Text(), "<a/>");
  EXPECT_FALSE(missing->Error().empty());
}

TEST_F(CurlDownloadTest, ManyDownloadsAllFinish) {
  std::vector<eng::WebRequestRef> rs;
  // Twenty requests are open at the same time, and each must end with its own full text.
  for (int i = 0; i < 20; ++i) rs.push_back(eng::Web::Get(Url("/ok")));
  ASSERT_TRUE(StepUntilDone(rs));
  for (auto& r : rs) EXPECT_EQ(r->Text(), "hello there");
}

TEST_F(CurlDownloadTest, AMissingOrWrongCurlLibraryFailsEachDownloadWithTheReason) {
  // The first library does not exist; the second loads but lacks the curl functions. The two get
  // different errors, so the message tells a missing file from a wrong one.
  struct Case {
    const char* library;
    const char* errorHas;
  } cases[] = {
      {"libskyway-no-such-curl.so.4", "libcurl cannot be loaded: libskyway-no-such-curl.so.4"},
      {"libz.so.1", "libcurl cannot be used: libz.so.1 has no curl_"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.library);
    eng::CurlDownloadService::Options o;
    o.library = c.library;
    // A new service for each case, so that a failure remembered from the previous library does not
    // answer for this one.
    eng::Services::Get().Install(std::make_unique<eng::CurlDownloadService>(o));
    // The server does answer this path, as other tests show, so the error can come only from the
    // library.
    auto first = eng::Web::Get(Url("/ok"));
    ASSERT_TRUE(StepUntilDone({first}));
    // Later ones meet the remembered failure, the worker long gone.
    eng::WebPost post;
    post.body = "{}";
    // A post and an image join the plain get, since every kind of request must end with the reason
    // and not wait for a worker.
    auto later = eng::Web::Post(Url("/ok"), post);
    auto image = eng::Web::GetTexture(Url("/img.png"));
    ASSERT_TRUE(StepUntilDone({later, image}));
    for (auto& r : {first, later, image}) {
      EXPECT_FALSE(r->Succeeded());
      EXPECT_NE(r->Error().find(c.errorHas), std::string::npos) << r->Error();
    }
    EXPECT_TRUE(log.Contains("download: " + Url("/img.png") + ": " + image->Error()));
  }
}

TEST_F(CurlDownloadTest, DroppingTheServiceWithTransfersInFlightIsClean) {
  SilentServer silent;
  // The server never answers, so this transfer is still open when the service is removed.
  auto r = eng::Web::Get(silent.Url());
  engine.StepFrames(2);
  eng::Services::Get().Install(std::unique_ptr<eng::DownloadService>());
  // The test still holds the request after its service is gone; it stays unfinished, with no
  // result made up for it.
  EXPECT_FALSE(r->IsDone());
}

}  // namespace

namespace {

// Needs no server, so it uses the plain services fixture and calls OptionsFromSettings directly.
TEST_F(ServicesTest, DownloadSettingsThatAreNotPositiveNumbersWarnAndKeepTheDefault) {
  const eng::CurlDownloadService::Options defaults;
  struct Case {
    const char* value;
    bool warns;
  } cases[] = {{"abc", true}, {"-1", true}, {"0", true}, {"12x", true}, {"", false}, {"7", false}};
  for (const auto& c : cases) {
    eng::App::SetSetting("downloadConnectTimeoutSeconds", c.value);
    // The capture starts after the setting is stored, so it holds just what reading the options
    // logs.
    eng::LogCapture log;
    eng::CurlDownloadService::Options o = eng::CurlDownloadService::OptionsFromSettings();
    bool warned = false;
    for (const auto& e : log.Entries())
      warned = warned || (e.level == eng::LogLevel::Warning &&
                          e.text.find("downloadConnectTimeoutSeconds is '") != std::string::npos);
    EXPECT_EQ(warned, c.warns) << "'" << c.value << "'";
    // Of the six values only 7 replaces the default; 12x is refused as a whole and not read as 12.
    EXPECT_EQ(o.connectTimeoutSeconds, std::string(c.value) == "7" ? 7.0 : defaults.connectTimeoutSeconds)
        << "'" << c.value << "'";
  }
  // The last case leaves 7 in the settings, which are set through a static call; clearing it keeps
  // that value out of later tests.
  eng::App::SetSetting("downloadConnectTimeoutSeconds", "");
}

}  // namespace
