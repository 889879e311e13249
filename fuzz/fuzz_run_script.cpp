// The runner's script parser on arbitrary text: every line is accepted or refused with
// its number, never a crash.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "platform/engine/run_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Scratch();
  eng::RunScript script;
  std::string error;
  bool ok = script.Parse(std::string(reinterpret_cast<const char*>(data), size), error);
  if (!ok && error.rfind("line ", 0) != 0) __builtin_trap();
  if (ok) {
    double last = -1;
    for (const auto& line : script.Lines()) {
      if (!(line.seconds >= 0) || line.command.empty()) __builtin_trap();
      last = line.seconds;
    }
    (void)last;
  }
  return 0;
}
