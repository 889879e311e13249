// The settings store opening a damaged settings.db: it either reads the file or moves it
// aside and starts afresh, and a value written afterwards reads back.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "platform/services/sqlite_settings_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto dir = fuzz::FreshFolder("settings");
  auto path = dir / "settings.db";
  fuzz::WriteFile(path, data, size);
  {
    std::vector<std::pair<std::string, eng::SettingValue>> entries;
    std::string error;
    eng::SqliteSettingsStore::ReadFile(path.string(), entries, error);
  }
  eng::SqliteSettingsStore store(path.string());
  store.Open();
  for (const auto& [key, value] : store.Entries()) (void)store.Find(key);
  if (!store.SetInt("LevelProgress", 3) || store.GetInt("LevelProgress") != 3) __builtin_trap();
  if (!store.IsMemoryOnly()) {
    eng::SqliteSettingsStore again(path.string());
    if (!again.Open() || again.GetInt("LevelProgress") != 3) __builtin_trap();
  }
  return 0;
}
