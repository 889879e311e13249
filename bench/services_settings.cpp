// Settings store on SQLite: cost of one durable write and one read.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "platform/engine/log.h"
#include "platform/services/sqlite_settings_store.h"

namespace {

std::string FreshDir() {
  // mkdtemp writes the generated name over the six X's in tmpl's own buffer, hence the non-const
  // data(); on success tmpl therefore already holds the path to return.
  std::string tmpl = (std::filesystem::temp_directory_path() / "skyway-bench-XXXXXX").string();
  return mkdtemp(tmpl.data()) ? tmpl : "/tmp";
}

void BM_SettingsWrite(benchmark::State& state) {
  std::string dir = FreshDir();
  eng::SqliteSettingsStore store(dir + "/settings.db");
  store.Open();
  int i = 0;
  for (auto _ : state) {
    // Iterations(10000) keeps i within 0 to 9999, so the modulo never wraps and each write adds a
    // new key instead of replacing one.
    store.SetInt("key" + std::to_string(i % 10000), i);
    ++i;
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SettingsWrite)->Iterations(10000)->Unit(benchmark::kMicrosecond);

void BM_SettingsRead(benchmark::State& state) {
  std::string dir = FreshDir();
  eng::SqliteSettingsStore store(dir + "/settings.db");
  store.Open();
  // Filled before the timed loop, with the same 10000 key names the loop asks for, so each read
  // looks up a key that was written.
  for (int i = 0; i < 10000; ++i) store.SetInt("key" + std::to_string(i), i);
  int i = 0;
  int64_t sum = 0;
  for (auto _ : state) {
    sum += store.GetInt("key" + std::to_string(i % 10000));
    ++i;
  }
  // Using the sum keeps the compiler from treating the reads as dead work.
  benchmark::DoNotOptimize(sum);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SettingsRead)->Iterations(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  eng::Log::SetStderr(false);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
