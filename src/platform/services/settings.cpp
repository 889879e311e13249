/*
 * Forwards each call to the settings store of the current engine, so an engine must be current.
 * The setters drop the store's result: a refused write shows up only as the store's error line.
 */
#include "platform/services/settings.h"

#include "platform/services/services.h"
#include "platform/services/settings_store.h"

namespace eng {
namespace {
// Looked up afresh on every call, so a store installed later is used from the next call on.
SettingsStore& Store() { return Services::Get().Settings(); }
}  // namespace

int32_t Settings::GetInt(std::string_view key, int32_t fallback) { return Store().GetInt(key, fallback); }
void Settings::SetInt(std::string_view key, int32_t value) { Store().SetInt(key, value); }
float Settings::GetFloat(std::string_view key, float fallback) { return Store().GetFloat(key, fallback); }
void Settings::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
std::string Settings::GetString(std::string_view key, std::string_view fallback) {
  return Store().GetString(key, fallback);
}
void Settings::SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
bool Settings::HasKey(std::string_view key) { return Store().HasKey(key); }
void Settings::DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void Settings::DeleteAll() { Store().DeleteAll(); }

}  // namespace eng
