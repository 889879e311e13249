// Downloads from loopback (time until the result is on the main thread) and PNG decoding.

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <thread>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/services/curl_download_service.h"
#include "platform/services/images.h"
#include "platform/services/services.h"
#include "platform/services/web.h"

namespace {

void BM_Download100KiB(benchmark::State& state) {
  httplib::Server server;
  std::string doc(size_t(state.range(0)), 'x');
  // Not a text type: the test server would gzip text, which is its own cost, not the client's.
  server.Get("/doc", [&](const httplib::Request&, httplib::Response& r) { r.set_content(doc, "application/octet-stream"); });
  server.set_tcp_nodelay(true);  // as production servers do; else Nagle holds the second write of a reused connection
  int port = server.bind_to_any_port("127.0.0.1");
  std::thread t([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::yield();  // else an early stop() is lost
  {
    eng::Engine engine;
    eng::CurlDownloadService::Options o;
    o.paceVirtualClock = false;  // measure the service, not the frame pacing
    auto service = std::make_unique<eng::CurlDownloadService>(o);
    auto* raw = service.get();
    eng::Services::Get().Install(std::move(service));
    std::string url = "http://127.0.0.1:" + std::to_string(port) + "/doc";
    for (auto _ : state) {
      auto r = eng::Web::Get(url);
      while (!r->IsDone()) {
        raw->BeginFrame();  // the main thread's hand-over, polled
        std::this_thread::yield();
      }
      if (r->Text().size() != doc.size()) state.SkipWithError("short body");
    }
  }
  server.stop();
  t.join();
}
BENCHMARK(BM_Download100KiB)->Arg(100 * 1024)->Arg(16)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_DecodePng1024(benchmark::State& state) {
  eng::Texture tex;
  tex.widthPx = tex.heightPx = 1024;
  tex.rgba.resize(1024 * 1024 * 4);
  for (size_t i = 0; i < tex.rgba.size(); ++i) tex.rgba[i] = uint8_t((i * 7) ^ (i >> 11));
  std::string png = eng::Images::EncodePng(tex);
  for (auto _ : state) {
    auto t = eng::Images::Decode(png, "bench");
    benchmark::DoNotOptimize(t);
  }
  state.counters["png_bytes"] = double(png.size());
}
BENCHMARK(BM_DecodePng1024)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  eng::Log::SetStderr(false);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
