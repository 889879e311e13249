/*
 * Puts typed access and size limits on top of a store's Find and Write, and implements the
 * in-memory store. Setters check sizes before Write, so implementations receive only values within
 * the limits. Getters turn a missing key or another type into the fallback. The in-memory store
 * keeps its entries sorted by key, which its binary searches depend on.
 */
#include "platform/services/settings_store.h"

#include <algorithm>
#include <charconv>

#include "platform/engine/log.h"

namespace eng {

const char* SettingTypeName(SettingType type) {
  switch (type) {
    case SettingType::Int: return "int";
    case SettingType::Float: return "float";
    case SettingType::String: return "string";
  }
  return "?";
}

std::string SettingValueText(const SettingValue& v) {
  switch (v.type) {
    case SettingType::Int: return std::to_string(v.intValue);
    case SettingType::Float: {
      char buf[64];
      // Without a precision, to_chars gives the shortest text that reads back as the same float:
      // 0.1f becomes 0.1. It adds no terminator, hence the end pointer below.
      auto r = std::to_chars(buf, buf + sizeof buf, v.floatValue);
      return std::string(buf, r.ptr);
    }
    case SettingType::String: return v.stringValue;
  }
  return "";
}

bool SettingsStore::CheckKey(std::string_view key) const {
  // The limit itself is allowed: 1024 bytes pass, 1025 are refused.
  if (key.size() <= kMaxKeyBytes) return true;
  Log::Error(Str("settings: refused a key of ", key.size(), " bytes (the limit is ", kMaxKeyBytes,
                 "); nothing stored"));
  return false;
}

int32_t SettingsStore::GetInt(std::string_view key, int32_t fallback) const {
  auto v = Find(key);
  return v && v->type == SettingType::Int ? v->intValue : fallback;
}

float SettingsStore::GetFloat(std::string_view key, float fallback) const {
  auto v = Find(key);
  return v && v->type == SettingType::Float ? v->floatValue : fallback;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view fallback) const {
  auto v = Find(key);
  return v && v->type == SettingType::String ? v->stringValue : std::string(fallback);
}

bool SettingsStore::SetInt(std::string_view key, int32_t value) {
  return CheckKey(key) && Write(key, SettingValue::Int(value));
}

bool SettingsStore::SetFloat(std::string_view key, float value) {
  return CheckKey(key) && Write(key, SettingValue::Float(value));
}

bool SettingsStore::SetString(std::string_view key, std::string_view value) {
  if (!CheckKey(key)) return false;
  if (value.size() > kMaxStringBytes) {
    // Only the first 64 bytes of the key are quoted, which keeps the log line short.
    Log::Error(Str("settings: refused a string of ", value.size(), " bytes for '", key.substr(0, 64),
                   "' (the limit is ", kMaxStringBytes, "); nothing stored"));
    return false;
  }
  return Write(key, SettingValue::String(std::string(value)));
}

namespace {
// Finds the first entry whose key is not less than the given one: among a and c, searching b gives
// c. Callers must still compare the key, and the same spot is where a new entry belongs.
auto Lower(std::vector<std::pair<std::string, SettingValue>>& v, std::string_view key) {
  return std::lower_bound(v.begin(), v.end(), key,
                          [](const auto& e, std::string_view k) { return e.first < k; });
}
}  // namespace

std::optional<SettingValue> MemorySettingsStore::Find(std::string_view key) const {
  // The cast is there because Lower takes a mutable vector; nothing is changed through it.
  auto& v = const_cast<std::vector<std::pair<std::string, SettingValue>>&>(entries_);
  auto it = Lower(v, key);
  if (it == v.end() || it->first != key) return std::nullopt;
  return it->second;
}

bool MemorySettingsStore::Write(std::string_view key, SettingValue value) {
  auto it = Lower(entries_, key);
  if (it != entries_.end() && it->first == key) it->second = std::move(value);
  else entries_.insert(it, {std::string(key), std::move(value)});
  // Overwrites count too, even with an equal value; deletions don't.
  ++writes_;
  return true;
}

bool MemorySettingsStore::DeleteKey(std::string_view key) {
  auto it = Lower(entries_, key);
  if (it == entries_.end() || it->first != key) return false;
  entries_.erase(it);
  return true;
}

void MemorySettingsStore::DeleteAll() { entries_.clear(); }

std::vector<std::pair<std::string, SettingValue>> MemorySettingsStore::Entries() const { return entries_; }

}  // namespace eng
