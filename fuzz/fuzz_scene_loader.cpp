// The scene loader on an arbitrary scene file: it loads, or fails with the file named,
// and a loaded scene runs a few frames.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "platform/engine/app.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool once = [] {
    eng::App::SetAssetsDir(fuzz::Assets());
    eng::App::SetDataDir((fuzz::Scratch() / "data").string());
    return true;
  }();
  (void)once;
  auto dir = fuzz::FreshFolder("scene");
  auto file = dir / "Fuzzed.json";
  fuzz::WriteFile(file, data, size);
  eng::Engine engine;
  std::string error;
  if (engine.Scenes().LoadNow(file.string(), &error)) {
    engine.StepFrames(3);
  } else if (error.find("Fuzzed.json") == std::string::npos) {
    __builtin_trap();  // a refused file is named in its error
  }
  return 0;
}
